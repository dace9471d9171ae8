#include "net/telnet_option_state.h"

#include "net/telnet_codes.h"

using namespace telnet;

// The other side asks to enable (WILL for him, DO for us).
unsigned char telnet_option_state::on_enable(side s, bool agree, unsigned char yes_verb, unsigned char no_verb) {
  switch (s.state) {
    case no:
      if (!agree) return no_verb;
      s.state = yes;
      return yes_verb;
    case yes:
      return 0;
    case want_no:
      // An answer to our disable that says enable is an error by the other side; RFC 1143 ends
      // the negotiation rather than answer it.
      s.state = s.queued ? yes : no;
      s.queued = false;
      return 0;
    case want_yes:
      if (!s.queued) {
        s.state = yes;
        return 0;
      }
      s.state = want_no;
      s.queued = false;
      return no_verb;
  }
  return 0;
}

// The other side asks to disable (WONT for him, DONT for us).
unsigned char telnet_option_state::on_disable(side s, unsigned char yes_verb, unsigned char no_verb) {
  switch (s.state) {
    case no:
      return 0;
    case yes:
      s.state = no;
      return no_verb;
    case want_no:
      if (!s.queued) {
        s.state = no;
        return 0;
      }
      s.state = want_yes;
      s.queued = false;
      return yes_verb;
    case want_yes:
      s.state = no;
      s.queued = false;
      return 0;
  }
  return 0;
}

unsigned char telnet_option_state::ask(side s, bool enable, unsigned char yes_verb, unsigned char no_verb) {
  side_state opposite = enable ? no : yes;
  side_state wanting = enable ? want_yes : want_no;
  side_state wanting_opposite = enable ? want_no : want_yes;
  if (s.state == opposite) {
    s.state = wanting;
    return enable ? yes_verb : no_verb;
  }
  if (s.state == wanting_opposite) {
    s.queued = true;  // asked again once the current negotiation ends
  } else if (s.state == wanting) {
    s.queued = false;  // an earlier opposite request is withdrawn
  }
  return 0;
}

unsigned char telnet_option_state::receive(unsigned char verb, bool agree) {
  switch (verb) {
    case WILL:
      return on_enable({him, him_queued}, agree, DO, DONT);
    case WONT:
      return on_disable({him, him_queued}, DO, DONT);
    case DO:
      return on_enable({us, us_queued}, agree, WILL, WONT);
    case DONT:
      return on_disable({us, us_queued}, WILL, WONT);
  }
  return 0;
}

unsigned char telnet_option_state::ask_us(bool enable) { return ask({us, us_queued}, enable, WILL, WONT); }

unsigned char telnet_option_state::ask_him(bool enable) { return ask({him, him_queued}, enable, DO, DONT); }
