/*
 * Out-of-line bodies for main_text_view in which no action changes the view. Each action logs "not
 * built yet" with its own name when the debug level is above 1. The queries report no hold, no
 * selection and scroll position 0, without logging.
 */
#include "app/main_text_view.h"

#include "util/debug_log.h"

namespace {

// Shared by every stub, so the log line names the method that was called.
void not_built(const char* what) {
  if (debug_level > 1) debug_log("quor_mw::%s() - not built yet.\n", what);
}

}  // namespace

bool main_text_view::is_held() { return false; }
void main_text_view::hold_view() { not_built("hold_view"); }
void main_text_view::page_up() { not_built("page_up"); }
void main_text_view::page_down() { not_built("page_down"); }
void main_text_view::scroll_up(int) { not_built("scroll_up"); }
void main_text_view::scroll_down(int) { not_built("scroll_down"); }
bool main_text_view::has_selection() { return false; }
void main_text_view::reset_selection() { not_built("reset_selection"); }
void main_text_view::clear_display() { not_built("clear_display"); }
void main_text_view::debug_fill() { not_built("debug_fill"); }
void main_text_view::suspend_updates() { not_built("suspend_updates"); }
void main_text_view::resume_updates() { not_built("resume_updates"); }
int main_text_view::get_scroll_position() { return 0; }
void main_text_view::set_scroll_position(int) { not_built("set_scroll_position"); }
void main_text_view::start_color_flash(const char*) { not_built("start_color_flash"); }
