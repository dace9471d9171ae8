#include "display/text_search.h"

#include <cctype>

#include "display/text_store.h"

namespace {

// ASCII case folding by table: the locale's tolower per byte is several times slower.
struct fold_table {
  unsigned char to[256];
  fold_table() {
    for (int i = 0; i < 256; i++) to[i] = (unsigned char)(i >= 'A' && i <= 'Z' ? i + 32 : i);
  }
};
const fold_table fold;

// The last start of `needle` (already folded) in text[0, limit) whose match fits in the
// length; -1 if none.
int last_match(const char* text, int length, int limit, const std::string& needle) {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* n = reinterpret_cast<const unsigned char*>(needle.data());
  int size = (int)needle.size();
  int top = length - size + 1;
  if (limit < top) top = limit;
  for (int at = top - 1; at >= 0; at--) {
    if (fold.to[t[at]] != n[0]) continue;
    int i = 1;
    while (i < size && fold.to[t[at + i]] == n[i]) i++;
    if (i == size) return at;
  }
  return -1;
}

}  // namespace

void scrollback_search::start(const std::string& text) {
  typed = text;
  needle = text;
  for (char& c : needle) c = (char)fold.to[(unsigned char)c];
  active = !text.empty();
  found_one = false;
}

void scrollback_search::end() {
  active = false;
  found_one = false;
}

bool scrollback_search::find_previous(text_store& store, text_match* match) {
  if (!active) return false;
  int line = store.line_count();
  int limit = -1;  // the whole line
  if (found_one) {
    // Lines dropped or rewrapped since the last match leave it past the end: start at the bottom.
    if (last.line <= line) {
      line = last.line;
      limit = last.offset;
    }
  }
  for (; line >= 0; line--, limit = -1) {
    text_line l;
    if (!store.get_line(line, &l) || l.length < (int)needle.size()) continue;
    int at = last_match(l.text, l.length, limit < 0 ? l.length : limit, needle);
    if (at < 0) continue;
    last = {line, at};
    found_one = true;
    *match = {line, at, (int)needle.size()};
    return true;
  }
  return false;
}
