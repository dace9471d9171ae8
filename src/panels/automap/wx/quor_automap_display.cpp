#include "panels/automap/wx/quor_automap_display.h"

#include <algorithm>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "app/wx/app_globals.h"
#include "audio/quor_audio_object.h"
#include "display/themes.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_main_window.h"
#include "panels/automap/automap_geometry.h"
#include "panels/automap/wx/automap_renderer_window.h"
#include "panels/automap/wx/quor_automap_frame.h"
#include "panels/panel_names.h"
#include "util/debug_log.h"
#include "util/random.h"

quor_automap_display::quor_automap_display(wxWindow* frame, quor_main_window* text_window,
                                           std::unique_ptr<automap_controller> controller)
    : quor_embedded_window(frame, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, panel_names::automap),
      frame(frame),
      text_window(text_window),
      control(std::move(controller)),
      floating(new quor_automap_frame(frame, [map = wxWeakRef<quor_automap_display>(this)] {
        // The frames go in no fixed order when the program closes.
        if (map) map->control->own_frame_closed();
      }, [map = wxWeakRef<quor_automap_display>(this)](int x, int y) {
        if (map) map->control->own_frame_moved(x, y);
      })),
      picture(new automap_renderer_window(this, wxString(panel_names::automap) + " renderer", control->renderer(),
                                          [this](const char* direction) { control->walk(direction); })) {
  Hide();
  text_window->add_docked_panel(control.get());
  control->set_view(this);
  start_animation(this);
}

automap_place quor_automap_display::place() const {
  if (GetParent() == floating) return automap_place::own_frame;
  if (GetParent() == text_window->textctrl) return automap_place::main_text;
  return automap_place::frame_column;
}

void quor_automap_display::move_to(automap_place where) {
  wxWindow* parent = frame;
  if (where == automap_place::own_frame) parent = floating;
  if (where == automap_place::main_text) parent = text_window->textctrl;
  if (GetParent() != parent) Reparent(parent);
  if (where != automap_place::own_frame) return;
  wxSize size = GetSize();
  Move(0, 0);
  floating->SetClientSize(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
}

void quor_automap_display::show_own_frame(bool shown, std::optional<automap_point> kept) {
  if (!shown) {
    floating->Hide();
    return;
  }
  // The first time it opens: where the player left it last time, or else beside the main window.
  if (!floating_placed) {
    wxSize outer = floating->GetSize();
    int x = 0, y = 0;
    if (kept) {
      x = kept->x;
      y = kept->y;
      int index = wxDisplay::GetFromPoint(wxPoint(x, y));
      wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : (unsigned)index).GetClientArea();
      keep_window_on_screen(outer.GetWidth(), outer.GetHeight(), {screen.x, screen.y, screen.width, screen.height},
                            &x, &y);
    } else {
      wxRect main = frame->GetScreenRect();
      wxRect screen = wxGetClientDisplayRect();
      floating_map_position({main.x, main.y, main.width, main.height}, outer.GetWidth(), outer.GetHeight(),
                            {screen.x, screen.y, screen.width, screen.height}, &x, &y);
    }
    floating->Move(x, y);
    floating_placed = true;
  }
  floating->Show(true);
  floating->Refresh();
}

automap_box quor_automap_display::bounds() const {
  wxRect now = GetRect();
  return {now.x, now.y, now.width, now.height};
}

void quor_automap_display::set_bounds(const automap_box& bounds) {
  set_geometry(bounds.x, bounds.y, bounds.width, bounds.height);
}

void quor_automap_display::relayout_main_text() { text_window->force_resize(); }

void quor_automap_display::redraw_picture() { picture->redraw_now(); }

void quor_automap_display::start_flash() {
  animation_state.reset(16, 200);
  redraw_now();
}

// The audio output plays the synthesised bump; until it is attached here the bump only logs.
void quor_automap_display::wall_bump() {
  if (debug_level > 2) debug_log("quor_automap_display::wall_bump() - wall bump sound.\n");
  // The mixer owns the source from here on; with sounds off it is deleted at once.
  new quor_audio_wall_bump;
}

void quor_automap_display::resize_handler(bool) {
  int side = control->renderer().view_size();
  picture->set_geometry(1, 22, side, side);
}

void quor_automap_display::repaint_internal(quor_bitmap* bitmap) {
  automap_title_look look = control->title();
  look.frame_color = (*active_button_theme)[button_theme::automap_frame];
  if (animation_state.active()) look.frame_color = animation_state.phase() ? color_white : color_black;
  paint_automap_panel(bitmap->pixels(), large_button_font ? &large_button_font->glyphs() : nullptr, look);
}

bool quor_automap_display::animation_callback(int elapsed_ms) {
  if (control->renderer().animation_step(general_random.random_below(4))) picture->redraw_now();
  if (animation_state.changed()) redraw_now();
  if (animation_state.active()) animation_state.advance(elapsed_ms);
  return true;
}
