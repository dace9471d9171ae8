#include "panels/popups/wx/quor_popup_manager.h"
#include "app/wx/toolkit_text.h"

#include <cstring>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/wx/app_globals.h"
#include "app/command_line_editor.h"
#include "app/menu_bar_spec.h"
#include "app/wx/menu_bar.h"
#include "config/vconfig.h"
#include "display/wx/quor_font.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/wx/quor_button.h"
#include "panels/popups/wx/quor_popup_window.h"
#include "util/debug_log.h"

namespace {


// One popup window and its toggle button; both go with the popup.
class popup_windows : public popup_window_view {
 public:
  popup_windows(quor_popup_window* window, quor_toggle_button* button) : window(window), button(button) {}
  ~popup_windows() override {
    button->Destroy();
    window->Destroy();
  }
  redirect_display& display() override { return window->redirect(); }
  bool is_shown() const override { return window->IsShown(); }
  void show() override { window->show_window(); }
  void hide() override { window->Hide(); }
  void move(int x, int y) override { window->Move(x, y); }
  void set_client_size(int width, int height) override { window->SetClientSize(width, height); }
  popup_rect geometry() const override {
    wxPoint at = window->GetPosition();
    wxSize client = window->GetClientSize();
    return {at.x, at.y, client.GetWidth(), client.GetHeight()};
  }
  void set_button_state(int state) override { button->set_state(state); }
  void set_button_shown(bool shown) override { button->Show(shown); }

  quor_popup_window* window;
  quor_toggle_button* button;
};

popup_windows& windows_of(const popup_set::popup& p) { return static_cast<popup_windows&>(*p.view); }

}  // namespace

quor_popup_manager::quor_popup_manager(wxWindow* parent, command_editor_frame& commands)
    : quor_transparent_window(parent), commands(commands), popups(*this, VConfig::instance()) {
  // Before the frame's own menu handler, which knows nothing of these ids. The manager lives as
  // long as the frame's event loop does.
  parent->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { menu_item(event); }, popup_menu_ids::first_popup,
               popup_menu_ids::reset);
}

quor_popup_manager::~quor_popup_manager() {
  // The frame is going: its menu bar must not be rebuilt any more.
  menu_shown.clear();
  popups.save_window_positions();
}

const char* quor_popup_manager::name() const { return panel_names::popup_buttons; }

void quor_popup_manager::attach(panel_context& context) {
  tag_router& tags = context.tags;
  panel_services& services = context.services;
  tags.on("window_create", [this](const tag_data& tag) { popups.create_window(tag.data, tag.length); });
  services.popups = &popups;
  services.toggle_popup = [this](int position) { popups.toggle_by_position(position); };
  plain_connection = services.plain_connection;
  popup_text = services.popup_text;
}

// The popups belong to the connection: the server defines them again after the next login.
void quor_popup_manager::on_connection(connection_event event) {
  if (event == connection_event::dropping) popups.destroy_all();
  // The empty menu's label follows the kind of server.
  if (event == connection_event::connected || event == connection_event::dropped) menu_changed();
}

void quor_popup_manager::on_setting(setting_id id, int value) {
  if (id == setting_id::popup_display && !value) show(false);
}

layout_request quor_popup_manager::wanted() const {
  if (!VConfig::instance().get_popup_display()) return {};
  return {layout_slot::bottom_bar_fill, 0, 46};
}

void quor_popup_manager::place(int px, int py, int pwidth, int pheight) {
  set_area(px, py, pwidth, pheight);
  show(true);
  layout();
}

void quor_popup_manager::show(bool flag) {
  quor_transparent_window::show(flag);
  for (popup_set::popup* p : popups.bar_buttons()) windows_of(*p).button->Show(flag);
}

void quor_popup_manager::layout() {
  std::vector<popup_set::popup*> bar = popups.bar_buttons();
  std::vector<popup_rect> at = lay_out_popup_bar(x, y, width, height, (int)bar.size());
  for (size_t i = 0; i < bar.size(); i++) {
    quor_toggle_button* button = windows_of(*bar[i]).button;
    button->set_geometry(at[i].x, at[i].y, at[i].width, at[i].height);
    button->Show(shown != 0);
  }
}

