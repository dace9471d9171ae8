// The server's MSSP data (MUD Server Status Protocol): VAR name VAL value [VAL value ...]
// pairs from one subnegotiation, kept bounded for the //mssp command and the TLS offer.
#pragma once

#include <string>
#include <utility>
#include <vector>

class mssp_table {
 public:
  static const int max_entries = 200;
  static const int max_text = 200;

  // Replaces the table with the pairs of one subnegotiation's data (after the option byte).
  // Longer names and values are cut, entries past max_entries dropped; a value without a
  // name is ignored. A variable with several values gets one entry per value.
  void read(const unsigned char* data, int length);
  const std::vector<std::pair<std::string, std::string>>& entries() const { return pairs; }
  // The first value of a variable (name matched without regard to case), or nullptr.
  const char* value(const char* name) const;
  // The TLS port the server announces (MSSP "SSL" or "TLS"), or 0 when it names none.
  int tls_port() const;
  void clear() { pairs.clear(); }

 private:
  std::vector<std::pair<std::string, std::string>> pairs;
};
