// The main frame's menu items, their marks and the theme change.
#include <wx/menu.h>

#include "app/help_texts.h"
#include "app/wx/menu_bar.h"
#include <wx/textdlg.h>

#include "app/wx/quor_mw.h"
#include "app/wx/toolkit_text.h"
#include "display/wx/accessibility_gtk.h"
#include "app/vote_menu.h"
#include "config/vconfig.h"
#include "display/theme_settings.h"
#include "util/debug_log.h"

namespace {


// The three settings whose change redraws the theme in setting_changed, and the same three that
// default_colors resets.
bool is_theme_setting(setting_id id) {
  return id == setting_id::current_theme || id == setting_id::current_background_theme ||
         id == setting_id::theme_bg_setting;
}

}  // namespace

// Vote menu ids are matched by range before the entry lookup, so they need no menu entry; any
// other id without an entry is dropped silently. The automap and docking items are caught before
// the check/radio branch, so they flip their own settings rather than going through setting_item.
void quor_mw::menu_handler(wxCommandEvent& event) {
  int id = event.GetId();
  if (id >= vote_menu_ids::first_entry && id <= vote_menu_ids::reminders) return vote_menu_handler(id);
  const menu_entry* entry = find_menu_entry(id);
  if (!entry) return;
  if (id == menu_ids::automap) return toggle_automap();
  if (id == menu_ids::docked_map) return toggle_docking();
  // Flips between 0 and 1 from the stored enable state, whatever the event's checked state says.
  if (entry->system_audio) {
    config().SetSystemAudio(config().get_system_audio_enable() ? 0 : 1);
    return;
  }
  // Check and radio items pass the toolkit's new checked state on; the font colours setting also
  // shows the colours for the chosen entry's value.
  if (entry->kind == menu_kind::check || entry->kind == menu_kind::radio) {
    setting_item(*entry, event.IsChecked());
    if (entry->setting && entry->setting->id == setting_id::font_colors_setting) coordinator.show_font_colors(entry->value);
    return;
  }
  // Web links are looked up before the reader range and the switch, so a link's id never reaches
  // them.
  if (const web_link* link = find_web_link(id)) return open_web_link(*link);
  if (id >= menu_ids::reader_first && id <= menu_ids::reader_last) return reader_item(id);
  switch (id) {
    case menu_ids::connect: return connect_item();
    case menu_ids::connect_world: return connect_world_item();
    case menu_ids::disconnect: return disconnect_item();
    case menu_ids::save_logfile: return save_log_item();
    case menu_ids::clear_scrollback: return coordinator.clear_scrollback();
    case menu_ids::find_in_scrollback: return find_item();
    case menu_ids::save_and_quit: return save_and_quit_item();
    case menu_ids::bigger_font: return step_text_font_size(1);
    case menu_ids::smaller_font: return step_text_font_size(-1);
    case menu_ids::change_font: return change_text_font();
    case menu_ids::change_button_font: return change_button_font();
    case menu_ids::keyboard_shortcuts: return coordinator.show_keyboard_help();
    case menu_ids::basic_commands: return coordinator.ingame_help("help");
    case menu_ids::more_commands: return coordinator.ingame_help("help me");
    case menu_ids::about: return coordinator.show_version();
    case menu_ids::default_preferences: return coordinator.reset_char_config();
    case menu_ids::default_colors: return default_colors();
    case menu_ids::automation: return automation_item();
    // The three fixed sizes are 15, 11 and 7; the step items change the size by 2 through the
    // automap service instead.
    case menu_ids::big_map: return config().set_automap_size(15);
    case menu_ids::medium_map: return config().set_automap_size(11);
    case menu_ids::small_map: return config().set_automap_size(7);
    case menu_ids::increase_map: return step_map_size(2);
    case menu_ids::decrease_map: return step_map_size(-2);
    // An item with no action only leaves a trace in the debug log, and only above debug level 1.
    default:
      if (debug_level > 1) debug_log("quor_mw::menu_handler() - item %d has no action.\n", id);
  }
}

// The entry must carry a setting: it is dereferenced unchecked. A radio item stores the entry's
// own value and ignores checked; a check item stores 1 or 0.
void quor_mw::setting_item(const menu_entry& entry, bool checked) {
  if (entry.kind == menu_kind::radio) {
    config().set(entry.setting->id, entry.value);
    return;
  }
  config().set(entry.setting->id, checked ? 1 : 0);
  // A setter that ignores an unchanged value leaves the toolkit's own flip of the mark standing.
  apply_menu_marks(GetMenuBar(), menu_marks(config(), entry.setting->id));
}

void quor_mw::step_map_size(int delta) {
  // Does nothing when the automap service offers no step hook.
  if (coordinator.services().automap_cell_step) coordinator.services().automap_cell_step(delta);
}

void quor_mw::toggle_automap() { config().set_automap_display(config().get_automap_display() ? 0 : 1); }

