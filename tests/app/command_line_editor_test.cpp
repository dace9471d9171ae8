/*
 * Tests for command_line_editor that drive it through key presses, releases and wheel moves
 * against one fake object standing in for both the input control and the frame. The fake keeps
 * text, cursor, selection, connection state and settings as plain fields and records each outward
 * action as a string in calls, and each chord offered to the panels in offered. A test sets up the
 * fake, presses keys through the fixture's press helper, and compares the recorded calls, the
 * resulting text and selection, and the editor's history. press pairs every key_pressed with
 * key_released so repeat suppression never carries into the next press; tests that call
 * key_pressed directly are the ones exercising held keys. The last test checks the free helpers
 * convert_typed_text, unshifted_key and keypad_command without the fixture.
 */
#include "app/command_line_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The control and the frame as plain values, with every action recorded.
class fake_editor_view : public command_editor_view, public command_editor_frame {
 public:
  std::wstring get_text() override { return text; }
  long get_cursor() override { return cursor; }
  // Moving the cursor collapses the selection onto it, so from and to only differ after select_all
  // or a direct assignment in a test.
  void set_cursor(long position) override {
    cursor = position;
    from = to = position;
  }
  // The cursor ends up after the new text, so a later type() appends to it.
  void set_text(const std::wstring& value) override {
    text = value;
    set_cursor((long)text.size());
  }
  void get_selection(long& f, long& t) override {
    f = from;
    t = to;
  }
  void select_all() override {
    from = 0;
    to = (long)text.size();
  }
  // Going through set_text returns the cursor and both selection ends to 0.
  void clear_input() override { set_text(L""); }
  void insert_line_break() override {
    // The break goes in at the cursor and the cursor steps past it, so text typed after Ctrl+Enter
    // continues on the new line ("say a\nb").
    text.insert((size_t)cursor, L"\n");
    set_cursor(cursor + 1);
  }
  // Copy and paste are only recorded; neither touches text, so a test sees the text exactly as the
  // editor left it.
  void copy_selection() override { calls.push_back("copy"); }
  void manual_clipboard_paste() override { calls.push_back("paste"); }
  void apply_normal_style() override {}
  bool is_connected() override { return connected; }
  bool function_keys_send_aliases() override { return aliases; }
  // The echo flag picks the prefix, so quietly sent commands (the function key aliases) show as
  // "quiet:" and ordinary ones as "command:".
  void send_command(const char* t, bool echo) override {
    calls.push_back(std::string(echo ? "command:" : "quiet:") + t);
  }
  void send_line(const char* t) override { calls.push_back(std::string("line:") + t); }
  bool main_view_held() override { return main_held; }
  void main_follow_end() override {
    // Both the state change and a "follow" record are kept, so tests can check either one.
    main_held = false;
    calls.push_back("follow");
  }
  // Holding changes state only and records nothing; tests read main_held instead.
  void main_hold_view() override { main_held = true; }
  void main_page_up() override { calls.push_back("page_up"); }
  void main_page_down() override { calls.push_back("page_down"); }
  void main_scroll_up(int lines) override { calls.push_back("scroll_up " + std::to_string(lines)); }
  void main_scroll_down(int lines) override { calls.push_back("scroll_down " + std::to_string(lines)); }
  bool main_has_selection() override { return main_selection; }
  void main_reset_selection() override {
    main_selection = false;
    calls.push_back("main_reset_selection");
  }
  bool channel_following() override { return channel_follows; }
  void channel_follow_end() override {
    channel_follows = true;
    calls.push_back("channel_follow");
  }
  void channel_reset_selection() override { calls.push_back("channel_reset_selection"); }
  // The panels here bind the unshifted digits and brackets; every chord offered is recorded.
  bool panel_key(const key_chord& chord) override {
    offered.push_back(chord);
    // For example an unshifted '1' is bound and recorded as "key 1", while a shifted '1' or a '+'
    // is offered but reported unbound, so it never shows in calls.
    bool bound = (chord.code >= '0' && chord.code <= '9') || chord.code == '[' || chord.code == ']';
    if (bound && !chord.shift) calls.push_back(std::string("key ") + (char)chord.code);
    return bound && !chord.shift;
  }
  // Reading through operator[] yields 0 for any setting not listed in the initial map below.
  int get_setting(setting_id which) override { return settings[which]; }
  void set_setting(setting_id which, int value) override { settings[which] = value; }

