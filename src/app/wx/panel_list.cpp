/*
 * Creates the frame's panels and returns them in a fixed order, with the caller's main text panel
 * second. Each core controller is created first and its raw pointer listed as the panel; ownership
 * then passes to its window or view. Windows are created with new and not stored, while views and
 * the soundpack are kept in the caller's owned vector as type-erased shared pointers.
 */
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

template <typename kept>
panel* keep(std::vector<std::shared_ptr<void>>& owned, kept* p) {
  // The shared_ptr is made with the real type, so its deleter destroys a kept even after
  // conversion to shared_ptr<void>.
  owned.emplace_back(std::shared_ptr<kept>(p));
  return p;
}

// A panel whose controller is core: the controller joins the frame's list and its window keeps it.
template <typename window, typename controller, typename... arguments>
panel* with_window(arguments&&... args) {
  auto made = std::make_unique<controller>();
  // The pointer is taken before the move, since made is empty afterwards.
  panel* listed = made.get();
  new window(std::forward<arguments>(args)..., std::move(made));
  return listed;
}

// A panel whose controller is core and whose view is no window of its own (its buttons, tabs and
// pages are the frame's children): the frame keeps the view, the view its controller.
template <typename view, typename controller, typename... arguments>
panel* with_view(std::vector<std::shared_ptr<void>>& owned, std::unique_ptr<controller> made, arguments&&... args) {
  // As in with_window, the pointer must be read before made is moved into the view.
  panel* listed = made.get();
  owned.push_back(std::make_shared<view>(std::forward<arguments>(args)..., std::move(made)));
  return listed;
}

}  // namespace

std::vector<panel*> create_panels(wxWindow* frame, command_editor_frame& editor, panel& main_text,
                                  quor_main_window* text_window, std::vector<std::shared_ptr<void>>& owned) {
  // The order here is the panels' order. The channel window's controller dereferences text_window,
  // which therefore must be non-null.
  return {
      with_window<quor_input_window, input_controller>(frame, wxString("main"), editor),
      &main_text,
      with_view<quor_direction_buttons>(owned, std::make_unique<direction_buttons_controller>(), frame, editor),
      with_view<quor_hint_buttons>(owned, std::make_unique<hint_buttons_controller>(), frame, editor),
      with_view<quor_fkey_manager>(owned, std::make_unique<fkey_buttons_controller>(), frame, editor),
      with_view<quor_popup_manager>(owned, std::make_unique<popups_controller>(), frame),
      with_view<quor_channel_window>(owned, std::make_unique<channel_window_controller>(*text_window), frame),
      with_window<quor_group_display, group_display_controller>(frame, text_window),
      with_window<quor_status_display, status_display_controller>(frame),
      with_window<quor_status_bar, status_bar_controller>(frame, text_window),
      with_window<quor_automap_display, automap_controller>(frame, text_window),
      keep(owned, new quor_soundpack),
  };
}
