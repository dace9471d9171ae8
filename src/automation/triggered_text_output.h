// The main text as the server's text reaches it when the player has triggers: each line is held
// until its newline (a prompt until the prompt delay ends it), matched, then shown as the
// triggers leave it (coloured, or not at all for a gag) and their actions run. Without
// triggers every call passes straight through, so the screen is exactly what the server sent.
// Tags are parsed before the text reaches this point, so a gagged line's tags still act.
#pragma once

#include <string>
#include <vector>

#include "automation/player_automation.h"
#include "display/text_output.h"

class triggered_text_output : public text_output {
 public:
  // A line that never ends is matched and shown once it reaches this length.
  static constexpr size_t longest_line = 5999;

  triggered_text_output(text_output& display, player_automation& automation)
      : display(display), automation(automation) {}

  void display_socket_data(const char* data, int length) override;
  // The client's own texts come after whatever is held.
  void output_text(const char* text) override {
    release_held();
    display.output_text(text);
  }
  void set_colors(int attributes, int color) override {
    release_held();
    display.set_colors(attributes, color);
  }
  void reset_colors() override {
    release_held();
    display.reset_colors();
  }
  void follow_end() override { display.follow_end(); }
  void refresh() override { display.refresh(); }
  bool has_partial_line() const override { return !held.empty() || display.has_partial_line(); }
  // The prompt delay ended: the held text is a prompt, matched like a line.
  void flush_partial_line() override {
    release_held();
    display.flush_partial_line();
  }
  size_t held_bytes() const { return held.size(); }

 private:
  // Matches and shows `held` (without newline) and adds the newline when `complete`.
  void show_line(bool complete);
  void release_held() {
    if (!held.empty()) show_line(false);
    finish_block();
  }
  // Shows the lines kept so far in one call of the display, then runs their actions.
  void finish_block();

  text_output& display;
  player_automation& automation;
  std::string held;
  trigger_outcome outcome;
  // Lines ready to be shown, and the actions of theirs that wait for it.
  std::string shown;
  std::vector<trigger_outcome> waiting;
};