  // Simulates typing: inserts at the cursor and moves past the inserted text, leaving no
  // selection.
  void type(const std::wstring& t) {
    text.insert((size_t)cursor, t);
    set_cursor(cursor + (long)t.size());
  }

  std::wstring text;
  // from and to are the selection bounds; they equal cursor whenever nothing is selected.
  long cursor = 0, from = 0, to = 0;
  bool connected = true;
  bool aliases = true;
  bool main_held = false;
  bool main_selection = false;
  bool channel_follows = true;
  std::vector<std::string> calls;
  std::vector<key_chord> offered;
  // Starting values: keypad walking on, push-through off, locking scrollback off, font size 8,
  // channel window height 25, input height 48.
  std::map<setting_id, int> settings = {
      {setting_id::keypad_walking, 1}, {setting_id::cmd_pushthrough, 0},
      {setting_id::locking_scrollback_enable, 0}, {setting_id::font_size, 8},
      {setting_id::channel_window_height, 25}, {setting_id::input_height, 48},
  };
};

// Builds a key event with only the code and the Ctrl, Shift and Alt flags set from the arguments.
input_key key(int code, bool ctrl = false, bool shift = false, bool alt = false) {
  input_key k;
  k.code = code;
  k.ctrl = ctrl;
  k.shift = shift;
  k.alt = alt;
  return k;
}

class line_editor_test : public ::testing::Test {
 protected:
  // One press and release.
  bool press(const input_key& k) {
    bool used = editor.key_pressed(k);
    // Releasing after each press ends any hold, so the next press of the same key is treated as
    // new rather than as a repeat.
    editor.key_released(k.code);
    return used;
  }
  void enter_line(const std::wstring& t) {
    view.type(t);
    press(key(key_enter));
  }
  fake_editor_view view;
  // view is declared before editor, so it is constructed first and is already valid when the
  // editor receives it as both view and frame.
  command_line_editor editor{view, view};
};

TEST_F(line_editor_test, KeypadWalkingOneStepPerPress) {
  // Twelve keypad keys and the command each one sends; begin and clear both send the same scan
  // command.
  const std::pair<int, const char*> walks[] = {
      {key_kp_home, "northwest"}, {key_kp_up, "north"},  {key_kp_page_up, "northeast"},
      {key_kp_left, "west"},      {key_kp_begin, "scan -vc"}, {key_clear, "scan -vc"},
      {key_kp_right, "east"},     {key_kp_end, "southwest"},  {key_kp_down, "south"},
      {key_kp_page_down, "southeast"}, {key_kp_add, "up"}, {key_kp_subtract, "down"},
  };
  for (const auto& w : walks) {
    // Each key is checked on its own, with calls cleared first.
    view.calls.clear();
    EXPECT_TRUE(press(key(w.first)));
    EXPECT_EQ(view.calls, std::vector<std::string>{std::string("command:") + w.second});
  }
  // Held down: the repeats are swallowed.
  view.calls.clear();
  // The first press walks north once; the other four are repeats of a key never released and send
  // nothing, yet each is still reported as used.
  for (int i = 0; i < 5; i++) EXPECT_TRUE(editor.key_pressed(key(key_kp_up)));
  // Letting go of another key does not end the hold.
  editor.key_released(key_other);
  // Still swallowed: key_kp_up itself has not been released.
  EXPECT_TRUE(editor.key_pressed(key(key_kp_up)));
  editor.key_released(key_kp_up);
  // After the real release this counts as a new step and sends the second "north".
  EXPECT_TRUE(editor.key_pressed(key(key_kp_up)));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"command:north", "command:north"}));
  // A key still held from before (Num Lock) does not swallow the first press of a walk.
  view.calls.clear();
  // key_kp_up is released, then key_other is pressed and left down, as a Num Lock key would be.
  editor.key_released(key_kp_up);
  editor.key_pressed(key(key_other));
  EXPECT_TRUE(editor.key_pressed(key(key_kp_down)));
  EXPECT_EQ(view.calls, std::vector<std::string>{"command:south"});
}

