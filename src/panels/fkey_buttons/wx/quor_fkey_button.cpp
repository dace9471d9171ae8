/*
 * Draws one function key from its label and sends its command when clicked. set_label stores the
 * text and shown flag, renames the key for screen readers and renders it again. render_images
 * splits the label for the key's width in the large button font, sets or clears the tooltip, and
 * hands the lines to the fkey look.
 */
#include "panels/fkey_buttons/wx/quor_fkey_button.h"
#include "app/wx/toolkit_text.h"

#include "app/wx/app_globals.h"
#include "app/command_line_editor.h"
#include "display/wx/accessibility_gtk.h"
#include "display/wx/quor_font.h"
#include "display/themes.h"
#include "panels/button_looks.h"
#include "panels/fkey_buttons/fkey_label_lines.h"
#include "panels/fkey_buttons/fkey_model.h"

quor_fkey_button::quor_fkey_button(wxWindow* parent, command_editor_frame& frame, int index)
    : quor_image_button(parent, false, "quor fkey button"), frame(frame), index(index) {
  name_for_screen_reader();
}

void quor_fkey_button::set_label(const std::string& text, bool shown) {
  // An unchanged label and flag skip the renaming and rendering.
  if (text == label && shown == label_shown) return;
  label = text;
  label_shown = shown;
  name_for_screen_reader();
  refresh_looks();
}

// "F3" and, when the key shows one, its label: "F3: cast heal".
void quor_fkey_button::name_for_screen_reader() {
  std::string name = "F" + std::to_string(index + 1);
  if (label_shown && !label.empty()) name += ": " + label;
  set_accessible_button(this, name.c_str());
}

void quor_fkey_button::render_images() {
  // With a font not loaded, the empty glyph table is measured and drawn with instead.
  static const glyph_table none;
  const glyph_table& small_font = button_font ? button_font->glyphs() : none;
  const glyph_table& medium_font = large_button_font ? large_button_font->glyphs() : none;
  // Lines are split for the full image width, and the split itself keeps 2 pixels of margin.
  int width = images[0].width();
  fkey_label_lines lines = split_fkey_label(label, width, medium_font);
  button_looks::fkey_button_look look;
  look.key_name = fkey_model::key_name(index);
  look.line1 = lines.line1;
  look.line2 = lines.line2;
  // A shortened label shows whole when the pointer rests on the key.
  if (lines.cut && label_shown)
    SetToolTip(toolkit_string(label));
  else
    UnsetToolTip();
  look.label_shown = label_shown;
  button_looks::render_fkey_button(images, width, images[0].height(), *active_button_theme, small_font, medium_font,
                                   look);
}

void quor_fkey_button::click() {
  // The command goes out only while connected; focus returns to the main input and the main text
  // jumps to its end either way.
  if (frame.is_connected()) frame.send_command(fkey_model::key_command(index).c_str(), false);
  transfer_focus_main(this);
  frame.main_follow_end();
  quor_image_button::click();
}
