// "host:port" or "host" as given in an environment override.
#pragma once

// host gets the name (at most host_size - 1 bytes, no blanks or colons), port 1-65535 or 0 when
// the text names none. False for an empty or malformed text; nothing is logged.
bool parse_host_port_text(const char* text, char* host, int host_size, int* port);
