// The check of an address before a browser gets it: server-sent vote addresses and links found
// in the game's text. Whatever passes must be a full http or https address of printable bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/browser.h"
#include "util/debug_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  std::string url(reinterpret_cast<const char*>(data), size);
  std::string address;
  if (!browser_address(url.c_str(), address)) return 0;
  bool web = strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
  if (!web || address.size() > browser_address_limit) abort();
  for (unsigned char c : address)
    if (c <= 32 || c >= 127) abort();
  return 0;
}
