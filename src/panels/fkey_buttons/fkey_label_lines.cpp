#include "panels/fkey_buttons/fkey_label_lines.h"

#include "util/utf8_text.h"
#include "util/words.h"

namespace {

enum { line2_max_characters = 98, line2_trailing_blanks = 3 };

// How many bytes of leading characters fit in `room` pixels: whole characters only.
size_t fitting(const std::string& text, size_t from, int room, const glyph_table& font) {
  int used = 0;
  size_t i = from;
  while (i < text.size()) {
    size_t n;
    used += font.text_char_width(text.data() + i, text.size() - i, &n);
    if (used > room) break;
    i += n;
  }
  return i - from;
}

// The text cut to what fits in `room` pixels (and `most` characters) with "..." after it, so a
// cut label says it was cut; too little room for the dots leaves only what fits.
std::string with_ellipsis(const std::string& text, int room, size_t most, const glyph_table& font) {
  const std::string dots = "...";
  int dots_width = 3 * font.width('.');
  size_t keep = dots_width <= room ? fitting(text, 0, room - dots_width, font) : 0;
  if (keep > most - dots.size()) keep = utf8_prefix_bytes(text, most - dots.size());
  if (dots_width > room) return text.substr(0, fitting(text, 0, room, font));
  std::string shown = text.substr(0, keep);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown + dots;
}

void blanks_for_breaks(std::string& text) {
  for (char& c : text)
    if (c == '\t' || c == '\n') c = ' ';
}

}  // namespace

fkey_label_lines split_fkey_label(const std::string& label, int width, const glyph_table& font) {
  fkey_label_lines lines;
  size_t n = fitting(label, 0, width - 2, font);
  size_t rest = label.size();
  size_t first_word = 0;
  while (first_word < label.size() && !is_word_separator(label[first_word])) first_word++;
  if (n >= label.size()) {
    lines.line1 = label;
  } else if (first_word > n) {
    // One word too long for the key: shortened with an ellipsis, and on with the next word.
    lines.line1 = with_ellipsis(label.substr(0, first_word), width - 2, label.size(), font);
    lines.cut = true;
    rest = first_word;
  } else {
    size_t brk = n;
    while (brk > 0 && !is_word_separator(label[brk])) brk--;
    size_t end = brk;
    while (end > 0 && is_word_separator(label[end - 1])) end--;
    lines.line1 = label.substr(0, end);
    rest = brk + 1;
  }
  blanks_for_breaks(lines.line1);
  if (rest >= label.size()) return lines;
  std::string second = label.substr(rest);
  blanks_for_breaks(second);
  size_t start = second.find_first_not_of(' ');
  if (start == std::string::npos) return lines;
  size_t keep = fitting(second, start, width - 2, font);
  size_t last = second.find_last_not_of(' ');
  if (keep > line2_max_characters || start + keep <= last) {
    lines.line2 = with_ellipsis(second.substr(start), width - 2, line2_max_characters, font);
    lines.cut = true;
    return lines;
  }
  second = second.substr(start, keep);
  for (int i = 0; i < line2_trailing_blanks && !second.empty() && second.back() == ' '; i++) second.pop_back();
  lines.line2 = second;
  return lines;
}
