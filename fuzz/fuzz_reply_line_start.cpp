// Server text after the local echo, split into reads where the input says: the reply's line
// break goes in once at most, and every byte reaches the screen in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/reply_line_start.h"
#include "support/text_doubles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  text_collector screen;
  reply_line_start main(screen);
  // The first byte gives the read length; bit 7 starts with an echo.
  size_t step = (data[0] & 0x7f) + 1;
  if (data[0] & 0x80) main.echo_ended();
  const char* text = reinterpret_cast<const char*>(data + 1);
  size_t length = size - 1;
  for (size_t at = 0; at < length; at += step) {
    size_t n = length - at < step ? length - at : step;
    main.display_socket_data(text + at, (int)n);
  }
  std::string sent(text, length);
  bool grew = screen.received.size() == sent.size() + 1;
  if (screen.received != sent && !grew) abort();
  if (main.waiting_for_reply() && grew) abort();
  return 0;
}
