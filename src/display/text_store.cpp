/*
 * Keeps all text a window has received in one byte arena, with a table of display lines (start
 * offset and pixel width, each ended by wrapping or by a newline) and a table of colour runs
 * (start offset and packed colour). append_text copies new bytes, expands tabs, holds back an
 * incomplete UTF-8 tail for the next call, and lays out widths and wrap points in the same pass.
 * Trimming drops the oldest lines and bytes, shifts every offset and tells the listener. New
 * character widths or a new window width rebuild the line table from the stored text.
 */
#include "display/text_store.h"

#include <cstring>

#include "display/text_chars.h"
#include "util/byte_scan.h"
#include "util/debug_log.h"

namespace {

// The bytes append_text does more with than copy: the line end, the tab and the upper half.
struct byte_marks {
  bool marked[256];
  byte_marks() {
    // A marked byte stops the plain copy loop: '\n' ends a line, '\t' is expanded, and bytes from
    // 128 are decoded.
    for (int i = 0; i < 256; i++) marked[i] = i == '\n' || i == '\t' || i >= 128;
  }
};
const byte_marks needs_care;

// A character's width as a page entry (pages hold int16_t).
int16_t clamp_width(int w) { return (int16_t)(w < 0 ? 0 : w > 0x7fff ? 0x7fff : w); }

// The number of characters (joining marks not counted) in text[from, to).
int count_chars(const char* text, uint32_t from, uint32_t to) {
  // ASCII bytes count one each; any other byte starts a character that cluster_end extends over
  // its joining marks.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  int count = 0;
  for (uint32_t i = from; i < to;) {
    if (p[i] < 0x80) {
      i++;
      count++;
      continue;
    }
    i = (uint32_t)text_chars::cluster_end(p, to, i);
    count++;
  }
  return count;
}

}  // namespace

text_store::text_store() {
  for (int i = 0; i < 256; i++) widths[i] = 0;
  lines.push_back(line_record{0, 0});
}

void text_store::set_char_widths(const int new_widths[256], int line_height, char_width_source* others) {
  discard_lines();
  // Only printable ASCII keeps a table width; control and upper-half bytes measure 0 here, as
  // characters from 128 are measured by code point.
  for (int i = 0; i < 256; i++) widths[i] = (i >= 32 && i <= 126 && new_widths[i] > 0) ? new_widths[i] : 0;
  // monospace_width stays the space's width only if every byte from 33 to 126 has that width, and
  // is 0 otherwise, which turns off append_text's bulk copy.
  monospace_width = widths[32];
  for (int i = 33; i <= 126; i++)
    if (widths[i] != monospace_width) monospace_width = 0;
  width_source = others;
  // The code-point cache is emptied so that the new source and 'x' width are used.
  width_pages.clear();
  height_of_line = line_height;
  rewrap_lines(true);
}

int text_store::other_width(uint32_t c) const {
  if (c >= 0x110000) return 0;
  // Widths are cached in pages allocated on first use; -1 in an entry means not yet measured.
  if (width_pages.empty()) width_pages.resize(width_page_count);
  std::unique_ptr<int16_t[]>& page = width_pages[c >> width_page_bits];
  if (!page) {
    page.reset(new int16_t[1 << width_page_bits]);
    for (int i = 0; i < (1 << width_page_bits); i++) page[i] = -1;
  }
  int16_t& entry = page[c & ((1 << width_page_bits) - 1)];
  if (entry < 0) {
    int w;
    if (text_chars::is_zero_width(c))
      w = 0;
    else if (width_source)
      w = width_source->char_width(c);
    else
      w = widths[(unsigned char)'x'] * (text_chars::is_wide(c) ? 2 : 1);
    entry = clamp_width(w);
  }
  return entry;
}

int text_store::char_width_at(const char* text, int length, int at, int* end) const {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  uint32_t c;
  int n = text_chars::decode(p + at, (size_t)(length - at), &c);
  int w = code_point_width(c);
  int e = at + n;
  // Joining marks join the character only when a non-ASCII byte follows it; the width returned is
  // that of the decoded character alone.
  if (e < length && p[e] >= 0x80) e = (int)text_chars::cluster_end(p, (size_t)length, (size_t)at);
  *end = e;
  return w;
}

void text_store::set_window_size(int width, int height) {
  height_of_window = height;
  width_of_window = width;
  if (width != last_laid_out_width) {
    rewrap();
    last_laid_out_width = width;
  }
}

void text_store::set_text_colors(quor_rgb foreground, quor_rgb background) {
  foreground_color = foreground;
  background_now = background;
  background_base = background;
}

