/*
 * Tests the client coordinator against a recording frame and two recording panels. Every call
 * either one receives is appended, as text, to one shared journal, so each test can check the
 * order of tags, connection events, setting fan-out, marks and relayouts. The fixture selects a
 * character record named Tester, makes the coordinator the config's setting listener, and clears
 * the journal after adding the panels; take() returns the journal and empties it between steps.
 * Other tests drive keys, layout, status reports, the vote reminder and the //charset and //reader
 * commands.
 */
#include "app/client_coordinator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_test_support.h"
#include "config/settings_table.h"
#include "config/vconfig.h"
#include "net/tag_router.h"
#include "support/log_capture.h"

namespace {

// Every call of the coordinator on the frame and the panels, in one list.
using journal = std::vector<std::string>;

// Records most calls as journal entries; switch_audio_output and setting_changed record nothing,
// and has_vote_menu answers from vote_menu_shown.
class fake_frame : public frame_services {
 public:
  explicit fake_frame(journal& calls) : calls(calls) {}
  void set_title(const char* title) override { calls.push_back(std::string("title ") + title); }
  void relayout() override { calls.push_back("relayout"); }
  void ring_bell() override { calls.push_back("bell"); }
  void system_shutdown_handler() override { calls.push_back("shutdown"); }
  void rebuild_vote_menu() override { calls.push_back("vote_menu"); }
  bool has_vote_menu() override { return vote_menu_shown; }
  void step_text_font_size(int delta) override { calls.push_back("font_step " + std::to_string(delta)); }
  bool switch_audio_output(bool) override { return true; }
  void setting_changed(setting_id, int) override {}
  void system_audio_changed(int value) override { calls.push_back("sound mark " + std::to_string(value)); }
  void refresh_menu_marks() override { calls.push_back("marks"); }
  journal& calls;
  bool vote_menu_shown = true;
};

// Names each connection event the way the panels record it; any value outside the enumeration
// gives "?".
const char* event_name(connection_event e) {
  switch (e) {
    case connection_event::connecting: return "connecting";
    case connection_event::connected: return "connected";
    case connection_event::playing: return "playing";
    case connection_event::dropping: return "dropping";
    case connection_event::dropped: return "dropped";
  }
  return "?";
}

// A panel that takes one tag, offers the popup key and records what reaches it.
class fake_panel : public panel {
 public:
  fake_panel(const char* name, const char* tag, journal& calls) : panel_name(name), tag(tag), calls(calls) {}
  const char* name() const override { return panel_name; }
  // Registers the panel's one tag with the router, and binds popup key '3' only when offers_popups
  // is already set at attach time.
  void attach(panel_context& context) override {
    tag_router& tags = context.tags;
    tags.on(tag, [this](const tag_data& t) { note(std::string("tag ") + t.name + " " + t.data); });
    if (offers_popups) context.keys.bind("popups.third", {'3', false}, [this] { note("popup 3"); });
  }
  void on_connection(connection_event e) override { note(event_name(e)); }
  void on_setting(setting_id id, int value) override {
    note(std::string("setting ") + setting_name(id) + "=" + std::to_string(value));
  }
  void flash() override { note("flash"); }
  layout_request wanted() const override { return want; }
  // Prefixes the panel name, so entries read like "hint buttons: playing".
  void note(const std::string& what) { calls.push_back(std::string(panel_name) + ": " + what); }

  const char* panel_name;
  const char* tag;
  journal& calls;
  bool offers_popups = false;
  layout_request want;
};

class coordinator_test : public ::testing::Test {
 protected:
  // The panels are added after the listener is set, and calls is cleared at the end, so every test
  // starts with an empty journal.
  void SetUp() override {
    char_config record;
    record.name = "Tester";
    config.select_char_config(config.add(record)->name.c_str());
    // From here on, each config setter's change reaches the coordinator, which passes it on to the
    // panels.
    config.set_setting_listener(&coordinator);
    coordinator.add_panel(status);
    coordinator.add_panel(buttons);
    calls.clear();
  }
  // Members are destroyed in reverse order, so the coordinator goes before config; config must not
  // keep pointing at it.
  void TearDown() override { config.set_setting_listener(nullptr); }
  journal take() {
    journal result = calls;
    calls.clear();
    return result;
  }

