// The record of coloured runs of a text display, oldest first, for replay and export.
//
// A run's text is kept once. Where the text store holds it byte for byte (nearly always), the
// record points into the store's bytes; what the store changed or never saw (tabs, upper-half
// bytes, leading newlines of a fresh window, text written while updates were suspended) is
// copied here. The text of all runs is one sequence; segments map its stretches to the store
// or to the copy, and a run is a start in that sequence and its colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/text_arena.h"
#include "display/text_store.h"

class run_record {
 public:
  struct segment {
    uint32_t start;     // in the sequence of all recorded text
    uint32_t physical;  // offset in the store's bytes or in the copy
    uint32_t store_at;  // where the store put this text (changed or not); not_in_store if nowhere
    bool copied;
  };
  static const uint32_t not_in_store = 0xffffffffu;

  // The text of every run as it was before a rebuild (see take_text).
  class old_text {
   public:
    const char* text(size_t n, int* length, std::string& scratch) const;

   private:
    friend class run_record;
    const run_record* record = nullptr;
    std::vector<segment> segments;
    byte_arena own;
    const byte_arena* store_text = nullptr;
  };

  explicit run_record(const text_store& store) : store(store) {}
  run_record(const run_record&) = delete;
  run_record& operator=(const run_record&) = delete;

  // Appends to the open run. `in_store`: the store holds these very bytes at `store_start`.
  // `store_start`: where the store put the text, changed or not (not_in_store if it did not).
  void add_text(const char* text, uint32_t length, bool in_store, uint32_t store_start);
  // The store dropped its first `cut` bytes: the text recorded from them goes too, and the
  // store offsets of the rest go down by `cut`.
  void store_trimmed(uint32_t cut);
  bool open_run_has_text() const { return end > open_start; }
  // Closes the open run with its colour; the next text opens a new one.
  void close_run(uint32_t meta);

  size_t size() const { return runs.size(); }
  static int run_size();
  uint32_t meta(size_t n) const { return runs[n].meta; }
  // The text of closed run n; points into the record, the store or `scratch` (a run that spans
  // segments), valid until the next change of any of them.
  const char* text(size_t n, int* length, std::string& scratch) const;
  // Bytes copied because the store does not hold them (for the benchmarks and tests).
  uint32_t copied_bytes() const { return own.size(); }

  void clear();

  // Rebuilding after the store was emptied: hands over the text of every run (the store's part
  // read from `old_store_text`, which the caller keeps alive until the rebuild ends); the caller
  // then adds every closed run's text again, in order, as it writes it to the store.
  void take_text(const byte_arena& old_store_text, old_text& out);

 private:
  struct run {
    uint32_t start;
    uint32_t meta;
  };
  uint32_t run_end(size_t n) const { return n + 1 < runs.size() ? runs[n + 1].start : open_start; }
  // Drops the recorded text before position p of the sequence; the rest moves to position 0.
  void drop_before(uint32_t p);
  // [from, to) of the sequence: contiguous text comes back as a pointer, text over several
  // segments is gathered in scratch. Text the store no longer holds reads as empty.
  static const char* resolve(const std::vector<segment>& segments, const byte_arena& own, const char* store_bytes,
                             uint32_t store_size, uint32_t from, uint32_t to, int* length, std::string& scratch);

  const text_store& store;
  block_array<run> runs;
  std::vector<segment> segments;
  byte_arena own;
  uint32_t open_start = 0;
  uint32_t end = 0;
  // The store's generation when the store segments were written; another one means the store
  // was emptied behind the record's back and its part of the text is gone.
  uint32_t store_generation = 0;
  bool full_logged = false;
};
