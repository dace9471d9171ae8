/*
 * Counts consecutive polls of one size, capped at settle_polls, and reports that size once the
 * count reaches the cap and it differs from the last report.
 */
#include "net/settled_size.h"

bool settled_size::poll(int columns, int lines) {
  if (columns < 1 || lines < 1) {
    stable_polls = 0;
    return false;
  }
  if (columns != candidate_columns || lines != candidate_lines) {
    candidate_columns = columns;
    candidate_lines = lines;
    stable_polls = 1;
  } else if (stable_polls < settle_polls) {
    stable_polls++;
  }
  if (stable_polls < settle_polls) return false;
  if (columns == reported_columns && lines == reported_lines) return false;
  reported_columns = columns;
  reported_lines = lines;
  return true;
}