  journal calls;
  VConfig config{std::string()};
  recording_text_output text;
  main_text_view view;
  fake_frame frame{calls};
  // Declared after config, text, view and frame, which it takes by reference, so those exist
  // first.
  client_coordinator coordinator{config, text, view, frame};
  // status takes the "hp" tag and buttons takes "bclear"; SetUp adds them in this order, which is
  // the order the journal shows.
  fake_panel status{"main status display", "hp", calls};
  fake_panel buttons{"hint buttons", "bclear", calls};
};

TEST_F(coordinator_test, TagsReachThePanelsThatRegisteredThem) {
  // The last argument is the data's length: 11 for "1 2 3 4 5 6".
  coordinator.process_tagged_data("hp", "1 2 3 4 5 6", 11);
  coordinator.process_tagged_data("bclear", "", 0);
  EXPECT_EQ(take(), (journal{"main status display: tag hp 1 2 3 4 5 6", "hint buttons: tag bclear "}));
  log_capture log;
  // An unknown tag reaches no panel and only leaves a line in the log.
  coordinator.process_tagged_data("nosuch", "", 0);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("no handler for tag 'nosuch'"));
}

// The calls without the settings each panel hears.
journal without_settings(const journal& calls) {
  // Keeps every entry that is not a panel's setting report, so the first check below is about
  // order alone.
  journal rest;
  for (const std::string& call : calls)
    if (call.find(": setting ") == std::string::npos) rest.push_back(call);
  return rest;
}

TEST_F(coordinator_test, LoginSwitchesCharacterAndTellsEveryPanelInOrder) {
  // Turned off for Tester, so the checks below show Aldric's own value of 1 reaching the panels.
  config.set_hpbar_enable(0);
  calls.clear();
  // Only the text before the newline becomes the name, which is why the config name is "Aldric".
  coordinator.process_tagged_data("login", "Aldric\nrest", 11);
  journal seen = take();
  EXPECT_EQ(without_settings(seen), (journal{"title Vandrel - Player Aldric", "marks", "main status display: playing",
                                             "hint buttons: playing", "relayout"}));
  // The new character's own settings reach every panel, not the previous character's.
  for (const char* heard : {"main status display: setting hpbar_enable=1", "hint buttons: setting hpbar_enable=1",
                            "hint buttons: setting group_status_display=1"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), heard), seen.end()) << heard;
  EXPECT_STREQ(config.get_name(), "Aldric");
  EXPECT_TRUE(coordinator.connection().is_playing());
  EXPECT_TRUE(coordinator.connection().is_status_report_needed());
  EXPECT_GT(coordinator.get_login_time(), 0);
}

// Every new name is a settings record and a file: a connection may name only a few characters.
TEST_F(coordinator_test, AConnectionNamesAtMostThreeCharacters) {
  log_capture log;
  // The last accepted login is i = 2997 (Name2); i = 2998 and 2999 ask for Name3 and Name4, are
  // refused, and Name2 stays current.
  for (int i = 0; i < 3000; i++) {
    std::string name = "Name" + std::to_string(i % 5);
    coordinator.process_tagged_data("login", name.c_str(), (int)name.size());
  }
  EXPECT_STREQ(config.get_name(), "Name2");
  // The records that existed before (the fixture's) and the three names taken.
  EXPECT_EQ(4, config.record_count());
  // Logged once, although Name3 and Name4 are refused 600 times each.
  EXPECT_EQ(1, log.count("the server already named 3 characters on this connection; login 'Name3' and any further "
                         "new names refused."));
  // A name already taken may log in again.
  coordinator.process_tagged_data("login", "Name0", 5);
  EXPECT_STREQ(config.get_name(), "Name0");
  // A new connection may name characters again.
  game_server_address loopback;
  snprintf(loopback.host, sizeof loopback.host, "127.0.0.1");
  loopback.port = 1;
  coordinator.connection().set_server(loopback);
  // Connecting to port 1 on loopback and then dropping at once ends this connection, so the next
  // login starts a new count of names.
  coordinator.connection().socket_connect(1, "DFLTabcdef0123456789abcdef012345", connect_mode::game);
  coordinator.connection().drop_connection("Disconnecting.");
  coordinator.process_tagged_data("login", "Name4", 5);
  EXPECT_STREQ(config.get_name(), "Name4");
}

