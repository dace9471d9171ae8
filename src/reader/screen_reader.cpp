/*
 * Runs the screen-reader mode: shown text goes through reader_line_feed, popup and channel text
 * are buffered apart, and tags keep the status figures and exits for the review keys. tick() is
 * the heartbeat: it speaks waiting popup text, hands the mirror its text and announces the tick's
 * new lines through reader_outputs, with speech_output saying them when speech is on. While the
 * mode is on, keys become reader actions. set_options switches the mode and clears the feed and
 * channel buffers at each switch. Muting applies only to the lines tick announces, not to review,
 * popup or trigger speech.
 */
#include "reader/screen_reader.h"

#include <cstdio>

#include "net/tag_router.h"
#include "panels/dirs_payload.h"
#include "reader/reader_review.h"
#include "util/debug_log.h"
#include "util/utf8_text.h"

// The kept line count is capped at most_mirror_lines.
screen_reader::screen_reader(size_t kept_lines) : feed(kept_lines < most_mirror_lines ? kept_lines : most_mirror_lines) {}

void screen_reader::set_outputs(reader_outputs* out, speech_output* voice) {
  outputs = out;
  speech = voice;
}

void screen_reader::attach(tag_router& tags) {
  tags.on("hp", [this](const tag_data& tag) { figures.parse_hp(tag.data); });
  status_settings all_shown;
  // A default status_settings is copied into the handler once and used for every enemyhp tag.
  tags.on("enemyhp", [this, all_shown](const tag_data& tag) { figures.parse_enemyhp(tag.data, all_shown); });
  tags.on("dirs", [this](const tag_data& tag) {
    dirs_payload dirs = parse_dirs_payload(tag.data, false);
    // A dirs tag without exits leaves the last known exits in place.
    if (!dirs.has_exits) return;
    exits_known = true;
    exits = dirs.exits;
  });
}

void screen_reader::set_options(const options& wanted) {
  bool was_active = current.active;
  current = wanted;
  // Triggers speak whatever the mode, so speech follows its own switch.
  if (speech) speech->set_enabled(current.speech);
  if (was_active == current.active) return;
  if (debug_level > 1) debug_log("screen_reader::set_options() - mode %s.\n", current.active ? "on" : "off");
  // The mirror starts empty each time: it shows what came while the mode was on.
  feed.clear();
  channel_history.clear();
  channel_partial.clear();
  // Without outputs the buffers are still cleared, only the mirror is left alone.
  if (!outputs) return;
  outputs->mirror_clear();
  outputs->show_mirror(current.active);
}

void screen_reader::set_mute_patterns(const std::vector<std::string>& patterns, std::vector<std::string>* errors) {
  muted.set(patterns, errors);
}

void screen_reader::popup_text(const std::string& popup, const char* text, int length) {
  if (!current.active || !text || length <= 0) return;
  // A popup's whole page can come at once: a screenful is plenty to hear.
  static const size_t longest = 4000;
  // Once 4000 bytes wait, further popup text is dropped until tick takes it.
  if (popup_pending.size() >= longest) return;
  // The header goes in unless the buffer already begins with this popup's; for popup "inv" the
  // first 6 + 3 + 2 = 11 characters are compared with "Popup inv: ".
  if (popup_pending.empty() || popup_pending.compare(0, 6 + popup.size() + 2, "Popup " + popup + ": ") != 0) {
    if (!popup_pending.empty()) popup_pending += '\n';
    popup_pending += "Popup " + popup + ": ";
  }
  for (int i = 0; i < length && popup_pending.size() < longest; i++) {
    unsigned char c = (unsigned char)text[i];
    // Newlines and tabs become blanks so the popup reads as one line; other control bytes are
    // dropped.
    if (c == '\n' || c == '\t') c = ' ';
    if (c >= 32 && c != 127) popup_pending += (char)c;
  }
}

void screen_reader::channel_text(const char* channel, const char* data, int length) {
  if (!current.active || !channel || !data || length <= 0) return;
  // A different channel name discards the unfinished message of the previous one.
  if (channel_partial_name != channel) {
    channel_partial.clear();
    channel_partial_name = channel;
  }
  for (int i = 0; i < length; i++) {
    unsigned char c = (unsigned char)data[i];
    if (c == '\n') {
      std::string message = speakable_text(channel_partial);
      channel_partial.clear();
      // A message that is blank once cleaned is not kept and leaves the review position alone.
      if (message.find_first_not_of(' ') == std::string::npos) continue;
      channel_history.push_back(channel_partial_name + ": " + message);
      if (channel_history.size() > channel_messages_kept) channel_history.pop_front();
      // A new message starts the review again at the newest.
      channel_review = 0;
    } else if (channel_partial.size() < reader_line_feed::longest_line) {
      channel_partial += (char)c;
    }
  }
}

