// Characters of stored text: UTF-8 read one character at a time, where every byte that does not
// begin a valid sequence (overlong, surrogate, beyond U+10FFFF, cut short) is a character of its
// own, read as Latin-1. Nothing is ever skipped, so any bytes decode and every non-continuation
// byte begins a character. A mark of width 0 (a combining accent) joins the character before it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text_chars {

// The length (1-4) of the character at p[0, available) and its code point in *code_point.
int decode(const unsigned char* p, size_t available, uint32_t* code_point);

// How many bytes at the end of p[0, length) are the valid beginning of a character that needs
// more bytes than are there (0-3).
int incomplete_tail(const unsigned char* p, size_t length);

// Marks that join the character before them (combining marks, joiners, variation selectors).
bool is_zero_width(uint32_t code_point);
// East Asian wide and fullwidth characters (two cells in a terminal).
bool is_wide(uint32_t code_point);

// The end of the character at `at`, with the marks that join it; at <= return <= length.
size_t cluster_end(const unsigned char* p, size_t length, size_t at);
inline size_t cluster_end(const char* p, size_t length, size_t at) {
  return cluster_end(reinterpret_cast<const unsigned char*>(p), length, at);
}

// Appends the UTF-8 of a code point (up to 4 bytes) and returns how many bytes it wrote.
int encode(uint32_t code_point, char* out);

}  // namespace text_chars
