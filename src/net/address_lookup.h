// A host name turned into an IPv4 address without making the caller wait: the resolver runs on
// a worker thread and the caller polls for its answer. A lookup the caller gives up on is
// abandoned: its worker finishes whenever the resolver returns and its answer is dropped; the
// process may end while a worker still waits for the resolver (nothing it touches is torn down).
#pragma once

#include <memory>
#include <netinet/in.h>

// A blocking resolver; lookup_ipv4_address unless a test brings its own.
typedef bool (*ipv4_resolver)(const char* host, in_addr* address);

class address_lookup {
 public:
  enum status { idle, pending, found, failed };
  // Workers still waiting for their resolver, process-wide; beyond it no new one starts, so a
  // resolver that never answers cannot pile up threads.
  static const int max_unanswered = 4;

  address_lookup();
  ~address_lookup();
  address_lookup(const address_lookup&) = delete;
  address_lookup& operator=(const address_lookup&) = delete;

  void set_resolver(ipv4_resolver resolver);
  // Abandons an earlier lookup. A dotted quad is answered at once, anything else goes to a worker.
  status start(const char* host);
  // The answer so far; `found` fills the address.
  status poll(in_addr* address);
  void abandon();

  // Workers whose resolver has not returned yet.
  static int unanswered();

 private:
  struct answer_slot;
  // Shared with the worker, which only ever writes here: the slot lives as long as either needs it.
  std::shared_ptr<answer_slot> slot;
  ipv4_resolver resolver;
  status state = idle;
  in_addr address = {};
};
