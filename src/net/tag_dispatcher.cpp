/*
 * Handles the tags that change the client's own state and passes every other tag to the router.
 * process_tagged_data picks a handler by exact name. Login and the events call back into the host,
 * while append, divert and their undo tags move `current` between the main display and popups
 * found through the popup finder. Apart from reset_redirection, switch_output is the only place
 * `current` changes, and it resumes a frozen display first so no popup stays suspended once left.
 * Channel diversion is a separate flag that text_target checks before the current display.
 */
#include "net/tag_dispatcher.h"

#include <cstring>

#include "util/debug_log.h"
#include "util/text_buffer.h"
#include "util/words.h"

tag_dispatcher::tag_dispatcher(tag_router& router, tag_dispatch_host& host, redirect_display& main_display)
    : router(router), host(host), main(main_display), current(&main_display) {}

void tag_dispatcher::process_tagged_data(const char* name, const char* data, int length) {
  // A null name or null data becomes an empty string and a negative length becomes 0, so the
  // comparisons and the router never see null.
  if (!name) name = "";
  if (!data) data = "";
  if (length < 0) length = 0;
  if (debug_level > 2 && game_text_tracing())
    debug_log("process_tagged_data() - tag '%s', %d bytes: '%.200s'.\n", name, length, data);
  if (!strcmp(name, "login")) {
    login(data);
  } else if (!strcmp(name, "event")) {
    event(data);
  } else if (!strcmp(name, "append")) {
    divert(data, false);
  } else if (!strcmp(name, "unappend")) {
    unappend();
  } else if (!strcmp(name, "chdiv")) {
    channel_divert(data);
  } else if (!strcmp(name, "chudiv")) {
    channel_undivert();
  } else if (!strcmp(name, "divert")) {
    divert(data, true);
  } else if (!strcmp(name, "undivert")) {
    undivert();
  } else if (!router.route(tag_data{name, data, length}) && debug_level > 1) {
    debug_log("Warning in quor_mw::process_tagged_data(), no handler for tag '%s'.\n", name);
  }
}

text_output& tag_dispatcher::text_target() {
  // Channel diversion wins only while a channel window is set; with the flag on but no window,
  // text keeps going to the current display.
  if (channel_diverted && channel) return channel->channel_output();
  return current->output();
}

void tag_dispatcher::login(const char* data) {
  text_buffer name;
  // Empty data skips the parse, so the host gets the untouched buffer; otherwise only the first
  // line of the data is taken as the name.
  if (*data) {
    name.set_first_line(data);
    if (name.is_empty() && debug_level > 1)
      debug_log("Warning in quor_mw::process_tagged_data(), login without a name.\n");
  }
  host.character_login(name.contents());
}

void tag_dispatcher::event(const char* data) {
  if (word_equal(data, "colorflash")) {
    if (host.colorflash_enabled()) {
      // What follows the word "colorflash" is passed on as the flash argument, or an empty string
      // when nothing follows.
      const char* rest = next_arg(data);
      current->start_color_flash(rest ? rest : "");
    }
  } else if (!strcmp(data, "vcpong")) {
    long long elapsed = host.ping_elapsed_ms();
    // The elapsed time is clamped to 0..2147483647 so the cast to int cannot wrap; a negative
    // reading, for instance, reports 0.
    if (elapsed < 0) elapsed = 0;
    if (elapsed > 2147483647LL) elapsed = 2147483647LL;
    router.ping_answered((int)elapsed);
  } else if (!strcmp(data, "newcreate")) {
    host.set_login_state(login_creating);
  } else if (!strcmp(data, "logoff")) {
    host.set_login_state(login_logging_off);
  } else if (debug_level > 1) {
    debug_log("Warning in quor_mw::process_tagged_data(), got unhandled event '%s'.\n", data);
  }
}

void tag_dispatcher::switch_output(redirect_display& display) {
  if (frozen && frozen != &display) {
    // Its text would otherwise stay invisible until some later "undivert".
    frozen->resume_updates();
    frozen = nullptr;
  }
  current = &display;
}

void tag_dispatcher::divert(const char* name, bool freeze) {
  // Without a popup finder, every divert takes the not-found branch.
  redirect_display* popup = popups ? popups->find_display(name) : nullptr;
  if (!popup) {
    // An unknown popup name sends output back to the main display and prints a notice there.
    switch_output(main);
    text_output& text = main.output();
    text.reset_colors();
    text.output_text("\n");
    text.output_text("Sorry, no popup window by that name has been defined.\n");
    text.output_text("\n");
    text.refresh();
    return;
  }
  switch_output(*popup);
  // append (freeze false) only switches; divert also suspends updates and clears the popup, which
  // stays frozen until it is left.
  if (!freeze) return;
  popup->suspend_updates();
  popup->clear_display();
  frozen = popup;
}

void tag_dispatcher::undivert() {
  redirect_display* display = current;
  display->output().refresh();
  // The scroll position is read before updates resume and set again afterwards, so resuming does
  // not move the view.
  saved_scroll_position = display->get_scroll_position();
  display->resume_updates();
  display->set_scroll_position(saved_scroll_position);
  // Clearing frozen here keeps switch_output from resuming this display a second time.
  if (frozen == display) frozen = nullptr;
  switch_output(main);
}

void tag_dispatcher::unappend() {
  current->output().refresh();
  current->view_end();
  switch_output(main);
}

void tag_dispatcher::channel_divert(const char* name) {
  if (channel)
    channel->set_divert_channel(name);
  else if (debug_level > 2)
    debug_log("quor_mw - channel diversion on (no channel window).\n");
  // The flag is set even without a channel window; text_target then ignores it.
  channel_diverted = true;
}

void tag_dispatcher::channel_undivert() {
  if (channel)
    channel->clear_divert_channel();
  else if (debug_level > 2)
    debug_log("quor_mw - channel diversion off (no channel window).\n");
  channel_diverted = false;
}

void tag_dispatcher::reset_redirection() {
  current = &main;
  frozen = nullptr;
  channel_diverted = false;
}
