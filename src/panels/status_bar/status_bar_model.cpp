/*
 * Holds the status bar's state. A four-slot ping ring gives the average, a per-character flag
 * string sets the icons, and the "skystate" payload is parsed into a sky_state plus the clock
 * text. reset restores the start state and is also called by the constructor.
 */
#include "panels/status_bar/status_bar_model.h"

#include "panels/status_payload_words.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

// The time text is grey at start and turns a shade lighter once the server has sent one.
const quor_rgb time_color_at_start(191, 191, 191);
const quor_rgb time_color_sent(192, 192, 192);

}  // namespace

void status_bar_model::reset() {
  ping_average = ping_count = ping_next = 0;
  for (int& sample : ping_samples) sample = 0;
  time_text.clear();
  time_color = time_color_at_start;
  for (bool& icon : icons) icon = false;
}

void status_bar_model::add_ping_sample(int milliseconds) {
  ping_samples[ping_next] = milliseconds;
  if (ping_count < ping_slots) ping_count++;
  // The slots fill from 0 before wrapping, so the first ping_count slots are exactly the stored
  // samples. For example, after 100, 200, 300, 400 and 500, slot 0 holds 500 and the average is
  // 350.
  ping_next = (ping_next + 1) % ping_slots;
  long long sum = 0;
  for (int i = 0; i < ping_count; i++) sum += ping_samples[i];
  ping_average = (int)(sum / ping_count);
}

void status_bar_model::set_icon_flags(const char* data) {
  bool ended = !data;
  for (int i = 0; i < icon_count; i++) {
    // Once the terminator is met, no later character is read; a null payload turns every icon off.
    // "10" lights icon 0 only.
    if (!ended && !data[i]) ended = true;
    icons[i] = !ended && data[i] == '1';
  }
}

bool status_bar_model::update_sky_display(const char* data, sky_state* sky) {
  const char* flags = status_first_word(data);
  sky_state read;
  bool* const flag_fields[] = {&read.outdoors, &read.sky_visible, &read.overcast};
  const char* at = flags ? flags : "";
  for (bool* flag : flag_fields) {
    // A character other than 0 or 1 is not consumed, so it and every flag after it keep the
    // default false. "1x1" gives outdoors only.
    if (*at == '0' || *at == '1') *flag = *at++ == '1';
  }
  const char* terrain = status_next_word(flags);
  if (!parse_int(terrain, &read.terrain)) {
    if (debug_level > 1) debug_log("quor_status_bar::update_sky_display() - bad value for terrain field.\n");
    return false;
  }
  const char* minute = status_next_word(terrain);
  if (!parse_int(minute, &read.minute)) {
    if (debug_level > 1) debug_log("quor_status_bar::update_sky_display() - bad value for current_minute.\n");
    return false;
  }
  time_text.set_first_line(status_next_word(minute));
  time_color = time_color_sent;
  *sky = read;
  return true;
}