TEST_F(coordinator_test, SettingsFanOutWithLayoutAndReportAsEachSettingNeeds) {
  // Each row gives the char_config field to set, its name in the panels' entries, and whether a
  // change relayouts and whether it asks for a status report.
  struct change {
    int char_config::*field;
    const char* element;
    bool relayout;
    bool report;
  };
  const change changes[] = {
      {&char_config::hint_button_enable, "hint_button_enable", true, true},
      // The scrollbar is the client's own business: a layout, but no report to the server.
      {&char_config::mw_scrollbar_enable, "mw_scrollbar_enable", true, false},
      {&char_config::colorflash_enable, "colorflash_enable", false, true},
      {&char_config::keypad_walking, "keypad_walking", false, false},
      {&char_config::input_height, "input_height", true, false},
  };
  // Rows get 7, 8, 9, 10 and 11 in turn, so each expected entry can be built from value - 1.
  int value = 7;
  for (const change& c : changes) {
    // Sending a report clears the flag.
    coordinator.connection().send_status_report(status_report_settings());
    calls.clear();
    config.set_setting(c.field, value++);
    journal expected = {std::string("main status display: setting ") + c.element + "=" + std::to_string(value - 1),
                        std::string("hint buttons: setting ") + c.element + "=" + std::to_string(value - 1)};
    if (c.relayout) expected.push_back("relayout");
    EXPECT_EQ(take(), expected) << c.element;
    // True only for the rows marked to report: hint_button_enable and colorflash_enable.
    EXPECT_EQ(coordinator.connection().is_status_report_needed(), c.report) << c.element;
  }
}

// The sound switch is the installation's, not a character setting: its mark follows and the
// server hears of it, the panels do not.
TEST_F(coordinator_test, TheSoundSwitchReachesItsMarkAndTheReport) {
  coordinator.connection().send_status_report(status_report_settings());
  calls.clear();
  config.SetSystemAudio(0);
  EXPECT_EQ(take(), journal{"sound mark 0"});
  EXPECT_TRUE(coordinator.connection().is_status_report_needed());
}

TEST_F(coordinator_test, DefaultPreferencesResetEverythingButNameFontsAndPopups) {
  config.set_hint_button_enable(0);
  config.set_local_echo(0);
  config.set_current_theme(90);
  config.store_text_font("Mono 12", 12);
  config.store_popup_geometry(popup_geometry{"inventory", 5, 6, 0, 0, 0, 0});
  calls.clear();
  // Five kinds of state were changed above; only the font and the popup geometry must survive the
  // reset, along with the name.
  coordinator.reset_char_config();
  EXPECT_EQ(config.get_hint_button_enable(), 1);
  EXPECT_EQ(config.get_local_echo(), 1);
  // Compared with a fresh char_config's theme, so the default does not have to be written into the
  // test.
  EXPECT_EQ(config.get_current_theme(), char_config().current_theme);
  EXPECT_STREQ(config.get_name(), "Tester");
  EXPECT_STREQ(config.get_font(), "Mono 12");
  EXPECT_EQ(config.get_popup_geometry("inventory").x, 5);
  journal seen = take();
  // The command-line switches' setters ran (their marks follow), then every mark and the layout.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "hint buttons: setting local_echo=1"), seen.end());
  // Settings whose setters did not run are announced too, so a panel switched off comes back.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "main status display: setting hint_button_enable=1"), seen.end());
  // Guards seen[seen.size() - 2] below against a journal of fewer than two entries.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2], "marks");
  EXPECT_EQ(seen.back(), "relayout");
  EXPECT_TRUE(coordinator.connection().is_status_report_needed());
}

TEST_F(coordinator_test, ConfigTagsChangeSettingsAndFlashPanelsByName) {
  config.set_hint_button_enable(0);
  calls.clear();
  // 18 is the length of "hint_buttons flash"; the setting and its relayout come before the flash.
  coordinator.process_tagged_data("config", "hint_buttons flash", 18);
  EXPECT_EQ(take(), (journal{"main status display: setting hint_button_enable=1",
                             "hint buttons: setting hint_button_enable=1", "relayout", "hint buttons: flash"}));
  EXPECT_EQ(config.get_hint_button_enable(), 1);
  // A panel that is not in the list is logged, not called.
  log_capture log;
  // 17 bytes; main_window names the panel "main text window", which the fixture never added.
  coordinator.process_tagged_data("config", "main_window flash", 17);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("no panel 'main text window'"));
}

