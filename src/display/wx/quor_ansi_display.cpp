/*
 * Builds the game-text window from a text control with its store, a shared scroll state, a
 * scrollbar and an ANSI model that writes into that store and scroll state. Members are
 * constructed in declaration order, so textctrl and scroll exist before model_with_hook takes
 * them. Arriving text only marks work through refresh(); the redraw tick then paints, and
 * redraw_due sets the scrollbar once. repaint_internal draws a two-pixel frame whose colours show
 * a running flash or a view held away from the newest text.
 */
#include "display/wx/quor_ansi_display.h"

#include <algorithm>
#include <cstdio>

#include "config/vconfig.h"
#include "display/wx/quor_bitmap.h"
#include "display/text_export.h"
#include "util/debug_log.h"
#include "util/random.h"

quor_ansi_scrollbar::quor_ansi_scrollbar(wxWindow* parent)
    : wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL, wxDefaultValidator,
                  "scrollBar") {
  SetCanFocus(false);
}

wxBEGIN_EVENT_TABLE(quor_ansi_display, quor_embedded_window)
  EVT_SCROLL(quor_ansi_display::on_scroll)
  EVT_MOUSEWHEEL(quor_ansi_display::on_wheel)
wxEND_EVENT_TABLE()

quor_ansi_display::quor_ansi_display(wxWindow* parent, const quor_font* font, const wxString& name)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE, name),
      textctrl(new quor_textctrl(this, font)),
      scroll(textctrl->store, *this),
      scrollbar(new quor_ansi_scrollbar(this)),
      model(*this) {
  textctrl->set_scroll(&scroll);
  // Channel pages and popup windows; the main text sets its own, larger limit.
  textctrl->store.set_line_limit((uint32_t)(VConfig::instance().get_scrollback_lines() / 10));
  model.reset_colors();
}

quor_ansi_display::~quor_ansi_display() { stop_animation(this); }

// Text arrives in many blocks per tick; the text and its scrollbar are drawn once, by the tick.
void quor_ansi_display::refresh() {
  textctrl->schedule_redraw();
  // Read and cleared by redraw_due on the next tick.
  scrollbar_due = true;
  request_redraw(this);
}

void quor_ansi_display::redraw_due() {
  // However many refreshes came since the last tick, the scrollbar is set once here.
  quor_embedded_window::redraw_due();
  if (scrollbar_due) {
    scrollbar_due = false;
    update_scrollbar();
  }
}

void quor_ansi_display::resume_updates() {
  if (model.resume_updates()) Refresh(true);
}

bool quor_ansi_display::find_previous(const std::string& text) {
  // The same text on an active search continues above the last match; a new text starts again from
  // the bottom.
  if (!search.is_active() || search.text() != text) search.start(text);
  text_match match;
  if (!search.find_previous(textctrl->store, &match)) return false;
  show_match(match);
  return true;
}

void quor_ansi_display::show_match(const text_match& match) {
  scroll.show_line(match.line);
  text_selection& selection = textctrl->pointer.selection;
  selection.active = true;
  selection.start = selection.anchor = {match.line, match.offset};
  // The end is inclusive: a 5-character match at offset 10 selects offsets 10 to 14.
  selection.end = selection.cursor = {match.line, match.offset + match.length - 1};
  textctrl->Refresh(false);
}

void quor_ansi_display::clear_display() {
  // A running search ends along with the text it was searching.
  search.end();
  model.clear_display();
  scroll.position_at_end();
  refresh();
}

void quor_ansi_display::set_font(const quor_font* font) {
  textctrl->set_font(font);
  model.reapply_color();
  update_scrollbar();
  Refresh(false);
  textctrl->Refresh(false);
}

void quor_ansi_display::set_scrollbar_shown(bool shown) {
  if (shown == scrollbar_shown) return;
  scrollbar_shown = shown;
  resize_handler(true);
}

void quor_ansi_display::set_border_shown(bool shown) {
  if (shown == border_shown) return;
  border_shown = shown;
  resize_handler(true);
}

// Ignores its argument; lays the scrollbar against the right edge and the text control inside the
// optional 2-pixel border.
void quor_ansi_display::resize_handler(bool) {
  wxSize client = GetClientSize();
  int w = client.GetWidth(), h = client.GetHeight();
  int s = scrollbar->GetSize().GetWidth();
  // GTK cannot fit its arrows and slider into less than the scrollbar's least height, and says so
  // with a CRITICAL at each layout (displays start at 20 pixels, before the frame's layout): the
  // bar keeps that height and stays hidden while the display is lower.
  int least = scrollbar->GetBestSize().GetHeight();
  bool fits = h >= least;
  // Example: w 300, s 15, h 10, least 40 puts the bar at x 285 as 15 by 40, hidden; with the
  // border the text gets 300-4-15 = 281 by 6.
  scrollbar->SetSize(std::max(w - s, 0), 0, std::max(s, 1), std::max(h, least));
  int shown = scrollbar_shown ? s : 0;
  int b = border_shown ? 2 : 0;
  // Called on the scroll state itself, so a running search is not ended as the follow_end override
  // would end it.
  scroll.follow_end();
  scrollbar->Show(scrollbar_shown && fits);
  textctrl->set_geometry(b, b, std::max(w - 2 * b - shown, 1), std::max(h - 2 * b, 1));
  update_scrollbar();
}