TEST_F(line_editor_test, KeypadKeysAreOrdinaryWithModifiersOrWalkingOff) {
  // With Shift held, or with walking switched off, a keypad key is handed back to the control and
  // sends nothing.
  EXPECT_FALSE(press(key(key_kp_up, false, true)));
  view.settings[setting_id::keypad_walking] = 0;
  EXPECT_FALSE(press(key(key_kp_up)));
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(line_editor_test, WalkingEndsAHeldView) {
  view.main_held = true;
  press(key(key_kp_down));
  // The held view is released before the step is sent, so "follow" comes first.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"follow", "command:south"}));
}

TEST_F(line_editor_test, EnterSendsAndStoresAndControlEnterBreaksTheLine) {
  view.type(L"look");
  view.calls.clear();
  EXPECT_TRUE(press(key(key_enter)));
  EXPECT_EQ(view.calls, std::vector<std::string>{"command:look"});
  EXPECT_EQ(view.text, L"");
  // Entry 2 is where these tests read the newest stored line; in a fresh editor it holds
  // "connect".
  EXPECT_EQ(*editor.history().entry(2), L"look");

  view.type(L"say a");
  // Ctrl+Enter is used but only breaks the line; keypad Enter then sends the whole two-line text
  // as one command.
  EXPECT_TRUE(press(key(key_enter, true)));
  view.type(L"b");
  EXPECT_EQ(view.text, L"say a\nb");
  press(key(key_kp_enter));
  EXPECT_EQ(view.calls.back(), "command:say a\nb");
}

TEST_F(line_editor_test, EmptyLineIsSentButNotStored) {
  press(key(key_enter));
  EXPECT_EQ(view.calls, std::vector<std::string>{"command:"});
  EXPECT_EQ(*editor.history().entry(2), L"connect");
}

TEST_F(line_editor_test, TypedTextIsConvertedAndCut) {
  // The tab is kept, the é becomes its two UTF-8 bytes, and the \x01 control character becomes a
  // '.', both in the command and in the history.
  view.type(L"caf\u00e9\tok\x01");
  press(key(key_enter));
  EXPECT_EQ(view.calls.back(), "command:caf\xc3\xa9\tok.");
  EXPECT_EQ(*editor.history().entry(2), L"caf\u00e9\tok.");
  std::wstring huge(7000, L'a');
  view.type(huge);
  press(key(key_enter));
  // 7000 'a' are sent as 4999 bytes, while the history keeps 5999 characters.
  EXPECT_EQ(view.calls.back().size(), std::string("command:").size() + 4999);
  EXPECT_EQ(editor.history().entry(2)->size(), 5999u);
  // Cut between characters: 4998 bytes of 'a' leave room for one byte, not for an 'é'.
  view.type(std::wstring(4998, L'a') + L"\u00e9\u00e9");
  press(key(key_enter));
  EXPECT_EQ(view.calls.back(), "command:" + std::string(4998, 'a'));
  // The history keeps both é, since the 4998 + 2 characters fit under its 5999 limit.
  EXPECT_EQ(*editor.history().entry(2), std::wstring(4998, L'a') + L"\u00e9\u00e9");
}

// Every script and symbol the toolkit hands over reaches the command and the histories whole.
TEST_F(line_editor_test, AnyCharacterReachesTheCommandAndTheHistory) {
  // Cyrillic, Chinese, a box-drawing line, an e with a combining accent and an emoji outside the
  // Basic Multilingual Plane.
  const std::wstring typed = L"say \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587 \u2500 e\u0301 \U0001F600";
  view.type(typed);
  press(key(key_enter));
  EXPECT_EQ(view.calls.back(),
            "command:say \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xe4\xb8\xad\xe6\x96\x87 \xe2\x94\x80 "
            "e\xcc\x81 \xf0\x9f\x98\x80");
  EXPECT_EQ(*editor.history().entry(2), typed);
  // The formatted history carries the same text as UTF-8 bytes.
  EXPECT_NE(editor.history().format_history().find("say \xd0\x9f\xd1\x80"), std::string::npos);
}

TEST_F(line_editor_test, PushThroughLeavesTheCommandSelected) {
  view.settings[setting_id::cmd_pushthrough] = 1;
  editor.history().select_history(2);
  enter_line(L"kill rat");
  EXPECT_EQ(view.text, L"kill rat");
  EXPECT_EQ(view.from, 0);
  // "kill rat" has 8 characters, so the whole line stays selected from 0 to 8 after sending.
  EXPECT_EQ(view.to, 8);
  // Enter alone sends it again, stored once.
  press(key(key_enter));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"command:kill rat", "command:kill rat"}));
  // Entry 3 is still empty, so sending the same line again did not store a second copy.
  EXPECT_EQ(editor.history().entry(3), nullptr);
  // Typing replaces it (the control drops a selection it types over).
  view.set_text(L"");
  enter_line(L"flee");
  EXPECT_EQ(view.calls.back(), "command:flee");
  // 4 is the end of "flee", the line just sent.
  EXPECT_EQ(view.to, 4);
  // Up shows the command before the selected one.
  press(key(key_up));
  EXPECT_EQ(view.text, L"kill rat");
  // Home deselects to the start.
  view.select_all();
  EXPECT_TRUE(press(key(key_home)));
  EXPECT_EQ(view.cursor, 0);
  EXPECT_EQ(view.to, 0);
}

