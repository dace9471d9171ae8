// A button with a text label in the button theme: highlighted, plain, pressed, toggled and
// disabled looks, the label centred in the medium button font. Tabs, paging and popup buttons
// are these; toggle buttons flip between normal and pressed on each press.
#pragma once

#include <string>

#include "panels/wx/quor_image_button.h"

class glyph_table;

class quor_button : public quor_image_button {
 public:
  enum { label_max = 400 };

  quor_button(wxWindow* parent, const char* label = "", bool toggle = false,
              const wxString& name = "quor button");

  // Each change draws the looks again. Labels longer than 400 characters are cut.
  void set_label(const char* text);
  const std::string& get_label() const { return label; }
  // Highlighted (the default) or plain.
  void set_highlight(bool on);
  bool get_highlight() const { return highlight; }

 protected:
  // Subclasses with looks of their own (tabs, paging buttons) override this.
  void render_images() override;
  // The medium button font's glyphs (empty when the fonts are not made yet).
  static const glyph_table& label_font();

 private:
  std::string label;
  bool highlight = true;
};

// A toggle button: each press flips it between normal and pressed (popup window buttons).
class quor_toggle_button : public quor_button {
 public:
  explicit quor_toggle_button(wxWindow* parent, const char* label = "", const wxString& name = "quor toggle button")
      : quor_button(parent, label, true, name) {}
};
