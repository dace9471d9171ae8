/*
 * Resolves a host name to an IPv4 address on a detached worker so that start returns at once and
 * the owner polls later. The owner and the worker co-own an answer_slot through a shared_ptr; the
 * worker writes ok and address, then sets done with a release store that poll reads with an
 * acquire load. A process-wide counter of workers whose resolver has not returned limits how many
 * lookups may be outstanding. Abandoning only drops the owner's reference, so a late answer lands
 * in a slot nobody reads.
 */
#include "net/address_lookup.h"

#include <atomic>
#include <string>

#include "net/quor_tcp_socket.h"
#include "util/background_threads.h"
#include "util/debug_log.h"

namespace {

// Shared by every instance: raised before a worker starts, lowered when its resolver returns or
// when the thread could not start.
std::atomic<int> running_workers{0};

}  // namespace

struct address_lookup::answer_slot {
  std::string host;
  ipv4_resolver resolver = nullptr;
  // Written by the worker before `done` is released; read by the owner only after acquiring it.
  bool ok = false;
  in_addr address = {};
  std::atomic<bool> done{false};
};

address_lookup::address_lookup() : resolver(lookup_ipv4_address) {}

address_lookup::~address_lookup() { abandon(); }

void address_lookup::set_resolver(ipv4_resolver chosen) { resolver = chosen ? chosen : lookup_ipv4_address; }

int address_lookup::unanswered() { return running_workers.load(); }

void address_lookup::abandon() {
  // The worker's own copy keeps the slot alive, so dropping this reference never frees memory the
  // worker still writes.
  slot.reset();
  state = idle;
}

address_lookup::status address_lookup::start(const char* host) {
  abandon();
  if (!host || !host[0]) return state = failed;
  if (parse_dotted_quad(host, &address)) return state = found;
  // With max_unanswered at 4 and four resolvers still blocked, a fifth start fails at once until
  // one returns.
  if (running_workers.load() >= max_unanswered) {
    if (debug_level > 0)
      debug_log("Error in address_lookup::start(), %d earlier lookups still unanswered; not asking again.\n",
                running_workers.load());
    return state = failed;
  }
  auto shared = std::make_shared<answer_slot>();
  shared->host = host;
  shared->resolver = resolver;
  // Counted before the thread exists, so the worker's decrement can never run ahead of this
  // increment.
  running_workers++;
  // Detached (see background_threads::start_detached): getaddrinfo cannot be interrupted, and
  // the worker touches only the slot it co-owns and this trivially destroyed counter.
  bool started = background_threads::start_detached("address lookup", [shared]() {
    in_addr answer = {};
    shared->ok = shared->resolver(shared->host.c_str(), &answer);
    shared->address = answer;
    shared->done.store(true, std::memory_order_release);
    running_workers--;
  });
  if (!started) {
    running_workers--;
    return state = failed;
  }
  // The slot is stored only after a successful start, so a pending state always has a slot for
  // poll to read.
  slot = shared;
  return state = pending;
}

address_lookup::status address_lookup::poll(in_addr* out) {
  // Once the state leaves pending, the slot is released and found or failed stays until the next
  // start or abandon.
  if (state == pending && slot->done.load(std::memory_order_acquire)) {
    state = slot->ok ? found : failed;
    address = slot->address;
    slot.reset();
  }
  if (state == found && out) *out = address;
  return state;
}