TEST_F(coordinator_test, ADropResetsTheFrameAndThePanelsInTwoSteps) {
  // An empty login is enough to make the connection playing, so the drop below has something to
  // end.
  coordinator.process_tagged_data("login", "", 0);
  calls.clear();
  coordinator.connection().drop_connection("Connection to server lost.");
  // Every panel hears dropping before any panel hears dropped, and one relayout ends the sequence.
  EXPECT_EQ(take(), (journal{"title Vandrel", "main status display: dropping", "hint buttons: dropping",
                             "main status display: dropped", "hint buttons: dropped", "relayout"}));
  EXPECT_FALSE(coordinator.connection().is_playing());
  EXPECT_NE(text.shown.find("Connection to server lost."), std::string::npos);
}

TEST_F(coordinator_test, KeysReachThePanelThatOffersThem) {
  // The coordinator is used through its command_editor_frame side, the way the command line's
  // editor would use it.
  command_editor_frame& keys = coordinator;
  // Nobody offers the popup key yet: nothing happens.
  EXPECT_FALSE(keys.panel_key({'3', false}));
  EXPECT_TRUE(take().empty());
  fake_panel popups{"popup buttons", "window_create", calls};
  popups.offers_popups = true;
  // Added after SetUp, so popups is attached here and its key is bound from now on.
  coordinator.add_panel(popups);
  EXPECT_TRUE(keys.panel_key({'3', false}));
  EXPECT_EQ(take(), journal{"popup buttons: popup 3"});
  // The keys' settings go through the setters too.
  keys.set_setting(setting_id::hpbar_enable, 0);
  EXPECT_EQ(config.get_hpbar_enable(), 0);
  EXPECT_EQ(take().back(), "relayout");
  // With no panels, the popup key has no owner and panel_key returns false.
  coordinator.remove_panels();
  EXPECT_FALSE(keys.panel_key({'3', false}));
  EXPECT_TRUE(take().empty());
  // The main text's scrollbar switch is the coordinator's own key, with or without panels.
  config.set_mw_scrollbar_enable(1);
  // '9' with the flag true toggles the scrollbar on each press: 1 to 0, then back to 1.
  EXPECT_TRUE(keys.panel_key({'9', true}));
  EXPECT_EQ(config.get_mw_scrollbar_enable(), 0);
  EXPECT_TRUE(keys.panel_key({'9', true}));
  EXPECT_EQ(config.get_mw_scrollbar_enable(), 1);
}

TEST_F(coordinator_test, LayoutAsksEveryPanelForItsSpace) {
  // The status display asks for 42 pixels at the bottom, so it lands at y = 700 - 42 = 658.
  status.want = {layout_slot::status_display, 0, 42};
  buttons.want = {layout_slot::right_fill, 0, 0};
  std::vector<panel_placement> places = coordinator.lay_out(984, 700);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].y, 700 - 42);
  // 984 - 101 = 883: the status display stops short of the right column, whose x is 984 - 99 =
  // 885.
  EXPECT_EQ(places[0].width, 984 - 101);
  EXPECT_EQ(places[1].x, 984 - 99);
}

// A connect whose lookup fails at once: the mode it chose stays for the layout.
void failed_connect(client_coordinator& coordinator, connect_mode mode) {
  quor_game_connection& game = coordinator.connection();
  // The resolver fails every lookup, so the connect attempt ends without touching the network.
  game.get_connect_attempt().set_resolver([](const char*, in_addr*) { return false; });
  game.socket_connect(0, "uuid", mode);
  // Polls up to 250 times, 20 ms apart (about five seconds), until the attempt has ended.
  for (int i = 0; i < 250 && game.is_connecting(); i++) {
    game.socket_handler("uuid");
    usleep(20000);
  }
  ASSERT_FALSE(game.is_connecting());
}

// Which of the panels the layout withholds, by name.
std::vector<std::string> withheld(const client_coordinator& coordinator) {
  // Uses the same 984 x 700 window as LayoutAsksEveryPanelForItsSpace; a withheld panel must also
  // be unplaced.
  std::vector<panel_placement> places = coordinator.lay_out(984, 700);
  std::vector<std::string> names;
  for (size_t i = 0; i < places.size(); i++) {
    if (!places[i].withheld) continue;
    EXPECT_FALSE(places[i].placed) << i;
    // places is indexed like get_panels(), so index i names the matching panel.
    names.push_back(coordinator.get_panels()[i]->name());
  }
  return names;
}

