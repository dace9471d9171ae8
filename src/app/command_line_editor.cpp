/*
 * Turns key presses, Enter and wheel movement on the input line into actions on the frame and the
 * text control. key_pressed tries each handler in a fixed order: the screen reader's keys, keypad
 * walking, push-through handling of a fully selected line, Ctrl shortcuts with the panels' chords
 * first, and then plain keys. A false return lets the control handle the key itself. key_held,
 * last_key and last_ctrl carry over from one press to the next so that auto-repeat can be told
 * apart, and only key_released clears the hold. wheel_rest keeps the part of a wheel notch left
 * over between calls.
 */
#include "app/command_line_editor.h"

#include "panels/setting_step.h"
#include "util/debug_log.h"
#include "util/utf8_text.h"

namespace {

// Gives 0..9 for the characters '0'..'9' and -1 for anything else, so a test for ">= 0" means "is
// a digit".
int digit_of(int code) { return code >= '0' && code <= '9' ? code - '0' : -1; }

// The chord a panel binds: '=' and the keypad's plus read as '+', '_' and the keypad's minus as '-'.
key_chord panel_chord(int code, bool shift) {
  // Folding these keys makes Ctrl+'=' and Ctrl+keypad-plus reach the same panel binding and font
  // step as Ctrl+'+'.
  if (code == '=' || code == key_kp_add) code = '+';
  if (code == '_' || code == key_kp_subtract) code = '-';
  return {code, shift};
}

// Ctrl with a digit, a bracket, M or P, and Ctrl+Shift with plus or minus act on panels.
bool reserved_for_panels(const key_chord& chord) {
  // Every Ctrl+digit is reserved, with or without Shift.
  if (digit_of(chord.code) >= 0) return true;
  switch (chord.code) {
    case '[':
    case ']':
    case 'M':
    case 'P':
      return true;
    // Without Shift, plus and minus are not reserved, so they fall through to the font-size step
    // in ctrl_key.
    case '+':
    case '-':
      return chord.shift;
    default:
      return false;
  }
}

}  // namespace

// An empty line is never counted as fully selected, so the push-through branch in key_pressed is
// skipped on an empty line.
bool command_line_editor::whole_text_selected() {
  long from = 0, to = 0;
  view.get_selection(from, to);
  long length = (long)view.get_text().size();
  return length > 0 && from == 0 && to >= length;
}

void command_line_editor::history_up() {
  // History works on a copy of the text and cursor. Only what changed is written back: new text
  // goes through set_text, which also moves the cursor to the end, and a cursor-only change goes
  // through set_cursor.
  edit_line line{view.get_text(), (size_t)view.get_cursor()};
  edit_line before = line;
  commands.history_up(line);
  if (line.text != before.text)
    view.set_text(line.text);
  else if (line.cursor != before.cursor)
    view.set_cursor((long)line.cursor);
}

void command_line_editor::history_down() {
  edit_line line{view.get_text(), (size_t)view.get_cursor()};
  edit_line before = line;
  commands.history_down(line);
  if (line.text != before.text)
    view.set_text(line.text);
  else if (line.cursor != before.cursor)
    view.set_cursor((long)line.cursor);
}

void command_line_editor::submit_line() {
  if (frame.main_view_held()) frame.main_follow_end();
  std::string converted = convert_typed_text(view.get_text());
  // Only the sent command is cut, to the prefix that utf8_prefix_bytes gives for command_limit.
  // History below stores the whole converted line.
  std::string command = converted.substr(0, utf8_prefix_bytes(converted, command_limit));
  // While connected with push-through on, the sent line stays selected, so typing replaces it and
  // Enter sends it again. Otherwise the line is emptied.
  if (frame.is_connected() && frame.get_setting(setting_id::cmd_pushthrough))
    view.select_all();
  else
    view.clear_input();
  // An empty line is not stored in history, but it is still sent.
  if (!command.empty()) commands.history_store(converted);
  frame.command_typed();
  frame.send_command(command.c_str(), true);
  view.apply_normal_style();
}

