#include <cstdio>

#include "app/command_line.h"
#include "app/quor_app.h"

wxIMPLEMENT_APP_NO_MAIN(quor_app);

int main(int argc, char** argv) {
  // --help and --version are answered before the toolkit starts: it would open the display first
  // and fail without one.
  int status = answer_command_line_question(argc, argv, stdout);
  if (status >= 0) return status;
  return wxEntry(argc, argv);
}
