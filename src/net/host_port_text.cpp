/*
 * Splits host:port at the last colon. The port must be 1 to 5 digits with a value from 1 to 65535,
 * and the host 1 to host_size - 1 bytes with no blanks, control bytes or colons. host and port are
 * written only when both pass.
 */
#include "net/host_port_text.h"

#include <cstdlib>
#include <cstring>

bool parse_host_port_text(const char* text, char* host, int host_size, int* port) {
  if (!text || !host || !port || host_size <= 0) return false;
  const char* colon = strrchr(text, ':');
  size_t host_length = colon ? (size_t)(colon - text) : strlen(text);
  int number = 0;
  bool ok = host_length > 0 && host_length < (size_t)host_size;
  if (ok && colon) {
    const char* digits = colon + 1;
    ok = *digits != 0 && strlen(digits) <= 5;
    for (const char* c = digits; ok && *c; c++) ok = *c >= '0' && *c <= '9';
    if (ok) number = atoi(digits);
    ok = ok && number >= 1 && number <= 65535;
  }
  // A second colon fails here, because strrchr left it inside the host part; a blank fails because
  // it is not above ' '.
  for (size_t i = 0; ok && i < host_length; i++) ok = text[i] > ' ' && text[i] != ':';
  if (!ok) return false;
  memcpy(host, text, host_length);
  host[host_length] = 0;
  *port = number;
  return true;
}