bool command_line_editor::key_pressed(const input_key& key) {
  // The previous press is saved before the fields are overwritten, because the repeat tests below
  // compare against it.
  bool repeated = key_held;
  int previous_key = last_key;
  bool previous_ctrl = last_ctrl;
  key_held = true;
  last_key = key.code;
  last_ctrl = key.ctrl;

  // The key state above is updated even when the screen reader takes the key.
  if (frame.reader_key(key)) return true;

  // Keypad walking: one step per press, however long the key is held. Only the same key
  // coming again while down is its auto-repeat; another key held (Num Lock, say) is not.
  const char* walk = keypad_command(key.code);
  if (walk && !key.ctrl && !key.shift && frame.get_setting(setting_id::keypad_walking)) {
    // A repeated walking key is swallowed. It returns true so the control does not type it either.
    if (repeated && key.code == previous_key) return true;
    if (frame.main_view_held()) frame.main_follow_end();
    frame.send_command(walk, true);
    return true;
  }

  // Push-through leaves the whole command selected.
  if (whole_text_selected()) {
    if (key.code == key_left || key.code == key_home || key.code == key_kp_home) {
      // With push-through off, Left and Home on a selected line fall through to the later
      // handlers.
      if (frame.get_setting(setting_id::cmd_pushthrough)) {
        view.set_cursor(0);
        return true;
      }
    } else if (key.code == key_up && !key.ctrl && !key.shift) {
      view.set_cursor((long)view.get_text().size());
      // The first step reaches the entry already shown.
      history_up();
      // Without this second call, Up on a freshly sent line would look as if it did nothing.
      history_up();
      return true;
    }
  }

  if (key.ctrl) {
    // Shortcuts do not auto-repeat; Backspace does.
    if (repeated && key.code == previous_key && previous_ctrl && key.code != key_backspace) return true;
    if (ctrl_key(key)) return true;
  }
  return plain_key(key);
}

bool command_line_editor::ctrl_key(const input_key& key) {
  // Under Shift the code is mapped back to its unshifted key first, so Ctrl+Shift+'=' folds to the
  // chord '+' with shift set.
  int code = key.shift ? unshifted_key(key.code) : key.code;
  key_chord chord = panel_chord(code, key.shift);
  if (frame.panel_key(chord)) return true;
  // The panels' chords are never typed into the line, even while the panel that binds one is away.
  if (reserved_for_panels(chord)) return true;
  switch (chord.code) {
    case '+':
      // A high of 0 puts no upper bound on the font size. The decrease below stops at
      // smallest_font (3).
      step_setting(setting_id::font_size, 1, 0, 0);
      return true;
    case '-':
      step_setting(setting_id::font_size, -1, smallest_font, 0);
      return true;
    case 'C':
      ctrl_c();
      return true;
    case 'D':
      view.clear_input();
      send_break_byte("\x03");
      return true;
    case 'K':
      view.clear_input();
      return true;
    case 'Q':
      // Ctrl+Q first releases a held main view. Only when the main view already follows does it
      // bring the channel display to its end, and then only if that display is not following.
      if (frame.main_view_held())
        frame.main_follow_end();
      else if (!frame.channel_following())
        frame.channel_follow_end();
      return true;
    case 'S':
    case 'Z':
      frame.main_hold_view();
      return true;
    case 'V':
      view.manual_clipboard_paste();
      return true;
    case '\\':
      view.clear_input();
      send_break_byte("\x1a");
      return true;
    default:
      return false;
  }
}

