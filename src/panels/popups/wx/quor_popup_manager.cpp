#include "panels/popups/wx/quor_popup_manager.h"
#include "app/wx/toolkit_text.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "app/wx/app_globals.h"
#include "app/menu_bar_spec.h"
#include "app/wx/menu_bar.h"
#include "display/wx/display_area.h"
#include "display/wx/quor_font.h"
#include "panels/wx/quor_button.h"
#include "panels/popups/wx/quor_popup_window.h"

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
  void place_button(const popup_rect& at) override { button->set_geometry(at.x, at.y, at.width, at.height); }
  void flash_button() override { button->start_flash(); }
  void refresh_button_looks() override { button->refresh_looks(); }
  void text_font_changed() override { window->display()->set_font(text_font); }

 private:
  quor_popup_window* window;
  quor_toggle_button* button;
};

}  // namespace

quor_popup_manager::quor_popup_manager(wxWindow* parent, std::unique_ptr<popups_controller> controller)
    : parent(parent), control(std::move(controller)) {
  control->set_view(this);
  // Before the frame's own menu handler, which knows nothing of these ids. The view lives as long
  // as the frame's event loop does.
  parent->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { control->menu_chosen(event.GetId()); },
               popup_menu_ids::first_popup, popup_menu_ids::reset);
}

quor_popup_manager::~quor_popup_manager() {
  control->closing();
  control->set_view(nullptr);
}

std::unique_ptr<popup_window_view> quor_popup_manager::make_window(const popup_definition& definition) {
  auto* window = new quor_popup_window(parent, definition, text_font);
  auto* button = new quor_toggle_button(parent, definition.name.c_str(), toolkit_string(definition.name));
  button->Hide();
  std::string name = definition.name;
  popups_controller* popups = control.get();
  // The toolkit already flipped the button; the model sets it again from the window.
  button->set_click_handler([popups, name] { popups->button_pressed(name); });
  window->display()->set_text_tap(
      [popups, name](const char* text, int length) { popups->shown_text(name, text, length); });
  window->close_requested = [popups, name] { popups->close_requested(name); };
  // The position and size the player gives an open window are kept as they change, so the
  // settings written at exit or by the periodic save already hold them.
  window->Bind(wxEVT_MOVE, [popups, name, window](wxMoveEvent& event) {
    event.Skip();
    if (window->IsShown()) popups->window_moved(name);
  });
  window->Bind(wxEVT_SIZE, [popups, name, window](wxSizeEvent& event) {
    event.Skip();
    if (window->IsShown()) popups->window_moved(name);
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

// The display that holds the frame now: the frame may have moved to another since the start.
void quor_popup_manager::screen_size(int* w, int* h) {
  display_area area = usable_area(display_area_of(parent));
  *w = area.width;
  *h = area.height;
}

void quor_popup_manager::focus_main() { transfer_focus_main(parent); }

wxMenuBar* quor_popup_manager::menu_bar() const {
  auto* frame = dynamic_cast<wxFrame*>(parent);
  return frame ? frame->GetMenuBar() : nullptr;
}

wxMenu* quor_popup_manager::popups_menu() const {
  wxMenuBar* bar = menu_bar();
  if (!bar) return nullptr;
  int position = bar->FindMenu(popups_menu_title);
  return position == wxNOT_FOUND ? nullptr : bar->GetMenu((size_t)position);
}

void quor_popup_manager::rebuild_menu(const std::vector<menu_item>& items) {
  replace_menu(menu_bar(), popups_menu_title, items);
}

void quor_popup_manager::check_menu_item(int id, bool checked) {
  if (wxMenu* menu = popups_menu()) menu->Check(id, checked);
}