text_store::append_result text_store::append_text(const char* text) {
  return append_text(text, text ? (int)strlen(text) : 0);
}

text_store::append_result text_store::append_text(const char* text, int length) {
  // verbatim stays true only while the stored bytes are exactly the bytes given; joining a held
  // tail, holding one, skipping leading newlines, expanding a tab or dropping text clears it.
  append_result result{arena.size(), 0, true};
  if (!text || length < 0) length = 0;
  if (held_tail_length > 0) {
    // The character the last append ended in comes first.
    joined_scratch.assign(reinterpret_cast<const char*>(held_tail), (size_t)held_tail_length);
    if (length > 0) joined_scratch.append(text, (size_t)length);
    held_tail_length = 0;
    result.verbatim = false;
    text = joined_scratch.data();
    length = (int)joined_scratch.size();
  }
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  // An append ending inside a character keeps those bytes for the next one: ending with the first
  // two bytes of a three-byte character, both are held and joined to the front of the next text.
  if (length > 0 && length <= max_append && in[length - 1] >= 0x80) {
    int tail = text_chars::incomplete_tail(in, (size_t)length);
    if (tail > 0) {
      length -= tail;
      memcpy(held_tail, in + length, (size_t)tail);
      held_tail_length = tail;
      result.verbatim = false;
    }
  }
  int i = 0;
  // Line ends at the very start of the store, before any text, are skipped.
  if (at_start) {
    while (i < length && in[i] == '\n') i++;
    if (i > 0) result.verbatim = false;
    at_start = false;
  }

  if (!cuts_held) trim_to_limit();
  // Taken again after trimming, which moves every offset down.
  result.start = arena.size();
  // Each call stores at most max_append bytes; if the arena cannot grow by that much, the text is
  // dropped and the failure is logged the first time.
  if (!arena.reserve_more(max_append)) {
    if (!arena_full_logged && debug_level > 0)
      debug_log("Error in quor_textctrl::append_text(), backscroll memory full, text dropped.\n");
    arena_full_logged = true;
    result.verbatim = false;
    return result;
  }
  char* out = arena.end_pointer();
  const char* stored_text = arena.at(0);
  const uint32_t first = arena.size();
  int stored = 0;
  // One pass copies the text, sums the widths of the open line's new part and lays out each line
  // end as it comes. The column (for tab stops) is worked out only where a tab needs it, from the
  // last line end or the last point where it was known.
  auto column_at = [&](uint32_t offset) {
    for (uint32_t k = offset; k > column_known_at; k--)
      if (stored_text[k - 1] == '\n' || stored_text[k - 1] == '\r') return count_chars(stored_text, k, offset);
    return column_at_known + count_chars(stored_text, column_known_at, offset);
  };
  uint64_t segment_width = 0;
  bool full = false;
  while (i < length && stored < max_append && !full) {
    int room = max_append - stored;
    int limit = length - i < room ? length - i : room;
    const unsigned char* from = in + i;
    char* to = out + stored;
    int k = 0;
    if (monospace_width > 0) {
      // With one width for every printable character, a stretch of them is copied at once.
      k = (int)byte_scan::find_not_printable(from, (size_t)limit);
      byte_scan::copy_bytes(to, reinterpret_cast<const char*>(from), (size_t)k);
      segment_width += (uint64_t)k * (uint32_t)monospace_width;
    }
    for (; k < limit; k++) {
      unsigned char b = from[k];
      if (needs_care.marked[b]) break;
      to[k] = (char)b;
      segment_width += (uint32_t)widths[b];
    }
    stored += k;
    i += k;
    if (k == limit) continue;
    unsigned char b = in[i];
    if (b >= 128) {
      // Kept as it came, valid or not; a character that does not fit whole is dropped whole.
      uint32_t c;
      int n = text_chars::decode(in + i, (size_t)(length - i), &c);
      if (n > max_append - stored) {
        full = true;
        break;
      }
      memcpy(out + stored, in + i, (size_t)n);
      stored += n;
      i += n;
      segment_width += (uint32_t)code_point_width(c);
      continue;
    }
    i++;
    // The open line is laid out up to the newline, and the next line starts just after it.
    if (b == '\n') {
      out[stored++] = '\n';
      lay_out_segment(first + (uint32_t)stored - 1, segment_width);
      end_line_hard(first + (uint32_t)stored);
      segment_width = 0;
      continue;
    }
    // Only a tab is left here, as '\r' is not marked and was copied. It expands to the next
    // multiple of tab_stop: with tab_stop 8 at column 5, three spaces reach column 8.
    result.verbatim = false;
    int at_column = column_at(first + (uint32_t)stored);
    int target = (at_column / tab_stop + 1) * tab_stop;
    int spaces = target - at_column;
    int kept = spaces < max_append - stored ? spaces : max_append - stored;
    memset(out + stored, ' ', kept);
    stored += kept;
    segment_width += (uint64_t)kept * (uint32_t)widths[(unsigned char)' '];
    // Spaces beyond the limit are dropped but still advance the column.
    column_known_at = first + (uint32_t)stored;
    column_at_known = target;
  }
  if (stored > 0 && out[stored - 1] != '\n') lay_out_segment(first + (uint32_t)stored, segment_width);
  if (i < length) {
    result.verbatim = false;
    // Dropped text still moves the column.
    int column = column_at(first + (uint32_t)stored);
    for (; i < length; i++) {
      unsigned char b = in[i];
      if (b == '\n' || b == '\r')
        column = 0;
      else if (b == '\t')
        column = (column / tab_stop + 1) * tab_stop;
      else if ((b & 0xc0) != 0x80)
        column++;
    }
    column_known_at = first + (uint32_t)stored;
    column_at_known = column;
  }
  arena.commit((uint32_t)stored);
  result.length = (uint32_t)stored;
  if (stored == 0) return result;

  uint32_t packed = pack(foreground_color);
  // A new run starts only when the colour changes; if the last run begins at this very offset it
  // is recoloured rather than adding a second run there.
  if (runs.empty() || runs.back().rgb != packed) {
    if (!runs.empty() && runs.back().start == result.start)
      runs.back().rgb = packed;
    else
      runs.push_back(color_run{result.start, packed});
  }
  return result;
}

