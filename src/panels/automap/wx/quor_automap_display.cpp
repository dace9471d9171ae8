/*
 * Runs the automap panel. Tag handlers feed the renderer model, connection and setting events
 * decide where the panel lives, and the animation callback advances the model's slides and the
 * frame's flash. The panel draws only its title strip and frame; the renderer window draws the
 * map. Placement moves the panel between the main frame, the floating frame and the main text
 * control by reparenting. The panel's size always comes from the cell size through the shared
 * geometry, so fit_to_cell_size runs before apply_placement when the size changes.
 */
#include "panels/automap/wx/quor_automap_display.h"

#include <algorithm>
#include <cstring>
#include <wx/display.h>
#include <wx/gdicmn.h>

#include "app/wx/app_globals.h"
#include "audio/quor_audio_object.h"
#include "config/vconfig.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_main_window.h"
#include "display/themes.h"
#include "net/tag_router.h"
#include "panels/automap/automap_geometry.h"
#include "panels/automap/wx/automap_renderer_window.h"
#include "panels/automap/automap_title.h"
#include "panels/dirs_payload.h"
#include "panels/panel_names.h"
#include "panels/automap/wx/quor_automap_frame.h"
#include "util/debug_log.h"
#include "util/random.h"

namespace {

VConfig& config() { return VConfig::instance(); }

// Only layouts 1 and 2 give a docked map the frame's left_first slot; in any other layout
// apply_placement docks it inside the main text control.
bool left_layout() { return config().get_current_layout() == 1 || config().get_current_layout() == 2; }

}  // namespace

quor_automap_display::quor_automap_display(wxWindow* frame, quor_main_window* text_window)
    : quor_embedded_window(frame, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, panel_names::automap),
      frame(frame),
      text_window(text_window),
      floating(new quor_automap_frame(frame)),
      model(config().get_automap_size()),
      picture(new automap_renderer_window(this, wxString(panel_names::automap) + " renderer", model,
                                          [this](const char* direction) { walk(direction); })) {
  // Hidden until apply_placement decides by the settings; fit_to_cell_size runs first so placement
  // and the layout see the final size.
  Hide();
  fit_to_cell_size();
  text_window->add_docked_panel(this);
  apply_placement();
  start_animation(this);
}

const char* quor_automap_display::name() const { return panel_names::automap; }

void quor_automap_display::attach(panel_context& context) {
  tag_router& tags = context.tags;
  panel_services& services = context.services;
  tags.on("map", [this](const tag_data& tag) {
    // Read before the payload: a moving model queues the payload and its animation steps redraw
    // later, so only an idle model needs the redraw here.
    bool was_moving = model.animation_in_progress();
    model.map_payload(tag.data, tag.length);
    if (!was_moving) picture->redraw_now();
  });
  tags.on("walkfail", [this](const tag_data& tag) {
    if (!model.walkfail(tag.data)) return;
    start_wall_bump_sound();
    picture->redraw_now();
  });
  tags.on("dirs", [this](const tag_data& tag) {
    dirs_payload dirs = parse_dirs_payload(tag.data, false);
    // A dirs tag without an exit field leaves the previous mask in place.
    if (dirs.has_exits) model.set_exits(dirs.exits);
  });
  tags.on("areaname", [this](const tag_data& tag) {
    area_name.clear();
    area_name.append(tag.data);
    redraw_now();
  });
  tags.on("combat", [this](const tag_data&) {
    combat = true;
    redraw_now();
  });
  tags.on("ncombat", [this](const tag_data&) {
    combat = false;
    redraw_now();
  });
  // Both reads go through the geometry clamp, so from 5 a step of +2 stores 7, a step of +1 also
  // stores 7, and a step past 101 stores 101 again.
  services.automap_cell_step = [](int delta) {
    int s = automap_geometry_for(config().get_automap_size()).cell_size;
    config().set_automap_size(automap_geometry_for(s + delta).cell_size);
  };
  send_command = services.send_command;
}

void quor_automap_display::walk(const char* direction) {
  if (send_command) send_command(direction, true);
}

// The audio output plays the synthesised bump; until it is attached here the bump only logs.
void quor_automap_display::start_wall_bump_sound() {
  if (debug_level > 2) debug_log("quor_automap_display::start_wall_bump_sound() - wall bump sound.\n");
  // The mixer owns the source from here on; with sounds off it is deleted at once.
  new quor_audio_wall_bump;
}

void quor_automap_display::on_connection(connection_event event) {
  if (event == connection_event::connected || event == connection_event::playing) {
    connected = true;
    model.set_connected(true);
  }
  // Dropping clears all the game sent: combat, the area name and the model's grid, queue and
  // motion.
  if (event == connection_event::dropping) {
    connected = false;
    model.set_connected(false);
    combat = false;
    area_name.clear();
    model.reset();
  }
  // Placement is redone because a map docked inside the text shows only while connected.
  if (event == connection_event::playing || event == connection_event::dropping || event == connection_event::connected)
    apply_placement();
  redraw_now();
  picture->redraw_now();
}

