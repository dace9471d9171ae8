// What the command line's panel asks of its window.
#pragma once

#include <string>

class input_view {
 public:
  virtual ~input_view() = default;
  // Password mode: the typed text shows as stars and stays out of the history.
  virtual void set_hidden_input(bool hidden) = 0;
  virtual bool hidden_input() const = 0;
  // 0: not connected, 1: logging in, 2: playing.
  virtual void select_history(int set) = 0;
  // The "//history" listing of the set in use.
  virtual std::string history_listing() = 0;
  virtual void focus() = 0;
  // The focus to the command line and the text typed into it ("\n" sends the line).
  virtual void type_text(const std::wstring& text) = 0;
  virtual void start_flash() = 0;
  virtual void take_text_font() = 0;
  virtual void set_bounds(int x, int y, int width, int height) = 0;
  virtual void set_visible(bool visible) = 0;
};
