// Commands for a server that reads Latin-1. The command line's text is UTF-8; a character
// that Latin-1 lacks is never replaced by another (a '?' or a look-alike would send a
// different command than the one typed): the whole command is refused instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes `utf8` as Latin-1 to `out`. Bytes that are not UTF-8 (text stored by older versions
// in Latin-1) are already single bytes and go as they are. Returns false when a character
// above U+00FF is found; `unsendable` then holds it and `out` is unspecified.
bool utf8_to_latin1(std::string_view utf8, std::string& out, uint32_t* unsendable);

// "'Ж' (U+0416)", or only "U+0301" for a character that would not show between quotes.
std::string describe_character(uint32_t code_point);