TEST_F(line_editor_test, WithoutConnectionEnterClearsEvenWithPushThrough) {
  view.settings[setting_id::cmd_pushthrough] = 1;
  view.connected = false;
  // Without a connection the line is cleared even though push-through would otherwise keep it.
  enter_line(L"connect");
  EXPECT_EQ(view.text, L"");
}

TEST_F(line_editor_test, HiddenInputIsSentButNotStored) {
  editor.history().select_history(1);
  editor.history().set_hidden_input(true);
  enter_line(L"secret");
  EXPECT_EQ(view.calls, std::vector<std::string>{"command:secret"});
  // The hidden line reaches the server but history 1 gains no entry.
  EXPECT_EQ(editor.history().entry(2), nullptr);
}

TEST_F(line_editor_test, ControlCInThreeSituations) {
  // Nothing selected anywhere: clear and break.
  view.type(L"abc");
  press(key('C', true));
  EXPECT_EQ(view.text, L"");
  // With nothing selected the input is cleared, a break line is sent and the main view follows the
  // end.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"line:\x03", "follow"}));
  // A selection in the main window: clear it only.
  view.calls.clear();
  view.type(L"abc");
  view.main_selection = true;
  // Here the main window's selection is reset and the input is cleared, but no break is sent.
  press(key('C', true));
  EXPECT_EQ(view.text, L"");
  EXPECT_EQ(view.calls, std::vector<std::string>{"main_reset_selection"});
  // Text selected in the input: copy, nothing else.
  view.calls.clear();
  view.type(L"abc");
  // The selection is set after type(), since type() collapses it.
  view.from = 1;
  view.to = 2;
  press(key('C', true));
  EXPECT_EQ(view.text, L"abc");
  EXPECT_EQ(view.calls, std::vector<std::string>{"copy"});
}

TEST_F(line_editor_test, ControlShortcutsDoNotRepeat) {
  editor.key_pressed(key('D', true));
  // Three presses without a release send the break line once; the repeats do nothing.
  editor.key_pressed(key('D', true));
  editor.key_pressed(key('D', true));
  editor.key_released('D');
  EXPECT_EQ(view.calls, (std::vector<std::string>{"line:\x03", "follow"}));
  // Backspace repeats even with Ctrl held.
  view.type(L"abc");
  // Ctrl+Backspace goes back to the control on every press, including the repeat.
  EXPECT_FALSE(editor.key_pressed(key(key_backspace, true)));
  EXPECT_FALSE(editor.key_pressed(key(key_backspace, true)));
}

TEST_F(line_editor_test, ControlSettingSteps) {
  struct step_case {
    input_key k;
    setting_id setting;
    int before;
    int after;
  } cases[] = {
      {key('=', true), setting_id::font_size, 8, 9},
      {key('+', true), setting_id::font_size, 8, 9},
      {key(key_kp_add, true), setting_id::font_size, 8, 9},
      {key('-', true), setting_id::font_size, 8, 7},
      {key('-', true), setting_id::font_size, 3, 3},
  };
  for (const step_case& c : cases) {
    view.settings[c.setting] = c.before;
    EXPECT_TRUE(press(c.k));
    EXPECT_EQ(view.settings[c.setting], c.after) << "key " << c.k.code << " shift " << c.k.shift;
  }
}

