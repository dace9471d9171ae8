// Speech through speech-dispatcher (libspeechd): messages queue in the order given and are
// spoken one after another; cancel drops what waits and stops what is spoken. A thread of its
// own talks to the server, so a slow or missing server never holds up the window.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "reader/screen_reader.h"

class speechd_speech : public speech_output {
 public:
  // Messages waiting at most; beyond that the oldest go, with one log line.
  static constexpr size_t queue_limit = 500;

  speechd_speech() = default;
  ~speechd_speech() override;
  speechd_speech(const speechd_speech&) = delete;
  speechd_speech& operator=(const speechd_speech&) = delete;

  void say(const std::string& text) override;
  void cancel() override;
  // On starts the thread (which connects at its first message); off ends it and the connection.
  void set_enabled(bool on) override;

 private:
  void run();
  void stop_thread();

  std::mutex lock;
  std::condition_variable wake;
  // Guarded by lock.
  std::deque<std::string> waiting;
  bool cancel_wanted = false;
  bool stopping = false;
  size_t dropped = 0;
  // Main thread only.
  std::thread worker;
  bool enabled = false;
};
