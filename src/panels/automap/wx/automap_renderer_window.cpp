/*
 * Bridges the wx window and the renderer model: painting hands the model the back buffer's pixels
 * and the text font's glyphs, and mouse events go to the model, which picks the walk word and says
 * whether the picture needs a redraw.
 */
#include "panels/automap/wx/automap_renderer_window.h"

#include "app/wx/app_globals.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "panels/automap/quor_automap_renderer.h"

wxBEGIN_EVENT_TABLE(automap_renderer_window, quor_embedded_window)
  EVT_MOUSE_EVENTS(automap_renderer_window::mouse_handler)
wxEND_EVENT_TABLE()

automap_renderer_window::automap_renderer_window(wxWindow* parent, const wxString& name,
                                                 quor_automap_renderer& model, std::function<void(const char*)> walk)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1), 0, name),
      model(model),
      walk(std::move(walk)) {}

void automap_renderer_window::repaint_internal(quor_bitmap* bitmap) {
  model.paint(bitmap->pixels(), text_font ? &text_font->glyphs() : nullptr);
}

void automap_renderer_window::mouse_handler(wxMouseEvent& event) {
  // Skipped first so other handlers still see the event, even when the early return below fires.
  event.Skip();
  if (!model.is_connected()) return;
  wxPoint at = event.GetPosition();
  bool inside = !event.Leaving();
  if (event.LeftDown()) {
    if (const char* word = model.click(at.x, at.y)) walk(word);
    transfer_focus_main(this);
  }
  if (model.pointer_at(at.x, at.y, inside)) redraw_now();
}
