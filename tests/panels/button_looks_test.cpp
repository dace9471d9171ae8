// The button looks drawn on plain pixel memory: bevels, outlines, label placement, and which
// theme colours each of the five images takes.
#include "panels/button_looks.h"

#include <gtest/gtest.h>

#include "panels/button_test_support.h"
#include "support/fake_glyph_renderer.h"
#include "panels/image_button_model.h"

namespace {

using E = button_theme::entry;

// The channels 100, 200 and 0 exercise halving, the 255 cap and the zero case in the bevel
// formulas.
const quor_rgb base(100, 200, 0);

TEST(button_looks, bevel_colours) {
  // Halving each channel: 100 becomes 50, 200 becomes 100 and 0 stays 0.
  EXPECT_EQ(button_looks::bevel_dark(base), quor_rgb(50, 100, 0));
  // (3c + 96) / 2, at most 255.
  EXPECT_EQ(button_looks::bevel_light(base), quor_rgb(198, 255, 48));
}

// Each case names one pixel of a 6 by 5 face and which bevel side should colour it. The same table
// serves both kinds, because sunken swaps the light and dark colours.
TEST(button_looks, raised_and_sunken_faces) {
  struct face_case {
    int x, y;
    bool on_light_side;  // raised: light; sunken: dark
    bool on_dark_side;
  };
  // A 6 x 5 face: two-pixel bevel, top-left lines first, bottom-right lines over them.
  const face_case cases[] = {
      {0, 0, false, false},  // the corner no line reaches
      {0, 1, true, false},   {0, 4, true, false},  {1, 1, true, false},  {1, 3, true, false},
      {5, 0, true, false},   {4, 1, true, false},  {5, 1, false, true},  {5, 4, false, true},
      {4, 2, false, true},   {4, 3, false, true},  {1, 4, false, true},  {2, 3, false, true},
      {2, 2, false, false},  {3, 2, false, false},
  };
  // Raised faces put the light colour top-left and the dark colour bottom-right; sunken faces swap
  // them.
  for (int kind : {button_looks::raised, button_looks::sunken}) {
    button_image image;
    image.resize(6, 5);
    button_looks::face(image.view(), base, kind);
    quor_rgb light = kind == button_looks::raised ? button_looks::bevel_light(base) : button_looks::bevel_dark(base);
    quor_rgb dark = kind == button_looks::raised ? button_looks::bevel_dark(base) : button_looks::bevel_light(base);
    for (const face_case& c : cases) {
      quor_rgb want = c.on_light_side ? light : c.on_dark_side ? dark : base;
      EXPECT_EQ(pixel_at(image.view(), c.x, c.y), want) << "kind " << kind << " at " << c.x << "," << c.y;
    }
  }
}

TEST(button_looks, flat_face_is_one_colour) {
  button_image image;
  image.resize(4, 4);
  button_looks::face(image.view(), base, button_looks::flat);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(pixel_at(image.view(), x, y), base);
}

// With 6-pixel glyphs, a width of 97 holds all 7 letters of "Connect" and 20 pixels hold 3. Even 3
// pixels still yield one character. A 300-character label in a 1-pixel font is capped at 254
// although 1000 pixels would hold it all.
TEST(button_looks, label_fit) {
  glyph_table six = block_font(6, 10);
  glyph_table one = block_font(1, 1);
  std::string long_label(300, 'x');
  struct fit_case {
    const glyph_table* font;
    const char* label;
    int width;
    int fit;
  };
  const fit_case cases[] = {
      {&six, "Connect", 97, 7},
      {&six, "Connect", 20, 3},        // 18 pixels hold three glyphs
      {&six, "Connect", 3, 1},         // never less than one character
      {&six, "", 97, 0},
      {&one, long_label.c_str(), 1000, 254},
  };
  for (const fit_case& c : cases) EXPECT_EQ(button_looks::label_fit(*c.font, c.label, c.width), c.fit) << c.label;
}

// Goes through the fake renderer so that non-ASCII characters get their own widths. The result is
// a byte count that never splits a UTF-8 sequence or a combining mark from its base letter.
TEST(button_looks, label_fit_takes_whole_characters) {
  // ASCII 6 pixels wide, an accented letter 4, a CJK character 8; the result is in bytes.
  glyph_table font = block_font(6, 10);
  fake_glyph_renderer renderer;
  font.set_renderer(&renderer);
  std::string accents;
  for (int i = 0; i < 300; i++) accents += "\xc3\xa9";
  struct fit_case {
    const char* what;
    std::string label;
    int width;
    int fit;
  };
  // At width 12, "a" (6) and the accented letter (4) use 10 pixels and leave no room for the
  // 8-pixel character, giving 1 + 2 = 3 bytes. The 254-character cap on 300 two-byte letters gives
  // 508 bytes.
  const fit_case cases[] = {
      {"ascii unchanged", "Connect", 20, 3},
      {"accented letter by its width", "a\xc3\xa9\xe4\xb8\xad", 12, 3},
      {"cjk not cut through", "a\xc3\xa9\xe4\xb8\xad", 19, 3},
      {"cjk whole when it fits", "a\xc3\xa9\xe4\xb8\xad", 20, 6},
      {"too narrow: the first character whole", "\xe4\xb8\xad" "a", 3, 3},
      {"a mark stays with its letter", "e\xcc\x81" "x", 8, 3},
      {"invalid bytes one each", "\xe9\xe9", 10, 2},
      {"at most 254 characters, not bytes", accents, 100000, 508},
  };
  for (const fit_case& c : cases)
    EXPECT_EQ(button_looks::label_fit(font, c.label.c_str(), c.width), c.fit) << c.what;
}

// "Quit" is 4 * 6 = 24 pixels wide and 10 tall. In a 97 by 26 button it starts at (48 - 12, 13 -
// 5) = (36, 8) and ends at column 59 and row 17.
TEST(button_looks, label_is_centred_and_kept_inside) {
  glyph_table font = block_font(6, 10);
  button_image image;
  image.resize(97, 26);
  button_looks::face(image.view(), color_black, button_looks::flat);
  button_looks::label(image.view(), font, "Quit", color_white);
  // 24 by 10 pixels: x = 48 - 12, y = 13 - 5.
  EXPECT_EQ(pixel_at(image.view(), 36, 8), quor_rgb(254, 254, 254));
  EXPECT_EQ(pixel_at(image.view(), 59, 17), quor_rgb(254, 254, 254));
  // The checks at column 35, column 60 and row 7 lie one pixel outside the text box on each side,
  // so they must still show the black face.
  EXPECT_EQ(pixel_at(image.view(), 35, 8), color_black);
  EXPECT_EQ(pixel_at(image.view(), 60, 8), color_black);
  EXPECT_EQ(pixel_at(image.view(), 36, 7), color_black);

  // One glyph wider and taller than the button starts at the top left corner.
  glyph_table huge = block_font(30, 40);
  button_image small;
  small.resize(20, 20);
  button_looks::face(small.view(), color_black, button_looks::flat);
  button_looks::label(small.view(), huge, "W", color_white);
  // The centred start would be negative, so it is clamped to the top left corner.
  EXPECT_EQ(pixel_at(small.view(), 0, 0), quor_rgb(254, 254, 254));
}

// For each of the five looks, the border, fill and text colours of one set sit in consecutive
// theme entries, so set + 1 is the fill and set + 2 is the text. A pressed, non-toggle button
// keeps the pressed set even under hover. A disabled button takes the disabled set whatever its
// toggle or highlight.
TEST(button_looks, text_button_images_take_their_sets) {
  const button_theme& theme = button_theme_for(theme_red);
  glyph_table font = block_font(6, 10);
  struct look_case {
    bool toggle;
    bool highlight;
    button_look look;
    E set;            // border entry of the set whose fill and text show
    bool outlined;    // an outline in that set's border colour
    bool sunken;
  };
  const look_case cases[] = {
      {false, true, look_normal, E::highlighted_border, false, false},
      {false, true, look_normal_hover, E::highlighted_hover_border, true, false},
      {false, false, look_normal, E::plain_border, false, false},
      {false, false, look_normal_hover, E::plain_hover_border, true, false},
      {false, true, look_pressed, E::pressed_border, false, true},
      {false, true, look_pressed_hover, E::pressed_border, true, true},
      {true, true, look_pressed, E::toggled_border, false, true},
      {true, true, look_pressed_hover, E::toggled_hover_border, true, true},
      {false, true, look_disabled, E::disabled_border, false, false},
      {true, false, look_disabled, E::disabled_border, false, false},
  };
  for (const look_case& c : cases) {
    button_image images[look_count];
    button_looks::text_button_look look;
    look.label = "Go";
    look.toggle = c.toggle;
    look.highlight = c.highlight;
    button_looks::render_text_button(images, 40, 20, theme, font, look);
    const pixel_view& view = images[c.look].view();
    ASSERT_EQ(view.width, 40);
    ASSERT_EQ(view.height, 20);
    // For example, with E::pressed_border the fill is the entry after it and the text colour the
    // one after that.
    quor_rgb fill = theme[(E)(c.set + 1)];
    quor_rgb text = theme[(E)(c.set + 2)];
    std::string what = "look " + std::to_string(c.look) + " toggle " + std::to_string(c.toggle);
    EXPECT_EQ(pixel_at(view, 3, 3), fill) << what;
    // "Go": 12 by 10 pixels centred at (14, 5).
    EXPECT_EQ(pixel_at(view, 14, 5), full_coverage(fill, text)) << what;
    EXPECT_EQ(pixel_at(view, 13, 5), fill) << what;
    // Hover looks draw a one-pixel outline in the set's border colour with black corners. The
    // others show a bevel whose corner pixel keeps the fill.
    if (c.outlined) {
      EXPECT_EQ(pixel_at(view, 0, 0), color_black) << what;
      EXPECT_EQ(pixel_at(view, 0, 5), theme[c.set]) << what;
      EXPECT_EQ(pixel_at(view, 39, 19), color_black) << what;
    } else {
      quor_rgb top_left = c.sunken ? button_looks::bevel_dark(fill) : button_looks::bevel_light(fill);
      EXPECT_EQ(pixel_at(view, 0, 0), fill) << what;
      EXPECT_EQ(pixel_at(view, 0, 5), top_left) << what;
    }
  }
}

// Each case names the set whose fill shows and whether the two label lines appear. Unshown labels
// still change the fill per look: disabled when normal, plain on hover and pressed when pressed.
TEST(button_looks, fkey_images) {
  const button_theme& theme = button_theme_for(theme_blue);
  glyph_table small = block_font(4, 6);
  glyph_table medium = block_font(5, 8);
  struct fkey_case {
    bool shown;
    button_look look;
    E set;          // whose fill shows
    bool lines;     // the label lines are drawn, in that set's text colour
  };
  const fkey_case cases[] = {
      {true, look_normal, E::highlighted_border, true},
      {true, look_normal_hover, E::highlighted_hover_border, true},
      {true, look_pressed, E::pressed_border, true},
      {true, look_pressed_hover, E::pressed_border, true},
      {true, look_disabled, E::disabled_border, true},
      {false, look_normal, E::disabled_border, false},
      {false, look_normal_hover, E::plain_border, false},
      {false, look_pressed, E::pressed_border, false},
  };
  for (const fkey_case& c : cases) {
    button_image images[look_count];
    button_looks::fkey_button_look look;
    look.key_name = "F3";
    look.line1 = "ab";
    look.line2 = "c";
    look.label_shown = c.shown;
    button_looks::render_fkey_button(images, 41, 41, theme, small, medium, look);
    const pixel_view& view = images[c.look].view();
    quor_rgb fill = theme[(E)(c.set + 1)];
    std::string what = "look " + std::to_string(c.look) + " shown " + std::to_string(c.shown);
    // The key name, white, from (2, 2); 8 by 6 pixels (its last row lies under line 1).
    EXPECT_EQ(pixel_at(view, 2, 2), quor_rgb(254, 254, 254)) << what;
    EXPECT_EQ(pixel_at(view, 9, 6), quor_rgb(254, 254, 254)) << what;
    // Line 1 from y = 6 + 1, line 2 one text height less one lower (y = 14).
    quor_rgb line_color = full_coverage(fill, theme[(E)(c.set + 2)]);
    // "ab" in the 5-pixel medium font spans columns 2 to 11. "c" spans columns 2 to 6, so column 7
    // of its row shows the fill.
    EXPECT_EQ(pixel_at(view, 2, 8), c.lines ? line_color : fill) << what;
    EXPECT_EQ(pixel_at(view, 11, 8), c.lines ? line_color : fill) << what;
    EXPECT_EQ(pixel_at(view, 2, 15), c.lines ? line_color : fill) << what;
    EXPECT_EQ(pixel_at(view, 7, 15), fill) << what;
    EXPECT_EQ(pixel_at(view, 20, 30), fill) << what;
  }
}

}  // namespace
