// What the group display shows, without the toolkit: the member list from the last "group" tag,
// the two row heights measured from the medium font, the height the panel asks for, the member
// under the pointer, and the drawing of the whole panel on a pixel view.
#pragma once

#include <string>
#include <vector>

#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"
#include "panels/group_display/group_members.h"

// The settings and placement that decide how the panel looks.
struct group_look {
  // 1: bars fill from the left, names to their right (left layouts); 2: mirrored (embedded).
  int orientation = 1;
  // group_status_display: 1 stacked bars, 2 bars side by side.
  int style = 1;
  // group_status_inverted_bars: the bars show the missing points.
  bool inverted = false;
  // The button theme's group frame colour.
  quor_rgb frame = color_blue;
};

struct group_rect {
  int x;
  int y;
  int width;
  int height;
};

class group_display_model {
 public:
  enum {
    default_full_row_height = 24,
    default_short_row_height = 13,
    // No screen is taller: a huge list is cut here, not drawn into a giant buffer.
    max_panel_height = 4096,
  };

  // The "group" tag. False when the display must hide (empty payload or a refused first line);
  // the old list is gone either way.
  bool update(const char* data, int length);
  // Disconnect: no members.
  void reset() { list.clear(); }
  // th: the height of "Abcdefg" in the medium font.
  void measure(int text_height);
  void measure(const glyph_table& font);

  const std::vector<group_member_status>& members() const { return list; }
  int full_row_height() const { return full_height; }
  int short_row_height() const { return short_height; }
  int row_height(const group_member_status& member) const { return member.short_row() ? short_height : full_height; }
  // f full and s short rows: f * full + s * short + f + s + 1, and 6 more with short rows.
  int wanted_height() const;
  // The member at the pointer's y, or null.
  const group_member_status* member_at(int pointer_y) const;
  // "Status for group member 'NAME'." for the member at y; empty when there is none.
  std::string tooltip_at(int pointer_y) const;

  void paint(const pixel_view& view, const glyph_table& font, const group_look& look) const;

 private:
  void paint_member(const pixel_view& view, const glyph_table& font, const group_look& look,
                    const group_member_status& member, group_rect row) const;

  std::vector<group_member_status> list;
  int full_height = default_full_row_height;
  int short_height = default_short_row_height;
};

// Where the panel goes when its height changes: same x and width; the top stays, except in the
// left bottom layout (2), where the bottom edge stays.
group_rect fit_group_height(group_rect now, int new_height, int layout);