// Docking a hidden map shows it first.
void quor_mw::toggle_docking() {
  // The display check does not depend on the docked state, so undocking a hidden map shows it as
  // well.
  if (!config().get_automap_display()) toggle_automap();
  config().set_automap_docked(config().get_automap_docked() ? 0 : 1);
}

void quor_mw::connect_item() {
  if (connection().is_connected()) {
    connection().end_current_line();
    main_window->output_text("\nYou are already connected to the server.\n");
  } else {
    coordinator.send_command("connect", false);
  }
  // The main window is refreshed in both branches.
  main_window->refresh();
}

void quor_mw::disconnect_item() {
  quor_game_connection& game = connection();
  // Three cases: not connected gets a message; connected but neither playing nor creating
  // disconnects at once; playing or creating asks first, through the dialog that
  // dialog_for_disconnect picks for the current state.
  if (!game.is_connected()) {
    game.end_current_line();
    main_window->output_text("\nYou are not connected to the server.\n");
  } else if (!game.is_playing() && !game.is_creating()) {
    coordinator.send_command("//disconnect", false);
  } else {
    if (debug_level > 1) debug_log("quor_mw::verify_disconnect\n");
    ask(dialog_for_disconnect(state_for_leaving()));
  }
  main_window->refresh();
}

// The three theme settings back to a fresh character's.
void quor_mw::default_colors() {
  // A default-built char_config supplies the fresh values; it is a temporary and is not stored.
  char_config defaults;
  config().set_current_theme(defaults.current_theme);
  config().set_current_background_theme(defaults.current_background_theme);
  config().set_theme_bg_setting(defaults.theme_bg_setting);
}

// Every mark follows its setter, the automap's too: a config command or a closed map frame
// changes those as well, and a stale mark would lie to the player.
void quor_mw::setting_changed(setting_id id, int) {
  // The new value is unused: marks are read back from the config for that one id.
  apply_menu_marks(GetMenuBar(), menu_marks(config(), id));
  if (id == setting_id::automap_display) refresh_game_entries();
  if (is_theme_setting(id)) theme_change();
  if (id == setting_id::compact_mode) apply_text_font();
  if (id == setting_id::session_log) update_session_log();
}

void quor_mw::system_audio_changed(int value) { apply_menu_marks(GetMenuBar(), system_audio_marks(value != 0)); }

void quor_mw::refresh_menu_marks() {
  // The same work as setting_changed, but for every setting at once rather than one id.
  apply_menu_marks(GetMenuBar(), menu_marks(config()));
  update_session_log();
  refresh_game_entries();
  theme_change();
}

void quor_mw::refresh_game_entries() {
  // Entry states depend on which panels the coordinator allows and on whether the automap is
  // shown; game_entries_shown is handed to apply_game_entry_states along with them.
  std::vector<menu_entry_state> states = game_entry_states(
      [this](const char* panel) { return coordinator.panel_allowed(panel); }, config().get_automap_display() != 0);
  apply_game_entry_states(GetMenuBar(), states, game_entries_shown);
}

void quor_mw::theme_change() {
  // Themes are chosen from the settings before the background is regenerated, then the panels are
  // laid out and the frame repainted.
  select_themes_from_settings(config());
  regenerate_background(true);
  layout_panels();
  Refresh();
}

void quor_mw::focus_handler(wxFocusEvent&) { focus_input(); }

void quor_mw::reader_item(int id) {
  screen_reader& reader = coordinator.reader();
  reader_action action;
  switch (id) {
    // Muted lines opens its own dialog and returns before perform. An unknown id also returns, so
    // a default action is never performed.
    case menu_ids::muted_lines: return muted_lines_item();
    case menu_ids::reader_view: action.kind = reader_action::focus_view; break;
    case menu_ids::reader_status: action.kind = reader_action::speak_status; break;
    case menu_ids::reader_exits: action.kind = reader_action::speak_exits; break;
    case menu_ids::reader_stop: action.kind = reader_action::stop_speech; break;
    case menu_ids::reader_channels: action.kind = reader_action::speak_channel; break;
    default: return;
  }
  reader.perform(action);
}

void quor_mw::muted_lines_item() {
  const char_config* current = config().current_char_cfg();
  std::string listed;
  if (current)
    for (const std::string& pattern : current->automation.muted) listed += pattern + "\n";
  wxTextEntryDialog dialog(this,
                           "Lines the screen reader does not announce, one pattern a line: text found anywhere in "
                           "the line, or /regular expression/.",
                           "Muted Lines", toolkit_string(listed), wxOK | wxCANCEL | wxTE_MULTILINE);
  name_text_fields(&dialog, "Muted line patterns");
  if (dialog.ShowModal() == wxID_OK) {
    // The whole edited text goes to set_mute_text; focus returns to the command line whether the
    // dialog was accepted or cancelled.
    coordinator.set_mute_text(client_text(dialog.GetValue()));
  }
  focus_input();
}
