/*
 * Lays out, paints and hit-tests the status display on a pixel view. compute turns the window
 * size, the model's show flags and the font's measurements into bar columns, rows and a label
 * mode. paint_status_display and status_display_tooltip both read that layout, so it has to be
 * recomputed whenever the show flags or the font change. Painting clears the view, then draws the
 * border, the labels, the enemy name, the point bars with their ticks, the enemy bar and the
 * experience bar, in that order.
 */
#include "panels/status_display/status_display_painter.h"

#include <cstdio>

#include "display/pixel_draw.h"
#include "panels/bar_drawing.h"
#include "panels/status_border.h"

namespace {

// The height is only reported when asked for.
int text_width(const glyph_table& font, const char* text, int* height = nullptr) {
  int width = 0, h = 0;
  pixel_draw::text_extent(font, text, &width, &h);
  if (height) *height = h;
  return width;
}

// One point bar's values and colours, so the three bars share one drawing loop.
struct point_bar {
  int current;
  int maximum;
  quor_rgb bright;
  quor_rgb dark;
};

// Bright edge and dark body of the hit point, mana and movement bars.
const quor_rgb hp_bright(255, 32, 32), hp_dark(128, 0, 0);
const quor_rgb mana_bright(64, 96, 255), mana_dark(0, 64, 160);
const quor_rgb move_bright(255, 255, 64), move_dark(160, 160, 0);
const quor_rgb enemy_bright(255, 128, 64), enemy_dark(128, 64, 32);

// Above this many marks per pixel the marks are found per pixel column instead of one by one.
const long long ticks_per_pixel_walked = 4;

void draw_labels(const pixel_view& view, const status_display_model& model, const status_display_layout& layout,
                 const glyph_table& font) {
  // Mode 3 leaves no room for labels, so none are drawn.
  if (layout.label_mode > 2) return;
  char text[64];
  int w = layout.bar_width;
  if (model.show_bars) {
    for (int i = 0; i < 3; i++) {
      point_label(model, layout.label_mode, i, text, sizeof text);
      pixel_draw::text_transparent(view, font, text, layout.column_x[i] + w + 1, layout.bar_text_y, color_white);
    }
  }
  if (model.show_experience) {
    experience_label(model, layout.label_mode, text, sizeof text);
    // When the enemy shows, the experience bar is on the top row, so its label moves there too.
    int y = model.show_enemy ? layout.top_text_y : layout.bar_text_y;
    pixel_draw::text_transparent(view, font, text, layout.experience_x + w + 1, y, color_white);
  }
}

void draw_experience(const pixel_view& view, const status_display_model& model, const status_display_layout& layout) {
  int x = layout.experience_x, y = layout.top_row_y, w = layout.bar_width, h = layout.bar_height;
  // A white frame: one vertical line at each end and a horizontal line at half height.
  pixel_draw::line(view, x - 1, y - 1, x - 1, y + h, color_white);
  pixel_draw::line(view, x + w, y - 1, x + w, y + h, color_white);
  pixel_draw::line(view, x - 1, y + h / 2, x + w - 1, y + h / 2, color_white);
  // Largest first, so each smaller value lies on top of the larger ones from the left.
  for (int i = 0; i < status_display_model::experience_slots && model.experience[i] != 0; i++) {
    // Each smaller value gets a brighter purple body, capped at 192, with an edge 96 brighter,
    // capped at 255: i=0 gives 48 and 144, i=5 gives 192 and 255.
    int c = 48 + 32 * i;
    if (c > 192) c = 192;
    int e = c + 96 > 255 ? 255 : c + 96;
    // The values are out of 1000.
    int length = bar_fill_length(w, model.experience[i], 1000);
    if (length <= 0) continue;
    pixel_draw::filled_rectangle(view, x, y, x + length - 1, y + h - 1, quor_rgb(c, 0, c));
    pixel_draw::line(view, x, y, x + length - 1, y, quor_rgb(e, 0, e));
    pixel_draw::line(view, x, y + h - 1, x + length - 1, y + h - 1, quor_rgb(e, 0, e));
  }
}

// Both ends are inclusive, so a pointer on a bar's right edge, x + w, still counts as over it.
bool inside(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void status_display_layout::compute(int W, int H, const status_display_model& model, const glyph_table& font) {
  int th = 0;
  // Only the text height is taken here; it centres the labels vertically.
  text_width(font, " hp:0000/0000   ", &th);
  // The experience bar gets its own fourth column only beside the point bars and without the
  // enemy.
  bool four = !model.show_enemy && model.show_bars && model.show_experience;
  if (!model.show_enemy && !model.show_bars && model.show_experience) {
    // Experience alone gets one wide bar; label_mode and column_x are left as the previous compute
    // set them.
    experience_x = 10;
    bar_width = 2 * W / 3;
  } else {
    int n = four ? 4 : 3;
    // Each bar must be wider than W/7 with three columns, or W/10 with four, or the next shorter
    // label mode is tried. For example, at W=700 with labels measuring 300 pixels together,
    // (700-300-20)/3 = 126 is more than 100, so mode 0 stays.
    int divisor = four ? 10 : 7;
    label_mode = 0;
    int hp_width = text_width(font, " hp:0000/0000   ");
    int mana_width = text_width(font, " mana:0000/0000   ");
    int move_width = text_width(font, " move:0000/0000   ");
    int exp_width = four ? text_width(font, " exp: FULL ") : 0;
    bar_width = (W - (hp_width + mana_width + move_width + exp_width) - 20) / n;
    if (W / divisor >= bar_width) {
      label_mode = 1;
      hp_width = text_width(font, " hp:0000/0000 ");
      mana_width = text_width(font, " mn:0000/0000 ");
      move_width = text_width(font, " mv:0000/0000 ");
      if (four) exp_width = text_width(font, " xp: FULL");
      bar_width = (W - (hp_width + mana_width + move_width + exp_width) - 20) / n;
    }
    if (W / divisor >= bar_width) {
      label_mode = 2;
      hp_width = text_width(font, " hp:0000  ");
      mana_width = text_width(font, " mn:0000  ");
      move_width = text_width(font, " mv:0000  ");
      // Mode 2 keeps mode 1's compact experience label width.
      bar_width = (W - (hp_width + mana_width + move_width + exp_width) - 20) / n;
    }
    if (W / divisor < bar_width) {
      // Each column starts after the previous bar and that bar's label.
      column_x[0] = 10;
      column_x[1] = column_x[0] + bar_width + hp_width;
      column_x[2] = column_x[1] + bar_width + mana_width;
      // Without a fourth column, experience uses column 2's x, on the top row beside the enemy
      // bar.
      experience_x = four ? column_x[2] + bar_width + move_width : column_x[2];
    } else {
      label_mode = 3;
      // With no labels there are 10-pixel gaps and bars of at least 15. At W=200 with three bars
      // the width is 50 and the columns start at 10, 70 and 130.
      bar_width = (W - 50) / n;
      if (bar_width < 15) bar_width = 15;
      column_x[0] = 10;
      column_x[1] = bar_width + 20;
      column_x[2] = 2 * bar_width + 30;
      experience_x = four ? 3 * bar_width + 40 : 2 * bar_width + 30;
    }
  }
  if (two_rows(model)) {
    // Each row is half the height, with a quarter-height bar centred in it. At H=42 the bars are
    // 10 high, at y 5 and 26.
    bar_height = H / 4;
    top_row_y = H / 8;
    bar_row_y = H / 8 + H / 2;
    top_text_y = (H / 2 - th) / 2;
    bar_text_y = top_text_y + H / 2;
  } else {
    // A half-height bar centred vertically: at H=21 it is 10 high at y 5.
    bar_height = H / 2;
    top_row_y = bar_row_y = H / 4;
    top_text_y = bar_text_y = (H - th) / 2;
  }
}

void experience_label(const status_display_model& model, int label_mode, char* out, int size) {
  const char* word = label_mode == 0 ? "exp" : "xp";
  // The largest value, in per mille, becomes a percent in 64 bits, so 425 gives 42%. Negative
  // values show 0%, and 1000 or more shows FULL.
  long long percent = (long long)model.experience[0] * 100 / 1000;
  if (percent < 0) percent = 0;
  if (percent < 100)
    snprintf(out, size, " %s: %d%%", word, (int)percent);
  else
    snprintf(out, size, " %s: FULL", word);
}

void point_label(const status_display_model& model, int label_mode, int bar, char* out, int size) {
  static const char* const formats[3][3] = {{" hp:%4d/%d", " hp:%4d/%d", " hp:%4d"},
                                            {" mana:%4d/%d", " mn:%4d/%d", " mn:%4d"},
                                            {" move:%4d/%d", " mv:%4d/%d", " mv:%4d"}};
  const int values[3][2] = {{model.hp, model.hp_max}, {model.mana, model.mana_max}, {model.move, model.move_max}};
  // Modes above 2, and bar numbers out of range, are clamped into the table. The minimal formats
  // print only the current value, and the maximum passed to them goes unused.
  int mode = label_mode < 0 ? 0 : label_mode > 2 ? 2 : label_mode;
  int which = bar < 0 ? 0 : bar > 2 ? 2 : bar;
  snprintf(out, size, formats[which][mode], values[which][0], values[which][1]);
}

void draw_point_ticks(const pixel_view& view, int x, int y, int w, int h, int current, int maximum, quor_rgb bright,
                      quor_rgb dark) {
  // A mark goes at every multiple of 100 below the maximum: 350 gives marks at 100, 200 and 300,
  // but 300 gives only 100 and 200.
  if (maximum <= 100 || w <= 0) return;
  int mid = y + h / 2;
  long long max = maximum;
  long long marks = (max - 1) / 100;
  // With at most four marks per pixel, each mark is placed at w*t/max; at w=100 and max=350, mark
  // 100 lands at x+28.
  if (marks <= ticks_per_pixel_walked * w) {
    for (long long t = 100; t < max; t += 100) {
      int tx = x + (int)((long long)w * t / max);
      // An unreached mark is a 3-pixel white line at mid height; a reached one is a bright pixel
      // above the bar and a dark one below.
      if (current < t) {
        pixel_draw::line(view, tx, mid - 1, tx, mid + 1, color_white);
      } else {
        pixel_draw::set_pixel(view, tx, y - 1, bright);
        pixel_draw::set_pixel(view, tx, y + h + 1, dark);
      }
    }
    return;
  }
  // Many marks share a column: the column shows a reached mark if its smallest mark is reached,
  // and an unreached one if its largest is not, drawn in the order the marks would be.
  for (long long column = 0; column < w; column++) {
    // The marks that land in this column are those t whose w*t/max rounds down to the column. low
    // and high are the smallest and largest multiples of 100 among them. At w=10 and max=100000,
    // column 3 spans 30000 to 39999, giving low 30000 and high 39900; at current 35000 both looks
    // are drawn.
    long long first = (column * max + w - 1) / w;
    long long last = ((column + 1) * max + w - 1) / w - 1;
    if (first < 100) first = 100;
    if (last > max - 1) last = max - 1;
    long long low = (first + 99) / 100 * 100;
    long long high = last / 100 * 100;
    if (low > high) continue;
    int tx = x + (int)column;
    if (current >= low) {
      pixel_draw::set_pixel(view, tx, y - 1, bright);
      pixel_draw::set_pixel(view, tx, y + h + 1, dark);
    }
    if (current < high) pixel_draw::line(view, tx, mid - 1, tx, mid + 1, color_white);
  }
}

void paint_status_display(const pixel_view& view, const status_display_model& model,
                          const status_display_layout& layout, const glyph_table& font, int border_sides,
                          const animation_counter& flash) {
  // Everything is drawn anew on black each time, so nothing from the previous paint is kept.
  pixel_draw::clear(view, color_black);
  status_border::draw(view, border_sides, flash);
  draw_labels(view, model, layout, font);
  int w = layout.bar_width, h = layout.bar_height;
  if (model.show_enemy) {
    text_buffer name;
    // The leading space matches the spacing of the other labels.
    name.append(" ");
    name.append(model.enemy_name.contents());
    pixel_draw::text_transparent(view, font, name.contents(), layout.column_x[0] + w + 1, layout.top_text_y,
                                 color_white);
  }
  if (model.show_bars) {
    const point_bar bars[] = {{model.hp, model.hp_max, hp_bright, hp_dark},
                              {model.mana, model.mana_max, mana_bright, mana_dark},
                              {model.move, model.move_max, move_bright, move_dark}};
    for (int i = 0; i < 3; i++) {
      const point_bar& b = bars[i];
      int x = layout.column_x[i];
      draw_meter_bar(view, x, layout.bar_row_y, w, h, bar_fill_length(w, b.current, b.maximum), b.bright, b.dark);
      // The ticks come after the bar so they lie on top of its fill.
      draw_point_ticks(view, x, layout.bar_row_y, w, h, b.current, b.maximum, b.bright, b.dark);
    }
  }
  if (model.show_enemy)
    draw_meter_bar(view, layout.column_x[0], layout.top_row_y, w, h, bar_fill_length(w, model.enemy_percent, 100),
                   enemy_bright, enemy_dark);
  if (model.show_experience) draw_experience(view, model, layout);
}

const char* status_display_tooltip(const status_display_model& model, const status_display_layout& layout, int x,
                                   int y) {
  int w = layout.bar_width, h = layout.bar_height;
  // The bar row is tested first. With the enemy bar hidden, both rows share one y, so the
  // experience bar on a single row is reached by the later test.
  if (model.show_bars && inside(y, layout.bar_row_y, layout.bar_row_y + h)) {
    const char* const texts[] = {"Your current health.", "Your current mana.", "Your current movement."};
    for (int i = 0; i < 3; i++)
      if (inside(x, layout.column_x[i], layout.column_x[i] + w)) return texts[i];
  }
  bool on_top_row = inside(y, layout.top_row_y, layout.top_row_y + h);
  if (model.show_enemy && on_top_row && inside(x, layout.column_x[0], layout.column_x[0] + w))
    return "Your current enemy's health.";
  if (model.show_experience && on_top_row && inside(x, layout.experience_x, layout.experience_x + w))
    return "Your accumulated experience towards your next level.";
  // Null when the pointer is over no shown bar.
  return nullptr;
}
