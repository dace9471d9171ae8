/*
 * Turns received bytes into coloured text. display_socket_data runs a parser whose state lives in
 * members, so an escape sequence split across two calls is finished on the next one. Text goes
 * through output_text, which appends it to the store, adds it to the run record and assembles
 * received lines. Colour codes go through process_ansi_code or process_sgr to process_ansi_color,
 * which pushes the colour to the store. current holds the open run's colour and newest the colour
 * last asked for; text arriving under a different newest closes the open run first. rerender
 * rebuilds the whole store from the record.
 */
#include "display/ansi_text_model.h"

#include <cstdio>
#include <cstring>

#include "display/ansi_palette.h"
#include "display/replay_chars.h"
#include "display/text_chars.h"
#include "util/byte_scan.h"
#include "util/debug_log.h"
#include "util/random.h"

namespace {

// Set while any display delivers a line (all of them on the window's thread), so that text the
// receiver prints into a display is not fed back as a line.
bool line_received_in_progress = false;

// Attribute flags by the three-bit code that a run's meta keeps at bit 24; attribute_code is the
// reverse lookup.
const int attribute_values[5] = {0, 2, 4, 8, 16};
// Colour index by the three-bit code at bit 27 of a meta: code 0 is the default colour, codes 1 to
// 7 stand for 0x31 to 0x37.
const int index_values[8] = {0, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};

// A combination not in the table, such as bright and reverse together, is stored as code 0,
// normal.
uint32_t attribute_code(int attributes) {
  for (uint32_t i = 0; i < 5; i++)
    if (attribute_values[i] == attributes) return i;
  return 0;
}

// 0x31 gives 1 and 0x37 gives 7; the default index 0 and anything else give 0.
uint32_t index_code(int index) { return index >= 0x31 && index <= 0x37 ? (uint32_t)(index - 0x30) : 0; }


}  // namespace

// Starts with an empty line and pushes the reset colour to the store at once.
ansi_text_model::ansi_text_model(text_store& store, text_scroll& scroll)
    : store(store), scroll(scroll), records(store) {
  line_buffer[0] = 0;
  reset_colors();
}

bool ansi_text_model::take_new_text() {
  bool was = new_text;
  new_text = false;
  return was;
}

// collected has collect_size + 1 bytes, so the terminator fits even after a full collection.
void ansi_text_model::flush_collected(char* collected, int* count) {
  collected[*count] = 0;
  output_text(collected, *count);
  *count = 0;
}

// Example: a collection ending with the first two bytes of a three-byte character writes
// everything before them, then starts the next collection with those two bytes and count 2.
void ansi_text_model::flush_full_collection(char* collected, int* count) {
  // A character is not cut between two appends: its beginning waits for the rest.
  int tail = text_chars::incomplete_tail(reinterpret_cast<const unsigned char*>(collected), (size_t)*count);
  char kept[4];
  memcpy(kept, collected + *count - tail, (size_t)tail);
  *count -= tail;
  flush_collected(collected, count);
  memcpy(collected, kept, (size_t)tail);
  *count = tail;
}