// Ctrl+C tries three things in order. First it copies a selection in the line. Otherwise it
// empties the line and, if the main text has a selection, clears that selection. Only when neither
// case applies does it send the break byte.
void command_line_editor::ctrl_c() {
  long from = 0, to = 0;
  view.get_selection(from, to);
  if (from != to) {
    view.copy_selection();
    return;
  }
  view.clear_input();
  if (frame.main_has_selection()) {
    frame.main_reset_selection();
    return;
  }
  send_break_byte("\x03");
}

void command_line_editor::send_break_byte(const char* line) {
  // The byte goes through send_line rather than send_command, so it gets no local echo and no
  // alias expansion. The main view then follows the end so the reply shows.
  frame.send_line(line);
  frame.main_follow_end();
}


// low or high 0: no bound on that side.
void command_line_editor::step_setting(setting_id which, int delta, int low, int high) {
  int old_value = frame.get_setting(which);
  int value = stepped_setting(old_value, delta, low, high);
  // Only a real change is passed to the frame, so stepping past a bound does not store or apply
  // anything.
  if (value != old_value) frame.set_setting(which, value);
}

bool command_line_editor::plain_key(const input_key& key) {
  switch (key.code) {
    case key_enter:
    case key_kp_enter:
      // Ctrl+Enter adds a line break to the input instead of sending it.
      if (key.ctrl)
        view.insert_line_break();
      else
        submit_line();
      return true;
    case key_escape:
      escape_key();
      return true;
    case key_up:
      if (key.ctrl) {
        frame.main_hold_view();
        frame.main_page_up();
      } else {
        history_up();
      }
      return true;
    case key_page_up:
      frame.main_hold_view();
      frame.main_page_up();
      return true;
    case key_down:
      if (key.ctrl) {
        frame.main_hold_view();
        frame.main_page_down();
      } else {
        history_down();
      }
      return true;
    case key_page_down:
      frame.main_hold_view();
      frame.main_page_down();
      return true;
    default:
      break;
  }
  // Function keys are handled only while connected. With no alias, or with aliases switched off,
  // the key falls through to the code below.
  if (key.code >= key_f1 && key.code <= key_f12 && frame.is_connected()) {
    std::string alias = frame.function_keys_send_aliases() ? function_key_alias(key) : std::string();
    if (!alias.empty()) {
      frame.send_command(alias.c_str(), false);
      frame.main_follow_end();
      return true;
    }
  }
  // Any other key releases a held main view unless locking scrollback is on. It returns false so
  // the control still types the character.
  if (frame.main_view_held() && !frame.get_setting(setting_id::locking_scrollback_enable)) frame.main_follow_end();
  return false;
}

// Escape steps down one level per press: release the main hold, else clear the line and both
// selections while the channel follows, else bring the channel display to its end.
void command_line_editor::escape_key() {
  if (frame.main_view_held()) {
    frame.main_follow_end();
  } else if (frame.channel_following()) {
    view.clear_input();
    frame.main_reset_selection();
    frame.channel_reset_selection();
  } else {
    frame.channel_follow_end();
  }
}

void command_line_editor::mouse_wheel(int rotation, int delta) {
  if (rotation == 0) return;
  // A delta of 0 or less is taken as 1, so the division below never divides by zero.
  if (delta <= 0) delta = 1;
  // Fine-grained wheels report fractions of a notch: scroll once a whole notch has gathered,
  // keeping only the part of a notch that is left over.
  wheel_rest += rotation;
  // Worked example with delta 120 and three calls of rotation 40: wheel_rest goes 40, 80, 120, and
  // only the third call gives one notch, leaving 0. With rotation -200, division truncates toward
  // zero, giving -1 notch and a rest of -80.
  long notches = wheel_rest / delta;
  wheel_rest -= notches * delta;
  // The view scrolls wheel_lines lines once per call, however many notches have gathered.
  if (notches > 0) {
    frame.main_hold_view();
    frame.main_scroll_up(wheel_lines);
  } else if (notches < 0) {
    frame.main_hold_view();
    frame.main_scroll_down(wheel_lines);
  }
}
