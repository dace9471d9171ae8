// Maps the name of a complete tag to the handlers that registered for it. Exact names are
// looked up first, then the prefixes in the order they were registered, so "bclear" wins over
// the numbered "b" buttons and "bf3" is tested before "b".
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct tag_data {
  // 1 to 63 characters; compared exactly.
  const char* name;
  // Zero-terminated, empty for ";t" tags.
  const char* data;
  // Data bytes (0 for ";t" tags).
  int length;
};

using tag_handler_fn = std::function<void(const tag_data&)>;

class tag_router {
 public:
  // Several handlers of one name run in the order they registered.
  void on(const char* name, tag_handler_fn handler);
  // Names made of the prefix and a decimal number above 0 (leading digits only: "b7x" is 7).
  void on_numbered(const char* prefix, tag_handler_fn handler);
  // Names that begin with the prefix, whatever follows.
  void on_prefixed(const char* prefix, tag_handler_fn handler);
  // The ping answer, in whole milliseconds since the ping left.
  void on_ping_answer(std::function<void(int milliseconds)> handler);
  // Handlers registered while a hook is set call it after they ran (null: no hook): the
  // coordinator learns which panel's tag arrived.
  void set_handled_hook(std::function<void()> hook) { handled_hook = std::move(hook); }

  // False when no handler took the tag.
  bool route(const tag_data& tag) const;
  void ping_answered(int milliseconds) const;

 private:
  struct prefix_rule {
    std::string prefix;
    bool numbered;
    tag_handler_fn handler;
  };

  // Stable storage for the names the index points into.
  std::deque<std::string> names;
  std::unordered_map<std::string_view, std::vector<tag_handler_fn>> exact;
  std::vector<prefix_rule> prefixes;
  std::vector<std::function<void(int)>> ping_handlers;
  std::function<void()> handled_hook;

  tag_handler_fn hooked(tag_handler_fn handler) const;
};

// The number after a button tag's prefix: leading digits only, 0 when there are none.
int button_tag_number(const char* digits);
