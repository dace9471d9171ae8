// One telnet option's agreement, kept the RFC 1143 way ("the Q method"): for each side a state
// (no, yes, want-no, want-yes) and a queue bit, so a request is answered only when it changes
// the state and two clients can never talk each other into a loop.
#pragma once

class telnet_option_state {
 public:
  enum side_state : unsigned char { no, yes, want_no, want_yes };

  // The verb to send back (WILL, WONT, DO or DONT), or 0 for none. `agree`: whether the client
  // wants the option enabled when the other side asks.
  unsigned char receive(unsigned char verb, bool agree);
  // The client's own request to enable or disable the option on its side (us: WILL/WONT) or
  // the server's (him: DO/DONT). Returns the verb to send, or 0.
  unsigned char ask_us(bool enable);
  unsigned char ask_him(bool enable);

  bool us_enabled() const { return us == yes; }
  bool him_enabled() const { return him == yes; }
  side_state us_state() const { return us; }
  side_state him_state() const { return him; }

 private:
  struct side {
    side_state& state;
    bool& queued;
  };
  static unsigned char on_enable(side s, bool agree, unsigned char yes_verb, unsigned char no_verb);
  static unsigned char on_disable(side s, unsigned char yes_verb, unsigned char no_verb);
  static unsigned char ask(side s, bool enable, unsigned char yes_verb, unsigned char no_verb);

  side_state us = no, him = no;
  // The opposite request waits for the current negotiation to end.
  bool us_queued = false, him_queued = false;
};
