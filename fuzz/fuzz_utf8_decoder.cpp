// Received text through the UTF-8 decoder in reads of the length the input chooses: the output
// is always well-formed UTF-8, holds every input byte (as itself or as its Latin-1 character),
// and does not depend on where the reads were cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/utf8_decoder.h"
#include "util/utf8_text.h"

namespace {

std::string decode(const char* text, size_t length, size_t step, text_encoding encoding) {
  utf8_decoder decoder;
  decoder.set_encoding(encoding);
  std::string out;
  std::vector<char> buffer((size_t)utf8_decoder::max_output((int)step));
  for (size_t at = 0; at < length; at += step) {
    size_t n = length - at < step ? length - at : step;
    int written = decoder.decode(text + at, (int)n, buffer.data());
    if (written < 0 || written > utf8_decoder::max_output((int)n)) abort();
    out.append(buffer.data(), (size_t)written);
  }
  char tail[utf8_decoder::max_output(0)];
  out.append(tail, (size_t)decoder.flush(tail));
  return out;
}

bool well_formed(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    int n = utf8_sequence(std::string_view(text).substr(i), &cp);
    if (n == 0) return false;
    i += (size_t)n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t step = (data[0] & 0x3f) + 1;
  text_encoding encoding = (data[0] & 0x40) ? text_encoding::latin1 : text_encoding::utf8;
  const char* text = reinterpret_cast<const char*>(data + 1);
  size_t length = size - 1;
  std::string whole = decode(text, length, length ? length : 1, encoding);
  if (!well_formed(whole)) abort();
  if (decode(text, length, step, encoding) != whole) abort();
  if (decode(text, length, 1, encoding) != whole) abort();
  // Nothing is lost: every input byte gives one character, or a valid sequence stays as it is.
  if (whole.size() < length || whole.size() > 2 * length) abort();
  if (encoding == text_encoding::latin1 && utf8_length(whole) != length) abort();
  return 0;
}