void screen_reader::tick() {
  if (!current.active || !outputs) return;
  if (!popup_pending.empty()) {
    std::string said;
    said.swap(popup_pending);
    // The popup text is taken even when it is not spoken, so an unfocused window does not hear it
    // later.
    if (current.when_unfocused || outputs->window_focused()) speak_now(said);
  }
  // Ordinary play reaches the mirror at once; a flood in steps of a few ticks.
  bool with_mirror = ++ticks_since_mirror >= mirror_flood_ticks || feed.mirror_pending_bytes() < mirror_small_bytes;
  if (with_mirror) ticks_since_mirror = 0;
  reader_line_feed::tick_batch batch = feed.take_tick(with_mirror);
  // Clearing comes before appending, so a restarted mirror holds only the kept text.
  if (batch.mirror_restart) outputs->mirror_clear();
  if (!batch.mirror_text.empty()) outputs->mirror_append(batch.mirror_text);
  if (batch.lines.empty() && !batch.skipped) return;
  // The mirror is updated whatever the focus; only announcing needs the focus, unless
  // when_unfocused is set.
  if (!current.when_unfocused && !outputs->window_focused()) return;
  std::string text = announcement_text(batch.lines, batch.skipped, muted);
  // Empty when every line was muted or blank and none were skipped.
  if (text.empty()) return;
  outputs->announce(text);
  if (!speech || !current.speech) return;
  // Each line is said on its own with the same filters as the announcement.
  for (const std::string& line : batch.lines)
    if (!muted.muted(line) && line.find_first_not_of(' ') != std::string::npos) speech->say(speakable_text(line));
  if (batch.skipped) speech->say(std::to_string(batch.skipped) + " more lines");
}

// True when the key was used; outside the mode every key passes through.
bool screen_reader::key(const input_key& pressed) {
  if (!current.active) return false;
  reader_action action = reader_key_action(pressed);
  if (action.kind == reader_action::none) return false;
  run(action);
  return true;
}

void screen_reader::run(const reader_action& action) {
  switch (action.kind) {
    case reader_action::none:
      return;
    case reader_action::focus_view:
      if (outputs) outputs->focus_mirror();
      return;
    case reader_action::speak_line:
      return speak_now(line_review_text(feed, action.number));
    case reader_action::speak_status:
      return speak_now(status_figures_text(figures));
    case reader_action::speak_exits:
      return speak_now(exits_text(exits_known, exits));
    case reader_action::stop_speech:
      if (speech) speech->cancel();
      return;
    case reader_action::speak_channel:
      // Each press goes one message further back; a new message starts again at the newest.
      if (channel_history.empty()) return speak_now("No channel messages.");
      // After the oldest message it wraps to the newest: with 3 messages, presses give indices 2,
      // 1, 0, then 2 again.
      if (channel_review >= channel_history.size()) channel_review = 0;
      return speak_now(channel_history[channel_history.size() - 1 - channel_review++]);
  }
}

void screen_reader::command_sent() {
  // Sending a command cuts speech short only when the mode, speech and interrupt are all on.
  if (current.active && current.speech && current.interrupt && speech) speech->cancel();
}

void screen_reader::speak_for_trigger(const std::string& text) {
  // Trigger speech goes on when either the mode or speech is on, unlike speak_now, which needs the
  // mode.
  if (!current.active && !current.speech) return;
  if (!current.when_unfocused && outputs && !outputs->window_focused()) return;
  std::string plain = speakable_text(text);
  if (plain.empty()) return;
  if (outputs) outputs->announce(plain);
  // The announcement goes out even when only speech says nothing.
  if (speech && current.speech) speech->say(plain);
}

void screen_reader::speak_now(const std::string& text) {
  if (!current.active) return;
  std::string plain = speakable_text(text);
  if (plain.empty()) return;
  if (outputs) outputs->announce(plain);
  if (speech && current.speech) speech->say(plain);
}

void screen_reader::clear() {
  // Outside the mode the feed is left as it is.
  if (!current.active) return;
  feed.clear();
  if (outputs) outputs->mirror_clear();
}

// Joins the lines that are neither blank nor muted with newlines, and closes with "(N more lines)"
// when some were skipped: two lines and 5 skipped give three lines of text.
std::string announcement_text(const std::vector<std::string>& lines, size_t skipped, const mute_list& muted) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(' ') == std::string::npos || muted.muted(line)) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  if (skipped) {
    if (!text.empty()) text += '\n';
    text += "(" + std::to_string(skipped) + " more lines)";
  }
  return text;
}

std::string utf8_text(const std::string& text) { return utf8_from_any(text); }

std::string speakable_text(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    unsigned char c = (unsigned char)text[i];
    // ESC followed by '[' skips through the final byte in 0x40 to 0x7E; any other ESC is dropped
    // alone.
    if (c == 27) {
      // An escape sequence: ESC [ parameters final byte.
      if (i + 1 < text.size() && text[i + 1] == '[') {
        i += 2;
        while (i < text.size() && !((unsigned char)text[i] >= 0x40 && (unsigned char)text[i] <= 0x7e)) i++;
      }
      continue;
    }
    if (c == '\n' || c == '\t') {
      plain += ' ';
      continue;
    }
    if (c < 32 || c == 127) continue;
    plain += (char)c;
  }
  // The cleaned bytes are passed through utf8_from_any before they are spoken.
  return utf8_text(plain);
}
