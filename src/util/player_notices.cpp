/*
 * Keeps lines for the player in a mutex-guarded queue shared by every thread; player_notice adds a
 * line or counts one past the limit, and take_player_notices empties both the queue and that count
 * in one call.
 */
#include "util/player_notices.h"

#include <mutex>
#include <vector>

namespace {

std::mutex notices_lock;
std::vector<std::string> waiting;
int left_out = 0;

}  // namespace

void player_notice(const char* line) {
  std::lock_guard<std::mutex> guard(notices_lock);
  if ((int)waiting.size() >= max_player_notices) {
    left_out++;
    return;
  }
  waiting.emplace_back(line ? line : "");
}

bool take_player_notices(std::string& text) {
  std::lock_guard<std::mutex> guard(notices_lock);
  if (waiting.empty()) return false;
  text.clear();
  for (const std::string& line : waiting) text += line + "\n";
  if (left_out > 0) text += "(" + std::to_string(left_out) + " more such messages are in the debug log.)\n";
  waiting.clear();
  left_out = 0;
  return true;
}