void text_store::set_line_limit(uint32_t new_limit) {
  // Only the limit is stored; lines are cut at the next append or trim_if_due.
  limit_lines = new_limit;
}

void text_store::trim_if_due() {
  trim_to_limit();
}

void text_store::trim_to_limit() {
  if (limit_lines == 0) return;
  const uint64_t byte_limit = (uint64_t)limit_lines * bytes_per_line;
  const size_t count = lines.size();
  const uint32_t size = arena.size();
  // Trimming waits until lines or bytes are more than an eighth over the limit, then cuts back to
  // it, so it happens in batches: with a limit of 1000 lines it starts above 1126 and keeps the
  // newest 1000.
  bool too_many = count > (size_t)limit_lines + limit_lines / 8 + 1;
  bool too_big = size > byte_limit + byte_limit / 8;
  if (!too_many && !too_big) return;
  size_t first = count > limit_lines ? count - limit_lines : 0;
  if (size - lines[first].start > byte_limit) {
    // The first line from which no more than the byte limit is left (starts only grow).
    size_t low = first, high = count - 1;
    while (low < high) {
      size_t mid = low + (high - low) / 2;
      if (size - lines[mid].start <= byte_limit)
        high = mid;
      else
        low = mid + 1;
    }
    first = low;
  }
  uint32_t cut = lines[first].start;
  // The open line alone is over the limit (no line ends, no wrapping): it loses its beginning.
  if (size - cut > byte_limit) {
    cut = size - (uint32_t)byte_limit;
    // Not inside a character: continuation bytes and joining marks go with the one they belong to.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(arena.at(0));
    while (cut < size && (p[cut] & 0xc0) == 0x80) cut++;
    while (cut < size && p[cut] >= 0x80) {
      uint32_t c;
      int n = text_chars::decode(p + cut, size - cut, &c);
      if (!text_chars::is_zero_width(c)) break;
      cut += (uint32_t)n;
    }
  }
  if (first == 0 && cut == 0) return;
  drop_front(first, cut);
}

int text_store::column_at(uint32_t offset) const {
  const char* text = arena.at(0);
  for (uint32_t k = offset; k > column_known_at; k--)
    if (text[k - 1] == '\n' || text[k - 1] == '\r') return count_chars(text, k, offset);
  return column_at_known + count_chars(text, column_known_at, offset);
}