void ansi_text_model::display_socket_data(const char* bytes, int length) {
  if (!bytes || length <= 0) return;
  new_text = true;
  char collected[collect_size + 1];
  int count = 0;
  const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
  for (int i = 0; i < length; i++) {
    unsigned char b = in[i];
    if (state == state_text) {
      if (!byte_scan::is_not_text(b)) {
        // A stretch of text (UTF-8 as it is) is copied at once, up to the collection's limit.
        int room = collect_size - count;
        // The stretch stops at the input's end or at the room left, whichever comes first; i then
        // points at its last byte, ready for the loop's increment.
        int limit = length - i < room ? length - i : room;
        int stretch = (int)byte_scan::find_not_text(in + i, (size_t)limit);
        byte_scan::copy_bytes(collected + count, bytes + i, (size_t)stretch);
        count += stretch;
        i += stretch - 1;
        // A full collection is written at once, so count is below collect_size everywhere else and
        // the newline branch always has room for its byte and the terminator.
        if (count == collect_size) flush_full_collection(collected, &count);
      } else if (b == 27) {
        // Text before the escape is written under the old colour before the sequence can change
        // it.
        if (count) flush_collected(collected, &count);
        state = state_escape;
        bracket_seen = 0;
        parameters[0] = 0;
        decimal[0] = 0;
        // One parameter slot is open from the start, so "ESC[m" ends with parameter_count 1 and
        // value 0, a reset.
        parameter_count = 1;
        unusual_sequence = false;
      } else if (b == '\n') {
        collected[count++] = '\n';
        flush_collected(collected, &count);
        // A line end gives the colour state a chance to reach the store; an unchanged colour
        // returns at once.
        process_ansi_color();
      }
      // Any other byte that is not text is dropped.
      continue;
    }
    // Only ESC followed by '[' starts a parameter sequence; any other byte ends the escape as a
    // one-character command such as ESC c.
    if (!bracket_seen) {
      if (b == '[') {
        bracket_seen = 1;
      } else {
        state = state_text;
        single_character_escape(b);
      }
    } else {
      escape_byte(b);
    }
  }
  flush_collected(collected, &count);
}

// Collects parameters byte by byte until a final byte outside 0x20 to 0x3f ends the sequence and
// returns the parser to text.
void ansi_text_model::escape_byte(unsigned char b) {
  int last = parameter_count - 1;
  if (b >= '0' && b <= '9') {
    // Digits accumulate as hexadecimal nibbles ("31" is 0x31); long runs wrap instead of overflowing.
    parameters[last] = (int)((unsigned)parameters[last] * 16u + (unsigned)(b - '0'));
    int value = decimal[last] * 10 + (b - '0');
    // Clamped at 99999 so that oversized numbers fail the 255 checks of the 38 and 48 forms
    // instead of wrapping back into range.
    decimal[last] = value > decimal_limit ? decimal_limit : value;
    return;
  }
  if (b == ';' || b == ':') {
    // ':' separates the parts of 38:5:n as ';' does.
    if (parameter_count < max_parameters) {
      parameters[parameter_count] = 0;
      decimal[parameter_count] = 0;
      parameter_count++;
    } else {
      if (!too_many_reported && debug_level > 1)
        debug_log("process_ansi_code(3) - more than %d parameters in one sequence, the rest ignored.\n",
                  (int)max_parameters);
      too_many_reported = true;
      parameters[last] = 0;
      decimal[last] = 0;
      // Parked in a slot that is then ignored: a colour's parts must not run into each other.
      unusual_sequence = true;
    }
    return;
  }
  // Covers the intermediates 0x20 to 0x2f and the private markers 0x3c to 0x3f; digits, ';' and
  // ':' were handled above.
  if (b >= 0x20 && b <= 0x3f) {
    unusual_sequence = true;
    return;
  }
  state = state_text;
  // A single parameter goes with its hex reading and any final byte: "ESC[31m" arrives as 0x31,
  // red in the palette's order. Sequences with several parameters are handled only for 'm'.
  if (parameter_count == 1 && !unusual_sequence) {
    process_ansi_code(parameters[0], b);
  } else if (b != 'm') {
    if (debug_level > 1) debug_log("process_ansi_code(2) - ignoring unhandled code %d.\n", b);
  } else if (unusual_sequence) {
    if (debug_level > 1) debug_log("process_ansi_code(2) - ignoring unusual colour sequence.\n");
  } else {
    process_sgr(parameters, decimal, parameter_count);
  }
}

// Each ordinary parameter is applied in turn, so "1;31" sets bright and then red, leaving bright
// red; a bad 38 or 48 form stops the walk and drops everything after it.
void ansi_text_model::process_sgr(const int* values, const int* decimals, int count) {
  for (int at = 0; at < count;) {
    int taken = extended_color(decimals, count, at);
    if (taken > 0) {
      at += taken;
      continue;
    }
    if (taken < 0) return;
    process_ansi_code(values[at], 'm');
    at++;
  }
}

