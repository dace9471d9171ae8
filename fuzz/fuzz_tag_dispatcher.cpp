// Server tags through the coordinator's router and dispatch: names from the tag table or from
// the input, any data; the panels' tags drive their real models. The "config", "login" and
// "votemenu" payloads go on into the config
// commands, the settings and the vote menu store; the data then arrives as text wherever the
// redirection points, and is also tried as a command line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/client_coordinator.h"
#include "app/command_processor.h"
#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/automap_title.h"
#include "panels/button_looks.h"
#include "panels/channel_diversion.h"
#include "panels/direction_buttons_model.h"
#include "panels/dirs_payload.h"
#include "panels/fkey_label_lines.h"
#include "panels/fkey_model.h"
#include "panels/group_display_model.h"
#include "panels/hint_buttons_model.h"
#include "panels/image_button_model.h"
#include "panels/popup_set.h"
#include "panels/quor_automap_renderer.h"
#include "panels/quor_soundpack.h"
#include "panels/sky_bar_model.h"
#include "panels/status_bar_painter.h"
#include "panels/status_display_painter.h"
#include "util/debug_log.h"
#include "util/random.h"
#include "util/words.h"

namespace {

class null_output : public text_output {
 public:
  void display_socket_data(const char*, int) override {}
  void output_text(const char*) override {}
  void set_colors(int, int) override {}
  void reset_colors() override {}
  void follow_end() override {}
  void refresh() override {}
  bool has_partial_line() const override { return false; }
  void flush_partial_line() override {}
};

class null_display : public redirect_display {
 public:
  text_output& output() override { return out; }
  void suspend_updates() override {}
  void resume_updates() override {}
  void clear_display() override {}
  int get_scroll_position() override { return 0; }
  void set_scroll_position(int) override {}
  void view_end() override {}
  void start_color_flash(const char*) override {}
  null_output out;
};

class fuzz_frame : public frame_services {
 public:
  void set_title(const char*) override {}
  void relayout() override {}
  void ring_bell() override {}
  void system_shutdown_handler() override {}
  void rebuild_vote_menu() override {}
  void show_keyboard_help() override {}
  void show_version() override {}
  bool switch_audio_output(bool) override { return true; }
  void setting_changed(const char*, int) override {}
  void refresh_menu_marks() override {}
};

// Every printable byte a block 7 wide and 12 high, as a medium font might be.
const glyph_table& block_font() {
  static const glyph_table font = [] {
    glyph_table table;
    for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
      glyph_coverage g;
      g.width = 7;
      g.height = 12;
      g.coverage.assign(7 * 12, (uint8_t)(c * 37));
      table.set((unsigned char)c, g);
    }
    return table;
  }();
  return font;
}

// The group display's own model: reads the member list, sizes the panel, finds the member under
// a few pointer positions and draws it all, with a look chosen by the payload's length.
void show_group(group_display_model& group, const tag_data& t) {
  if (!group.update(t.data, t.length)) return;
  group.measure(block_font());
  int width = 1 + t.length % 300;
  int height = group.wanted_height();
  std::vector<uint8_t> pixels((size_t)width * 4 * height);
  pixel_view view;
  view.pixels = pixels.data();
  view.width = width;
  view.height = height;
  view.stride = width * 4;
  group_look look;
  look.orientation = 1 + (t.length & 1);
  look.style = 1 + ((t.length >> 1) & 1);
  look.inverted = (t.length >> 2) & 1;
  group.paint(view, block_font(), look);
  for (int y : {-1, 0, height / 2, height - 1, height + 5}) group.tooltip_at(y);
}

// The popup windows' and the channel window's models, without windows. They live across
// inputs, so definitions and channels pile up to their bounds; an input whose first byte is 255
// is a disconnect that removes them all.
class null_popup_window : public popup_window_view {
 public:
  redirect_display& display() override { return shown_text; }
  bool is_shown() const override { return shown; }
  void show() override { shown = true; }
  void hide() override { shown = false; }
  void move(int x, int y) override {
    at.x = x;
    at.y = y;
  }
  void set_client_size(int w, int h) override {
    at.width = w;
    at.height = h;
  }
  popup_rect geometry() const override { return at; }
  void set_button_state(int) override {}
  void set_button_shown(bool) override {}
  null_display shown_text;
  popup_rect at;
  bool shown = false;
};

