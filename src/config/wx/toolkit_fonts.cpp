/*
 * Links the configuration to the toolkit's fonts. toolkit_bridge reads the global text and button
 * fonts into a config_fonts and applies a character record's fonts back onto the text, button and
 * large-button fonts. toolkit_font_bridge hands out its one instance. store_text_font and
 * store_button_font record a given font's native description and point size in VConfig's current
 * record.
 */
#include "config/wx/toolkit_fonts.h"
#include "app/wx/toolkit_text.h"

#include <wx/font.h>

#include <string>

#include "app/wx/app_globals.h"
#include "config/config_font_bridge.h"
#include "config/vconfig.h"
#include "display/wx/quor_font.h"
#include "util/debug_log.h"

namespace {

// Sizes a file may hold are not checked on load for the button font; the toolkit must not see absurd ones.
const int smallest_point_size = 2;
const int largest_point_size = 150;

// A null or broken font gives "", which apply_to later treats as "keep the face, set the size
// only".
std::string description_of(const wxFont* font) {
  if (!font || !font->IsOk()) return std::string();
  return client_text(font->GetNativeFontInfoDesc());
}

// The font takes the description when the toolkit accepts it, and the size in any case.
void apply_to(wxFont* font, const std::string& description, int point_size) {
  if (!font) return;
  if (!description.empty()) font->SetNativeFontInfo(toolkit_string(description));
  // The size is set after the description, so it wins over any size the description itself
  // carries.
  font->SetPointSize(point_size);
}

class toolkit_bridge : public config_font_bridge {
 public:
  // Only the button font's size is filled in here; the text font contributes its description
  // alone.
  config_fonts fonts_in_use() override {
    config_fonts fonts;
    fonts.text_font = description_of(text_font);
    fonts.button_font = description_of(button_font);
    if (button_font && button_font->IsOk()) fonts.button_font_size = button_font->GetPointSize();
    return fonts;
  }

  void apply_fonts(const char_config& config) override {
    apply_to(text_font, config.font, config.font_size);
    int size = config.button_font_size;
    // Only the button size is range-checked; the text font's size goes to the toolkit as stored.
    // For example, a size of 0 keeps the button font's current size, or 6 when there is no button
    // font.
    if (size < smallest_point_size || size > largest_point_size) {
      if (debug_level > 1)
        debug_log("Warning in VConfig::apply_font(), button font size %d out of range; keeping the size in use.\n",
                  size);
      size = button_font ? button_font->GetPointSize() : 6;
    }
    apply_to(button_font, config.button_font, size);
    // The large button font shares the button face at two points more: 10 gives 12.
    apply_to(large_button_font, config.button_font, size + 2);
  }
};

}  // namespace

config_font_bridge* toolkit_font_bridge() {
  // A function-local static, built on the first call and kept until exit.
  static toolkit_bridge bridge;
  return &bridge;
}

void store_text_font(const wxFont& font) {
  VConfig::instance().store_text_font(description_of(&font).c_str(), font.GetPointSize());
}

void store_button_font(const wxFont& font) {
  VConfig::instance().store_button_font(description_of(&font).c_str(), font.GetPointSize());
}
