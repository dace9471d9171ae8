// The backscroll of one text window: appended coloured text, split into display lines and
// word-wrapped to the window's pixel width on integer glyph widths.
//
// Each stored byte lives once in an arena. A display line is only the offset where it starts
// and its pixel width; a colour is an offset where it starts. A line ends where the next one
// begins (minus the newline that ended it), so rewrapping rebuilds small records and reads
// text only for the logical lines that are wide enough to need a break.
//
// Text is kept as UTF-8 and read as text_chars reads it: a byte that is not valid UTF-8 is a
// character of its own (Latin-1), and a zero-width mark stays with the character before it.
// Line breaks, colour runs and every offset handed out fall between characters.
//
// A store belongs to its window and is used on the main thread alone, so it has no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/char_width_source.h"
#include "display/quor_rgb.h"
#include "display/text_arena.h"

// Read view of one display line; text points into the store and is valid until the next
// append, clear or rewrap.
struct text_line {
  const char* text = nullptr;
  int length = 0;
  bool hard_newline = false;
  uint32_t start = 0;  // offset in the store
};

// Told before the store empties or rebuilds its lines, so that positions into them are dropped,
// and after it dropped its oldest lines, so that positions into the rest are moved.
class text_store_listener {
 public:
  virtual ~text_store_listener() = default;
  virtual void lines_discarded() = 0;
  // Line n is now line n - count; the lines before count are gone.
  virtual void lines_dropped(int count) { (void)count; }
};

class text_store {
 public:
  enum { max_append = 5999, tab_stop = 8 };

  text_store();
  text_store(const text_store&) = delete;
  text_store& operator=(const text_store&) = delete;

  // --- layout parameters
  // Glyph widths of ASCII by byte value (entries outside 32-126 are taken as 0), the source of
  // the other characters' widths (null: each takes the width of 'x', a wide one twice that) and
  // the line height. Rewraps when widths change.
  void set_char_widths(const int widths[256], int line_height, char_width_source* others = nullptr);
  const int* char_widths() const { return widths; }
  // The width of any character (a Latin-1 value for a byte that is not valid UTF-8).
  int code_point_width(uint32_t code_point) const {
    return code_point < 128 ? widths[code_point] : other_width(code_point);
  }
  // The width of the character at text[at] with its joining marks, and its end in *end.
  int char_width_at(const char* text, int length, int at, int* end) const;
  int line_height() const { return height_of_line; }
  // The window size; a changed width rewraps (a change of height alone does not).
  void set_window_size(int width, int height);
  int window_width() const { return width_of_window; }
  int window_height() const { return height_of_window; }
  void set_wrapping(bool on) { wrap = on; }
  bool wrapping() const { return wrap; }

  // --- text
  // Where an append's stored text went, and whether it is byte for byte what was given. A
  // character cut off at the end of an append waits for the rest in the next one (and is
  // stored as single Latin-1 bytes when the rest does not come), so an append may store bytes
  // that an earlier one was given.
  struct append_result {
    uint32_t start;
    uint32_t length;
    bool verbatim;
  };
  append_result append_text(const char* text);
  append_result append_text(const char* text, int length);
  // The foreground applies to following appends; the background is one colour for the whole
  // window (background now and background base both take it).
  void set_text_colors(quor_rgb foreground, quor_rgb background);
  quor_rgb foreground() const { return foreground_color; }
  void clear_text();
  // Clears, handing the stored bytes to `old_text` instead of freeing them (a replay reads them).
  void clear_text_into(byte_arena& old_text);
  // The stored bytes, which append_result offsets index; changes with every clear.
  const byte_arena& text_bytes() const { return arena; }
  uint32_t generation() const { return clears; }
  void rewrap();

  // --- backscroll limit
  // At most `lines` display lines (0: no limit) and bytes_per_line times as many bytes are kept;
  // the oldest go first. Cutting moves every kept byte, so it waits until an eighth of the limit
  // more has come (each byte moves about eight times in its life, the memory stays within
  // 9/8 of the limit).
  static const uint32_t bytes_per_line = 128;
  void set_line_limit(uint32_t lines);
  uint32_t line_limit() const { return limit_lines; }
  // Cuts now when the text is over its limit and slack (append_text does it by itself);
  // `hold_cuts` keeps append_text from cutting meanwhile (a replay that reads the old text).
  void trim_if_due();
  void hold_cuts(bool on) { cuts_held = on; }
  // Bytes and lines cut from the front since the last call: every offset and line number of the
  // kept text went down by these.
  struct trimmed_text {
    uint32_t bytes;
    uint32_t lines;
  };
  trimmed_text take_trimmed() {
    trimmed_text t = trimmed;
    trimmed = trimmed_text{0, 0};
    return t;
  }

