#include <cstdio>

#include "app/command_line.h"
#include "app/wx/quor_app.h"

// What wxIMPLEMENT_APP gives, with a main() of our own in front of the toolkit's entry.
wxIMPLEMENT_WX_THEME_SUPPORT
wxIMPLEMENT_APP_NO_MAIN(quor_app);

int main(int argc, char** argv) {
  // --help and --version are answered before the toolkit starts: it would open the display first
  // and fail without one.
  int status = answer_command_line_question(argc, argv, stdout);
  if (status >= 0) return status;
  wxDISABLE_DEBUG_SUPPORT();
  return wxEntry(argc, argv);
}