// Reads the form from the decimal readings: "38;5;196" is form 5 and takes three parameters,
// "38;2;255;0;0" is form 2 and takes five. Any other code returns 0 so process_sgr treats it as
// ordinary.
int ansi_text_model::extended_color(const int* decimals, int count, int at) {
  int code = decimals[at];
  if (code != 38 && code != 48) return 0;
  uint32_t rgb;
  int taken;
  int form = at + 1 < count ? decimals[at + 1] : -1;
  // Each number must be within 0 to 255; a missing or oversized part makes the form bad.
  if (form == 5 && at + 2 < count && decimals[at + 2] <= 255) {
    rgb = xterm_256_color(decimals[at + 2]);
    taken = 3;
  } else if (form == 2 && at + 4 < count && decimals[at + 2] <= 255 && decimals[at + 3] <= 255 &&
             decimals[at + 4] <= 255) {
    rgb = (uint32_t)decimals[at + 2] << 16 | (uint32_t)decimals[at + 3] << 8 | (uint32_t)decimals[at + 4];
    taken = 5;
  } else {
    // Its parts cannot be told from the codes after it: the rest of the sequence is dropped.
    if (debug_level > 1)
      debug_log("error in quor_ansi_display::process_ansi_code() - bad colour form %d;%d.\n", code, form);
    return -1;
  }
  // A background form is consumed so its numbers are not read as codes, but it changes nothing.
  if (code == 48) return taken;
  // The sixteen ANSI colours are the codes 30-37 with and without bright; the rest are matched.
  static const int rows_to_index[7] = {0x37, 0x31, 0x33, 0x32, 0x36, 0x34, 0x35};
  // Example: 256-colour 1 gives entry 4, row 1 and column 1, which becomes 0x31 at normal; 9 gives
  // entry 5, the same row at bright. Colours 0 and 8 both give entry 0, dim white.
  static const int sixteen[16] = {0, 3 + 1, 9 + 1, 6 + 1, 15 + 1, 18 + 1, 12 + 1, 0 + 1,
                                  0, 3 + 2, 9 + 2, 6 + 2, 15 + 2, 18 + 2, 12 + 2, 0 + 2};
  int entry = form == 5 && decimals[at + 2] < 16 ? sixteen[decimals[at + 2]]
                                                 : nearest_palette_entry(current_ansi_palette, rgb);
  // Entries 0 to 20 give rows 0 to 6; rows_to_index turns a palette row back into the index that
  // process_ansi_color maps to that row.
  index = rows_to_index[entry / 3];
  static const int column_flags[3] = {attribute_dim, attribute_normal, attribute_bright};
  // Replaces all attribute flags, so blink or reverse set earlier is dropped by an extended
  // colour.
  attribute_flags = column_flags[entry % 3];
  process_ansi_color();
  return taken;
}

// ESC c resets to normal white, then writes the newlines through output_text, so they are recorded
// and each one delivers a line to line_received: the partial line first, then empty ones.
void ansi_text_model::single_character_escape(int byte) {
  if (byte == 'c') {
    reset_colors();
    int lines = get_visible_line_count(store) * 2 + 1;
    for (int i = 0; i < lines; i++) output_text("\n", 1);
    return;
  }
  if (debug_level > 1) debug_log("process_ansi_code(1) - got unhandled code %d.\n", byte);
}