void text_store::drop_front(size_t first_kept, uint32_t cut) {
  // When the last known column point is dropped, the column at the cut becomes the new known point
  // at offset 0.
  if (column_known_at < cut) {
    column_at_known = column_at(cut);
    column_known_at = 0;
  } else {
    column_known_at -= cut;
  }
  uint32_t first_width = lines[first_kept].width;
  // A first line cut in the middle is measured again from the cut.
  if (cut > lines[first_kept].start) first_width = sum_widths(cut, (uint32_t)line_end(first_kept));
  block_array<line_record> kept_lines;
  for (size_t i = first_kept; i < lines.size(); i++) {
    line_record r = lines[i];
    r.start = r.start > cut ? r.start - cut : 0;
    kept_lines.push_back(r);
  }
  kept_lines[0].width = first_width;
  lines.swap(kept_lines);
  if (!runs.empty()) {
    block_array<color_run> kept_runs;
    // Runs are kept from the one that covers the cut, which then begins at 0 with its colour.
    for (size_t i = run_at(cut); i < runs.size(); i++) {
      color_run r = runs[i];
      r.start = r.start > cut ? r.start - cut : 0;
      kept_runs.push_back(r);
    }
    runs.swap(kept_runs);
  }
  arena.drop_front(cut);
  view_line = view_line > (int)first_kept ? view_line - (int)first_kept : 0;
  trimmed.bytes += cut;
  trimmed.lines += (uint32_t)first_kept;
  // The listener learns how many display lines were dropped, so a selection can move with its
  // text.
  if (listener) listener->lines_dropped((int)first_kept);
}

uint32_t text_store::sum_widths(uint32_t from, uint32_t to) const {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(arena.at(0));
  // Two sums keep the additions independent of each other.
  uint64_t even = 0, odd = 0;
  uint32_t i = from;
  while (i < to) {
    // Two ASCII bytes are taken at once; a non-ASCII byte is decoded and measured through the
    // code-point cache.
    for (; i + 1 < to && (p[i] | p[i + 1]) < 0x80; i += 2) {
      even += (uint32_t)widths[p[i]];
      odd += (uint32_t)widths[p[i + 1]];
    }
    if (i >= to) break;
    if (p[i] < 0x80) {
      even += (uint32_t)widths[p[i]];
      i++;
      continue;
    }
    uint32_t c;
    i += (uint32_t)text_chars::decode(p + i, to - i, &c);
    even += (uint32_t)other_width(c);
  }
  uint64_t sum = even + odd;
  return sum > 0xffffffffu ? 0xffffffffu : (uint32_t)sum;
}

void text_store::lay_out_segment(uint32_t to, uint64_t width) {
  line_record& open = lines.back();
  uint64_t total = (uint64_t)open.width + width;
  open.width = total > 0xffffffffu ? 0xffffffffu : (uint32_t)total;
  // A line exactly as wide as the window is already too wide: a line must stay narrower than the
  // window.
  if (wrap && (int64_t)open.width >= (int64_t)width_of_window) break_open_line(to);
}

void text_store::new_line(uint32_t start, uint32_t width) {
  lines.push_back(line_record{start, width});
  // In a bottom-up view that is not held, the view follows the newest line.
  if (!hold && !top_down) view_line = line_count();
}

void text_store::end_line_hard(uint32_t next_start) { new_line(next_start, 0); }

void text_store::break_open_line(uint32_t end) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(arena.at(0));
  const int64_t limit = width_of_window;
  // Breaks repeatedly, as the rest moved to the new line may still be too wide.
  for (;;) {
    line_record& open = lines.back();
    if ((int64_t)open.width < limit) return;
    uint32_t start = open.start;
    int64_t running = 0;
    int64_t width_at_blank = 0;
    uint32_t after_blank = 0;
    uint32_t i = start;
    while (i < end) {
      unsigned char b = p[i];
      int w;
      uint32_t next;
      if (b < 0x80 && (i + 1 >= end || p[i + 1] < 0x80)) {
        w = widths[b];
        next = i + 1;
      } else {
        // A character with its joining marks breaks as one.
        int e;
        w = char_width_at(reinterpret_cast<const char*>(p), (int)end, (int)i, &e);
        next = (uint32_t)e;
      }
      // A character that would bring the line to the window width starts the next line.
      if (running + w >= limit) break;
      running += w;
      i = next;
      if (b == ' ' || b == '\t') {
        after_blank = i;
        width_at_blank = running;
      }
    }
    // The very first character does not fit: the line stays over-long.
    if (i == start || i == end) return;
    // The break goes after the last blank if one fits, else mid-word. Window 100 and width 10
    // each: in 'aaaa bbbbbb' the tenth character would reach 100, so the line keeps 'aaaa ' at 50
    // and 'bbbbbb' moves down with 60.
    uint32_t at = after_blank ? after_blank : i;
    int64_t upper = after_blank ? width_at_blank : running;
    uint32_t rest = open.width - (uint32_t)upper;
    open.width = (uint32_t)upper;
    new_line(at, rest);
  }
}

