// What the commands, keys and tags need from the main text beyond text_output: its view,
// selection and freezing. The main text panel implements it; this base is a view that shows
// nothing (what the command tests and the tag fuzz driver drive).
#pragma once

class main_text_view {
 public:
  virtual ~main_text_view() = default;
  virtual bool is_held() { return false; }
  virtual void hold_view() {}
  virtual void page_up() {}
  virtual void page_down() {}
  virtual void scroll_up(int) {}
  virtual void scroll_down(int) {}
  virtual bool has_selection() { return false; }
  virtual void reset_selection() {}
  virtual void clear_display() {}
  virtual void debug_fill() {}
  virtual void suspend_updates() {}
  virtual void resume_updates() {}
  virtual int get_scroll_position() { return 0; }
  virtual void set_scroll_position(int) {}
  virtual void start_color_flash(const char*) {}
};
