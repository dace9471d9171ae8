// Coalesces a size that changes while the player drags a window edge or swaps fonts: a size is
// reported once it has stayed the same for a few polls, so a drag gives one or two reports,
// not one per pixel.
#pragma once

class settled_size {
 public:
  // Polls (20 ms ticks) a new size must last before it counts: long enough for the pauses of a
  // hand dragging an edge, short enough that the server hears of the new size at once.
  static const int settle_polls = 15;

  // One poll with the current size. True when this poll settles a size different from the
  // last one reported; *columns and *lines then hold it. Sizes below 1 never settle.
  bool poll(int columns, int lines);
  // Forget the last report (a new connection reports afresh).
  void restart() { reported_columns = reported_lines = 0; }
  int columns() const { return reported_columns; }
  int lines() const { return reported_lines; }

 private:
  int candidate_columns = 0, candidate_lines = 0;
  int stable_polls = 0;
  int reported_columns = 0, reported_lines = 0;
};
