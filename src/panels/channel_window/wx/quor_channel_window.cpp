#include "panels/channel_window/wx/quor_channel_window.h"
#include "app/wx/toolkit_text.h"

#include <string>

#include "app/wx/app_globals.h"
#include "config/vconfig.h"
#include "display/pixel_draw.h"
#include "display/wx/quor_font.h"
#include "panels/channel_window/channel_strip_layout.h"
#include "panels/panel_names.h"
#include "panels/channel_window/wx/quor_channel_button.h"
#include "panels/channel_window/wx/quor_channel_display.h"

namespace {

wxString from_bytes(const std::string& text) { return toolkit_string(text); }

// One channel's tab and page, children of the main frame, gone with the channel.
class channel_windows : public channel_page {
 public:
  channel_windows(quor_channel_button* tab, quor_channel_display* page) : tab(tab), page(page) {}
  ~channel_windows() override {
    tab->Destroy();
    page->Destroy();
  }
  text_output& text() override { return *page; }
  void marks_changed(bool selected, bool unseen) override { tab->set_marks(selected, unseen); }

  quor_channel_button* tab;
  quor_channel_display* page;
};

channel_windows& windows_of(const channel_list::channel& c) { return static_cast<channel_windows&>(*c.page); }

}  // namespace

quor_channel_window::quor_channel_window(wxWindow* parent, text_output& main_text)
    : quor_transparent_window(parent),
      diversion(channels, main_text,
                [] {
                  const VConfig& c = VConfig::instance();
                  return channel_text_to_main(c.get_channel_window_enable() != 0, c.get_channel_window_dupe() != 0);
                }),
      placeholder_tab(new quor_channel_button(parent, "(no channel)")),
      placeholder_page(new quor_ansi_display(parent, text_font, "Blank Channel Tab")),
      paging_button(new quor_channel_paging_button(parent)) {
  placeholder_tab->SetToolTip(
      "There are no channels to display yet. When there are,\nuse the buttons here to switch between channels.");
  placeholder_tab->set_marks(true, false);
  placeholder_tab->paging_button()->Hide();
  placeholder_page->SetToolTip("There are no channels to display yet. When\nthere are, they will be displayed here.");
  placeholder_page->output_text(" \n(Tabbed channel window - messages from other players will appear here.)\n");
  placeholder_page->refresh();
  paging_button->set_click_handler([this] {
    channels.switch_sets();
    paging_button->set_look_state(channels.shown_set() == 0 ? 0 : 1);
    layout();
    show(shown != 0);
  });
  diversion.channels_changed = [this] { channels_changed(); };
  show(false);
}

quor_channel_window::~quor_channel_window() { channels.clear_all(); }

const char* quor_channel_window::name() const { return panel_names::channel_window; }

void quor_channel_window::attach(panel_context& context) {
  panel_services& services = context.services;
  services.channel = &diversion;
  diversion.text_tap = services.channel_text;
  services.channel_following = [this] { return current_page()->scroll.following; };
  services.channel_follow_end = [this] { current_page()->follow_end(); };
  services.channel_reset_selection = [this] { current_page()->textctrl->reset_selection(); };
  services.clear_channel_windows = [this] {
    channels.clear_all();
    show(shown != 0);
  };
}

void quor_channel_window::on_connection(connection_event event) {
  if (event == connection_event::playing) playing = true;
  if (event == connection_event::dropping) playing = false;
}

// Only while a character plays: the strip takes its share of the main column's height.
layout_request quor_channel_window::wanted() const {
  const VConfig& c = VConfig::instance();
  if (!playing || !c.get_channel_window_enable()) return {};
  return {layout_slot::channel_strip, 0, c.get_channel_window_height()};
}

void quor_channel_window::place(int px, int py, int pwidth, int pheight) {
  set_area(px, py, pwidth, pheight);
  layout();
  show(true);
}

std::unique_ptr<channel_page> quor_channel_window::make_page(const char* channel_name, bool is_all) {
  std::string name = channel_name;
  auto* tab = new quor_channel_button(parent, channel_name);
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
  tab->set_click_handler([this, name] {
    channels.select(name.c_str());
    show(shown != 0);
    transfer_focus_main(parent);
  });
  tab->paging_button()->set_click_handler([this, name] {
    channels.flip_set(channels.find(name.c_str()));
    layout();
    show(shown != 0);
    transfer_focus_main(parent);
  });
  return std::make_unique<channel_windows>(tab, page);
}

void quor_channel_window::channels_changed() {
  layout();
  show(shown != 0);
}

void quor_channel_window::layout() {
  int text_width = 0, text_height = 0;
  if (large_button_font) pixel_draw::text_extent(large_button_font->glyphs(), "123456789012345678", &text_width, &text_height);
  channel_strip_layout l =
      lay_out_channel_strip(x, y, width, height, text_width, text_height, channels.count_in_set(channels.shown_set()));
  const strip_rect& b = l.paging_button;
  paging_button->set_geometry(b.x, b.y, b.width, b.height);
  strip_rect first = l.tab(0);
  placeholder_tab->place_tab(first.x, first.y, l.tab_width, l.tab_height);
  placeholder_page->set_geometry(l.page.x, l.page.y, l.page.width, l.page.height);
  int n = 0;
  for (const auto& c : channels.channels()) {
    channel_windows& w = windows_of(*c);
    if (c->set == channels.shown_set()) {
      strip_rect t = l.tab(n++);
      w.tab->place_tab(t.x, t.y, l.tab_width, l.tab_height);
    }
    w.page->set_geometry(l.page.x, l.page.y, l.page.width, l.page.height);
  }
}

void quor_channel_window::show(bool flag) {
  quor_transparent_window::show(flag);
  channels.settle_current();
  bool any = false;
  for (const auto& c : channels.channels()) {
    channel_windows& w = windows_of(*c);
    bool in_shown_set = c->set == channels.shown_set();
    any = any || in_shown_set;
    w.page->Show(in_shown_set && flag && c.get() == channels.current_channel());
    w.tab->Show(in_shown_set && flag);
    if (in_shown_set && flag) w.tab->redraw_now();
  }
  placeholder_tab->Show(!any && flag);
  placeholder_page->Show(!any && flag);
  paging_button->Show(flag);
}

void quor_channel_window::redraw_buttons() {
  placeholder_tab->refresh_looks();
  paging_button->refresh_looks();
  for (const auto& c : channels.channels()) {
    windows_of(*c).tab->refresh_looks();
    windows_of(*c).tab->paging_button()->refresh_looks();
  }
}

void quor_channel_window::on_text_font() {
  placeholder_page->set_font(text_font);
  for (const auto& c : channels.channels()) windows_of(*c).page->set_font(text_font);
}

quor_ansi_display* quor_channel_window::current_page() const {
  channel_list::channel* c = channels.current_channel();
  return c ? windows_of(*c).page : placeholder_page;
}
