// What the main text shows, taken the way a screen reader needs it: whole lines without control
// bytes, newest last. Each tick hands over the text the native mirror must add and the lines to
// announce; a prompt (text without its newline) is announced once it has stood for a tick.
// Everything is bounded: a flood keeps only the newest lines.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class reader_line_feed {
 public:
  static constexpr size_t longest_line = 5999;
  // Lines announced per tick at most; the rest are counted in one closing line.
  static constexpr size_t lines_per_tick = 50;

  explicit reader_line_feed(size_t kept_lines) : kept_lines(kept_lines ? kept_lines : 1) {}

  // Shown text, after the escape codes (the session log's view of the screen).
  void append(const char* text, int length);

  struct tick_batch {
    // To be added at the mirror's end; starts with '\n' when the mirror's last line is complete.
    std::string mirror_text;
    // The mirror must first drop everything it holds (the flood outgrew its length).
    bool mirror_restart = false;
    // Lines completed since the last tick (and a prompt that stood a tick), oldest first.
    std::vector<std::string> lines;
    // Lines left out of `lines` because of lines_per_tick.
    size_t skipped = 0;
  };
  // with_mirror false: the mirror's text waits (bounded) for a later tick.
  tick_batch take_tick(bool with_mirror = true);
  size_t mirror_pending_bytes() const { return mirror_pending.size(); }
  size_t kept_limit() const { return kept_lines; }

  // The line `back` lines from the newest (1: the newest; a standing prompt counts as a line),
  // or null when there are not so many.
  const std::string* recent_line(int back) const;
  size_t kept() const { return history.size(); }
  void clear();

 private:
  void end_line();
  void trim_mirror();

  size_t kept_lines;
  std::deque<std::string> history;
  std::string partial;
  // The partial line was already announced (a prompt), or appeared during this tick.
  bool partial_announced = false;
  bool partial_seen_last_tick = false;
  std::string mirror_pending;
  size_t mirror_pending_lines = 0;
  bool mirror_restart = false;
  // The mirror's last line has ended (the next text begins a new line).
  bool mirror_line_open = false;
  bool mirror_has_text = false;
  std::vector<std::string> new_lines;
  size_t skipped = 0;
};
