#include "config/known_server_keys.h"

#include <cctype>
#include <cstring>

#include "config/quor_xml_reader.h"
#include "config/quor_xml_writer.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

const char fingerprint_prefix[] = "SHA256:";
// Base64 of a 32-byte digest: 43 characters and one '=' of padding.
const size_t digest_text_length = 44;
const int tag_size = 1000;
const int text_size = 1000;

bool is_base64_char(char c) { return isalnum((unsigned char)c) || c == '+' || c == '/'; }

std::string lower_case(const char* text) {
  std::string lowered = text;
  for (char& c : lowered) c = (char)tolower((unsigned char)c);
  return lowered;
}

}  // namespace

const char* const known_server_keys::list_element = "server_key_list";
const char* const known_server_keys::vouched_element = "vouched_by_authority";

bool known_server_keys::is_valid_fingerprint(const char* text) {
  if (!text || strncmp(text, fingerprint_prefix, sizeof fingerprint_prefix - 1) != 0) return false;
  const char* digest = text + sizeof fingerprint_prefix - 1;
  if (strlen(digest) != digest_text_length || digest[digest_text_length - 1] != '=') return false;
  for (size_t i = 0; i + 1 < digest_text_length; i++)
    if (!is_base64_char(digest[i])) return false;
  return true;
}

bool known_server_keys::is_valid_host(const char* host) {
  if (!host || !host[0] || strlen(host) > (size_t)max_host_length) return false;
  for (const unsigned char* c = (const unsigned char*)host; *c; c++)
    if (*c <= ' ' || *c >= 127 || *c == '<' || *c == '>' || *c == '&') return false;
  return true;
}

const known_server_key* known_server_keys::entry(const char* host, int port) const {
  if (!host) return nullptr;
  std::string wanted = lower_case(host);
  for (const known_server_key& key : keys)
    if (key.port == port && key.host == wanted) return &key;
  return nullptr;
}

const char* known_server_keys::find(const char* host, int port) const {
  const known_server_key* key = entry(host, port);
  return key ? key->fingerprint.c_str() : nullptr;
}

known_server_keys::put_result known_server_keys::put(const char* host, int port, const char* fingerprint,
                                                     bool vouched_by_authority) {
  if (!is_valid_host(host) || port < 1 || port > 65535 || !is_valid_fingerprint(fingerprint)) return put_unusable;
  std::string wanted = lower_case(host);
  for (known_server_key& key : keys) {
    if (key.port == port && key.host == wanted) {
      key.fingerprint = fingerprint;
      key.vouched_by_authority = vouched_by_authority;
      return put_stored;
    }
  }
  if ((int)keys.size() >= max_entries) return put_full;
  keys.push_back({wanted, port, fingerprint, vouched_by_authority});
  return put_stored;
}

bool known_server_keys::store(const char* host, int port, const char* fingerprint, bool vouched_by_authority) {
  put_result result = put(host, port, fingerprint, vouched_by_authority);
  if (result == put_unusable && debug_level > 0)
    debug_log("Error in known_server_keys::store(), unusable entry for port %d refused.\n", port);
  if (result == put_full && debug_level > 0)
    debug_log("Error in known_server_keys::store(), already %d servers known; the key for port %d is not kept.\n",
              max_entries, port);
  return result == put_stored;
}

void known_server_keys::read_xml(quor_xml_reader& reader) {
  char tag[tag_size];
  int dropped = 0;
  while (reader.read_tag(tag, sizeof tag)) {
    if (!word_equal(tag, "server_key")) {
      reader.skip_data();
      continue;
    }
    char host[text_size] = "";
    char fingerprint[text_size] = "";
    int port = 0;
    int vouched = 0;
    while (reader.read_tag(tag, sizeof tag)) {
      if (word_equal(tag, "host")) {
        if (!reader.read_data(host, sizeof host)) host[0] = 0;
      } else if (word_equal(tag, "port")) {
        reader.read_data(&port);
      } else if (word_equal(tag, "fingerprint")) {
        if (!reader.read_data(fingerprint, sizeof fingerprint)) fingerprint[0] = 0;
      } else if (word_equal(tag, vouched_element)) {
        if (!reader.read_data(&vouched)) vouched = 0;
      } else {
        reader.skip_data();
      }
    }
    // One summary line for the whole list, however hostile the file.
    if (put(host, port, fingerprint, vouched != 0) != put_stored) dropped++;
  }
  if (dropped > 0 && debug_level > 0)
    debug_log("Warning in known_server_keys::read_xml(), %d unusable server key entries dropped.\n", dropped);
}

void known_server_keys::write_xml(quor_xml_writer& writer) const {
  writer.write_tag(list_element, true);
  for (const known_server_key& key : keys) {
    writer.write_tag("server_key", true);
    writer.write_text_element("host", key.host.c_str());
    writer.write_int_element("port", key.port);
    writer.write_text_element("fingerprint", key.fingerprint.c_str());
    // Written only when set, so that files of keys trusted on first use stay as they were.
    if (key.vouched_by_authority) writer.write_int_element(vouched_element, 1);
    writer.end_tag("server_key", true);
  }
  writer.end_tag(list_element, true);
}
