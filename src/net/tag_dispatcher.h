// The tags that change the client's own state: login, the events, and where received text goes
// (the current output display, popup diversion and channel diversion). Every other tag goes to
// the handlers that registered for it on the router.
#pragma once

#include "net/inbound_sink.h"
#include "net/redirect_display.h"
#include "net/tag_router.h"

// What login and the events change outside the dispatcher.
class tag_dispatch_host {
 public:
  virtual ~tag_dispatch_host() = default;
  // A character logs in: name is empty when the tag carried none (the settings stay).
  virtual void character_login(const char* name) = 0;
  virtual void set_login_state(int state) = 0;
  virtual bool colorflash_enabled() = 0;
  virtual long long ping_elapsed_ms() = 0;
};

class tag_dispatcher : public inbound_sink {
 public:
  static const int login_creating = 1;
  static const int login_logging_off = 3;

  tag_dispatcher(tag_router& router, tag_dispatch_host& host, redirect_display& main_display);

  // Routes one tag; names nobody handles are logged.
  void process_tagged_data(const char* name, const char* data, int length) override;
  // The channel window while channel diversion is on, else the current output display.
  text_output& text_target() override;

  // Popup diversion needs the popup windows, channel diversion the channel window; without
  // them "divert" finds no popup and channel text stays where it is.
  void set_popup_finder(popup_display_finder* finder) { popups = finder; }
  void set_channel_target(channel_divert_target* target) { channel = target; }

  // Back to the main text without touching the old display (it may be gone: a disconnect
  // destroys the popup windows).
  void reset_redirection();

  redirect_display& current_output() { return *current; }
  bool channel_diversion() const { return channel_diverted; }

 private:
  void login(const char* data);
  void event(const char* data);
  void divert(const char* name, bool freeze);
  void undivert();
  void unappend();
  void channel_divert(const char* name);
  void channel_undivert();
  // Leaves the current display for another one; a frozen display shows its text again first.
  void switch_output(redirect_display& display);

  tag_router& router;
  tag_dispatch_host& host;
  redirect_display& main;
  redirect_display* current;
  popup_display_finder* popups = nullptr;
  channel_divert_target* channel = nullptr;
  // The display "divert" froze, until it is left again.
  redirect_display* frozen = nullptr;
  bool channel_diverted = false;
  int saved_scroll_position = 0;
};