// Values are hex readings of the digits: 0x31 to 0x37 are "31" to "37" and 0x22 is "22".
// Attributes replace each other instead of combining, so "1" then "5" leaves blink only, drawn in
// the normal column.
void ansi_text_model::process_ansi_code(int value, int final_byte) {
  if (final_byte != 'm') {
    if (debug_level > 1) debug_log("process_ansi_code(2) - ignoring unhandled code %d.\n", final_byte);
    return;
  }
  switch (value) {
    // Code 0 also returns the index to 0, the default colour at palette entries 21 to 23.
    case 0:
      attribute_flags = attribute_normal;
      index = 0;
      break;
    case 0x31: case 0x32: case 0x33: case 0x34: case 0x35: case 0x36: case 0x37:
      index = value;
      break;
    case 1:
      attribute_flags = attribute_bright;
      break;
    case 2:
      attribute_flags = attribute_dim;
      break;
    case 5:
      attribute_flags = attribute_blink;
      break;
    case 7:
      attribute_flags = attribute_reverse;
      break;
    case 0x22:
      attribute_flags = attribute_normal;
      break;
    default:
      if (debug_level > 1) debug_log("error in quor_ansi_display::process_ansi_code() - bad value '%d'.\n", value);
      break;
  }
  process_ansi_color();
}

void ansi_text_model::process_ansi_color() {
  // The pair last applied was valid, so an unchanged one needs no lookup (every line end asks).
  if (attribute_flags == last_attributes && index == last_index) return;
  // The palette row by colour index: 0 (the default) and 0x31 to 0x37. A table, since received
  // colours change unpredictably and a jump per change would mostly be mispredicted.
  static const int rows[8] = {21, 3, 9, 6, 15, 18, 12, 0};
  unsigned slot = index == 0 ? 0u : (unsigned)(index - 0x30);
  // An invalid index leaves last_attributes and last_index as they were, so the same pair is
  // checked again on the next call.
  if (slot > 7 || (slot == 0 && index != 0)) {
    if (debug_level > 1) debug_log("error in quor_ansi_display::process_ansi_color() - bad color '%d'?\n", index);
    return;
  }
  // Example: index 0x31 with bright gives slot 1, row 3, column 2 and so entry 5; index 0 gives
  // slot 0 and the default row 21.
  int row = rows[slot];
  int column = (attribute_flags & attribute_bright) ? 2 : (attribute_flags & attribute_dim) ? 0 : 1;
  uint32_t rgb = current_ansi_palette[row + column];
  newest.attributes = attribute_flags;
  newest.index = index;
  newest.rgb = rgb;
  // While the open run has no text, its colour simply follows, so colour changes with no text
  // between them close no empty run.
  if (!pending()) current = newest;
  // While suspended the store is not told; resume_updates rerenders and pushes newest then.
  if (!suspended) push_colors_to_store(rgb, attribute_flags);
  last_attributes = attribute_flags;
  last_index = index;
}

// Reverse video gets a grey background, every other attribute black.
void ansi_text_model::push_colors_to_store(uint32_t rgb, int attributes) {
  store.set_text_colors(quor_rgb::from_value(rgb), attributes == attribute_reverse ? color_grey64 : color_black);
}

// Applied in order, so b wins where both set the same thing.
void ansi_text_model::set_colors(int a, int b) {
  process_ansi_code(a, 'm');
  process_ansi_code(b, 'm');
}

// The first step makes the second lookup always run: afterwards the last pair is normal with 0x33,
// which differs from 0x37, so normal white reaches the store even if it was the colour last
// applied.
void ansi_text_model::reset_colors() {
  attribute_flags = attribute_normal;
  index = 0x33;
  process_ansi_color();
  index = 0x37;
  process_ansi_color();
}

// -1 matches no attribute value, so the pair is looked up again in the current palette.
void ansi_text_model::reapply_color() {
  last_attributes = -1;
  process_ansi_color();
}

void ansi_text_model::output_text(const char* text) {
  if (text) output_text(text, (int)strlen(text));
}

