// The one place where the client's text (UTF-8 in std::string) meets the toolkit's strings.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>
#include <wx/strconv.h>

// Server text that is not valid UTF-8 keeps every byte, read as Latin-1.
inline wxString toolkit_string(std::string_view utf8) {
  if (utf8.empty()) return wxString();
  wxString converted = wxString::FromUTF8(utf8.data(), utf8.size());
  if (converted.empty()) converted = wxString(utf8.data(), wxConvISO8859_1, utf8.size());
  return converted;
}

inline std::string client_text(const wxString& text) { return text.utf8_string(); }
