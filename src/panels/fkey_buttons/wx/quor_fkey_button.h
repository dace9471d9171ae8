// A function key F1-F8: its name small in the corner, the server's label over two lines below,
// and a click that sends the key's name like the key itself.
#pragma once

#include <string>

#include "panels/wx/quor_image_button.h"

class command_editor_frame;

class quor_fkey_button : public quor_image_button {
 public:
  // index 0..7 for F1..F8.
  quor_fkey_button(wxWindow* parent, command_editor_frame& frame, int index);

  void set_label(const std::string& text, bool shown);

 protected:
  void render_images() override;
  void name_for_screen_reader();
  void click() override;

 private:
  command_editor_frame& frame;
  int index;
  std::string label;
  bool label_shown = false;
};