void ansi_text_model::output_text(const char* text, int length) {
  if (!text || length < 0) return;
  // Where the store keeps the text byte for byte, the run record points at it instead of
  // keeping a copy of its own. (Even empty text goes to the store: it ends a fresh window's
  // skipping of leading newlines.)
  bool in_store = false;
  uint32_t store_start = run_record::not_in_store;
  // While suspended nothing reaches the store and the text is recorded as not in the store; resume
  // rebuilds the store from the record.
  if (!suspended) {
    text_store::append_result stored = store.append_text(text, length);
    follow_store_cuts();
    // The record may point into the store only when the store kept every byte unchanged.
    in_store = stored.verbatim && stored.length == (uint32_t)length;
    store_start = stored.start;
  }
  if (length > 0 && shown_text_tap) shown_text_tap(text, length);
  if (length > 0) {
    // Text under a different colour closes the open run first; index is not compared, so an index
    // change giving the same rgb and attributes continues the run.
    if (newest.attributes != current.attributes || newest.rgb != current.rgb) rerender_flush();
    records.add_text(text, (uint32_t)length, in_store, store_start);
  }
  // Text printed from inside line_received is shown and recorded but not assembled into lines
  // again.
  if (!line_received_in_progress) assemble_lines(text, length);
}

void ansi_text_model::follow_store_cuts() {
  text_store::trimmed_text cut = store.take_trimmed();
  if (cut.bytes == 0 && cut.lines == 0) return;
  records.store_trimmed(cut.bytes);
  // Example: a view at 10 with 3 lines cut moves to 7; a view at 2 with 5 lines cut stops at 0.
  scroll.view_position = scroll.view_position > (int)cut.lines ? scroll.view_position - (int)cut.lines : 0;
}

// Closes the open run under current's colour and makes newest the colour of the next run.
void ansi_text_model::rerender_flush() {
  if (!pending()) {
    if (debug_level > 1) debug_log("quor_ansi_display - rerender_flush() - temp space was empty, WTF?\n");
    return;
  }
  // Example: bright (code 2) with index 0x31 (code 1) gives rgb | 0x02000000 | 0x08000000.
  uint32_t meta = current.rgb | (attribute_code(current.attributes) << 24) | (index_code(current.index) << 27);
  records.close_run(meta);
  current = newest;
}

ansi_text_model::render_record ansi_text_model::unpack(uint32_t meta, const char* text, int length) const {
  render_record view;
  view.text = text;
  view.length = length;
  // Reverses the packing of rerender_flush: the low 24 bits are the colour, then three bits each
  // for the attribute and index codes.
  view.color = quor_rgb::from_value(meta & 0xffffff);
  view.attributes = attribute_values[(meta >> 24) & 7];
  view.color_index = index_values[(meta >> 27) & 7];
  return view;
}

ansi_text_model::render_record ansi_text_model::get_render_record(size_t n) const {
  int length = 0;
  const char* text = records.text(n, &length, record_scratch);
  return unpack(records.meta(n), text, length);
}

// Splits text at line feeds into line_buffer; a line longer than line_limit keeps its first
// line_limit bytes and drops the rest up to its newline. Text after the last line feed waits in
// the buffer for the next call.
void ansi_text_model::assemble_lines(const char* text, int length) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  int at = 0;
  while (at < length) {
    int stretch = (int)byte_scan::find_line_feed(in + at, (size_t)(length - at));
    int room = line_limit - line_length;
    int take = stretch < room ? stretch : room;
    byte_scan::copy_bytes(line_buffer + line_length, text + at, (size_t)take);
    line_length += take;
    line_buffer[line_length] = 0;
    at += stretch;
    if (at == length) break;
    deliver_line();
    // Steps over the line feed itself.
    at++;
  }
}

// The flag is shared by every display, so text printed into any of them during the callback is not
// assembled either; the buffer is emptied only after the callback returns.
void ansi_text_model::deliver_line() {
  line_received_in_progress = true;
  line_received(line_buffer);
  line_received_in_progress = false;
  line_length = 0;
  line_buffer[0] = 0;
}

// For text that ended without a newline.
void ansi_text_model::flush_partial_line() {
  if (line_length > 0) deliver_line();
}

// rerender writes the whole record into the store again, including text that arrived while
// suspended.
bool ansi_text_model::resume_updates() {
  if (!suspended) {
    if (debug_level > 1) debug_log("Error in quor_ansi_display::resume_updates(), updates were not suspended?\n");
    return false;
  }
  suspended = false;
  rerender();
  return true;
}

