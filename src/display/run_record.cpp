/*
 * Keeps every run's text as one sequence of bytes. add_text appends either a reference to bytes
 * the store holds or a copy in `own`, and merges the new bytes into the last segment when they
 * continue it physically; close_run cuts the sequence into coloured runs. text and resolve map a
 * run's range back through the segments. When the store drops its front, store_trimmed finds the
 * first recorded byte still held and drop_before shifts runs, segments and copies to start at
 * zero. take_text hands the segments and copies to a rebuild that re-adds the same text.
 */
#include "display/run_record.h"

#include <algorithm>

#include "util/debug_log.h"

void run_record::add_text(const char* text, uint32_t length, bool in_store, uint32_t store_start) {
  if (length == 0) return;
  // Written as a subtraction so that end + length cannot overflow; the full log message is written
  // once.
  if (length > byte_arena::max_bytes - end) {
    if (!full_logged && debug_level > 0)
      debug_log("Error in quor_ansi_display::output_text(), run record memory full, text not recorded.\n");
    full_logged = true;
    return;
  }
  uint32_t physical = store_start;
  uint32_t store_at = store_start;
  if (in_store) {
    store_generation = store.generation();
  } else {
    // The copy's offset is taken before appending, since the append moves the arena's end.
    physical = own.size();
    if (!own.append(text, length)) {
      if (!full_logged && debug_level > 0)
        debug_log("Error in quor_ansi_display::output_text(), run record memory full, text not recorded.\n");
      full_logged = true;
      return;
    }
  }
  bool continues = false;
  if (!segments.empty()) {
    const segment& last = segments.back();
    // Merges only with a segment of the same kind that ends where this text starts: last segment
    // start 100, physical 40, end 130 and new physical 70 give 40 + 30 = 70, so the segment simply
    // grows.
    continues = last.copied == !in_store && last.physical + (end - last.start) == physical;
  }
  if (!continues) segments.push_back(segment{end, physical, store_at, !in_store});
  end += length;
}

int run_record::run_size() { return (int)sizeof(run); }

void run_record::store_trimmed(uint32_t cut) {
  if (cut == 0 || segments.empty()) return;
  // The first recorded text the store still holds; everything before it goes.
  uint32_t keep_from = end;
  for (size_t i = 0; i < segments.size(); i++) {
    const segment& s = segments[i];
    if (s.store_at == not_in_store) continue;
    uint32_t length = (i + 1 < segments.size() ? segments[i + 1].start : end) - s.start;
    if ((uint64_t)s.store_at + length > cut) {
      // Store text at 90, 20 bytes long, and a cut of 100: 110 > 100, so recorded text is kept
      // from 10 bytes into that segment.
      keep_from = s.start + (s.store_at >= cut ? 0 : cut - s.store_at);
      break;
    }
  }
  drop_before(keep_from);
  for (segment& s : segments) {
    if (s.store_at != not_in_store) s.store_at = s.store_at > cut ? s.store_at - cut : 0;
    // A store segment's physical offset is a store offset too, so it moves down with the store;
    // copied offsets are rebased in drop_before.
    if (!s.copied) s.physical = s.physical > cut ? s.physical - cut : 0;
  }
}

void run_record::drop_before(uint32_t p) {
  if (p == 0) return;
  if (p > end) p = end;
  size_t first_run = 0;
  while (first_run < runs.size() && run_end(first_run) <= p) first_run++;
  block_array<run> kept_runs;
  for (size_t i = first_run; i < runs.size(); i++) {
    run r = runs[i];
    r.start = r.start > p ? r.start - p : 0;
    kept_runs.push_back(r);
  }
  runs.swap(kept_runs);
  open_start = open_start > p ? open_start - p : 0;

  std::vector<segment> kept;
  for (size_t i = 0; i < segments.size(); i++) {
    uint32_t segment_end = i + 1 < segments.size() ? segments[i + 1].start : end;
    if (segment_end <= p) continue;
    segment s = segments[i];
    // A segment straddling p is trimmed at its front, and its physical and store offsets advance
    // by the same amount.
    if (s.start < p) {
      uint32_t skipped = p - s.start;
      s.physical += skipped;
      if (s.store_at != not_in_store) s.store_at += skipped;
      s.start = p;
    }
    s.start -= p;
    kept.push_back(s);
  }
  // The copies before the first kept copied text go as well.
  uint32_t own_cut = own.size();
  for (const segment& s : kept)
    if (s.copied) {
      own_cut = s.physical;
      break;
    }
  own.drop_front(own_cut);
  for (segment& s : kept)
    if (s.copied) s.physical -= own_cut;
  segments.swap(kept);
  end -= p;
}

void run_record::close_run(uint32_t meta) {
  runs.push_back(run{open_start, meta});
  open_start = end;
}

const char* run_record::resolve(const std::vector<segment>& segments, const byte_arena& own, const char* store_bytes,
                                uint32_t store_size, uint32_t from, uint32_t to, int* length, std::string& scratch) {
  *length = 0;
  if (to <= from || segments.empty()) return "";
  // The last segment that starts at or before `from`.
  auto it = std::upper_bound(segments.begin(), segments.end(), from,
                             [](uint32_t at, const segment& s) { return at < s.start; });
  if (it == segments.begin()) return "";
  --it;
  const char* single = nullptr;
  bool gathered = false;
  for (uint32_t at = from; at < to; ++it) {
    uint32_t segment_end = it + 1 != segments.end() ? (it + 1)->start : to;
    uint32_t stop = std::min(segment_end, to);
    // Worked example: a segment starting at 100 with physical 40, read from 107, reads physical
    // 47.
    uint32_t physical = it->physical + (at - it->start);
    uint32_t count = stop - at;
    const char* bytes;
    if (it->copied) {
      bytes = own.at(physical);
    } else if (store_bytes && (uint64_t)physical + count <= store_size) {
      bytes = store_bytes + physical;
    } else {
      return "";  // the store was emptied behind the record's back
    }
    // A range inside one segment comes back as a pointer with no copying.
    if (at == from && stop == to) {
      single = bytes;
    } else {
      if (!gathered) scratch.clear();
      gathered = true;
      scratch.append(bytes, count);
    }
    at = stop;
  }
  *length = (int)(to - from);
  return gathered ? scratch.data() : single;
}

const char* run_record::text(size_t n, int* length, std::string& scratch) const {
  // A changed generation passes no store bytes, so the store's part of the text reads as empty.
  const bool store_valid = store_generation == store.generation();
  const byte_arena& bytes = store.text_bytes();
  return resolve(segments, own, store_valid && bytes.size() ? bytes.at(0) : nullptr, store_valid ? bytes.size() : 0,
                 runs[n].start, run_end(n), length, scratch);
}

const char* run_record::old_text::text(size_t n, int* length, std::string& scratch) const {
  // Reads the store's part from the old bytes the caller keeps, with no generation check.
  const byte_arena& bytes = *store_text;
  return resolve(segments, own, bytes.size() ? bytes.at(0) : nullptr, bytes.size(), record->runs[n].start,
                 record->run_end(n), length, scratch);
}

void run_record::take_text(const byte_arena& old_store_text, old_text& out) {
  out.record = this;
  out.store_text = &old_store_text;
  out.segments.clear();
  out.segments.swap(segments);
  out.own.swap(own);
  // The closed runs keep their starts; their text comes back in the same order and length.
  end = 0;
  store_generation = store.generation();
}

void run_record::clear() {
  runs.clear();
  segments.clear();
  own.release();
  open_start = 0;
  end = 0;
}
