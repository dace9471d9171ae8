/*
 * Parses one MSSP subnegotiation into name and value pairs and answers lookups on them. read walks
 * the bytes once: a VAR byte starts a name that runs to the next VAR or VAL. Each VAL starts a
 * value, which the finish step stores under the current name. Control bytes are masked afterwards.
 */
#include "net/mssp_table.h"

#include <cstdlib>
#include <strings.h>

#include "net/telnet_codes.h"

void mssp_table::read(const unsigned char* data, int length) {
  pairs.clear();
  std::string name, text;
  bool have_name = false, in_value = false;
  auto finish = [&]() {
    // A value is stored only after a name. VAL x VAR n VAL a VAL b gives (n, a) and (n, b); the
    // leading x is dropped.
    if (in_value && have_name && (int)pairs.size() < max_entries) pairs.emplace_back(name, text);
    in_value = false;
    text.clear();
  };
  for (int i = 0; i < length; i++) {
    unsigned char c = data[i];
    if (c == telnet::MSSP_VAR) {
      finish();
      name.clear();
      have_name = true;
      // Collect the name until the next VAL or VAR.
      int j = i + 1;
      while (j < length && data[j] != telnet::MSSP_VAR && data[j] != telnet::MSSP_VAL) {
        if ((int)name.size() < max_text) name.push_back((char)data[j]);
        j++;
      }
      i = j - 1;
    } else if (c == telnet::MSSP_VAL) {
      finish();
      in_value = true;
    } else if (in_value) {
      if ((int)text.size() < max_text) text.push_back((char)c);
    }
  }
  finish();
  // Names and values are shown to the player: control bytes become '?'.
  for (auto& p : pairs)
    for (std::string* s : {&p.first, &p.second})
      for (char& c : *s)
        if ((unsigned char)c < 32 || c == 127) c = '?';
}

const char* mssp_table::value(const char* name) const {
  for (const auto& p : pairs)
    if (strcasecmp(p.first.c_str(), name) == 0) return p.second.c_str();
  return nullptr;
}

int mssp_table::tls_port() const {
  for (const char* name : {"SSL", "TLS"}) {
    for (const auto& p : pairs) {
      if (strcasecmp(p.first.c_str(), name) != 0) continue;
      // "1" or "0" (a yes/no some servers send) and "-1" (none) are not ports.
      char* end = nullptr;
      long port = strtol(p.second.c_str(), &end, 10);
      // The whole value must be digits: in 4000x, end stops at the x, and an empty value gives
      // port 0, which is below range. SSL is checked before TLS.
      if (end && *end == 0 && port > 1 && port <= 65535) return (int)port;
    }
  }
  return 0;
}
