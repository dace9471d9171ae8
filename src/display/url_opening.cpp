/*
 * Keeps one process-wide link handler with its context and passes clicked addresses to it.
 */
#include "display/url_opening.h"

#include "util/debug_log.h"

namespace {
url_open_handler installed_handler = nullptr;
void* installed_context = nullptr;
}  // namespace

// A later call replaces the earlier pair; a null handler turns opening off.
void set_url_open_handler(url_open_handler handler, void* context) {
  installed_handler = handler;
  installed_context = context;
}

void open_clicked_url(const char* url) {
  if (installed_handler)
    installed_handler(url, installed_context);
  else if (debug_level > 1)
    debug_log("Warning in open_clicked_url(), no window opens links; the click is ignored.\n");
}
