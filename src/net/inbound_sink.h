// Where the connection hands what it parsed out of the server's stream: complete tags, and
// the display that plain text goes to at this moment (its owner keeps the redirection state).
#pragma once

#include "display/text_output.h"

class inbound_sink {
 public:
  virtual ~inbound_sink() = default;
  // name: 1 to 63 characters; data: zero-terminated, empty for ";t" tags; length: data bytes.
  virtual void process_tagged_data(const char* name, const char* data, int length) = 0;
  virtual text_output& text_target() = 0;
};
