/*
 * Parses a "dirs" payload into an enable choice and an optional two-letter exit mask.
 */
#include "panels/dirs_payload.h"

#include "util/debug_log.h"
#include "util/words.h"

namespace {

void bad_dirs(const char* data, bool log_problems) {
  if (log_problems && debug_level > 1)
    debug_log("Warning in quor_mw::process_tagged_data(), bad dirs string '%s'.\n", data);
}

}  // namespace

dirs_payload parse_dirs_payload(const char* data, bool log_problems) {
  dirs_payload result;
  // Any other first word keeps the enable state and only warns; the exit mask is still read.
  if (word_equal(data, "on"))
    result.buttons = dirs_payload::enable;
  else if (word_equal(data, "off"))
    result.buttons = dirs_payload::disable;
  else
    bad_dirs(data, log_problems);
  const char* exits = next_arg(data);
  if (!exits) return result;
  // Two letters from 'A': five bits each. Anything else is no exit mask at all.
  for (int i = 0; i < 2; i++) {
    // A one-letter mask fails here too, at the terminator in exits[1].
    if (exits[i] < 'A' || exits[i] >= 'A' + 32) {
      bad_dirs(data, log_problems);
      return result;
    }
  }
  result.has_exits = true;
  // For "on BC" the mask is 1*32 + 2 = 34; any accepted mask lies in 0 to 1023.
  result.exits = (exits[0] - 'A') * 32 + (exits[1] - 'A');
  return result;
}
