/*
 * Builds the toolkit side of the channel tabs. The constructor makes the placeholder tab and page
 * and the free paging button, and make_page makes a hidden tab and channel display for each
 * channel. Both are wrapped as channel_window_page objects, which the controller drives for
 * placing, showing and looks. Tab and paging clicks go back to the controller, by channel name for
 * a channel's tab.
 */
#include "panels/channel_window/wx/quor_channel_window.h"
#include "app/wx/toolkit_text.h"

#include <string>

#include "app/wx/app_globals.h"
#include "display/pixel_draw.h"
#include "display/wx/quor_font.h"
#include "panels/channel_window/wx/quor_channel_button.h"
#include "panels/channel_window/wx/quor_channel_display.h"

namespace {

wxString from_bytes(const std::string& text) { return toolkit_string(text); }

// A tab and a text page; the page's scrolling and the text font are the same for the placeholder
// pair and a channel's.
class tab_and_page : public channel_window_page {
 public:
  tab_and_page(quor_channel_button* tab, quor_ansi_display* page) : tab(tab), page(page) {}
  text_output& text() override { return *page; }
  void marks_changed(bool selected, bool unseen) override { tab->set_marks(selected, unseen); }
  void place_tab(const strip_rect& at) override { tab->place_tab(at.x, at.y, at.width, at.height); }
  void place_page(const strip_rect& at) override { page->set_geometry(at.x, at.y, at.width, at.height); }
  void text_font_changed() override { page->set_font(text_font); }
  bool following() override { return page->scroll.following; }
  void follow_end() override { page->follow_end(); }
  void reset_selection() override { page->textctrl->reset_selection(); }

 protected:
  quor_channel_button* tab;
  quor_ansi_display* page;
};

// Shown while the shown set has no channel; it lives as long as the frame.
class placeholder_pair : public tab_and_page {
 public:
  using tab_and_page::tab_and_page;
  // No immediate redraw here, and only the tab's looks refresh, since the placeholder's paging
  // button is hidden from construction on.
  void show(bool tab_shown, bool page_shown) override {
    tab->Show(tab_shown);
    page->Show(page_shown);
  }
  void refresh_looks() override { tab->refresh_looks(); }
};

// One channel's tab and page, gone with the channel.
class channel_windows : public tab_and_page {
 public:
  using tab_and_page::tab_and_page;
  // Destroying the page object removes both windows from the frame, so a channel's windows last
  // exactly as long as its page object.
  ~channel_windows() override {
    tab->Destroy();
    page->Destroy();
  }
  // The page shows before the tab, and a shown tab is redrawn at once.
  void show(bool tab_shown, bool page_shown) override {
    page->Show(page_shown);
    tab->Show(tab_shown);
    if (tab_shown) tab->redraw_now();
  }
  void refresh_looks() override {
    tab->refresh_looks();
    tab->paging_button()->refresh_looks();
  }
};

}  // namespace

quor_channel_window::quor_channel_window(wxWindow* parent, std::unique_ptr<channel_window_controller> controller)
    : parent(parent), control(std::move(controller)) {
  // The placeholder page is a plain text display with no tab attached, unlike each channel's
  // display.
  auto* tab = new quor_channel_button(parent, "(no channel)");
  auto* page = new quor_ansi_display(parent, text_font, "Blank Channel Tab");
  tab->SetToolTip(
      "There are no channels to display yet. When there are,\nuse the buttons here to switch between channels.");
  // Marked selected and never unseen, with its paging button hidden: with no channel there is
  // nothing to page.
  tab->set_marks(true, false);
  tab->paging_button()->Hide();
  page->SetToolTip("There are no channels to display yet. When\nthere are, they will be displayed here.");
  page->output_text(" \n(Tabbed channel window - messages from other players will appear here.)\n");
  page->refresh();
  placeholder_pair = std::make_unique<::placeholder_pair>(tab, page);
  paging_button = new quor_channel_paging_button(parent);
  paging_button->set_click_handler([this] { control->paging_pressed(); });
  // Registering comes last, so anything the controller does with the view at once finds the
  // placeholder and paging button built.
  control->set_view(this);
}

// Detaching first keeps the controller, which is destroyed after the view, from calling into a
// view that is gone.
quor_channel_window::~quor_channel_window() { control->set_view(nullptr); }

std::unique_ptr<channel_window_page> quor_channel_window::make_page(const char* channel_name, bool is_all) {
  std::string name = channel_name;
  auto* tab = new quor_channel_button(parent, channel_name);
  // The display is given its tab so its top line can open where the tab sits.
  auto* page = new quor_channel_display(parent, text_font, from_bytes("channel display " + name), tab);
  tab->Hide();
  page->Hide();
  std::string tip = is_all ? "Display of all channels combined." : "Tabbed display for channel '" + name + "'.";
  tab->SetToolTip(from_bytes(tip));
  page->SetToolTip(from_bytes(tip));
  page->output_text(is_all ? " \nTabbed display for all channels combined.\n"
                           : (" \nTabbed display for channel '" + name + "'\n").c_str());
  page->refresh();
  // The record outlives neither window; the name finds it again.
  channel_window_controller* channels = control.get();
  // The raw controller pointer holds because the controller outlives the view and so both windows;
  // each handler keeps its own copy of the name.
  tab->set_click_handler([channels, name] { channels->tab_pressed(name.c_str()); });
  tab->paging_button()->set_click_handler([channels, name] { channels->tab_paging_pressed(name.c_str()); });
  return std::make_unique<channel_windows>(tab, page);
}

void quor_channel_window::place_paging_button(const strip_rect& at) {
  paging_button->set_geometry(at.x, at.y, at.width, at.height);
}

void quor_channel_window::show_paging_button(bool shown) { paging_button->Show(shown); }

void quor_channel_window::set_paging_look(int state) { paging_button->set_look_state(state); }

void quor_channel_window::refresh_paging_looks() { paging_button->refresh_looks(); }

// Tab text room is measured as 18 characters in the large button font; with that font not loaded,
// both sizes stay 0.
void quor_channel_window::tab_text_size(int* width, int* height) {
  *width = *height = 0;
  if (large_button_font) pixel_draw::text_extent(large_button_font->glyphs(), "123456789012345678", width, height);
}

void quor_channel_window::focus_main() { transfer_focus_main(parent); }