  // --- lines
  // The index of the open line: lines 0 to line_count() exist.
  int line_count() const { return (int)lines.size() - 1; }
  bool get_line(int n, text_line* out) const;
  // Visits the line's text as (text, length, colour) pieces in order.
  template <typename Visit>
  void for_each_piece(const text_line& line, Visit&& visit) const;
  // The offset of the first character whose right edge reaches max(x, 0); the line's length if none.
  // Always the start of a character.
  int offset_at_x(const text_line& line, int x) const;
  int text_width(const char* text, int length) const;

  // One listener (the window's selection); null for none.
  void set_listener(text_store_listener* l) { listener = l; }
  text_store_listener* current_listener() const { return listener; }

  // --- view state (the text view's, updated by layout)
  bool top_down = false;
  int view_line = 0;
  bool hold = false;
  quor_rgb background_now;
  quor_rgb background_base;

  // --- figures for the benchmarks and the stress fill
  uint32_t stored_bytes() const { return arena.size(); }
  size_t color_run_count() const { return runs.size(); }
  static int line_record_size() { return (int)sizeof(line_record); }
  static int color_run_record_size() { return (int)sizeof(color_run); }

 private:
  struct line_record {
    uint32_t start;
    uint32_t width;  // pixels, saturating
  };
  struct color_run {
    uint32_t start;
    uint32_t rgb;  // 0xRRGGBB
  };

  static uint32_t pack(quor_rgb c) { return ((uint32_t)c.red << 16) | ((uint32_t)c.green << 8) | (uint32_t)c.blue; }
  uint32_t line_end(size_t n) const;
  uint32_t sum_widths(uint32_t from, uint32_t to) const;
  int other_width(uint32_t code_point) const;
  // Stores the character at in[0, available) (not ASCII) at out, adds its width; its length.
  int store_other(const unsigned char* in, int available, char* out, uint64_t* width);
  // Appends a segment ending at `to` (no newline inside, `width` pixels) to the open line and
  // wraps the line when due.
  void lay_out_segment(uint32_t to, uint64_t width);
  void end_line_hard(uint32_t next_start);
  // Breaks the open line while it is at least the window wide.
  void break_open_line(uint32_t end);
  void new_line(uint32_t start, uint32_t width);
  size_t run_at(uint32_t offset) const;
  void rewrap_lines(bool widths_changed);
  // The column (for tab stops) at an offset of the stored text.
  int column_at(uint32_t offset) const;
  void trim_to_limit();
  // Drops the lines before `first_kept`, and the bytes before `cut` (at or inside that line).
  void drop_front(size_t first_kept, uint32_t cut);
  void discard_lines() {
    if (listener) listener->lines_discarded();
  }

  int last_laid_out_width = -1;
  int width_of_window = 0;
  int height_of_window = 0;
  int widths[256];
  char_width_source* width_source = nullptr;
  // Widths of the other characters by code point, in pages of 256 made when first needed
  // (-1: not asked yet).
  enum { width_page_bits = 8, width_page_count = 0x110000 >> width_page_bits };
  mutable std::vector<std::unique_ptr<int16_t[]>> width_pages;
  // The beginning of a character that the last append ended in (see append_result).
  unsigned char held_tail[4];
  int held_tail_length = 0;
  std::string joined_scratch;
  // The width of every printable character when they are all equal (a fixed-pitch font), else 0.
  int monospace_width = 0;
  int height_of_line = 0;
  quor_rgb foreground_color{255, 255, 255};

  byte_arena arena;
  block_array<color_run> runs;
  block_array<line_record> lines;
  // The column (for tab stops, counted in characters) is known at one offset of the stored text
  // and worked out from there, or from the last line end after it, only when a tab needs it.
  uint32_t column_known_at = 0;
  int column_at_known = 0;
  bool at_start = true;
  bool wrap = true;
  bool arena_full_logged = false;
  uint32_t limit_lines = 0;
  bool cuts_held = false;
  trimmed_text trimmed{0, 0};
  uint32_t clears = 0;
  text_store_listener* listener = nullptr;
};

template <typename Visit>
void text_store::for_each_piece(const text_line& line, Visit&& visit) const {
  if (line.length <= 0 || runs.empty()) return;
  uint32_t at = line.start;
  uint32_t end = line.start + (uint32_t)line.length;
  size_t r = run_at(at);
  while (at < end) {
    uint32_t run_end = r + 1 < runs.size() ? runs[r + 1].start : end;
    if (run_end > end) run_end = end;
    if (run_end > at) visit(arena.at(at), (int)(run_end - at), quor_rgb::from_value(runs[r].rgb));
    at = run_end;
    r++;
  }
}
