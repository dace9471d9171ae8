// Shown text, channel text and popup text through screen-reader mode, split into reads where the
// input says, with ticks between: no tick gives the mirror more than the mode's bound of lines, every
// announced and spoken text is valid UTF-8 without control bytes, and the review keys answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reader/screen_reader.h"

namespace {

bool valid_plain_utf8(const std::string& s, bool lines_allowed) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      if ((c < 32 && !(lines_allowed && c == '\n')) || c == 127) return false;
      i++;
      continue;
    }
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 && c < 0xf0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    // What GLib would refuse: overlong forms and surrogates.
    if (n && i + 1 < s.size()) {
      unsigned char d = (unsigned char)s[i + 1];
      if ((c == 0xe0 && d < 0xa0) || (c == 0xed && d >= 0xa0) || (c == 0xf0 && d < 0x90) || (c == 0xf4 && d >= 0x90))
        return false;
    }
    if (!n || i + n > s.size()) return false;
    for (size_t k = 1; k < n; k++)
      if (((unsigned char)s[i + k] & 0xc0) != 0x80) return false;
    i += n;
  }
  return true;
}

struct checking_outputs : reader_outputs {
  void mirror_clear() override {}
  // One tick's text holds no more than the mode's bound of lines.
  void mirror_append(const std::string& text) override {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (lines > 16 + 1) abort();
  }
  void show_mirror(bool) override {}
  void focus_mirror() override {}
  void announce(const std::string& text) override {
    if (!valid_plain_utf8(utf8_text(text), true)) abort();
  }
  bool window_focused() override { return true; }
};

struct checking_speech : speech_output {
  void say(const std::string& text) override {
    if (!valid_plain_utf8(text, false)) abort();
  }
  void cancel() override {}
  void set_enabled(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Small bounds, so the fuzzer reaches the trimming.
  screen_reader reader(16);
  checking_outputs out;
  checking_speech speech;
  reader.set_outputs(&out, &speech);
  screen_reader::options on;
  on.active = on.speech = true;
  reader.set_options(on);
  reader.set_mute_patterns({"/^mute/", "quiet"}, nullptr);
  // First byte: the read length; second: where channel and popup text and ticks go.
  size_t step = (data[0] & 0x3f) + 1;
  unsigned char mode = data[1];
  const char* text = reinterpret_cast<const char*>(data + 2);
  size_t length = size - 2;
  int read = 0;
  for (size_t at = 0; at < length; at += step, read++) {
    int n = (int)(length - at < step ? length - at : step);
    switch ((mode >> (read % 4 * 2)) & 3) {
      case 0: reader.shown_text(text + at, n); break;
      case 1: reader.channel_text(read % 2 ? "gossip" : "ooc", text + at, n); break;
      case 2: reader.popup_text("Who", text + at, n); break;
      case 3:
        reader.shown_text(text + at, n);
        reader.tick();
        break;
    }
  }
  reader.tick();
  reader.tick();
  input_key key;
  key.alt = true;
  for (int code : {'1', '0', 'S', 'X', 'C', 'C'}) {
    key.code = code;
    if (!reader.key(key)) abort();
  }
  if (reader.lines().kept() > 16) abort();
  return 0;
}
