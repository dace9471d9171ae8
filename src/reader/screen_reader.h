// Screen-reader mode: the main text's lines go to a native text view that mirrors the screen,
// new lines are announced to the screen reader (and, when asked, spoken through speech-dispatcher)
// unless muted or the window is unfocused, and the review keys speak earlier lines, the status
// figures and the exits. Off, it does nothing but one test per call.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "panels/status_display/status_display_model.h"
#include "reader/mute_list.h"
#include "reader/reader_keys.h"
#include "reader/reader_line_feed.h"

class tag_router;

// What the toolkit does for the mode.
class reader_outputs {
 public:
  virtual ~reader_outputs() = default;
  // The mirror: start over (empty), then text added at its end.
  virtual void mirror_clear() = 0;
  virtual void mirror_append(const std::string& text) = 0;
  virtual void show_mirror(bool shown) = 0;
  virtual void focus_mirror() = 0;
  // Tells the screen reader without moving the focus.
  virtual void announce(const std::string& text) = 0;
  virtual bool window_focused() = 0;
};

// Speech through a speech server; must never block the caller.
class speech_output {
 public:
  virtual ~speech_output() = default;
  virtual void say(const std::string& text) = 0;
  virtual void cancel() = 0;
  virtual void set_enabled(bool on) = 0;
};

class screen_reader {
 public:
  // The native text view is far slower than the client's own text store: it keeps at most this
  // many of the newest lines (the scrollback keeps the rest), and during a flood it grows only
  // every few ticks, by the newest lines.
  static constexpr size_t most_mirror_lines = 2000;
  static constexpr size_t mirror_small_bytes = 16384;
  static constexpr int mirror_flood_ticks = 5;

  // kept_lines: the scrollback's length; the mirror keeps no more than most_mirror_lines.
  explicit screen_reader(size_t kept_lines);
  size_t mirror_lines() const { return feed.kept_limit(); }

  void set_outputs(reader_outputs* outputs, speech_output* speech);
  // The status figures and the exits, from the tags the panels read too.
  void attach(tag_router& tags);

  struct options {
    bool active = false;
    bool speech = false;
    bool when_unfocused = false;
    bool interrupt = false;
  };
  void set_options(const options& wanted);
  const options& get_options() const { return current; }
  bool active() const { return current.active; }
  void set_mute_patterns(const std::vector<std::string>& patterns, std::vector<std::string>* errors);

  // Everything the main text shows (colour codes already gone).
  void shown_text(const char* text, int length) {
    if (current.active) feed.append(text, length);
  }
  // Text a popup window shows: announced at the next tick as "Popup NAME: text".
  void popup_text(const std::string& popup, const char* text, int length);
  // Text diverted to a channel, escape codes included: its complete lines are kept per channel.
  void channel_text(const char* channel, const char* data, int length);
  // Channel messages kept, newest last, as "channel: text".
  const std::deque<std::string>& channel_messages() const { return channel_history; }
  // One main-loop tick: the mirror grows and the new lines are announced.
  void tick();
  // True when the key was the mode's.
  bool key(const input_key& key);
  // A key's action, also from the menu (only while the mode is on).
  void perform(const reader_action& action) {
    if (current.active) run(action);
  }
  // A command was sent: speech stops when the player asked for that.
  void command_sent();
  // A review key's text, spoken at once; the text is made plain.
  void speak_now(const std::string& text);
  // A trigger's speak action: spoken in or out of the mode (when speech or the mode is on), and
  // while unfocused only when the player asked for that.
  void speak_for_trigger(const std::string& text);
  // The main text was emptied.
  void clear();

  const reader_line_feed& lines() const { return feed; }
  const status_display_model& status() const { return figures; }

 private:
  void run(const reader_action& action);

  reader_line_feed feed;
  mute_list muted;
  options current;
  reader_outputs* outputs = nullptr;
  speech_output* speech = nullptr;
  status_display_model figures;
  std::string popup_pending;
  int ticks_since_mirror = 0;
  // Channel messages kept for the review key, and the one it spoke last (0: the newest next).
  static constexpr size_t channel_messages_kept = 100;
  std::deque<std::string> channel_history;
  std::string channel_partial;
  std::string channel_partial_name;
  size_t channel_review = 0;
  bool exits_known = false;
  int exits = 0;
};

// One announcement of a tick's lines: those not muted, joined by line breaks, with a closing
// "(N more lines)" for those left out; empty when nothing is left to say.
std::string announcement_text(const std::vector<std::string>& lines, size_t skipped, const mute_list& muted);
// The bytes as UTF-8 for the toolkit: valid UTF-8 stays, any other byte is read as Latin-1.
std::string utf8_text(const std::string& text);
// Text as the speech server takes it: UTF-8 (a byte that is not valid UTF-8 is read as
// Latin-1), without control bytes or escape sequences.
std::string speakable_text(const std::string& text);
