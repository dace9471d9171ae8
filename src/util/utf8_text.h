// Small helpers for text kept as UTF-8: counting and cutting by character, never through one,
// and the wide strings of the command line. Bytes that are not UTF-8 count as one Latin-1
// character each, the way the received text shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 character at the start of `text` (1-4), or 0 when the
// bytes there are not one; *code_point gets it.
int utf8_sequence(std::string_view text, uint32_t* code_point);
// The character at the start of non-empty `text` as the client reads it: a well-formed UTF-8
// sequence, or else its first byte alone, read as Latin-1. Returns its length (1-4).
int utf8_or_latin1_char(std::string_view text, uint32_t* code_point);
void append_utf8(uint32_t code_point, std::string& out);
// Writes the UTF-8 of a code point (up to 4 bytes) to `out`; returns how many bytes it wrote.
int encode_utf8(uint32_t code_point, char* out);
// The bytes as UTF-8: well-formed UTF-8 stays, every other byte is read as Latin-1.
std::string utf8_from_any(std::string_view bytes);

// Characters in `text`.
size_t utf8_length(std::string_view text);
// The longest start of `text` of at most `max_bytes` bytes that ends between characters.
size_t utf8_prefix_bytes(std::string_view text, size_t max_bytes);
// The bytes of the first `characters` characters of `text` (all of it when it has fewer).
size_t utf8_prefix_of_characters(std::string_view text, size_t characters);

std::wstring utf8_to_wide(std::string_view text);
std::string wide_to_utf8(const std::wstring& text);