class null_popup_host : public popup_host {
 public:
  std::unique_ptr<popup_window_view> make_window(const popup_definition&) override {
    return std::make_unique<null_popup_window>();
  }
  int char_width() override { return 7; }
  int line_height() override { return 14; }
  void send_command(const char*) override {}
  void screen_size(int* w, int* h) override {
    *w = 1024;
    *h = 768;
  }
  void menu_changed() override {}
  void bar_changed() override {}
  void focus_main() override {}
};

class null_channel_page : public channel_page {
 public:
  text_output& text() override { return out; }
  null_output out;
};

class null_page_factory : public channel_page_factory {
 public:
  std::unique_ptr<channel_page> make_page(const char*, bool) override { return std::make_unique<null_channel_page>(); }
};

struct window_models {
  window_models() { geometry.setup_default_config("fuzz"); }
  VConfig geometry{std::string()};
  null_popup_host host;
  popup_set popups{host, geometry};
  null_page_factory pages;
  channel_list channels{pages};
  null_output main_text;
  channel_diversion diversion{channels, main_text, [] { return true; }};
};

window_models& models() {
  static window_models m;
  return m;
}

// Offers the popup and channel models to the dispatch, and takes the group display's tag to its
// model.
class fuzz_panel : public panel {
 public:
  const char* name() const override { return "main automap"; }
  void attach(tag_router& tags, panel_services& services) override {
    tags.on("group", [this](const tag_data& t) { show_group(group, t); });
    tags.on("window_create", [](const tag_data& t) { models().popups.create_window(t.data, t.length); });
    services.popups = &models().popups;
    services.channel = &models().diversion;
  }
  group_display_model group;
};

// Glyphs of three widths, so label fitting and splitting meet uneven text.
glyph_table mixed_font() {
  glyph_table table;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = 3 + c % 3;
    g.height = 7;
    g.coverage.assign((size_t)(g.width * g.height), (uint8_t)(c * 7));
    table.set((unsigned char)c, g);
  }
  return table;
}

// The button bars' models, as the panels attach them, with their looks drawn.
class fuzz_buttons : public panel {
 public:
  const char* name() const override { return "hint buttons"; }
  void attach(tag_router& tags, panel_services&) override {
    tags.on("bclear", [this](const tag_data&) { hints.clear_all(); });
    tags.on_numbered("bf", [this](const tag_data& t) {
      if (fkeys.setup_button(t.name, t.data)) draw_fkeys();
    });
    tags.on_numbered("b", [this](const tag_data& t) {
      if (hints.setup_button(t.name, t.data)) draw_hints();
    });
    tags.on("dirs", [this](const tag_data& t) { directions.apply_dirs(t.data); });
  }

 private:
  void draw_hints() {
    button_looks::text_button_look look;
    for (const button_place& p : hints.layout(0, 0)) {
      look.label = hints.button(p.index).label;
      look.highlight = hints.button(p.index).highlighted;
      button_looks::render_text_button(images, p.width, p.height, button_theme_for(theme_red), font, look);
    }
  }
  void draw_fkeys() {
    for (const button_place& p : fkey_model::layout(0, 0, fkey_model::bar_height)) {
      fkey_label_lines lines = split_fkey_label(fkeys.key(p.index).label, p.width, font);
      button_looks::fkey_button_look look;
      look.key_name = fkey_model::key_name(p.index);
      look.line1 = lines.line1;
      look.line2 = lines.line2;
      look.label_shown = fkeys.key(p.index).label_shown;
      button_looks::render_fkey_button(images, p.width, p.height, button_theme_for(theme_grey), font, font, look);
    }
  }

  const glyph_table font = mixed_font();
  hint_buttons_model hints;
  fkey_model fkeys;
  direction_buttons_model directions;
  button_image images[look_count];
};

