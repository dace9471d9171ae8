#include "app/wx/panel_list.h"

#include "display/wx/quor_main_window.h"
#include "panels/automap/wx/quor_automap_display.h"
#include "panels/channel_window/wx/quor_channel_window.h"
#include "panels/direction_buttons/wx/quor_direction_buttons.h"
#include "panels/fkey_buttons/wx/quor_fkey_manager.h"
#include "panels/group_display/wx/quor_group_display.h"
#include "panels/hint_buttons/wx/quor_hint_buttons.h"
#include "panels/input/wx/quor_input_window.h"
#include "panels/popups/wx/quor_popup_manager.h"
#include "panels/soundpack/quor_soundpack.h"
#include "panels/status_bar/wx/quor_status_bar.h"
#include "panels/status_display/wx/quor_status_display.h"

namespace {

panel* keep(std::vector<std::unique_ptr<panel>>& owned, panel* p) {
  owned.emplace_back(p);
  return p;
}

// A panel whose controller is core: the controller joins the frame's list and its window keeps it.
template <typename window, typename controller, typename... arguments>
panel* with_window(arguments&&... args) {
  auto made = std::make_unique<controller>();
  panel* listed = made.get();
  new window(std::forward<arguments>(args)..., std::move(made));
  return listed;
}

}  // namespace

std::vector<panel*> create_panels(wxWindow* frame, command_editor_frame& editor, panel& main_text,
                                  quor_main_window* text_window, std::vector<std::unique_ptr<panel>>& owned) {
  return {
      with_window<quor_input_window, input_controller>(frame, wxString("main"), editor),
      &main_text,
      keep(owned, new quor_direction_buttons(frame, editor)),
      keep(owned, new quor_hint_buttons(frame, editor)),
      keep(owned, new quor_fkey_manager(frame, editor)),
      keep(owned, new quor_popup_manager(frame, editor)),
      keep(owned, new quor_channel_window(frame, *text_window)),
      with_window<quor_group_display, group_display_controller>(frame, text_window),
      with_window<quor_status_display, status_display_controller>(frame),
      with_window<quor_status_bar, status_bar_controller>(frame, text_window),
      with_window<quor_automap_display, automap_controller>(frame, text_window),
      keep(owned, new quor_soundpack),
  };
}