void quor_popup_manager::redraw_buttons() {
  for (popup_set::popup* p : popups.popup_order()) windows_of(*p).button->refresh_looks();
}

void quor_popup_manager::flash() {
  for (popup_set::popup* p : popups.bar_buttons()) windows_of(*p).button->start_flash();
}

void quor_popup_manager::on_text_font() {
  for (popup_set::popup* p : popups.popup_order()) windows_of(*p).window->display()->set_font(text_font);
}

std::unique_ptr<popup_window_view> quor_popup_manager::make_window(const popup_definition& definition) {
  auto* window = new quor_popup_window(parent, definition, text_font);
  auto* button = new quor_toggle_button(parent, definition.name.c_str(), toolkit_string(definition.name));
  button->Hide();
  std::string name = definition.name;
  // The toolkit already flipped the button; the model sets it again from the window.
  button->set_click_handler([this, name] {
    if (popup_set::popup* p = popups.find(name.c_str())) popups.toggle(*p);
  });
  window->display()->set_text_tap([this, name](const char* text, int length) {
    if (popup_text) popup_text(name, text, length);
  });
  window->close_requested = [this, name] {
    if (popup_set::popup* p = popups.find(name.c_str())) popups.close(*p);
  };
  // The position and size the player gives an open window are kept as they change, so the
  // settings written at exit or by the periodic save already hold them.
  window->Bind(wxEVT_MOVE, [this, name, window](wxMoveEvent& event) {
    event.Skip();
    if (window->IsShown()) popups.save_window_position(name.c_str());
  });
  window->Bind(wxEVT_SIZE, [this, name, window](wxSizeEvent& event) {
    event.Skip();
    if (window->IsShown()) popups.save_window_position(name.c_str());
  });
  return std::make_unique<popup_windows>(window, button);
}

int quor_popup_manager::char_width() {
  int widest = 1;
  if (!text_font) return widest;
  for (int c = 32; c <= 126; c++) widest = std::max(widest, text_font->char_width((unsigned char)c));
  return widest;
}

int quor_popup_manager::line_height() { return text_font ? std::max(text_font->line_height(), 1) : 14; }

void quor_popup_manager::send_command(const char* line) { commands.send_command(line, false); }

void quor_popup_manager::screen_size(int* w, int* h) {
  *w = ::screen_size.width;
  *h = ::screen_size.height;
}

void quor_popup_manager::focus_main() { transfer_focus_main(parent); }

wxMenuBar* quor_popup_manager::menu_bar() const {
  auto* frame = dynamic_cast<wxFrame*>(parent);
  return frame ? frame->GetMenuBar() : nullptr;
}

// Only the marks change when the same items stay; otherwise the menu is made again in its place.
void quor_popup_manager::menu_changed() {
  wxMenuBar* bar = menu_bar();
  if (!bar) return;
  int position = bar->FindMenu(popups_menu_title);
  if (position == wxNOT_FOUND) return;
  // ::menu_item: this class has a member of that name, the menu event handler.
  std::vector<::menu_item> items = popups.menu_items(!plain_connection || !plain_connection());
  bool same = items.size() == menu_shown.size();
  for (size_t i = 0; same && i < items.size(); i++)
    same = items[i].id == menu_shown[i].id && items[i].label == menu_shown[i].label;
  if (!same) {
    replace_menu(bar, popups_menu_title, items);
  } else {
    wxMenu* menu = bar->GetMenu((size_t)position);
    for (const ::menu_item& item : items)
      if (item.kind == ::menu_item::check) menu->Check(item.id, item.checked);
  }
  menu_shown = items;
}

void quor_popup_manager::menu_item(wxCommandEvent& event) {
  int id = event.GetId();
  if (id == popup_menu_ids::reset)
    popups.reset_window_positions();
  else if (id == popup_menu_ids::not_connected)
    return;
  else
    popups.toggle_by_menu_id(id);
}