// The game's panels in plain mode: withheld (and their space given to the rest) until a tag of
// theirs arrives, each on its own, again after the next connect; the game's connections show
// them all whatever arrived.
TEST_F(coordinator_test, PlainModeWithholdsGamePanelsUntilTheirTagArrives) {
  fake_panel input{"main input window", "inputtag", calls};
  coordinator.add_panel(input);
  status.want = {layout_slot::status_display, 0, 42};
  buttons.want = {layout_slot::right_fill, 0, 0};
  input.want = {layout_slot::input, 0, 48};
  // Before any connect, nothing is withheld.
  EXPECT_TRUE(withheld(coordinator).empty());

  failed_connect(coordinator, connect_mode::plain);
  // Plain mode withholds the status display and the buttons, but not the input window.
  EXPECT_EQ(withheld(coordinator), (std::vector<std::string>{"main status display", "hint buttons"}));
  std::vector<panel_placement> places = coordinator.lay_out(984, 700);
  EXPECT_EQ(places[2].width, 984) << "the right column's space goes to the main column";
  EXPECT_EQ(places[2].y, 700 - 48) << "the input window takes the status display's place";

  take();
  coordinator.process_tagged_data("inputtag", "", 0);
  EXPECT_EQ(take(), journal{"main input window: tag inputtag "}) << "no relayout for a panel always shown";
  coordinator.process_tagged_data("hp", "1", 1);
  EXPECT_EQ(take(), (journal{"main status display: tag hp 1", "relayout"}));
  EXPECT_EQ(withheld(coordinator), std::vector<std::string>{"hint buttons"});
  coordinator.process_tagged_data("hp", "2", 1);
  EXPECT_EQ(take(), journal{"main status display: tag hp 2"}) << "only the first tag changes the layout";

  // A second plain connect withholds both again, even though an hp tag arrived on the previous
  // one.
  failed_connect(coordinator, connect_mode::plain);
  EXPECT_EQ(withheld(coordinator), (std::vector<std::string>{"main status display", "hint buttons"}));

  // The game mode shows every panel without any tag having arrived.
  failed_connect(coordinator, connect_mode::game);
  EXPECT_TRUE(withheld(coordinator).empty());
  take();
  coordinator.process_tagged_data("bclear", "", 0);
  EXPECT_EQ(take(), journal{"hint buttons: tag bclear "}) << "the game's connection never relayouts for a tag";
  // input is a local of this test, so every panel is removed from the coordinator before input
  // goes out of scope.
  coordinator.remove_panels();
}

TEST_F(coordinator_test, StatusReportOnlyWhilePlaying) {
  // Before any login, the report stays unsent even though it was requested.
  coordinator.connection().request_status_report();
  coordinator.send_status_report_if_needed();
  EXPECT_EQ(coordinator.connection().get_outgoing().size(), 0);
  coordinator.process_tagged_data("login", "", 0);
  coordinator.send_status_report_if_needed();
  EXPECT_FALSE(coordinator.connection().is_status_report_needed());
  std::string sent(coordinator.connection().get_outgoing().data(), coordinator.connection().get_outgoing().size());
  // rfind from position 0 checks that the output starts with "vclstatus ".
  EXPECT_EQ(sent.rfind("vclstatus ", 0), 0u) << sent;
}

TEST_F(coordinator_test, SeveralChangesBetweenTwoTicksGiveOneReportWithTheLastValues) {
  coordinator.process_tagged_data("login", "", 0);
  coordinator.send_status_report_if_needed();
  const quor_outgoing_buffer& outgoing = coordinator.connection().get_outgoing();
  // Bytes already sent, including the login's own report; only what follows is checked.
  const int before = outgoing.size();
  config.set_hint_button_enable(0);
  config.set_status_bar(0);
  // Three changes, the last undoing the first: the single report must show hint buttons 1 and
  // status bar 0.
  config.set_hint_button_enable(1);
  for (int tick = 0; tick < 3; tick++) coordinator.send_status_report_if_needed();
  std::string sent(outgoing.data() + before, outgoing.size() - before);
  ASSERT_EQ(sent.rfind("vclstatus ", 0), 0u) << sent;
  EXPECT_EQ(sent.find("vclstatus ", 1), std::string::npos) << "one line for the burst: " << sent;
  // Fields 4 (hint buttons) and 6 (status bar) of the flag string.
  const size_t flags = std::string("vclstatus ").size();
  // One character per field, so field 4 sits at offset 3 after the prefix and field 6 at offset 5.
  EXPECT_EQ(sent.substr(flags + 3, 1), "1") << sent;
  EXPECT_EQ(sent.substr(flags + 5, 1), "0") << sent;
}

}  // namespace

