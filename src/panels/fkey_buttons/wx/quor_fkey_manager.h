// The bar of function-key buttons F1-F8 along the bottom of the frame: children of the frame,
// labelled and placed by their controller.
#pragma once

#include <memory>

#include "panels/fkey_buttons/fkey_buttons_controller.h"
#include "panels/fkey_buttons/wx/quor_fkey_button.h"
#include "panels/wx/quor_button_bar.h"

class command_editor_frame;
class wxWindow;

class quor_fkey_manager : public quor_button_bar<fkey_buttons_view, quor_fkey_button> {
 public:
  // The keys keep their controller: both go with the frame, the controller after the keys.
  quor_fkey_manager(wxWindow* parent, command_editor_frame& frame, std::unique_ptr<fkey_buttons_controller> controller);
  ~quor_fkey_manager() override;
  fkey_buttons_controller& controller() { return *control; }

  void set_label(int index, const std::string& label, bool shown) override;

 private:
  std::unique_ptr<fkey_buttons_controller> control;
};
