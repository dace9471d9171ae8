// The tabbed channel window above the main text: one page per channel and the "(all)" page,
// tabs in two sets with a paging button, and the text between "chdiv" and "chudiv". The
// channels and their order live in channel_list; this is the windows around it.
#pragma once

#include "display/wx/quor_transparent_window.h"
#include "panels/channel_window/channel_diversion.h"
#include "panels/channel_window/channel_list.h"
#include "panels/panel.h"

class quor_ansi_display;
class quor_channel_button;
class quor_channel_paging_button;

class quor_channel_window : public quor_transparent_window, public panel, private channel_page_factory {
 public:
  quor_channel_window(wxWindow* parent, text_output& main_text);
  ~quor_channel_window() override;

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_text_font() override;
  void on_button_font() override {
    redraw_buttons();
    layout();
  }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  void show(bool flag) override;
  void layout() override;
  void redraw_buttons() override;

 private:
  std::unique_ptr<channel_page> make_page(const char* name, bool is_all) override;
  // The current page, or the placeholder page while there is none.
  quor_ansi_display* current_page() const;
  void channels_changed();

  channel_list channels{*this};
  channel_diversion diversion;
  quor_channel_button* placeholder_tab;
  quor_ansi_display* placeholder_page;
  quor_channel_paging_button* paging_button;
  bool playing = false;
};