TEST_F(coordinator_test, ClientTextsNeedNoServerUntilACharacterPlays) {
  // Prints the client's own version and, with no server, ends with the line saying the server's
  // version is unavailable.
  coordinator.show_version();
  const std::string unavailable = "\nUnable to retrieve server version.";
  ASSERT_GE(text.shown.size(), unavailable.size());
  EXPECT_EQ(text.shown.substr(text.shown.size() - unavailable.size()), unavailable);
  EXPECT_NE(text.shown.find("\nVandrel Client Version: "), std::string::npos);
  text.clear();
  coordinator.ingame_help("help me");
  EXPECT_NE(text.shown.find("\nYou must be connected to the server to view the in-game help."), std::string::npos);
  text.clear();
  coordinator.show_keyboard_help();
  EXPECT_EQ(text.shown.find("F1-F12"), std::string::npos);
  EXPECT_EQ(text.steps.back(), "refresh");
}

TEST_F(coordinator_test, ClearScrollbackEmptiesTheChannelPagesTooAndSaysSo) {
  int channel_clears = 0;
  // clear_channel_windows is replaced by a counter, so the test can see that it runs once.
  coordinator.services().clear_channel_windows = [&] { channel_clears++; };
  coordinator.clear_scrollback();
  EXPECT_EQ(channel_clears, 1);
  // After the line break that ends whatever the server left unfinished.
  EXPECT_EQ(text.shown, "\n" "\n\nScrollback cleared.\n\n");
}

// The font keys of the command line and the font menu items meet in the frame's one step.
TEST_F(coordinator_test, FontSizeKeysStepTheFrameFont) {
  command_editor_frame& editor = coordinator;
  int size = editor.get_setting(setting_id::font_size);
  // Both requests start from the same size; the frame receives only a step of +1 and then one of
  // -1.
  editor.set_setting(setting_id::font_size, size + 1);
  editor.set_setting(setting_id::font_size, size - 1);
  EXPECT_EQ(take(), (journal{"font_step 1", "font_step -1"}));
}

namespace {

// The reminder check runs on every fifth ping only, with the coordinator's clock for the
// login and command times.
TEST_F(coordinator_test, VoteReminderOnEveryFifthPing) {
  time_t clock = 2000000000;
  // A fixed clock that the test advances by hand.
  coordinator.set_clock([&clock] { return clock; });
  config.set_voting_reminders(1);
  // The account is 30 days old, and the last vote and the last reminder were both 2 days ago.
  config.set_uuid_create_time((int)(clock - 30 * 86400));
  config.set_last_voting_time((int)(clock - 2 * 86400));
  config.set_last_voting_reminder_time((int)(clock - 2 * 86400));
  coordinator.process_tagged_data("login", "", 0);
  // The command below is stamped 400 seconds after the login.
  clock += 400;
  coordinator.send_command("look", false);
  const std::string reminder = "Don't forget to vote";
  // Pings one to four run no check; the fifth runs it and shows the reminder.
  for (int ping = 1; ping <= 4; ping++) coordinator.connection().send_ping();
  EXPECT_EQ(text.shown.find(reminder), std::string::npos);
  coordinator.connection().send_ping();
  EXPECT_NE(text.shown.find(reminder), std::string::npos);
  // The reminder time is stamped with the coordinator's clock.
  EXPECT_EQ(config.get_last_voting_reminder_time(), (int)clock);
  // Without a "&Vote" menu on the bar, no reminder, however long since the last.
  text.clear();
  frame.vote_menu_shown = false;
  // Two more hours pass, yet with no vote menu, five pings still give no reminder.
  clock += 7200;
  coordinator.send_command("look", false);
  for (int ping = 1; ping <= 5; ping++) coordinator.connection().send_ping();
  EXPECT_EQ(text.shown.find(reminder), std::string::npos);
}

}  // namespace