// The panels bind their keys as unshifted chords; what each key reaches them as, and the panels'
// chords that nobody binds here are still taken, never typed.
TEST_F(line_editor_test, CtrlKeysReachThePanelsAsTheyBindThem) {
  // Each Ctrl+Shift key is offered as the code in the right column with shift set; for example '!'
  // reaches the panels as '1' and '=' as '+'.
  struct {
    input_key k;
    key_chord offered;
  } cases[] = {
      {key('=', true, true), {'+', true}},         {key('+', true, true), {'+', true}},
      {key(key_kp_add, true, true), {'+', true}},  {key('_', true, true), {'-', true}},
      {key('-', true, true), {'-', true}},         {key('{', true, true), {'[', true}},
      {key('[', true, true), {'[', true}},         {key('}', true, true), {']', true}},
      {key('M', true), {'M', false}},              {key('P', true), {'P', false}},
      {key('!', true, true), {'1', true}},         {key('2', true, true), {'2', true}},
      {key('(', true, true), {'9', true}},         {key('8', true, true), {'8', true}},
  };
  for (const auto& c : cases) {
    view.offered.clear();
    std::map<setting_id, int> before = view.settings;
    // The fake reports these shifted chords as unbound, yet the editor still reports them used, so
    // nothing is typed into the input.
    EXPECT_TRUE(press(c.k)) << c.k.code;
    ASSERT_EQ(view.offered.size(), 1u) << c.k.code;
    EXPECT_EQ(view.offered[0].code, c.offered.code) << c.k.code;
    EXPECT_EQ(view.offered[0].shift, c.offered.shift) << c.k.code;
    // Ctrl+Shift+'=' and Ctrl+Shift+'-' leave the font size alone, unlike their unshifted forms.
    EXPECT_EQ(view.settings, before) << c.k.code;
    EXPECT_EQ(view.text, L"");
  }
}

TEST_F(line_editor_test, ControlKeysActOnTheFrame) {
  press(key('1', true));
  press(key('0', true));
  press(key('[', true));
  press(key(']', true));
  press(key('V', true));
  press(key('\\', true));
  press(key('6', true, true));
  view.connected = false;
  // Panel keys work even without a connection.
  EXPECT_TRUE(press(key('2', true)));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"key 1", "key 0", "key [", "key ]", "paste", "line:\x1a", "follow",
                                                  "key 2"}));
  // Ctrl+S holds the main view, Ctrl+Q releases it and also brings a stopped channel window back
  // to following.
  press(key('S', true));
  EXPECT_TRUE(view.main_held);
  press(key('Q', true));
  EXPECT_FALSE(view.main_held);
  view.channel_follows = false;
  press(key('Q', true));
  EXPECT_TRUE(view.channel_follows);
  view.type(L"text");
  press(key('K', true));
  // Ctrl+K empties the input line.
  EXPECT_EQ(view.text, L"");
}

TEST_F(line_editor_test, ScrollingKeysAndEscape) {
  press(key(key_page_up));
  EXPECT_TRUE(view.main_held);
  press(key(key_page_down));
  // Ctrl+Up and Ctrl+Down page the main view just as Page Up and Page Down do.
  press(key(key_up, true));
  press(key(key_down, true));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"page_up", "page_down", "page_up", "page_down"}));
  view.calls.clear();
  press(key(key_escape));
  // With the view held after paging and an empty input, Escape only releases the main view.
  EXPECT_EQ(view.calls, std::vector<std::string>{"follow"});
  view.calls.clear();
  view.type(L"abc");
  press(key(key_escape));
  EXPECT_EQ(view.text, L"");
  // With text in the input, Escape clears it and resets the main and channel selections, without a
  // "follow".
  EXPECT_EQ(view.calls, (std::vector<std::string>{"main_reset_selection", "channel_reset_selection"}));
  view.calls.clear();
  view.channel_follows = false;
  press(key(key_escape));
  // With a channel window that has stopped following, Escape makes it follow again.
  EXPECT_EQ(view.calls, std::vector<std::string>{"channel_follow"});
}