void quor_automap_display::on_setting(setting_id id, int) {
  if (id == setting_id::automap_size) {
    fit_to_cell_size();
    apply_placement();
  }
  if (id == setting_id::automap_display || id == setting_id::automap_docked || id == setting_id::current_layout)
    apply_placement();
  // The frame takes the theme's colour; the frame switches the theme after telling the panels.
  if (id == setting_id::current_theme) schedule_redraw();
}

void quor_automap_display::flash() {
  // While the flash is active, repaint_internal paints the frame white or black by its phase
  // instead of the theme colour.
  animation_state.reset(16, 200);
  redraw_now();
}

void quor_automap_display::on_text_font() { picture->redraw_now(); }

layout_request quor_automap_display::wanted() const {
  if (!config().get_automap_display() || !config().get_automap_docked() || !left_layout()) return {};
  wxSize size = GetSize();
  return {layout_slot::left_first, size.GetWidth(), size.GetHeight()};
}

void quor_automap_display::place(int x, int y, int width, int height) {
  // place and hide act only while the main frame is the parent; inside the text control or the
  // floating frame the panel is moved elsewhere.
  if (GetParent() == frame) set_geometry(x, y, width, height);
}

void quor_automap_display::hide() {
  if (GetParent() == frame) Hide();
}

void quor_automap_display::resize_handler(bool) {
  // One pixel in from the frame and under the 21-pixel title strip, hence (1, 22); with cell size
  // 5 the side is 18 * 5 + 3 = 93.
  int side = model.view_size();
  picture->set_geometry(1, 22, side, side);
}

void quor_automap_display::repaint_internal(quor_bitmap* bitmap) {
  automap_title_look look;
  look.connected = connected;
  look.combat = combat;
  look.area_name = area_name.contents();
  look.frame_color = (*active_button_theme)[button_theme::automap_frame];
  if (animation_state.active()) look.frame_color = animation_state.phase() ? color_white : color_black;
  paint_automap_panel(bitmap->pixels(), large_button_font ? &large_button_font->glyphs() : nullptr, look);
}

bool quor_automap_display::animation_callback(int elapsed_ms) {
  // random_below(4) gives the 0..3 the model's step expects; the picture redraws only when the
  // step reports a change.
  if (model.animation_step(general_random.random_below(4))) picture->redraw_now();
  if (animation_state.changed()) redraw_now();
  if (animation_state.active()) animation_state.advance(elapsed_ms);
  return true;
}

// The panel's size follows its cell size, so the layout keeps the map's place.
void quor_automap_display::fit_to_cell_size() {
  // A setting of 6 gives cell 7, view 129 and a panel of 131 by 152.
  automap_geometry g = automap_geometry_for(config().get_automap_size());
  if (g.cell_size != model.cell_size()) model.set_cell_size(g.cell_size);
  set_size(g.panel_width, g.panel_height);
  picture->redraw_now();
}

void quor_automap_display::place_docked(docked_column& column) {
  wxSize map = GetSize();
  column.width = map.GetWidth();
  // The width is reported wherever the panel is; positioning happens only while it sits inside the
  // text control.
  if (GetParent() != text_window->textctrl) return;
  // Two cells from the text's top right corner; the width (18 cells and 5 pixels) gives the
  // cell size.
  column.margin = 2 * ((map.GetWidth() - 5) / 18);
  // Right-aligned with the same gap to the right and above; a 131-pixel panel (cell 7) gets a
  // margin of 2 * ((131 - 5) / 18) = 14.
  SetSize(column.text_width - map.GetWidth() - column.margin, column.margin, map.GetWidth(), map.GetHeight());
  // A hidden map takes no height: column.y stays as it was.
  if (IsShown()) column.y = column.margin + map.GetHeight() + column.margin;
}

void quor_automap_display::apply_placement() {
  bool shown = config().get_automap_display() != 0;
  wxWindow* parent = frame;
  if (!config().get_automap_docked())
    parent = floating;
  else if (!left_layout())
    parent = text_window->textctrl;
  if (GetParent() != parent) Reparent(parent);
  if (parent == floating) {
    wxSize size = GetSize();
    // The panel fills the floating frame's client area from its origin; the 1-pixel minimum keeps
    // the client size positive.
    Move(0, 0);
    floating->SetClientSize(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
    // The first time it opens: where the player left it last time, or else beside the main window.
    if (shown && !floating_placed) {
      wxSize outer = floating->GetSize();
      int x = 0, y = 0;
      if (config().get_automap_window_position(&x, &y)) {
        // The saved point picks its monitor, display 0 if it lies on none, and the window is
        // pulled back onto that monitor's client area.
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
      // Set only when a position was applied while shown, so a frame first opened later still gets
      // placed then.
      floating_placed = true;
    }
    floating->Show(shown);
    if (shown) floating->Refresh();
  } else {
    floating->Hide();
  }
  // Inside the main text the map shows only while connected; the text window places it.
  Show(shown && (parent != text_window->textctrl || connected));
  if (parent == text_window->textctrl) text_window->force_resize();
  if (IsShown()) {
    redraw_now();
    picture->redraw_now();
  }
}