// "//charset": the choice is saved with a world, remembered for an address that is no world,
// and read again at the next connect; another server starts in UTF-8.
TEST_F(coordinator_test, CharsetChoiceIsKeptWithTheWorldOrTheAddress) {
  world_entry world;
  world.name = "Old MUD";
  world.host = "127.0.0.1";
  world.port = 4000;
  world.encrypted = false;
  // A null result is expected when the world is added.
  ASSERT_EQ(nullptr, config.worlds().add(world));
  auto point_at = [&](int port) {
    game_server_address address;
    snprintf(address.host, sizeof address.host, "127.0.0.1");
    address.port = port;
    address.scheme = server_scheme::telnet;
    coordinator.connection().set_server(address);
  };
  point_at(4000);
  coordinator.choose_server_encoding();
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::utf8);
  coordinator.send_command("//charset latin1", false);
  // With a world at this address, the choice is stored in that world's latin1 flag.
  EXPECT_TRUE(config.worlds().entries()[0].latin1);
  EXPECT_NE(text.shown.find("Text encoding for this server: Latin-1 (chosen).\n"), std::string::npos) << text.shown;
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::latin1);

  point_at(4001);
  coordinator.choose_server_encoding();
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::utf8);
  // Port 4001 has no world; the upper-case spelling with a hyphen is accepted too.
  coordinator.send_command("//charset LATIN-1", false);
  point_at(4000);
  coordinator.choose_server_encoding();
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::latin1);
  point_at(4001);
  coordinator.choose_server_encoding();
  // Each port keeps its own choice: 4000 through the world, 4001 through the address.
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::latin1);
  coordinator.send_command("//charset utf-8", false);
  coordinator.choose_server_encoding();
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::utf8);

  text.clear();
  // An unknown charset prints the usage line and leaves the encoding as it was.
  coordinator.send_command("//charset koi8-r", false);
  EXPECT_NE(text.shown.find("Usage: //charset [utf8|latin1]"), std::string::npos);
  EXPECT_EQ(coordinator.connection().encoding(), text_encoding::utf8);
  text.clear();
  coordinator.send_command("//charset", false);
  EXPECT_NE(text.shown.find("Text encoding for this server: UTF-8.\n"), std::string::npos) << text.shown;
}

TEST_F(coordinator_test, ReaderCommandSwitchesTheModeAndEditsTheMuteList) {
  struct {
    const char* command;
    const char* answer;  // the client's answer, on a line of its own
  } const steps[] = {
      {"//reader on", "Screen-reader mode on."},
      {"//reader speech on", "Screen reader speech on."},
      {"//reader unfocused on", "Screen reader while unfocused on."},
      {"//reader interrupt off", "Screen reader stopped when sending off."},
      {"//reader mute /^\\[ooc\\]/", "Muted: /^\\[ooc\\]/"},
      {"//reader mute tells you  ", "Muted: tells you"},
      {"//reader mute tells you", "Muted: tells you"},  // once only
      {"//reader unmute nothing", "Not muted: nothing"},
      {"//reader", "Screen-reader mode on, speech on, while unfocused on, stopped when sending off.\n"
                   "  muted: /^\\[ooc\\]/\n  muted: tells you"},
      {"//reader unmute tells you", "No longer muted: tells you"},
      {"//reader speech maybe", "Usage: //reader"},
      {"//reader off", "Screen-reader mode off."},
  };
  // The shown text is cleared before each step, so each answer is looked for in that command's
  // output only.
  for (const auto& step : steps) {
    text.shown.clear();
    coordinator.send_command(step.command, false);
    EXPECT_NE(text.shown.find(std::string("\n") + step.answer), std::string::npos)
        << step.command << " gave " << text.shown;
    if (!strcmp(step.command, "//reader on")) {
      EXPECT_TRUE(coordinator.reader().active());
      // Reader mode also sets the screen-reader bit among the telnet negotiator's MTTS bits.
      EXPECT_TRUE(coordinator.connection().get_parser().telnet().mtts_bits() & telnet_negotiator::mtts_screen_reader);
    }
  }
  // Only the regex entry is left: "tells you" was added once despite two mutes, and was then
  // unmuted.
  EXPECT_EQ(config.current_char_cfg()->automation.muted, std::vector<std::string>{"/^\\[ooc\\]/"});
  EXPECT_FALSE(coordinator.reader().active());
  EXPECT_FALSE(coordinator.connection().get_parser().telnet().mtts_bits() & telnet_negotiator::mtts_screen_reader);
  const screen_reader::options& options = coordinator.reader().get_options();
  // Options set before //reader off survive it: speech and unfocused are on, interrupt is off.
  EXPECT_TRUE(options.speech && options.when_unfocused && !options.interrupt);
}
