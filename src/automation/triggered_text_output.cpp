#include "automation/triggered_text_output.h"

#include <cstring>

void triggered_text_output::display_socket_data(const char* data, int length) {
  if (!data || length <= 0) return;
  if (!automation.has_triggers() && held.empty()) {
    display.display_socket_data(data, length);
    return;
  }
  int at = 0;
  while (at < length) {
    const void* newline = memchr(data + at, '\n', (size_t)(length - at));
    int end = newline ? (int)((const char*)newline - data) : length;
    int room = (int)(longest_line - held.size());
    if (end - at > room) {
      held.append(data + at, (size_t)room);
      at += room;
      show_line(false);
      continue;
    }
    held.append(data + at, (size_t)(end - at));
    at = end;
    if (newline) {
      at++;
      show_line(true);
    } else if (held.size() >= longest_line) {
      show_line(false);
    }
  }
  finish_block();
}

void triggered_text_output::finish_block() {
  if (!shown.empty()) {
    display.display_socket_data(shown.data(), (int)shown.size());
    shown.clear();
  }
  // A trigger's echo or message comes after the lines that fired it; its commands may print,
  // so the list is taken before they run.
  std::vector<trigger_outcome> actions;
  actions.swap(waiting);
  for (const trigger_outcome& action : actions) automation.act(action);
}

void triggered_text_output::show_line(bool complete) {
  // The line's own carriage return stays out of the match and goes back after it.
  bool carriage_return = !held.empty() && held.back() == '\r';
  if (carriage_return) held.pop_back();
  automation.process_line(held.data(), (int)held.size(), &outcome);
  held.clear();
  // A gagged line leaves only its colour codes, without its line end.
  shown += outcome.line;
  if (!outcome.gag) {
    if (carriage_return) shown += '\r';
    if (complete) shown += '\n';
  }
  if (!outcome.commands.empty() || !outcome.sounds.empty() || !outcome.speech.empty() || !outcome.messages.empty())
    waiting.push_back(std::move(outcome));
}
