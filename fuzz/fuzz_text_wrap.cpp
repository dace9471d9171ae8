// Arbitrary bytes (any mix of UTF-8, broken sequences and Latin-1) appended to a wrapping store
// in pieces at places the input chooses, at a window width and character widths it chooses.
// Every byte must be kept, no line may begin inside a character or between a letter and its
// mark, every soft-wrapped line must fit unless its first character alone does not, hit tests
// land on character starts, and a rewrap must give the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/text_chars.h"
#include "display/text_store.h"
#include "util/debug_log.h"

namespace {

class varied_widths : public char_width_source {
 public:
  explicit varied_widths(uint8_t seed) : seed(seed) {}
  int char_width(uint32_t c) override { return (int)((c * 31u + seed) % 23u); }

 private:
  uint8_t seed;
};

bool inside_character(const text_store& store, const text_line& line) {
  const unsigned char* at = reinterpret_cast<const unsigned char*>(line.text);
  uint32_t c;
  for (uint32_t back = 1; back <= 3 && back <= line.start; back++)
    if (text_chars::decode(at - back, back + (size_t)line.length, &c) > (int)back) return true;
  if (line.length == 0 || line.start == 0 || at[-1] == '\n') return false;
  text_chars::decode(at, (size_t)line.length, &c);
  (void)store;
  return text_chars::is_zero_width(c);
}

std::vector<std::string> lines_of(const text_store& store) {
  std::vector<std::string> out;
  for (int n = 0; n <= store.line_count(); n++) {
    text_line line;
    store.get_line(n, &line);
    out.emplace_back(line.text, (size_t)line.length);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  if (size < 3) return 0;
  const int window = data[0];
  const size_t step = 1 + data[1] % 32;
  varied_widths source(data[2]);
  data += 3;
  size -= 3;
  text_store store;
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = 1 + (i * 7) % 9;
  store.set_char_widths(widths, 10, &source);
  store.set_window_size(window, 40);
  // Leading newlines of a fresh store and tabs are not kept as they come: kept out of the way.
  std::string expected = "x";
  store.append_text("x", 1);
  for (size_t at = 0; at < size; at += step) {
    size_t n = size - at < step ? size - at : step;
    std::string piece(reinterpret_cast<const char*>(data + at), n);
    for (char& c : piece)
      if (c == '\t') c = ' ';
    store.append_text(piece.data(), (int)piece.size());
    expected += piece;
  }
  // The end of a line lets a cut-off character at the end go in as single bytes.
  store.append_text("\n", 1);
  expected += '\n';

  const text_store::trimmed_text cut = store.take_trimmed();
  if (cut.bytes != 0) __builtin_trap();
  if (store.stored_bytes() != expected.size()) __builtin_trap();
  const byte_arena& bytes = store.text_bytes();
  if (expected.compare(0, expected.size(), bytes.at(0), bytes.size()) != 0) __builtin_trap();

  for (int n = 0; n <= store.line_count(); n++) {
    text_line line;
    if (!store.get_line(n, &line)) __builtin_trap();
    if (inside_character(store, line)) __builtin_trap();
    bool soft = n < store.line_count() && !line.hard_newline;
    if (soft && line.length > 0) {
      int first_end;
      int first = store.char_width_at(line.text, line.length, 0, &first_end);
      if (store.text_width(line.text, line.length) >= window && first < window) __builtin_trap();
    }
    for (int x = -1; x <= window + 1; x += 3) {
      int offset = store.offset_at_x(line, x);
      if (offset < 0 || offset > line.length) __builtin_trap();
      if (offset < line.length) {
        text_line from_there = line;
        from_there.text += offset;
        from_there.start += (uint32_t)offset;
        from_there.length -= offset;
        if (offset > 0 && inside_character(store, from_there)) __builtin_trap();
      }
    }
  }

  std::vector<std::string> before = lines_of(store);
  store.set_window_size(window + 7, 40);
  store.set_window_size(window, 40);
  if (lines_of(store) != before) __builtin_trap();
  return 0;
}