void quor_ansi_display::update_scrollbar() {
  int position, range, thumb;
  scroll_info(textctrl->store, &position, &range, &thumb);
  // Set twice so the toolkit redraws even when the position did not change.
  scrollbar->SetScrollbar(position - 1, thumb, range, thumb, true);
  scrollbar->SetScrollbar(position, thumb, range, thumb, true);
}

void quor_ansi_display::repaint_internal(quor_bitmap* bitmap) {
  int W = GetClientSize().GetWidth() - (scrollbar_shown ? scrollbar->GetSize().GetWidth() : 0);
  int H = GetClientSize().GetHeight();
  quor_rgb inner = color_grey128, outer = color_white;
  // A change in the flash steps since the last paint picks colours even without a border, so the
  // frame follows the flash and its end.
  bool flash_changed = animation_state.steps_left != drawn_flash_steps;
  drawn_flash_steps = animation_state.steps_left;
  if (border_shown || flash_changed) {
    // Priority: a running flash alternates white and black, else a view held away from the newest
    // text turns red, else grey inside white.
    if (animation_state.active()) {
      inner = outer = animation_state.phase() ? color_white : color_black;
    } else if (!scroll.following) {
      inner = quor_rgb(192, 0, 0);
      outer = color_red;
    }
  }
  int gap_left, gap_right;
  top_line_gap(&gap_left, &gap_right);
  // A gap splits the top lines, each piece reaching into it: for a gap from 40 to 100 the outer
  // line runs 0-42 and 98-W, the inner 1-41 and 99-(W-1).
  if (gap_right > gap_left) {
    bitmap->DrawLine(0, 0, gap_left + 2, 0, outer);
    bitmap->DrawLine(gap_right - 2, 0, W, 0, outer);
  } else {
    bitmap->DrawLine(0, 0, W, 0, outer);
  }
  bitmap->DrawLine(0, 0, 0, H, outer);
  bitmap->DrawLine(0, H - 1, W, H - 1, outer);
  bitmap->DrawLine(W - 1, 0, W - 1, H, outer);
  if (gap_right > gap_left) {
    bitmap->DrawLine(1, 1, gap_left + 1, 1, inner);
    bitmap->DrawLine(gap_right - 1, 1, W - 1, 1, inner);
  } else {
    bitmap->DrawLine(1, 1, W - 1, 1, inner);
  }
  bitmap->DrawLine(1, 1, 1, H - 1, inner);
  bitmap->DrawLine(1, H - 2, W - 1, H - 2, inner);
  bitmap->DrawLine(W - 2, 1, W - 2, H - 1, inner);
}

void quor_ansi_display::start_border_flash() {
  animation_state.reset(16, 200);
  start_animation(this);
  // The first flash phase is painted at once instead of on the next tick.
  if (animation_state.changed()) redraw_now();
}

bool quor_ansi_display::animation_callback(int elapsed_ms) {
  animation_state.advance(elapsed_ms);
  if (animation_state.changed()) {
    schedule_redraw();
    scrollbar_due = true;
  }
  return animation_state.active();
}

void quor_ansi_display::on_scroll(wxScrollEvent& event) {
  scroll.scrollbar_moved(event.GetPosition());
}

void quor_ansi_display::on_wheel(wxMouseEvent& event) {
  int rotation = event.GetWheelRotation();
  if (rotation == 0) return;
  // A reported delta of 0 or less counts as 1, so the division never fails.
  int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 1;
  // Rotation is summed and compared in whole deltas: from 0 with a delta of 120, +120 gives 1 > 0
  // and scrolls up 3 lines; -120 gives -1 and scrolls down 3.
  int before = wheel_rotation / delta;
  wheel_rotation += rotation;
  scroll.hold_view();
  if (wheel_rotation / delta > before)
    scroll.scroll_up(3);
  else
    scroll.scroll_down(3);
}

void quor_ansi_display::debug_fill() {
  model.debug_fill(general_random);
  // Record sizes and the render-list count go to standard output.
  printf("size of quor_textctrl_chunk %5d\n", text_store::color_run_record_size());
  printf("size of quor_textctrl_line  %5d\n", text_store::line_record_size());
  printf("size of wxString            %5d\n", (int)sizeof(wxString));
  printf("size of quor_render_list    %5d\n", ansi_text_model::render_record_size());
  printf("entries in render list   %8d\n", (int)model.render_record_count());
  scroll.position_at_end();
  refresh();
}

// The global qualifier reaches the free export functions, not these members of the same name.
void quor_ansi_display::export_html(std::FILE* file) { ::export_html(model, file); }

void quor_ansi_display::export_plain(std::FILE* file) { ::export_plain(model, file); }
