// What the commands, keys and tags need from the main text beyond text_output: its view,
// selection and freezing. The main text panel implements it; without one each use is logged.
#pragma once

class main_text_view {
 public:
  virtual ~main_text_view() = default;
  virtual bool is_held();
  virtual void hold_view();
  virtual void page_up();
  virtual void page_down();
  virtual void scroll_up(int lines);
  virtual void scroll_down(int lines);
  virtual bool has_selection();
  virtual void reset_selection();
  virtual void clear_display();
  virtual void debug_fill();
  virtual void suspend_updates();
  virtual void resume_updates();
  virtual int get_scroll_position();
  virtual void set_scroll_position(int position);
  virtual void start_color_flash(const char* arguments);
};
