/*
 * Holds the parsed group members and turns them into pixel geometry. measure sets the full and
 * short row heights from a font, and wanted_height sums the rows for the panel's size. member_at
 * walks the same row stack to find the member under the pointer, and paint draws each row's name
 * and bars inside a frame. The stack keeps one pixel above the first row and one below each row,
 * and member_at and paint both skip a gap before the first separated follower.
 */
#include "panels/group_display/group_display_model.h"

#include <algorithm>

#include "display/pixel_draw.h"
#include "panels/group_display/group_bar.h"

bool group_display_model::update(const char* data, int length) { return parse_group_payload(data, length, &list); }

void group_display_model::measure(int text_height) {
  // A font without glyphs measures 0: rows keep at least one pixel.
  full_height = std::max(2 * text_height - 6, 1);
  short_height = std::max(text_height - 2, 1);
}

void group_display_model::measure(const glyph_table& font) {
  int height = 0;
  pixel_draw::text_extent(font, "Abcdefg", nullptr, &height);
  measure(height);
}

int group_display_model::wanted_height() const {
  // Starts at 1 for the top frame row, and each row adds its height plus one pixel. Example: two
  // full rows of 24 give 1 + 25 + 25 = 51.
  long long height = 1;
  bool short_rows = false;
  for (const group_member_status& member : list) {
    height += row_height(member) + 1;
    short_rows = short_rows || member.short_row();
    // Returning here stops the sum growing over a huge list.
    if (height > max_panel_height) return max_panel_height;
  }
  if (short_rows) height += 6;
  return (int)std::min<long long>(height, max_panel_height);
}

const group_member_status* group_display_model::member_at(int pointer_y) const {
  // The pixel under a row counts as part of that row. With full rows of 24, pointer y 0 to 25
  // gives the first member and 26 the second.
  int t = pointer_y - 1;
  bool separator_seen = false;
  for (const group_member_status& member : list) {
    if (member.kind == group_member_kind::separated_follower && !separator_seen) {
      separator_seen = true;
      t -= 3;
      // The gap above the separated followers belongs to none of them.
      if (t < 0) return nullptr;
    }
    int height = row_height(member);
    if (height >= t) return &member;
    t -= height + 1;
    if (t < 0) return nullptr;
  }
  return nullptr;
}

std::string group_display_model::tooltip_at(int pointer_y) const {
  const group_member_status* member = member_at(pointer_y);
  return member ? "Status for group member '" + member->name + "'." : std::string();
}

void group_display_model::paint(const pixel_view& view, const glyph_table& font, const group_look& look) const {
  pixel_draw::clear(view, color_black);
  int y = 1;
  bool separator_seen = false;
  // Stops once y passes the view's height, so rows beyond the buffer are never drawn.
  for (size_t i = 0; i < list.size() && y < view.height; i++) {
    const group_member_status& member = list[i];
    if (member.kind == group_member_kind::separated_follower && !separator_seen) {
      separator_seen = true;
      // A separator line is drawn only when rows sit above it; a separated first member gets just
      // the 3-pixel gap.
      if (i > 0) {
        y += 1;
        pixel_draw::line(view, 2, y, view.width - 3, y, look.frame);
      }
      y += 3;
    }
    int height = row_height(member);
    paint_member(view, font, look, member, {1, y, view.width - 2, height});
    y += height + 1;
  }
  // The frame goes on last, over any row pixels that reach the edge.
  pixel_draw::frame(view, view.width, view.height, pixel_draw::frame_all, &look.frame);
}

void group_display_model::paint_member(const pixel_view& view, const glyph_table& font, const group_look& look,
                                       const group_member_status& member, group_rect row) const {
  const int W = row.width, H = row.height, y = row.y;
  const bool stacked_style = look.style == 1;
  const bool short_row = member.short_row();
  // Bar length: stacked bars take about 7/16 of the width, and side-by-side bars take a third
  // each. Example: width 100 gives (700 - 21) / 16 - 3 = 39 stacked, or 97 / 3 - 3 = 29 side by
  // side.
  int L = stacked_style ? (7 * W - 21) / 16 - 3 : (W - 3) / 3 - 3;
  if (L < 1) L = 1;

  int tw = 0, th = 0;
  pixel_draw::text_extent(font, member.name.c_str(), &tw, &th);
  int tx = 3, ty = y;
  // Full rows side by side keep the name on the top line: at x 3, or right-aligned when mirrored.
  // Every other row puts the name right of the bars at L + 6, centred vertically.
  if (look.orientation == 2) {
    if (stacked_style) {
      tx = L + 6;
      ty = y + (H - th) / 2 + 1;
    } else if (short_row) {
      tx = std::max(W - tw, L + 6);
      ty = y + (H - th) / 2;
    } else {
      tx = W - tw;
    }
  } else if (short_row) {
    tx = L + 6;
    ty = y + (H - th) / 2;
  } else if (stacked_style) {
    tx = L + 6;
    ty = y + (H - th) / 2 + 1;
  }
  // Clamping ty to 1 keeps a tall font's text off the top frame row.
  pixel_draw::text_transparent(view, font, member.name.c_str(), tx, std::max(ty, 1), color_white);

  const int bx = row.x + 3;
  bar_look bars{look.orientation, look.inverted, true};
  if (short_row) {
    // Short rows have two bars, hp and move. Example: H = 11 gives bars 4 high at y + 1 and y + 6.
    int h = std::max((H - 3) / 2, 1);
    draw_group_bar(view, bx, y + 1, L, h, member.hp, member.hp_max, hp_bar_colors, bars);
    draw_group_bar(view, bx, y + 1 + h + 1, L, h, member.move, member.move_max, move_bar_colors, bars);
  } else if (stacked_style) {
    // Example: H = 24 gives h = 6, with the bars at y + 2, y + 9 and y + 16.
    int h = std::max((H - 4) / 3, 1);
    draw_group_bar(view, bx, y + 2, L, h, member.hp, member.hp_max, hp_bar_colors, bars);
    draw_group_bar(view, bx, y + 2 + (h + 1), L, h, member.mana, member.mana_max, mana_bar_colors, bars);
    draw_group_bar(view, bx, y + 2 + 2 * (h + 1), L, h, member.move, member.move_max, move_bar_colors, bars);
  } else {
    int h = std::max(H / 4, 1);
    // Example: H = 24 gives h = 6 and line = y + 15. The three bars sit L + 3 apart on that line.
    int line = y + H - 3 * h / 2;
    bars.stacked = false;
    draw_group_bar(view, bx, line, L, h, member.hp, member.hp_max, hp_bar_colors, bars);
    draw_group_bar(view, bx + (L + 3), line, L, h, member.mana, member.mana_max, mana_bar_colors, bars);
    draw_group_bar(view, bx + 2 * (L + 3), line, L, h, member.move, member.move_max, move_bar_colors, bars);
  }
}

group_rect fit_group_height(group_rect now, int new_height, int layout) {
  group_rect fitted = now;
  fitted.height = new_height;
  // Example: y 500 and height 100, refitted to height 60, moves to y 540, so the bottom edge stays
  // at 600.
  if (layout == 2) fitted.y = now.y + now.height - new_height;
  return fitted;
}
