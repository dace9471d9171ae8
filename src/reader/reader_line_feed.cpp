#include "reader/reader_line_feed.h"

namespace {

// What a screen reader gets of a byte: tabs become blanks, other control bytes go.
inline bool kept_byte(unsigned char c) { return c >= 32 && c != 127; }

}  // namespace

void reader_line_feed::append(const char* text, int length) {
  if (!text || length <= 0) return;
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  int at = 0;
  while (at < length) {
    // A run of ordinary bytes goes in whole.
    int end = at;
    while (end < length && kept_byte(in[end])) end++;
    if (end > at) {
      size_t room = longest_line - partial.size();
      size_t run = (size_t)(end - at) < room ? (size_t)(end - at) : room;
      if (run) {
        partial.append(text + at, run);
        // A prompt is announced only once it stops growing.
        partial_seen_last_tick = false;
        partial_announced = false;
        if (!mirror_line_open) {
          if (mirror_has_text) mirror_pending += '\n';
          mirror_line_open = true;
          mirror_has_text = true;
        }
        mirror_pending.append(text + at, run);
      }
      at = end;
      continue;
    }
    unsigned char c = in[at++];
    if (c == '\n') {
      end_line();
    } else if (c == '\t') {
      char blank = ' ';
      append(&blank, 1);
    }
  }
}

void reader_line_feed::end_line() {
  if (!mirror_line_open) {
    // An empty line still takes its place in the mirror.
    if (mirror_has_text) mirror_pending += '\n';
    mirror_has_text = true;
  }
  mirror_line_open = false;
  mirror_pending_lines++;
  if (mirror_pending_lines > 2 * kept_lines) trim_mirror();
  if (!partial_announced) {
    if (new_lines.size() < lines_per_tick)
      new_lines.push_back(partial);
    else
      skipped++;
  }
  history.push_back(partial);
  if (history.size() > kept_lines) history.pop_front();
  partial.clear();
  partial_announced = false;
  partial_seen_last_tick = false;
}

// Keeps the newest kept_lines lines of the pending text; the mirror starts over with them.
void reader_line_feed::trim_mirror() {
  size_t lines = 0;
  size_t at = mirror_pending.size();
  while (at > 0) {
    size_t found = mirror_pending.rfind('\n', at - 1);
    if (found == std::string::npos) return;
    at = found + 1;
    if (++lines >= kept_lines) break;
    at = found;
  }
  if (at == 0) return;
  mirror_pending.erase(0, at);
  mirror_pending_lines = kept_lines;
  mirror_restart = true;
}

reader_line_feed::tick_batch reader_line_feed::take_tick(bool with_mirror) {
  tick_batch batch;
  if (mirror_pending_lines > kept_lines) trim_mirror();
  // A prompt that stood a whole tick without its newline is announced once.
  if (!partial.empty() && !partial_announced) {
    if (partial_seen_last_tick) {
      if (new_lines.size() < lines_per_tick)
        new_lines.push_back(partial);
      else
        skipped++;
      partial_announced = true;
    } else {
      partial_seen_last_tick = true;
    }
  }
  if (with_mirror) {
    batch.mirror_text.swap(mirror_pending);
    batch.mirror_restart = mirror_restart;
    mirror_pending_lines = 0;
    mirror_restart = false;
  }
  batch.lines.swap(new_lines);
  batch.skipped = skipped;
  skipped = 0;
  return batch;
}

const std::string* reader_line_feed::recent_line(int back) const {
  if (back < 1) return nullptr;
  if (!partial.empty()) {
    if (back == 1) return &partial;
    back--;
  }
  if ((size_t)back > history.size()) return nullptr;
  return &history[history.size() - (size_t)back];
}

void reader_line_feed::clear() {
  history.clear();
  partial.clear();
  partial_announced = false;
  partial_seen_last_tick = false;
  mirror_pending.clear();
  mirror_pending_lines = 0;
  mirror_restart = true;
  mirror_line_open = false;
  mirror_has_text = false;
  new_lines.clear();
  skipped = 0;
}
