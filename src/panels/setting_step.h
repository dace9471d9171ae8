// One step of a setting the keys change by a fixed amount: the step stops at a bound (0: none)
// and never moves a value that is already beyond it further out.
#pragma once

inline int stepped_setting(int value, int delta, int low, int high) {
  int stepped = value + delta;
  if (low && stepped < low) stepped = value < low ? value : low;
  if (high && stepped > high) stepped = value > high ? value : high;
  return stepped;
}
