// The button bars' models, as the panels attach them, with their looks drawn.
#include "net/tag_router.h"
#include "memory_fonts.h"
#include "panels/button_looks.h"
#include "panels/direction_buttons/direction_buttons_model.h"
#include "panels/fkey_buttons/fkey_label_lines.h"
#include "panels/fkey_buttons/fkey_model.h"
#include "panels/hint_buttons/hint_buttons_model.h"
#include "panels/image_button_model.h"
#include "tag_driver.h"

namespace {

class button_driver : public tag_driver {
 public:
  const char* name() const override { return "fuzz buttons"; }
  void attach(panel_context& context) override {
    tag_router& tags = context.tags;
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

const tag_driver_registration registered([] { return std::make_unique<button_driver>(); });

}  // namespace
