/*
 * Implements the stop signal and the thread owner. stop_signal guards one flag with a mutex and
 * wakes waiters through a condition variable. start keeps each thread in a std::list entry whose
 * address the thread holds to mark itself finished; join_finished reaps finished entries. stop
 * raises the signal once, runs and drains the hooks, then joins what is left. Detached threads are
 * known only through detached_count, and stop_at_exit registers one atexit handler and points
 * exit_owner at its latest caller.
 */
#include "util/background_threads.h"

#include <cstdlib>
#include <system_error>

#include "util/debug_log.h"

namespace {

// Trivially destroyed: a detached thread may decrement it while the program's statics go.
std::atomic<int> detached_count{0};

// The owner stop_at_exit named; the main thread alone sets and reads it.
background_threads* exit_owner = nullptr;

void stop_owner_at_exit() {
  if (exit_owner) exit_owner->stop();
}

}  // namespace

bool stop_signal::requested() const {
  std::lock_guard<std::mutex> hold(mutex);
  return stop;
}

bool stop_signal::wait_for(std::chrono::milliseconds duration) const {
  std::unique_lock<std::mutex> hold(mutex);
  // The predicate returns true at once when the stop was set before the call and ignores spurious
  // wakeups; false only after the full duration.
  return changed.wait_for(hold, duration, [this] { return stop; });
}

void stop_signal::request() {
  {
    std::lock_guard<std::mutex> hold(mutex);
    stop = true;
  }
  // The flag is set under the lock, so a waiter testing the predicate cannot miss it even though
  // the notify follows the unlock.
  changed.notify_all();
}

// The moved-from hook's owner becomes null, so its destructor removes nothing.
background_threads::stop_hook::stop_hook(stop_hook&& other) noexcept : owner(other.owner), id(other.id) {
  other.owner = nullptr;
}

background_threads::stop_hook& background_threads::stop_hook::operator=(stop_hook&& other) noexcept {
  if (this != &other) {
    release();
    owner = other.owner;
    id = other.id;
    other.owner = nullptr;
  }
  return *this;
}

background_threads::stop_hook::~stop_hook() { release(); }

void background_threads::stop_hook::release() {
  if (owner) owner->remove_hook(id);
  owner = nullptr;
}

background_threads::~background_threads() {
  stop();
  // Cleared so the exit handler never reaches a destroyed owner.
  if (exit_owner == this) exit_owner = nullptr;
}

bool background_threads::start(const char* name, thread_body body) {
  if (stopping) {
    if (debug_level > 1) debug_log("Warning in background_threads::start(), '%s' not started: the program is closing.\n", name);
    return false;
  }
  join_finished();
  // A std::list entry keeps its address through later insertions and other erasures, which the
  // thread's captured &entry needs.
  threads.emplace_back();
  thread_entry& entry = threads.back();
  entry.name = name;
  try {
    entry.thread = std::thread([this, &entry, body = std::move(body)]() {
      body(signal);
      // The release store pairs with join_finished's acquire load, so a finished entry's body has
      // fully returned.
      entry.finished.store(true, std::memory_order_release);
    });
  } catch (const std::system_error& error) {
    // No thread exists for this entry, so it is simply removed.
    threads.pop_back();
    if (debug_level > 0)
      debug_log("Error in background_threads::start(), unable to start '%s': %s.\n", name, error.what());
    return false;
  }
  return true;
}

background_threads::stop_hook background_threads::on_stop(const char* name, std::function<void()> stop_function) {
  // Ids only grow, so removing one hook never removes another.
  int id = next_hook_id++;
  hooks.push_back(hook_entry{id, name, std::move(stop_function)});
  return stop_hook(this, id);
}

void background_threads::remove_hook(int id) {
  hooks.remove_if([id](const hook_entry& hook) { return hook.id == id; });
}

void background_threads::stop() {
  // A repeated stop skips the signal but still runs hooks added since and joins the remaining
  // threads.
  if (!stopping) {
    stopping = true;
    signal.request();
  }
  // A hook runs once: taken off the list before it is called.
  while (!hooks.empty()) {
    hook_entry hook = std::move(hooks.front());
    hooks.pop_front();
    if (debug_level > 2) debug_log("background_threads::stop() - stopping '%s'.\n", hook.name.c_str());
    hook.stop_function();
  }
  for (thread_entry& entry : threads) {
    if (entry.thread.joinable()) entry.thread.join();
    if (debug_level > 2) debug_log("background_threads::stop() - '%s' ended.\n", entry.name.c_str());
  }
  threads.clear();
  int left = detached_count.load();
  if (left > 0 && debug_level > 1)
    debug_log("background_threads::stop() - %d detached thread(s) still blocked; the process ends under them.\n", left);
}

void background_threads::stop_at_exit() {
  // The static local registers the handler on the first call only; later calls just move
  // exit_owner.
  static const bool registered = std::atexit(stop_owner_at_exit) == 0;
  if (!registered && debug_level > 0)
    debug_log("Error in background_threads::stop_at_exit(), unable to register the exit handler.\n");
  exit_owner = this;
}

int background_threads::threads_running() {
  join_finished();
  return (int)threads.size();
}

void background_threads::join_finished() {
  for (auto entry = threads.begin(); entry != threads.end();) {
    if (!entry->finished.load(std::memory_order_acquire)) {
      ++entry;
      continue;
    }
    // The body has returned, so this join does not wait long.
    entry->thread.join();
    entry = threads.erase(entry);
  }
}

bool background_threads::start_detached(const char* name, std::function<void()> body) {
  // Counted before the thread exists and undone in the catch, so the count never misses a running
  // body.
  detached_count++;
  try {
    std::thread([body = std::move(body)]() {
      body();
      detached_count--;
    }).detach();
  } catch (const std::system_error& error) {
    detached_count--;
    if (debug_level > 0)
      debug_log("Error in background_threads::start_detached(), unable to start '%s': %s.\n", name, error.what());
    return false;
  }
  return true;
}

int background_threads::detached_running() { return detached_count.load(); }
