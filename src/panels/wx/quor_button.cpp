/*
 * A themed button with a text label. The constructor and set_label cut the label to label_max and
 * name the control for accessibility. Label and highlight changes refresh the looks, and
 * render_images draws them from the label, the toggle state and the highlight.
 */
#include "panels/wx/quor_button.h"

#include "app/wx/app_globals.h"
#include "display/wx/accessibility_gtk.h"
#include "display/wx/quor_font.h"
#include "display/themes.h"
#include "panels/button_looks.h"

quor_button::quor_button(wxWindow* parent, const char* text, bool toggle, const wxString& name)
    : quor_image_button(parent, toggle, name), label(text ? text : "") {
  if (label.size() > label_max) label.resize(label_max);
  // A drawn button is otherwise a nameless panel to a screen reader.
  set_accessible_button(this, label.c_str());
}

void quor_button::set_label(const char* text) {
  std::string cut = text ? text : "";
  if (cut.size() > label_max) cut.resize(label_max);
  // An unchanged label skips both the accessibility update and the redraw.
  if (cut == label) return;
  label = cut;
  set_accessible_button(this, label.c_str());
  refresh_looks();
}

void quor_button::set_highlight(bool on) {
  if (highlight == on) return;
  highlight = on;
  refresh_looks();
}

const glyph_table& quor_button::label_font() {
  // A static empty table, so the returned reference stays valid before the large button font
  // exists.
  static const glyph_table none;
  return large_button_font ? large_button_font->glyphs() : none;
}

void quor_button::render_images() {
  button_looks::text_button_look look;
  look.label = label;
  look.toggle = is_toggle();
  look.highlight = highlight;
  // Every image is drawn at the first image's size.
  button_looks::render_text_button(images, images[0].width(), images[0].height(), *active_button_theme, label_font(),
                                   look);
}