// The status panels' real models and painters, drawing into memory after every tag they take.
class fuzz_status_panels : public panel {
 public:
  fuzz_status_panels() : sky(general_random) {
    for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
      glyph_coverage g;
      g.width = 6;
      g.height = 10;
      g.coverage.assign(60, (uint8_t)(c * 7));
      font.set((unsigned char)c, g);
    }
  }
  const char* name() const override { return "main status display"; }
  void attach(tag_router& tags, panel_services&) override {
    tags.on("hp", [this](const tag_data& t) { drawn(display.parse_hp(t.data)); });
    tags.on("enemyhp", [this](const tag_data& t) { drawn(display.parse_enemyhp(t.data, settings)); });
    tags.on("ncombat", [this](const tag_data&) { drawn(display.parse_enemyhp("", settings)); });
    tags.on("xpp", [this](const tag_data& t) { drawn(display.parse_xpp(t.data, settings)); });
    tags.on("icons", [this](const tag_data& t) {
      bar.set_icon_flags(t.data);
      paint_bar();
    });
    tags.on("skystate", [this](const tag_data& t) {
      sky_state state;
      if (!bar.update_sky_display(t.data, &state)) return;
      sky.update(state.outdoors, state.sky_visible, state.overcast, state.terrain, state.minute);
      paint_bar();
    });
    tags.on_ping_answer([this](int milliseconds) {
      bar.add_ping_sample(milliseconds);
      paint_bar();
    });
  }
  // The settings and the width follow the input, so every layout is reached.
  void set_shape(uint8_t bits) {
    settings.hpbar_enable = bits & 1;
    settings.exp_display = bits & 2;
    settings.enemy_hpbar_enable = bits & 4;
    display.copy_show_flags(settings);
    width = 1 + (bits * 37) % (max_width - 1);
    height = bits & 8 ? 42 : 21;
  }

 private:
  static const int max_width = 984;
  void drawn(status_outcome) {
    pixel_view view{pixels.data(), width, height, max_width * 4};
    layout.compute(width, height, display, font);
    paint_status_display(view, display, layout, font, 15, flash);
  }
  void paint_bar() {
    pixel_view view{pixels.data(), width, 21, max_width * 4};
    bar_layout.compute(width, 21, 21, font);
    paint_status_bar(view, bar, bar_layout, font, status_bar_images(), true, 15, flash);
    pixel_view sky_view{pixels.data(), bar_layout.sky_width, bar_layout.sky_height, max_width * 4};
    if (bar_layout.sky_width <= max_width && bar_layout.sky_height <= 42) sky.paint(sky_view);
  }

  glyph_table font;
  status_settings settings;
  status_display_model display;
  status_display_layout layout;
  status_bar_model bar;
  status_bar_layout bar_layout;
  sky_bar_model sky;
  animation_counter flash;
  std::vector<uint8_t> pixels = std::vector<uint8_t>((size_t)max_width * 42 * 4);
  int width = max_width;
  int height = 42;
};

// The automap's own tags on its real renderer and title, painted after every tag.
class fuzz_automap : public panel {
 public:
  const char* name() const override { return "fuzz automap"; }
  void attach(tag_router& tags, panel_services&) override {
    renderer.set_connected(true);
    tags.on("map", [this](const tag_data& t) { renderer.map_payload(t.data, t.length); });
    tags.on("walkfail", [this](const tag_data& t) { renderer.walkfail(t.data); });
    tags.on("dirs", [this](const tag_data& t) {
      dirs_payload dirs = parse_dirs_payload(t.data, false);
      if (dirs.has_exits) renderer.set_exits(dirs.exits);
    });
    tags.on("areaname", [this](const tag_data& t) { area = t.data; });
    tags.on("combat", [this](const tag_data&) { combat = true; });
    tags.on("ncombat", [this](const tag_data&) { combat = false; });
  }
  void paint() {
    for (int i = 0; i < 3; i++) renderer.animation_step(i);
    std::vector<uint8_t> memory((size_t)renderer.view_size() * renderer.view_size() * 4);
    pixel_view view{memory.data(), renderer.view_size(), renderer.view_size(), renderer.view_size() * 4};
    renderer.paint(view, nullptr);
    automap_title_look look;
    look.connected = true;
    look.combat = combat;
    look.area_name = area.c_str();
    paint_automap_panel(view, nullptr, look);
  }
  quor_automap_renderer renderer{5};
  std::string area;
  bool combat = false;
};