// unchanged stays true only while each character took one byte and came out as that byte; only
// then may the record point at the store's copy. Each piece's original bytes are recorded, not the
// bytes written.
void ansi_text_model::replay(const char* original, int length) {
  // Replayed in pieces so that a long run is shown whole, not cut at the store's append limit.
  char piece[text_store::max_append + 1];
  const unsigned char* text = reinterpret_cast<const unsigned char*>(original);
  int at = 0;
  while (at < length) {
    int from = at;
    int used = 0;
    bool unchanged = true;
    while (at < length && used < text_store::max_append) {
      int before = at;
      int c = next_replay_char(text, length, &at);
      unchanged = unchanged && at == before + 1 && c == text[before];
      piece[used++] = (char)c;
    }
    piece[used] = 0;
    text_store::append_result stored = store.append_text(piece, used);
    bool in_store = unchanged && stored.verbatim && stored.length == (uint32_t)used;
    records.add_text(original + from, (uint32_t)(at - from), in_store, stored.start);
  }
}

void ansi_text_model::rerender() {
  // Flushing first puts the open run into the record, so it is replayed too.
  if (pending()) rerender_flush();
  // The store's old bytes stay readable until the replay has written them again.
  byte_arena old_store_text;
  store.clear_text_into(old_store_text);
  run_record::old_text old;
  records.take_text(old_store_text, old);
  std::string scratch;
  // The replay reads the runs by number: the oldest may go only once it is done.
  store.hold_cuts(true);
  for (size_t n = 0; n < records.size(); n++) {
    int length = 0;
    const char* text = old.text(n, &length, scratch);
    render_record run = unpack(records.meta(n), text, length);
    // Each run's own colour is set before its text, reproducing the colour changes between runs.
    store.set_text_colors(run.color, run.attributes == attribute_reverse ? color_grey64 : color_black);
    replay(text, length);
  }
  store.hold_cuts(false);
  // The cuts held back during the replay are made now, and the record and scroll follow them.
  store.trim_if_due();
  follow_store_cuts();
  // Text after the replay takes the colour last asked for, not the last run's.
  push_colors_to_store(newest.rgb, newest.attributes);
  scroll.position_at_end();
}

void ansi_text_model::clear_display() {
  if (pending()) rerender_flush();
  records.clear();
  // While suspended the store is left alone; resume then rebuilds it from the now empty record.
  if (!suspended) store.clear_text();
  // Both colours start from zero, so the next text opens a run under the colour reset_colors sets.
  current = run_color();
  newest = run_color();
  reset_colors();
}

// The store is refilled to rewrap: rerender replays the whole record.
void ansi_text_model::set_wrapping(bool on) {
  store.set_wrapping(on);
  rerender();
}

// Writes only to the store, not to the run record or the line assembly, so a later rerender, which
// rebuilds the store from the record, drops this text.
ansi_text_model::fill_figures ansi_text_model::debug_fill(quor_random& random) {
  long characters = 0;
  char word[16];
  for (int line = 0; line < 100000; line++) {
    int words = random.random_below(50);
    for (int w = 0; w < words; w++) {
      int fr = random.random_below(255), fg = random.random_below(255), fb = random.random_below(255);
      int br = random.random_below(255), bg = random.random_below(255), bb = random.random_below(255);
      store.set_text_colors(quor_rgb(fr, fg, fb), quor_rgb(br, bg, bb));
      int n = random.random_below(10) + 1;
      // Letters count down from 'a' + n: n = 3 gives "dcb", then a space; word has room for ten
      // letters and the space.
      for (int i = 0; i < n; i++) word[i] = (char)('a' + n - i);
      word[n] = ' ';
      store.append_text(word, n + 1);
      characters += n + 1;
    }
    store.append_text("\n", 1);
  }
  char summary[80];
  // "kb" here means thousands of characters.
  snprintf(summary, sizeof summary, "%ld characters written (%ld kb).\n", characters, characters / 1000);
  store.append_text(summary);
  return fill_figures{characters};
}