uint32_t text_store::line_end(size_t n) const {
  if (n + 1 >= lines.size()) return arena.size();
  uint32_t next = lines[n + 1].start;
  // A line ended by a newline ends before it; next > start keeps an empty line from reading before
  // its own start.
  if (next > lines[n].start && *arena.at(next - 1) == '\n') return next - 1;
  return next;
}

bool text_store::get_line(int n, text_line* out) const {
  if (n < 0 || (size_t)n >= lines.size()) return false;
  uint32_t start = lines[n].start;
  uint32_t end = line_end(n);
  out->start = start;
  out->length = (int)(end - start);
  out->text = arena.size() ? arena.at(start) : "";
  // A hard line end leaves a gap (the newline) before the next line's start; the last line has
  // none.
  out->hard_newline = (size_t)n + 1 < lines.size() && end != lines[n + 1].start;
  return true;
}

size_t text_store::run_at(uint32_t offset) const {
  size_t low = 0;
  size_t high = runs.size();
  // Finds the last run starting at or before offset, or 0 when offset comes before every run.
  while (high - low > 1) {
    size_t mid = (low + high) / 2;
    if (runs[mid].start <= offset)
      low = mid;
    else
      high = mid;
  }
  return low;
}

int text_store::offset_at_x(const text_line& line, int x) const {
  if (x < 0) x = 0;
  int64_t right = 0;
  for (int i = 0; i < line.length;) {
    int end;
    right += char_width_at(line.text, line.length, i, &end);
    // Returns the character whose right edge reaches x: with widths of 8, x 10 passes the first
    // edge at 8 and reaches the second at 16, giving offset 1; an x past the end gives the line's
    // length.
    if (right >= x) return i;
    i = end;
  }
  return line.length;
}

int text_store::text_width(const char* text, int length) const {
  int64_t sum = 0;
  for (int i = 0; i < length;) {
    unsigned char b = (unsigned char)text[i];
    if (b < 0x80) {
      sum += widths[b];
      i++;
      continue;
    }
    uint32_t c;
    i += text_chars::decode(reinterpret_cast<const unsigned char*>(text) + i, (size_t)(length - i), &c);
    sum += other_width(c);
  }
  return sum > 0x7fffffff ? 0x7fffffff : (int)sum;
}

void text_store::clear_text() {
  byte_arena dropped;
  clear_text_into(dropped);
}

void text_store::clear_text_into(byte_arena& old_text) {
  discard_lines();
  view_line = 0;
  column_known_at = 0;
  column_at_known = 0;
  at_start = true;
  held_tail_length = 0;
  // The old text goes to old_text for the caller, and this store takes old_text's released, empty
  // arena in its place.
  old_text.release();
  old_text.swap(arena);
  clears++;
  trimmed = trimmed_text{0, 0};
  runs.clear();
  lines.clear();
  lines.push_back(line_record{0, 0});
}

void text_store::rewrap() {
  discard_lines();
  rewrap_lines(false);
}

void text_store::rewrap_lines(bool widths_changed) {
  // view_line is reset; new_line sets it again for a following bottom-up view.
  view_line = 0;
  block_array<line_record> old;
  old.swap(lines);
  const size_t old_count = old.size();
  const char* base = arena.at(0);
  size_t n = 0;
  uint32_t logical_start = old_count ? old[0].start : 0;
  uint64_t logical_width = 0;
  lines.push_back(line_record{0, 0});
  // Walk the old lines logical line by logical line; only wide ones are scanned for breaks.
  while (n < old_count) {
    uint32_t start = old[n].start;
    uint32_t next = n + 1 < old_count ? old[n + 1].start : arena.size();
    // Old lines are joined back into one logical line up to one ending in a newline (or the last
    // line), then that line is wrapped afresh; its width is summed again from the text when the
    // font changed, else from the old line widths.
    bool hard = n + 1 < old_count && next > start && base[next - 1] == '\n';
    uint32_t end = hard ? next - 1 : next;
    logical_width += widths_changed ? sum_widths(start, end) : old[n].width;
    n++;
    if (!hard && n < old_count) continue;
    line_record& open = lines.back();
    open.start = logical_start;
    open.width = logical_width > 0xffffffffu ? 0xffffffffu : (uint32_t)logical_width;
    if (wrap && (int64_t)open.width >= (int64_t)width_of_window) break_open_line(end);
    if (hard) {
      end_line_hard(next);
      logical_start = next;
    }
    logical_width = 0;
  }
}
