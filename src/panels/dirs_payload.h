// The "dirs" tag: "on" or "off" for the direction buttons, then a two-letter exit mask that the
// direction buttons and the automap both follow.
#pragma once

struct dirs_payload {
  enum enable_kind { keep, enable, disable };
  enable_kind buttons = keep;
  bool has_exits = false;
  // Five bits from each letter, counted from 'A'.
  int exits = 0;
};

// Bad words are logged only when log_problems is set, so two readers of one tag warn once.
dirs_payload parse_dirs_payload(const char* data, bool log_problems);
