/*
 * Ties the current rule set to the alias expander, trigger engine, timers and rate guard, and
 * sends their results to the host. rules_changed rebuilds all four from the rules and is needed
 * after every edit of them; act carries out one line's trigger outcome through the guard, and tick
 * sends the commands of timers that came due.
 */
#include "automation/player_automation.h"

#include "automation/command_template.h"
#include "util/debug_log.h"

void player_automation::attach(automation_rules* rules) {
  // A null pointer falls back to the object's own rule set, so current is never null.
  current = rules ? rules : &own;
  rules_changed();
}

void player_automation::rules_changed() {
  expander.set_aliases(current->aliases);
  std::vector<std::string> errors;
  engine.set_triggers(current->triggers, &errors);
  timers.set_timers(current->timers);
  // Clearing the guard refills the token bucket and forgets every trigger's fire history along
  // with the rebuild.
  guard.clear();
  // Compile errors are reported only after every part has been rebuilt.
  for (const std::string& error : errors) host.automation_message(error.c_str());
}

void player_automation::act(const trigger_outcome& outcome) {
  for (const std::string& message : outcome.messages) host.automation_message(message.c_str());
  for (const trigger_outcome::fired& fired : outcome.commands) {
    long long now = host.now_ms();
    // Each fired trigger is judged once with its whole command count, so its commands go out
    // together or not at all.
    command_rate_guard::verdict verdict = guard.admit(fired.trigger, (int)fired.commands.size(), now);
    if (verdict == command_rate_guard::verdict::loop) {
      // Switched off in the rules too, so the player sees it and can switch it on again.
      std::string pattern;
      // The index is checked against the rule list before the rule is switched off.
      if (fired.trigger >= 0 && (size_t)fired.trigger < current->triggers.size()) {
        current->triggers[(size_t)fired.trigger].enabled = false;
        pattern = current->triggers[(size_t)fired.trigger].pattern;
      }
      std::string message = "Trigger " + pattern + " switched off: it fired " +
                            std::to_string(command_rate_guard::loop_fires) + " times in " +
                            std::to_string(command_rate_guard::loop_window_ms / 1000) +
                            " seconds (a loop?). \"//enable trigger " + pattern + "\" switches it on.";
      host.automation_message(message.c_str());
      if (debug_level > 1) debug_log("Warning in player_automation::act(), trigger %d stopped as a loop.\n", fired.trigger);
      // The rebuild takes in the disabled trigger; returning here leaves the rest of this
      // outcome's commands, sounds and speech undone.
      rules_changed();
      return;
    }
    if (verdict == command_rate_guard::verdict::over_rate) {
      // At most one held-back notice a second; last_rate_message starts far in the past so the
      // first one shows.
      if (now - last_rate_message >= 1000) {
        last_rate_message = now;
        std::string message = "Trigger commands held back: triggers may send at most " +
                              std::to_string(command_rate_guard::commands_per_second) + " commands a second.";
        host.automation_message(message.c_str());
      }
      // Held-back commands are skipped, not queued for later.
      continue;
    }
    for (const std::string& command : fired.commands) host.automation_command(command.c_str());
  }
  for (const std::string& sound : outcome.sounds) host.play_sound(sound.c_str());
  for (const std::string& text : outcome.speech) host.speak(text.c_str());
}

void player_automation::tick(int elapsed_ms, bool connected) {
  std::vector<std::string> due;
  timers.tick(elapsed_ms, connected, &due);
  for (const std::string& commands : due)
    for (const std::string& command : split_commands(commands)) host.automation_command(command.c_str());
}