TEST_F(line_editor_test, TypingEndsAHeldViewUnlessLocked) {
  view.main_held = true;
  // A plain letter goes to the control but releases a held view, unless locking scrollback is on.
  EXPECT_FALSE(press(key('A')));
  EXPECT_FALSE(view.main_held);
  view.main_held = true;
  view.settings[setting_id::locking_scrollback_enable] = 1;
  EXPECT_FALSE(press(key('A')));
  EXPECT_TRUE(view.main_held);
}

TEST_F(line_editor_test, FunctionKeyAliases) {
  struct alias_case {
    input_key k;
    bool connected;
    const char* sent;  // null: passed to the control
    // Each row gives the key, the connection state, the quietly sent alias or null, and whether
    // the server takes aliases.
    bool aliases = true;  // false: a plain-mode server, which has no use for them
  } cases[] = {
      {key(key_f1 + 4), true, "quiet:f05"},
      {key(key_f1, false, true), true, "quiet:sf01"},
      {key(key_f1 + 11, true), true, "quiet:cf12"},
      {key(key_f1, false, false, true), true, nullptr},
      {key(key_f1), false, nullptr},
      {key(key_f1 + 4), true, nullptr, false},
      {key(key_f1, false, true), true, nullptr, false},
  };
  for (const alias_case& c : cases) {
    view.calls.clear();
    view.connected = c.connected;
    view.aliases = c.aliases;
    bool used = press(c.k);
    if (c.sent) {
      EXPECT_TRUE(used);
      // An alias is sent quietly, then the main view follows the end.
      EXPECT_EQ(view.calls, (std::vector<std::string>{c.sent, "follow"}));
    } else {
      EXPECT_FALSE(used);
      EXPECT_TRUE(view.calls.empty());
    }
  }
  input_key meta = key(key_f1 + 1);
  meta.meta = true;
  // Meta counts as Ctrl, so Meta+F2 gives the Ctrl alias "cf02"; a non-function key has no alias.
  EXPECT_EQ(function_key_alias(meta), "cf02");
  EXPECT_EQ(function_key_alias(key('A')), "");
}

TEST_F(line_editor_test, WheelScrollsPerWholeNotch) {
  editor.mouse_wheel(0, 120);
  editor.mouse_wheel(120, 120);
  editor.mouse_wheel(-120, 120);
  editor.mouse_wheel(60, 120);
  editor.mouse_wheel(-30, 120);
  editor.mouse_wheel(90, 120);
  editor.mouse_wheel(-5, 0);
  // The whole notches of 120 and -120 each scroll three lines; the smaller moves and the call with
  // 0 as the second argument add only the last two scrolls; any scroll leaves the main view held.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"scroll_up 3", "scroll_down 3", "scroll_up 3", "scroll_down 3"}));
  EXPECT_TRUE(view.main_held);
}

TEST(command_keys, ConvertTypedText) {
  // Tab, CR, LF and '~' are kept; DEL and ESC become '.'.
  EXPECT_EQ(convert_typed_text(L"a\tb\r\nc~\x7f\x1b"), "a\tb\r\nc~..");
  // Output is cut to at most 5999 bytes.
  EXPECT_EQ(convert_typed_text(std::wstring(9000, L'x')).size(), 5999u);
  // The C1 control \x85 becomes '.', while é and the no-break space are encoded as UTF-8.
  EXPECT_EQ(convert_typed_text(L"\u00e9\x85\u00a0"), "\xc3\xa9.\xc2\xa0");
  // 5998 'x' plus a two-byte é would reach 6000 bytes, so the é is dropped whole and 5998 remain.
  EXPECT_EQ(convert_typed_text(std::wstring(5998, L'x') + L"\u00e9").size(), 5998u);
  // '@' unshifts to '2', a letter is unchanged, and a plain digit is not a keypad key, so it has
  // no walking command.
  EXPECT_EQ(unshifted_key('@'), '2');
  EXPECT_EQ(unshifted_key('A'), 'A');
  EXPECT_EQ(keypad_command('8'), nullptr);
}

}  // namespace
