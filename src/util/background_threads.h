// The owner of the client's threads. Every exit path that runs code ends them here: the frame's
// close and the application's exit (the owner's stop and destructor), and exit() called from
// anywhere else, the toolkit's included (stop_at_exit). An _exit() or a fatal signal ends the
// process without running any teardown, so no thread can meet a destroyed object there.
//
// Threads this owner starts are asked to stop and joined. Threads run by others (the audio
// library's callback, an object's own worker) are ended through the stop hooks registered here.
// The one kind left running is a start_detached thread: see there why that is safe.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

// A thread's view of its owner's request to stop.
class stop_signal {
 public:
  bool requested() const;
  // Sleeps for `duration`, less when a stop is asked for; true when it was.
  bool wait_for(std::chrono::milliseconds duration) const;
  void request();

 private:
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool stop = false;
};

class background_threads {
 public:
  using thread_body = std::function<void(const stop_signal&)>;

  background_threads() = default;
  // Stops, as stop() does.
  ~background_threads();
  background_threads(const background_threads&) = delete;
  background_threads& operator=(const background_threads&) = delete;

  // Starts a thread that the owner joins at stop: its body must return soon after the signal is
  // raised (it waits through the signal and checks it between steps). False, with the log line,
  // when no thread could be made or the owner has already stopped.
  bool start(const char* name, thread_body body);

  // While the returned hook lives, stop() calls `stop_function` once (before joining).
  class stop_hook {
   public:
    stop_hook() = default;
    stop_hook(stop_hook&& other) noexcept;
    stop_hook& operator=(stop_hook&& other) noexcept;
    ~stop_hook();
    void release();

   private:
    friend class background_threads;
    stop_hook(background_threads* owner, int id) : owner(owner), id(id) {}
    background_threads* owner = nullptr;
    int id = 0;
  };
  stop_hook on_stop(const char* name, std::function<void()> stop_function);

  // Raises every thread's stop signal, runs the stop hooks, then joins every thread. Later
  // starts are refused. Main thread only, as is everything here but what the threads call.
  void stop();
  bool stopped() const { return stopping; }
  // stop() also runs when the process calls exit(), until this owner is destroyed.
  void stop_at_exit();
  // Threads started and not yet joined (finished ones are joined at the next start or stop).
  int threads_running();

  // For a body that blocks where no stop can reach it (the system resolver: getaddrinfo cannot
  // be interrupted, and joining it could hold the exit for the resolver's whole timeout). The
  // thread is detached at once, so the process may end under it; that is safe only when the body
  // shares state with its starter through a shared_ptr alone, touches nothing that is destroyed
  // at exit (trivially destroyed atomics and the debug log, which is never torn down, are fine)
  // and writes no file. False, with the log line, when no thread could be made.
  static bool start_detached(const char* name, std::function<void()> body);
  // Detached threads whose body has not returned yet.
  static int detached_running();

 private:
  struct thread_entry {
    std::string name;
    std::thread thread;
    std::atomic<bool> finished{false};
  };
  struct hook_entry {
    int id;
    std::string name;
    std::function<void()> stop_function;
  };
  void join_finished();
  void remove_hook(int id);

  stop_signal signal;
  std::list<thread_entry> threads;
  std::list<hook_entry> hooks;
  int next_hook_id = 1;
  bool stopping = false;
};
