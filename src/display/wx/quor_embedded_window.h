// Base of every custom-drawn panel: the panel draws itself whole into a back buffer, which is the
// only thing ever painted on screen, so partial updates never flicker.
#pragma once

#include <wx/window.h>

#include "display/animation_list.h"
#include "display/redraw_queue.h"
#include "display/shown_image.h"

class quor_bitmap;

class quor_embedded_window : public wxWindow, public animation_client, public redraw_client {
 public:
  quor_embedded_window(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxPanelNameStr);
  ~quor_embedded_window() override;

  // Lay out children and caches after a size change; `changed` is true when the size really
  // changed or the resize was forced.
  virtual void resize_handler(bool changed) = 0;
  // The base is never meant to animate: logs and leaves the list.
  bool animation_callback(int elapsed_ms) override;
  // Sizes below 1 become 1; a new size gets a new back buffer.
  virtual void set_geometry(int x, int y, int width, int height);
  virtual void set_size(int width, int height);
  virtual void force_resize();
  // Draw the whole window into the back buffer.
  virtual void repaint_internal(quor_bitmap* bitmap) = 0;

  // Panels are clicked, never typed into: the command line keeps the keyboard.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

  // Repaints into the back buffer and shows it at once (nothing while hidden); only the rows
  // that differ from what the window shows are copied.
  void redraw_now();
  // Marks the window; the main frame's tick repaints it once, however often it was marked.
  void schedule_redraw() {
    repaint_due = true;
    request_redraw(this);
  }
  // The tick's paint of a marked window.
  void redraw_due() override;
  quor_bitmap* back_buffer() const { return buffer; }

 private:
  void paint_handler(wxPaintEvent& event);
  void size_swallower(wxSizeEvent& event);
  void erase_swallower(wxEraseEvent& event);
  // Sizes the back buffer; true when the window's size changed.
  bool apply_size(int width, int height);

  quor_bitmap* buffer = nullptr;
  bool repaint_due = false;
  // What the window shows of the back buffer; a repaint copies only the rows that changed.
  shown_image shown;

  wxDECLARE_EVENT_TABLE();
};
