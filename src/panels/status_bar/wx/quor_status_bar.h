// The status bar: state icons, ping time, in-game clock, the main text's scroll lock and the sky
// bar.
#pragma once

#include "panels/wx/quor_status_display_base.h"
#include "panels/status_bar/status_bar_painter.h"

#include <wx/weakref.h>

class quor_main_window;
class quor_sky_bar;

class quor_status_bar : public quor_status_display_base {
 public:
  // The main text's scroll lock shows here and is released by a click on its icon.
  quor_status_bar(wxWindow* parent, quor_main_window* main_text);
  ~quor_status_bar() override;

  // The panel.
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const status_bar_model& state() const { return model; }

 private:
  void update_sky_display(const char* data);
  void reset();
  bool held() const;
  void mouse_handler(wxMouseEvent& event);

  status_bar_model model;
  status_bar_layout layout;
  quor_sky_bar* sky;
  // The main text may go first when the frame closes.
  wxWeakRef<quor_main_window> main_text;
  bool playing = false;

  wxDECLARE_EVENT_TABLE();
};
