// The button bars' controllers with their buttons in memory: the controllers read the tags, decide
// what shows and where; the buttons here draw their looks as the windows would.
#include <string>
#include <vector>

#include "config/vconfig.h"
#include "memory_fonts.h"
#include "panels/button_looks.h"
#include "panels/direction_buttons/direction_buttons_controller.h"
#include "panels/fkey_buttons/fkey_buttons_controller.h"
#include "panels/fkey_buttons/fkey_label_lines.h"
#include "panels/hint_buttons/hint_buttons_controller.h"
#include "panels/image_button_model.h"
#include "tag_driver.h"

namespace {

// Where each button was put and whether it shows.
template <typename view, int count>
class memory_bar : public view {
 public:
  void place_button(const button_place& place) override { places[place.index] = place; }
  void show_button(int index, bool on) override { shown[index] = on; }
  void flash_buttons() override {}
  void refresh_looks() override {}

  button_place places[count] = {};
  bool shown[count] = {};
};

class memory_hints : public memory_bar<hint_buttons_view, hint_buttons_model::count> {
 public:
  void set_button(int index, const hint_button& hint) override { hints[index] = hint; }
  hint_button hints[hint_buttons_model::count];
};

class memory_fkeys : public memory_bar<fkey_buttons_view, fkey_model::count> {
 public:
  void set_label(int index, const std::string& label, bool on) override {
    labels[index] = label;
    labels_shown[index] = on;
  }
  std::string labels[fkey_model::count];
  bool labels_shown[fkey_model::count] = {};
};

class memory_compass : public memory_bar<direction_buttons_view, direction_buttons_model::count> {
 public:
  void set_button(int, bool, bool) override {}
};

// The three bars join as one stand-in; each controller registers its own tags.
class button_driver : public tag_driver {
 public:
  button_driver() {
    hints.set_view(&hint_window);
    fkeys.set_view(&fkey_window);
    directions.set_view(&compass);
  }
  const char* name() const override { return "fuzz buttons"; }
  void attach(panel_context& context) override {
    settings = &context.settings;
    hints.attach(context);
    fkeys.attach(context);
    directions.attach(context);
  }
  void on_connection(connection_event event) override {
    hints.on_connection(event);
    fkeys.on_connection(event);
    directions.on_connection(event);
  }

  // The first byte's bits switch the bars and pick a connection event; the bars are placed again
  // and the shown buttons drawn.
  void after_input(uint8_t first, const std::string&) override {
    settings->set_hint_button_enable(first & 1);
    settings->set_fkey_button_display((first >> 1) & 1);
    settings->set_direction_button_enable((first >> 2) & 1);
    static const connection_event events[] = {connection_event::connecting, connection_event::connected,
                                              connection_event::playing, connection_event::dropping,
                                              connection_event::dropped};
    on_connection(events[(first >> 3) % 5]);
    int height = 20 + first % 40;
    for (panel* bar : {(panel*)&hints, (panel*)&fkeys, (panel*)&directions}) {
      if (bar->wanted().slot == layout_slot::none)
        bar->hide();
      else
        bar->place(first, 2, 97, height);
    }
    draw_hints();
    draw_fkeys();
  }

 private:
  void draw_hints() {
    button_looks::text_button_look look;
    for (int i = 0; i < hint_buttons_model::count; i++) {
      if (!hint_window.shown[i]) continue;
      const button_place& p = hint_window.places[i];
      look.label = hint_window.hints[i].label;
      look.highlight = hint_window.hints[i].highlighted;
      button_looks::render_text_button(images, p.width, p.height, button_theme_for(theme_red), font, look);
    }
  }
  void draw_fkeys() {
    for (int i = 0; i < fkey_model::count; i++) {
      if (!fkey_window.shown[i]) continue;
      const button_place& p = fkey_window.places[i];
      fkey_label_lines lines = split_fkey_label(fkey_window.labels[i], p.width, font);
      button_looks::fkey_button_look look;
      look.key_name = fkey_model::key_name(i);
      look.line1 = lines.line1;
      look.line2 = lines.line2;
      look.label_shown = fkey_window.labels_shown[i];
      button_looks::render_fkey_button(images, p.width, p.height, button_theme_for(theme_grey), font, font, look);
    }
  }

  const glyph_table font = mixed_font();
  memory_hints hint_window;
  memory_fkeys fkey_window;
  memory_compass compass;
  hint_buttons_controller hints;
  fkey_buttons_controller fkeys;
  direction_buttons_controller directions;
  // The settings of the input in hand (each input has its own).
  VConfig* settings = nullptr;
  button_image images[look_count];
};

const tag_driver_registration registered([] { return std::make_unique<button_driver>(); });

}  // namespace
