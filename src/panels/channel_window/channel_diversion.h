// Channel diversion as the tag dispatch sees it: "chdiv" and "chudiv" drive the channel list,
// and the text between them goes to the channel pages and, when the window is off or duplication
// is on, to the main text as well.
#pragma once

#include <functional>

#include "net/redirect_display.h"
#include "panels/channel_window/channel_list.h"

// The main text keeps channel text when the channel window is off or duplication is on.
inline bool channel_text_to_main(bool window_enabled, bool duplicate) { return !window_enabled || duplicate; }

class channel_diversion : public channel_divert_target, private text_output {
 public:
  // main: the main text; copy_to_main: whether diverted text also goes there now.
  channel_diversion(channel_list& channels, text_output& main, std::function<bool()> copy_to_main)
      : channels(channels), main(main), copy_to_main(std::move(copy_to_main)) {}

  void set_divert_channel(const char* name) override;
  void clear_divert_channel() override { channels.clear_divert_channel(); }
  text_output& channel_output() override { return *this; }

  // A channel was made: the window lays its tabs out again.
  std::function<void()> channels_changed;
  // Every diverted text with its channel's name (the screen reader's channel history).
  std::function<void(const char* channel, const char* data, int length)> text_tap;

 private:
  void display_socket_data(const char* data, int length) override;
  void output_text(const char* text) override { main.output_text(text); }
  void set_colors(int a, int b) override { main.set_colors(a, b); }
  void reset_colors() override { main.reset_colors(); }
  void follow_end() override { main.follow_end(); }
  void refresh() override;
  bool has_partial_line() const override { return main.has_partial_line(); }
  void flush_partial_line() override { main.flush_partial_line(); }

  channel_list& channels;
  text_output& main;
  std::function<bool()> copy_to_main;
  bool main_written = false;
};
