/*
 * Registers tag handlers by exact name or by prefix and dispatches each complete tag to them. on()
 * copies each new name into a deque so the string_view keys of the map stay valid as more names
 * arrive. route tries the exact map first, then the prefix rules in registration order, and stops
 * at the first match.
 */
#include "net/tag_router.h"

#include <cstring>

int button_tag_number(const char* digits) {
  int value = 0;
  for (const char* p = digits; *p >= '0' && *p <= '9'; p++) {
    // Beyond any button number: stop growing rather than overflow.
    if (value > 100000) return value;
    value = value * 10 + (*p - '0');
  }
  return value;
}

tag_handler_fn tag_router::hooked(tag_handler_fn handler) const {
  if (!handled_hook) return handler;
  // The hook is captured at registration; a hook set later does not reach handlers already
  // wrapped.
  return [handler = std::move(handler), hook = handled_hook](const tag_data& tag) {
    handler(tag);
    hook();
  };
}

void tag_router::on(const char* name, tag_handler_fn handler) {
  auto found = exact.find(std::string_view(name));
  if (found == exact.end()) {
    names.emplace_back(name);
    found = exact.emplace(std::string_view(names.back()), std::vector<tag_handler_fn>()).first;
  }
  found->second.push_back(hooked(std::move(handler)));
}

void tag_router::on_numbered(const char* prefix, tag_handler_fn handler) {
  prefixes.push_back({prefix, true, hooked(std::move(handler))});
}

void tag_router::on_prefixed(const char* prefix, tag_handler_fn handler) {
  prefixes.push_back({prefix, false, hooked(std::move(handler))});
}

void tag_router::on_ping_answer(std::function<void(int)> handler) { ping_handlers.push_back(std::move(handler)); }

bool tag_router::route(const tag_data& tag) const {
  auto found = exact.find(std::string_view(tag.name));
  if (found != exact.end()) {
    for (const tag_handler_fn& handler : found->second) handler(tag);
    return true;
  }
  for (const prefix_rule& rule : prefixes) {
    if (strncmp(tag.name, rule.prefix.c_str(), rule.prefix.size()) != 0) continue;
    // A numbered rule skips names whose digits are missing or zero, such as "b0" or "bx", so a
    // later rule may still take them.
    if (rule.numbered && button_tag_number(tag.name + rule.prefix.size()) <= 0) continue;
    rule.handler(tag);
    return true;
  }
  return false;
}

void tag_router::ping_answered(int milliseconds) const {
  for (const auto& handler : ping_handlers) handler(milliseconds);
}
