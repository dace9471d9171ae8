// The main frame's menu items that open a dialog or the browser, or change a font.
#include <algorithm>
#include <string>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/fontdlg.h>
#include "app/wx/toolkit_text.h"

#include "app/wx/app_globals.h"
#include "app/wx/automation_dialog.h"
#include "app/help_texts.h"
#include "app/log_file.h"
#include "app/wx/quor_dialogs.h"
#include "app/wx/quor_mw.h"
#include "app/wx/world_quit_dialog.h"
#include "config/vconfig.h"
#include "display/game_web_address.h"
#include "display/wx/quor_font.h"
#include "util/debug_log.h"

namespace {


// The font dialog preset with the font in use. False when cancelled; a chosen size is brought
// within those the settings file keeps.
bool choose_font(wxWindow* parent, const wxFont& in_use, wxFont& chosen) {
  wxFontData data;
  data.SetInitialFont(in_use);
  wxFontDialog dialog(parent, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  chosen = dialog.GetFontData().GetChosenFont();
  if (!chosen.IsOk()) return false;
  chosen.SetPointSize(std::clamp(chosen.GetPointSize(), 3, static_cast<int>(largest_text_font_size)));
  return true;
}

}  // namespace

leave_state quor_mw::state_for_leaving() {
  quor_game_connection& game = connection();
  leave_state state{game.is_connected(), game.is_creating(), game.is_playing()};
  state.plain_world = coordinator.plain_world().c_str();
  const world_list& worlds = config().worlds();
  int index = worlds.find(state.plain_world);
  if (index >= 0) state.ask_for_world = worlds.entries()[index].ask_on_leave;
  return state;
}

// Only a saved world keeps the choice; a server reached by its address alone asks every time.
void quor_mw::stop_asking_for_world() {
  world_list& worlds = config().worlds();
  int index = worlds.find(coordinator.plain_world().c_str());
  if (index < 0) return;
  worlds.set_ask_on_leave(index, false);
  config().save_system_config_file();
}

void quor_mw::ask(leave_dialog which) {
  if (which == leave_dialog::world_quit) {
    const char* world = coordinator.plain_world().c_str();
    return ask_world_quit(this, world, config().worlds().find(world) >= 0, *this);
  }
  for (quor_dialog* dialog : dialogs)
    if (dialog->kind() == which) return dialog->ask();
}

void quor_mw::save_and_quit_item() {
  leave_dialog which = dialog_for_save_and_quit(state_for_leaving());
  if (which == leave_dialog::none) return system_shutdown_handler();
  ask(which);
}

void quor_mw::automation_item() {
  automation_dialog dialog(this, coordinator.get_automation().rules());
  if (dialog.ShowModal() != wxID_OK) return;
  coordinator.get_automation().rules() = dialog.edited();
  coordinator.automation_edited();
}

void quor_mw::save_log_item() {
  // A name to accept as it is, in the home folder rather than wherever the client was started.
  // The toolkit's save dialog changes the offered name's extension when the type changes.
  const char_config* character = config().current_char_cfg();
  wxDateTime today = wxDateTime::Today();
  std::string offered = suggested_log_name(character ? character->name : std::string(), today.GetYear(),
                                           today.GetMonth() + 1, today.GetDay(), false);
  wxFileDialog dialog(this, "Save Logfile", wxGetHomeDir(), toolkit_string(offered),
                      "Save as HTML|*.html|Save as Plain Text|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                      wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  // The name is used as typed: the format follows the chosen type, not the name's ending.
  bool plain_text = dialog.GetFilterIndex() == 1;
  std::string path(dialog.GetPath().fn_str());
  connection().end_current_line();
  save_log_file(
      path.c_str(), plain_text,
      [this, plain_text](std::FILE* file) {
        if (plain_text)
          main_window->export_plain(file);
        else
          main_window->export_html(file);
      },
      *main_window);
}

void quor_mw::step_text_font_size(int delta) {
  font_size_step step = ::step_text_font_size(config().get_default_font_size(), delta);
  config().set_default_font_size(step.size);
  if (!step.apply || !text_font) return;
  text_font->SetPointSize(step.size);
  main_window->follow_end();
  apply_text_font();
}

void quor_mw::change_text_font() {
  wxFont chosen;
  if (!text_font || !choose_font(this, *text_font, chosen)) return;
  config().set_default_font_size(chosen.GetPointSize());
  text_font->copy_font(chosen);
  apply_text_font();
}

void quor_mw::change_button_font() {
  wxFont chosen;
  if (!button_font || !large_button_font || !choose_font(this, *button_font, chosen)) return;
  button_font->copy_font(chosen);
  large_button_font->copy_font(chosen);
  large_button_font->SetPointSize(chosen.GetPointSize() + 2);
  apply_button_font();
}

void quor_mw::open_web_link(const web_link& link) {
  std::string url = web_link_address(link, game_web_host);
  if (start_browser_with_fallback(url.c_str(), message_to_show, threads)) coordinator.show_message(link.message);
}