class fuzz_command_host : public command_host {
 public:
  text_output& main_text() override { return out; }
  bool is_connected() override { return connected; }
  bool is_playing() override { return true; }
  void send_line(const char*) override {}
  void socket_connect(int, connect_mode) override {}
  void drop_connection(const char*) override {}
  void accept_server_key() override {}
  void send_ping() override {}
  void note_command_time() override {}
  void system_shutdown_handler() override {}
  bool password_mode() override { return false; }
  bool local_echo() override { return true; }
  bool cmd_separator() override { return true; }
  void show_keyboard_help() override {}
  void show_version() override {}
  void show_history() override {}
  void clear_display() override {}
  void clear_channel_windows() override {}
  void debug_fill() override {}
  void process_tagged_data(const char*, const char*, int) override {}
  null_output out;
  bool connected = false;
};

const char* const names[] = {"login", "map", "walkfail", "dirs", "areaname", "combat", "ncombat", "uuid",
                             "enemyhp", "group", "xpp", "event", "hp", "sound", "bclear", "window_create",
                             "append", "unappend", "chdiv", "chudiv", "divert", "undivert", "config",
                             "skystate", "icons", "votemenu1", "votemenu16", "bf3", "b7x", "b1", "b12",
                             "b13", "b3t", "bf8", "bf10", "bf13", "b99999"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  if (size < 1) return 0;
  if (data[0] == 255) {
    models().popups.destroy_all();
    models().channels.clear_all();
  }
  // A fresh client for every input: logins must not pile up character records.
  VConfig config{std::string()};
  null_output main_text;
  main_text_view main_view;
  fuzz_frame frame;
  client_coordinator coordinator(config, main_text, main_view, frame);
  fuzz_panel panel;
  coordinator.add_panel(panel);
  // The real sound tag; no soundpack folder, so names are checked and looked up, never loaded.
  quor_soundpack soundpack([] { return true; }, "/nonexistent-vandrel-fuzz");
  coordinator.add_panel(soundpack);
  fuzz_automap automap;
  coordinator.add_panel(automap);
  fuzz_buttons buttons;
  coordinator.add_panel(buttons);
  static fuzz_status_panels status_panels;
  status_panels.set_shape(data[0]);
  coordinator.add_panel(status_panels);
  config.set_setting_listener(&coordinator);
  std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t choice = data[0] % (sizeof names / sizeof names[0] + 1);
  std::string name;
  if (choice < sizeof names / sizeof names[0]) {
    name = names[choice];
  } else {
    // A name of up to 63 bytes from the input itself; the data is what follows a ';'.
    size_t cut = payload.find(';');
    name = payload.substr(0, cut == std::string::npos ? payload.size() : cut).substr(0, 63);
    payload = cut == std::string::npos ? "" : payload.substr(cut + 1);
  }
  // The parser never passes a ';' or a zero byte inside the data.
  payload = payload.substr(0, payload.find_first_of(std::string(";\0", 2)));
  name = name.substr(0, name.find('\0'));
  coordinator.process_tagged_data(name.c_str(), payload.c_str(), (int)payload.size());
  // Text after the tag goes wherever the redirection left it.
  coordinator.connection().process_socket_data(payload.data(), (int)payload.size());
  automap.paint();
  // A ping answer of any size after the tag.
  int ping = 0;
  memcpy(&ping, payload.data(), std::min(payload.size(), sizeof ping));
  coordinator.router().ping_answered(ping);
  // The player's side: Control-n and the menu on what the tags made.
  models().popups.toggle_by_position(data[0] % 12);
  models().popups.toggle_by_menu_id(6111 + data[0] % 17);
  models().channels.select(payload.c_str());
  if (data[0] & 2) models().channels.switch_sets();
  if (data[0] & 4) models().channels.flip_set(models().channels.current_channel());
  config.set_setting_listener(nullptr);

  static fuzz_command_host commands_host;
  static command_processor commands(commands_host);
  commands_host.connected = data[0] & 1;
  // The debug file command would create files named by the input.
  if (word_abbrev(payload.c_str(), "//debugfilename", 8)) return 0;
  commands.send_command(payload.c_str(), true);
  return 0;
}
