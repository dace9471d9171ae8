// The game servers' public keys trusted on first use: one fingerprint per host and port, kept
// in the system configuration so that a server which later shows another key is noticed. A server
// whose certificate the system's authorities vouched for is marked, so that a later certificate
// they do not vouch for is noticed too, even with the same key.
#pragma once

#include <string>
#include <vector>

class quor_xml_reader;
class quor_xml_writer;

struct known_server_key {
  std::string host;  // lower case
  int port = 0;
  std::string fingerprint;  // "SHA256:" and the base64 of the key's SHA-256 digest
  bool vouched_by_authority = false;  // its certificate once chained to the system's trust store
};

class known_server_keys {
 public:
  // A player reaches a handful of servers; the bound keeps a hostile file from growing the list.
  static const int max_entries = 64;
  static const int max_host_length = 255;

  // The fingerprint trusted for host and port, or null.
  const char* find(const char* host, int port) const;
  // The entry for host and port, or null.
  const known_server_key* entry(const char* host, int port) const;
  // Trusts the fingerprint for host and port, replacing an earlier one (and its mark); false
  // (logged) for an unusable host, port or fingerprint, or when the list is full.
  bool store(const char* host, int port, const char* fingerprint, bool vouched_by_authority = false);
  const std::vector<known_server_key>& entries() const { return keys; }
  bool empty() const { return keys.empty(); }
  void clear() { keys.clear(); }

  // Reads the children of the list element (the reader stands just inside it); entries that
  // are incomplete or malformed are dropped with a log line.
  void read_xml(quor_xml_reader& reader);
  // Writes the list element with every entry.
  void write_xml(quor_xml_writer& writer) const;

  static const char* const list_element;
  static const char* const vouched_element;

  static bool is_valid_fingerprint(const char* text);
  static bool is_valid_host(const char* host);

 private:
  enum put_result { put_stored, put_unusable, put_full };
  put_result put(const char* host, int port, const char* fingerprint, bool vouched_by_authority);

  std::vector<known_server_key> keys;
};
