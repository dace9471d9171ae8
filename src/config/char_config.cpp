/*
 * Builds a character record with every default and the fonts currently in use.
 */
#include "config/char_config.h"

char_config make_fresh_char_config(const config_fonts& fonts) {
  char_config config;
  config.font = fonts.text_font;
  config.font_size = fonts.text_font_size;
  config.button_font = fonts.button_font;
  config.button_font_size = fonts.button_font_size;
  return config;
}
