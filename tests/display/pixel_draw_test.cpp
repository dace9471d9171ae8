// Pixel rules of the drawing core, checked on a plain memory buffer.
#include "display/pixel_draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "support/fake_glyph_renderer.h"
#include "support/log_capture.h"

namespace {

// The background every canvas starts with. Tests count or compare against it to see which pixels a
// call left untouched.
const quor_rgb paper(10, 20, 30);
const quor_rgb ink(200, 100, 50);
const quor_rgb edge(1, 2, 3);

// A canvas with padding at the end of every row, so stride mistakes show.
class canvas {
 public:
  // Each row holds width * 4 pixel bytes followed by 12 padding bytes, and the whole buffer starts
  // filled with 7. For width 10 the stride is 52, so bytes 40..51 of every row must still read 7
  // after any drawing call.
  canvas(int width, int height) : memory((size_t)(width * 4 + 12) * height, 7) {
    view.pixels = memory.data();
    view.width = width;
    view.height = height;
    view.stride = width * 4 + 12;
    // The clear paints every pixel, but not the padding, in paper. This gives each test a known
    // starting picture.
    pixel_draw::clear(view, paper);
  }
  // Reads the colour channels through the view's channel offsets, so the checks do not depend on
  // the byte order the view uses.
  quor_rgb at(int x, int y) const {
    const uint8_t* p = view.at(x, y);
    return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
  }
  int alpha(int x, int y) const { return view.at(x, y)[pixel_view::alpha_offset]; }
  // Scans every pixel row by row and collects the coordinates whose colour matches. Comparing
  // these sets makes the checks independent of the order in which a routine draws.
  std::set<std::pair<int, int>> pixels_of(quor_rgb color) const {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < view.height; y++)
      for (int x = 0; x < view.width; x++)
        if (at(x, y) == color) found.insert({x, y});
    return found;
  }
  int count(quor_rgb color) const { return (int)pixels_of(color).size(); }
  // The padding after each row must never be written.
  bool padding_untouched() const {
    // Only the bytes between width * 4 and the stride are checked, against the fill value 7 set by
    // the constructor.
    for (int y = 0; y < view.height; y++)
      for (int i = view.width * 4; i < view.stride; i++)
        if (memory[(size_t)y * view.stride + i] != 7) return false;
    return true;
  }

  pixel_view view;

 private:
  std::vector<uint8_t> memory;
};

typedef std::set<std::pair<int, int>> pixel_set;

// Plain step-by-step Bresenham as written in the drawing rules, for comparison.
pixel_set reference_line(int w, int h, int x1, int y1, int x2, int y2) {
  // Each pixel is clipped on its own in plot, so this version walks every step even of a line far
  // off screen. That makes it a slow but plain reference for the clipped line routine.
  pixel_set out;
  auto plot = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) out.insert({x, y});
  };
  // A line whose two ends are the same point plots that single point.
  if (x1 == x2 && y1 == y2) {
    plot(x1, y1);
    return out;
  }
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // Equal deltas take the else branch, so a 45-degree line steps along y, as the "equal deltas
  // step y" case expects.
  if (dx > dy) {
    // Swapping the ends makes the loop always run from the smaller major coordinate. This is why a
    // reversed line gives the same pixels.
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    // The error starts at half the major delta. Tracing (0,0) to (3,1): dx 3, dy 1, error 1. x=0
    // plots (0,0) and error becomes 0. x=1 plots (1,0), error goes to -1, so y becomes 1 and error
    // 2. x=2 and x=3 then plot (2,1) and (3,1).
    int step = y2 > y1 ? 1 : -1, error = dx / 2, y = y1;
    for (int x = x1; x <= x2; x++) {
      plot(x, y);
      error -= dy;
      // When the error drops below zero, the minor coordinate moves one step and the major delta
      // is added back.
      if (error < 0) y += step, error += dx;
    }
  } else {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    int step = x2 > x1 ? 1 : -1, error = dy / 2, x = x1;
    for (int y = y1; y <= y2; y++) {
      plot(x, y);
      error -= dx;
      if (error < 0) x += step, error += dy;
    }
  }
  return out;
}

struct line_case {
  const char* name;
  int x1, y1, x2, y2;
  pixel_set expected;
};

TEST(PixelDraw, LinesIncludeBothEndsAndStepFromTheSmallerEnd) {
  // The clipped cases keep only the on-canvas part. From (8,8) to (12,12) on a 10x10 canvas, just
  // (8,8) and (9,9) remain.
  const line_case cases[] = {
      {"single point", 5, 5, 5, 5, {{5, 5}}},
      {"shallow", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"shallow reversed", 3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {"equal deltas step y", 3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"vertical", 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
      {"clipped left", -2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
      {"clipped right and bottom", 8, 8, 12, 12, {{8, 8}, {9, 9}}},
      {"outside", -5, -5, -1, -1, {}},
  };
  for (const line_case& c : cases) {
    // A fresh canvas for each case keeps one case's pixels out of the next case's set.
    canvas image(10, 10);
    pixel_draw::line(image.view, c.x1, c.y1, c.x2, c.y2, ink);
    EXPECT_EQ(image.pixels_of(ink), c.expected) << c.name;
    EXPECT_TRUE(image.padding_untouched()) << c.name;
  }
}

TEST(PixelDraw, LinesMatchPlainBresenhamAlsoFromFarOffScreen) {
  // Lines that start or end far outside skip their invisible steps; the pixels must not change.
  srand(1234);
  for (int i = 0; i < 400; i++) {
    // rand() % 200 - 80 spans -80..119, so many ends lie well outside the 40x30 canvas on either
    // side.
    int x1 = rand() % 200 - 80, y1 = rand() % 200 - 80, x2 = rand() % 200 - 80, y2 = rand() % 200 - 80;
    canvas image(40, 30);
    pixel_draw::line(image.view, x1, y1, x2, y2, ink);
    // ASSERT stops at the first differing line instead of reporting up to 400 failures.
    ASSERT_EQ(image.pixels_of(ink), reference_line(40, 30, x1, y1, x2, y2))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST(PixelDraw, GradientLineRunsFromTheStartInFixedPoint) {
  canvas image(10, 3);
  // Step per pixel: 255 * 256 / 4 = 16320, so the upper 8 bits go 0, 63, 127, 191.
  pixel_draw::gradient_line(image.view, 0, 0, 3, 0, color_black, color_white);
  EXPECT_EQ(image.at(0, 0), quor_rgb(0, 0, 0));
  EXPECT_EQ(image.at(1, 0), quor_rgb(63, 63, 63));
  EXPECT_EQ(image.at(2, 0), quor_rgb(127, 127, 127));
  // The fourth pixel gets 3 * 16320 = 48960, whose upper 8 bits are 191. So the end colour 255 is
  // never written on this line.
  EXPECT_EQ(image.at(3, 0), quor_rgb(191, 191, 191));
  // From the right: the start colour is at the first end given.
  pixel_draw::gradient_line(image.view, 3, 1, 0, 1, color_black, color_white);
  // Drawn from x=3 to x=0, the start colour lands at x=3 and 191 at x=0: the order of the ends,
  // not their positions, decides the direction.
  EXPECT_EQ(image.at(3, 1), quor_rgb(0, 0, 0));
  EXPECT_EQ(image.at(0, 1), quor_rgb(191, 191, 191));
  // Falling channels: 200 to 0 over two pixels steps by -25600.
  pixel_draw::gradient_line(image.view, 0, 2, 1, 2, quor_rgb(200, 0, 100), quor_rgb(0, 0, 0));
  EXPECT_EQ(image.at(0, 2), quor_rgb(200, 0, 100));
  // Red starts at 200 * 256 = 51200; one step of -25600 leaves 25600, whose upper bits give 100.
  // Blue runs 100 to 50 the same way.
  EXPECT_EQ(image.at(1, 2), quor_rgb(100, 0, 50));
}

TEST(PixelDraw, FilledRectangleOrdersCornersIncludesEdgesAndClips) {
  canvas forward(10, 10), backward(10, 10);
  pixel_draw::filled_rectangle(forward.view, 2, 3, 5, 7, ink);
  pixel_draw::filled_rectangle(backward.view, 5, 7, 2, 3, ink);
  // Both corners are included: columns 2..5 and rows 3..7 give 4 * 5 pixels.
  EXPECT_EQ(forward.count(ink), 4 * 5);
  EXPECT_EQ(forward.pixels_of(ink), backward.pixels_of(ink));

  canvas left(10, 10);
  // The rectangle spans x -8..-1, entirely left of the view, so nothing may be drawn.
  pixel_draw::filled_rectangle(left.view, -8, 0, -1, 9, ink);
  EXPECT_EQ(left.count(ink), 0);

  canvas clipped(10, 10);
  // Clipping keeps columns 0..2 and rows 8..9 of a rectangle reaching from x=-3 and down to y=20.
  pixel_draw::filled_rectangle(clipped.view, -3, 8, 2, 20, ink);
  EXPECT_EQ(clipped.pixels_of(ink), (pixel_set{{0, 8}, {1, 8}, {2, 8}, {0, 9}, {1, 9}, {2, 9}}));
  EXPECT_TRUE(clipped.padding_untouched());
}

TEST(PixelDraw, GradientRectanglesApproachButNeverReachTheEndColour) {
  canvas image(10, 10);
  // Span 2: step 255 * 256 / 4 = 16320, advanced before each column.
  pixel_draw::x_gradient_rectangle(image.view, 0, 0, 2, 1, color_black, quor_rgb(255, 0, 0));
  // Column 0 already gets one step, 16320, which is 63. Column 1 gets 32640 (127) and column 2
  // gets 48960 (191).
  EXPECT_EQ(image.at(0, 0), quor_rgb(63, 0, 0));
  EXPECT_EQ(image.at(1, 1), quor_rgb(127, 0, 0));
  EXPECT_EQ(image.at(2, 0), quor_rgb(191, 0, 0));
  // Column 3 lies outside the rectangle and keeps the paper.
  EXPECT_EQ(image.at(3, 0), paper);

  // Cut on the left: the span counts from -2 (step 255 * 256 / 6 = 10880) but the visible
  // columns start from the left colour.
  canvas cut(10, 10);
  // The corners come in reversed order. Column 0 gets one step of 10880, which is 42; column 1
  // gets 21760 (85) and column 2 gets 32640 (127).
  pixel_draw::x_gradient_rectangle(cut.view, 2, 0, -2, 0, color_black, quor_rgb(255, 0, 0));
  EXPECT_EQ(cut.at(0, 0), quor_rgb(42, 0, 0));
  EXPECT_EQ(cut.at(1, 0), quor_rgb(85, 0, 0));
  EXPECT_EQ(cut.at(2, 0), quor_rgb(127, 0, 0));

  canvas vertical(10, 10);
  pixel_draw::y_gradient_rectangle(vertical.view, 4, 0, 5, 2, quor_rgb(0, 255, 0), color_black);
  // Falling: step -16320 from 65280.
  EXPECT_EQ(vertical.at(4, 0), quor_rgb(0, 191, 0));
  EXPECT_EQ(vertical.at(5, 1), quor_rgb(0, 127, 0));
  EXPECT_EQ(vertical.at(4, 2), quor_rgb(0, 63, 0));
  // Only the 2 x 3 block at columns 4..5 and rows 0..2 changes.
  EXPECT_EQ(vertical.count(paper), 100 - 6);

  canvas hidden(10, 10);
  // One rectangle starts at row 10 and the other at column 10. Both lie just past the bottom or
  // right edge of the 10x10 canvas.
  pixel_draw::y_gradient_rectangle(hidden.view, 0, 10, 9, 12, ink, ink);
  pixel_draw::x_gradient_rectangle(hidden.view, 10, 0, 12, 9, ink, ink);
  EXPECT_EQ(hidden.count(ink), 0);
}

// Counts the matching pixels in each row and drops rows with none. The result lists the widths of
// the rows a shape touched, top to bottom.
std::vector<int> row_widths(const canvas& image, quor_rgb color) {
  std::vector<int> widths;
  for (int y = 0; y < image.view.height; y++) {
    int n = 0;
    for (int x = 0; x < image.view.width; x++) n += image.at(x, y) == color;
    if (n) widths.push_back(n);
  }
  return widths;
}

TEST(PixelDraw, FilledCirclesUseRTimesRPlusOne) {
  struct circle_case {
    int radius;
    std::vector<int> rows;
  } cases[] = {{0, {1}}, {-3, {1}}, {1, {3, 3, 3}}, {2, {3, 5, 5, 5, 3}}};
  for (const circle_case& c : cases) {
    canvas image(11, 11);
    pixel_draw::filled_circle(image.view, 5, 5, c.radius, ink);
    EXPECT_EQ(row_widths(image, ink), c.rows) << "radius " << c.radius;
  }
  // Clipped at the top left corner: rows 0..2 of a radius-2 disc centred at (0, 0).
  canvas corner(11, 11);
  pixel_draw::filled_circle(corner.view, 0, 0, 2, ink);
  // Only the lower right quarter of the disc is visible. Row 0 reaches dx 2, giving 3 pixels. Row
  // 1 also gives 3, since 1 + 4 <= 6. Row 2 gives 2, since dx*dx <= 2.
  EXPECT_EQ(row_widths(corner, ink), (std::vector<int>{3, 3, 2}));
  canvas away(11, 11);
  // The centre sits 29 rows below the canvas, far beyond radius 3.
  pixel_draw::filled_circle(away.view, 5, 40, 3, ink);
  EXPECT_EQ(away.count(ink), 0);
}

TEST(PixelDraw, PolygonFillsHalfOpenEdgesUnderItsOutline) {
  // A square: the fill covers rows 2..5 between the edges, the outline draws the border.
  canvas square(8, 8);
  // Points are x,y pairs, four corners of a square from (1,1) to (5,5).
  const int square_points[] = {1, 1, 5, 1, 5, 5, 1, 5};
  // The arguments are the point count, the pairs, an x,y offset, then the outline colour and the
  // fill colour. The call returns true when the polygon is drawn.
  EXPECT_TRUE(pixel_draw::polygon(square.view, 4, square_points, 0, 0, edge, ink));
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) {
      // Border pixels lie on the square's outline. Inside pixels lie strictly between its edges
      // and must carry the fill colour.
      bool border = (x == 1 || x == 5 || y == 1 || y == 5) && x >= 1 && x <= 5 && y >= 1 && y <= 5;
      bool inside = x > 1 && x < 5 && y > 1 && y < 5;
      quor_rgb expected = border ? edge : inside ? ink : paper;
      EXPECT_EQ(square.at(x, y), expected) << x << "," << y;
    }

  // A triangle with a horizontal top edge: its top row is left to the outline.
  canvas triangle(12, 12);
  const int triangle_points[] = {0, 0, 8, 0, 4, 8};
  // The offset (2,1) moves the vertices to (2,1), (10,1) and (6,9). Row 1 is the horizontal top
  // edge, left to the outline colour.
  pixel_draw::polygon(triangle.view, 3, triangle_points, 2, 1, edge, ink);
  for (int x = 0; x < 12; x++) EXPECT_NE(triangle.at(x, 1), ink) << x;
  EXPECT_EQ(triangle.at(6, 2), ink);
  EXPECT_EQ(triangle.at(2, 1), edge);
  EXPECT_EQ(triangle.at(10, 1), edge);

  // A diamond: the vertices at its widest row are shared by two edges and count once.
  canvas diamond(12, 12);
  const int diamond_points[] = {5, 0, 9, 4, 5, 8, 1, 4};
  // Outline and fill share one colour, so the row widths measure the whole shape. They grow by 2
  // per row to 9 at row 4, where the two side vertices sit.
  pixel_draw::polygon(diamond.view, 4, diamond_points, 0, 0, ink, ink);
  EXPECT_EQ(row_widths(diamond, ink), (std::vector<int>{1, 3, 5, 7, 9, 7, 5, 3, 1}));
}

TEST(PixelDraw, PolygonPointLimits) {
  std::vector<int> points;
  // The points cycle through x 10..16 and y 10..14, inside the 30x30 canvas. Any accepted polygon
  // therefore paints some ink.
  for (int i = 0; i < 1000; i++) {
    points.push_back(10 + (i % 7));
    points.push_back(10 + (i % 5));
  }
  {
    // Each block has its own capture, so the log text checked belongs to that call alone.
    log_capture log;
    canvas image(30, 30);
    // Two points are below the minimum. The call returns false, paints nothing and logs the
    // reason.
    EXPECT_FALSE(pixel_draw::polygon(image.view, 2, points.data(), 0, 0, ink, ink));
    EXPECT_EQ(image.count(ink), 0);
    EXPECT_TRUE(log.contains("Error in quor_bitmap::DrawPolygon(), only got 2 points, need a minimum of 3.\n"));
  }
  {
    log_capture log;
    canvas image(30, 30);
    // 1000 points are rejected while 999 are accepted, so the limit of 1000 itself is out of
    // range.
    EXPECT_FALSE(pixel_draw::polygon(image.view, 1000, points.data(), 0, 0, ink, ink));
    EXPECT_EQ(image.count(ink), 0);
    EXPECT_TRUE(log.contains("Error in quor_bitmap::DrawPolygon(), got 1000 points, max is 1000.\n"));
  }
  {
    log_capture log;
    canvas image(30, 30);
    EXPECT_TRUE(pixel_draw::polygon(image.view, 999, points.data(), 0, 0, ink, ink));
    EXPECT_GT(image.count(ink), 0);
    // An accepted polygon logs nothing at all.
    EXPECT_EQ(log.text(), "");
  }
}

TEST(PixelDraw, PolygonFarOffScreenStaysBoundedAndClipped) {
  canvas image(20, 20);
  // The vertices sit near the ends of the int range, and their differences of about 4e9 do not fit
  // in an int.
  const int huge[] = {-2000000000, -2000000000, 2000000000, -2000000000, 0, 2000000000};
  EXPECT_TRUE(pixel_draw::polygon(image.view, 3, huge, 0, 0, ink, ink));
  // The view lies well inside this triangle.
  EXPECT_EQ(image.count(ink), 400);
  EXPECT_TRUE(image.padding_untouched());
}

TEST(PixelDraw, CopiesClipAndHandleAlpha) {
  // A tightly packed 3x3 source: its stride of 12 is exactly 3 * 4 bytes.
  std::vector<uint8_t> memory(3 * 3 * 4);
  pixel_view source{memory.data(), 3, 3, 12};
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) {
      uint8_t* p = source.at(x, y);
      p[pixel_view::red_offset] = 255, p[pixel_view::green_offset] = 128;
      // Blue holds 10 times the pixel's index, so each copied pixel shows where it came from. For
      // example, source (1,1) has blue 40. Alpha is 128, half coverage.
      p[pixel_view::blue_offset] = (uint8_t)(10 * (x + 3 * y)), p[pixel_view::alpha_offset] = 128;
    }
  canvas plain(4, 4);
  // The offset (-1,-1) drops the source's top row and left column. Destination (2,0) would need
  // source (3,1), which does not exist, so it stays paper.
  pixel_draw::copy(plain.view, source, -1, -1);
  EXPECT_EQ(plain.at(0, 0), quor_rgb(255, 128, 40));  // source pixel (1, 1)
  EXPECT_EQ(plain.at(1, 1), quor_rgb(255, 128, 80));
  EXPECT_EQ(plain.at(2, 0), paper);
  // The plain copy ignores the source alpha: the colours arrive unchanged and the destination
  // alpha stays 255 from the clear.
  EXPECT_EQ(plain.alpha(0, 0), 255);  // the destination keeps its alpha

  canvas nuked(4, 4);
  pixel_draw::copy_nuke_alpha(nuked.view, source, 2, 2);
  // Each channel is scaled by alpha / 256: 255 * 128 / 256 = 127 and 128 * 128 / 256 = 64.
  EXPECT_EQ(nuked.at(2, 2), quor_rgb(127, 64, 0));
  EXPECT_EQ(nuked.at(3, 3), quor_rgb(127, 64, 20));  // 40 * 128 / 256
  // Placed at (2,2), only a 2x2 part of the source fits, leaving 16 - 4 pixels of paper.
  EXPECT_EQ(nuked.count(paper), 12);
  EXPECT_TRUE(nuked.padding_untouched());
}

// A glyph whose width * height coverage bytes all hold the same value.
glyph_coverage solid_glyph(int width, int height, uint8_t coverage) {
  glyph_coverage g;
  g.width = width;
  g.height = height;
  g.coverage.assign((size_t)width * height, coverage);
  return g;
}

TEST(PixelDraw, GlyphBlendingDividesBy256) {
  canvas image(6, 2);
  glyph_coverage full = solid_glyph(1, 1, 255);
  pixel_draw::glyph(image.view, full.view(), 0, 0, color_white, color_black);
  // Full coverage is 255, not 256, so white comes out as 255 * 255 / 256 = 254.
  EXPECT_EQ(image.at(0, 0), quor_rgb(254, 254, 254));

  glyph_coverage half = solid_glyph(1, 1, 128);
  pixel_draw::glyph(image.view, half.view(), 1, 0, quor_rgb(200, 100, 0), color_black);
  // Coverage 128 on red 200 gives 200 * 128 / 256 = 100.
  EXPECT_EQ(image.at(1, 0), quor_rgb(100, 50, 0));

  glyph_coverage empty = solid_glyph(1, 1, 0);
  pixel_draw::glyph(image.view, empty.view(), 2, 0, color_white, quor_rgb(9, 8, 7));
  // With zero coverage, the background colour is written exactly.
  EXPECT_EQ(image.at(2, 0), quor_rgb(9, 8, 7));

  // Transparent: over the existing pixel, untouched where the coverage is 0.
  pixel_draw::glyph_transparent(image.view, empty.view(), 3, 0, color_white);
  EXPECT_EQ(image.at(3, 0), paper);
  pixel_draw::glyph_transparent(image.view, full.view(), 4, 0, color_white);
  // The existing paper is weighted by 255 - coverage and the text colour by the coverage, both
  // divided by 256. Full coverage gives blue (30 * 0 + 255 * 255) / 256 = 254.
  EXPECT_EQ(image.at(4, 0), quor_rgb((10 * 0 + 255 * 255) / 256, (20 * 0 + 255 * 255) / 256, 254));
  pixel_draw::glyph_transparent(image.view, half.view(), 5, 0, color_white);
  EXPECT_EQ(image.at(5, 0), quor_rgb((10 * 127 + 255 * 128) / 256, (20 * 127 + 255 * 128) / 256,
                                     (30 * 127 + 255 * 128) / 256));
}

TEST(PixelDraw, GlyphsClipAtEveryEdge) {
  struct clip_case {
    const char* name;
    // For a 4x4 glyph, "left" at x=-2 keeps 2 columns (8 pixels). "corner" at (-3,-3) keeps one
    // pixel, and at x=10 or x=-4 none is left.
    int x, y, painted;
  } cases[] = {
      {"inside", 3, 3, 16},       {"left", -2, 3, 8},   {"right", 8, 3, 8},      {"top", 3, -2, 8},
      {"bottom", 3, 8, 8},        {"corner", -3, -3, 1}, {"past right", 10, 3, 0}, {"past left", -4, 3, 0},
      {"past bottom", 3, 10, 0}, {"past top", 3, -4, 0},
  };
  glyph_coverage box = solid_glyph(4, 4, 255);
  for (const clip_case& c : cases) {
    canvas image(10, 10);
    // A black background makes every covered pixel differ from paper, so the non-paper count
    // equals the visible glyph area.
    pixel_draw::glyph(image.view, box.view(), c.x, c.y, ink, color_black);
    EXPECT_EQ(100 - image.count(paper), c.painted) << c.name;
    canvas over(10, 10);
    // The transparent variant must clip to exactly the same pixels.
    pixel_draw::glyph_transparent(over.view, box.view(), c.x, c.y, ink);
    EXPECT_EQ(100 - over.count(paper), c.painted) << c.name;
    EXPECT_TRUE(over.padding_untouched()) << c.name;
  }
}

// 'f' is the tallest glyph at 6 rows, which line_height reports below.
glyph_table small_font() {
  glyph_table table;
  table.set('a', solid_glyph(3, 5, 255));
  table.set('b', solid_glyph(2, 4, 255));
  table.set('f', solid_glyph(2, 6, 255));
  return table;
}

TEST(PixelDraw, TextAdvancesByGlyphWidth) {
  glyph_table font = small_font();
  // Full white coverage blends to 254, as the blending test shows.
  const quor_rgb lit(254, 254, 254);

  canvas image(20, 8);
  pixel_draw::text(image.view, font, "ab", 1, 0, color_white, color_black);
  EXPECT_EQ(image.count(lit), 3 * 5 + 2 * 4);
  EXPECT_EQ(image.at(1, 0), lit);
  // 'a' covers columns 1..3 and 'b' columns 4..5, so column 6 stays paper.
  EXPECT_EQ(image.at(4, 0), lit);  // 'b' starts after the 3 columns of 'a'
  EXPECT_EQ(image.at(6, 0), paper);

  // Bytes without a glyph neither draw nor advance.
  canvas mapped(20, 8);
  // The literal is split so the hex escapes do not swallow the following letters. Because the
  // unmapped bytes do not advance, 'b' starts at x=3.
  pixel_draw::text(mapped.view, font, "\x01" "a\x7f" "b", 0, 0, color_white, color_black);
  EXPECT_EQ(mapped.count(lit), 3 * 5 + 2 * 4);
  EXPECT_EQ(mapped.at(3, 0), lit);
  EXPECT_EQ(mapped.at(5, 0), paper);

  canvas below(20, 8);
  // Text starting below the canvas, text starting past its right edge, and null text must all
  // leave every pixel as paper.
  pixel_draw::text(below.view, font, "ab", 0, 9, color_white, color_black);
  pixel_draw::text(below.view, font, "ab", 21, 0, color_white, color_black);
  pixel_draw::text(below.view, font, nullptr, 0, 0, color_white, color_black);
  EXPECT_EQ(below.count(paper), 160);

  canvas left(20, 8);
  pixel_draw::text_transparent(left.view, font, "ab", -2, 0, color_white);
  // From x=-2, only column 0 of 'a' shows (5 pixels), while 'b' at columns 1..2 shows whole (8
  // pixels).
  EXPECT_EQ(left.count(paper), 160 - (1 * 5 + 2 * 4));

  int width = -1, height = -1;
  pixel_draw::text_extent(font, "a\x01" "b", &width, &height);
  // The width is the advances of 'a' and 'b', 3 + 2. The byte 0x01 adds nothing.
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 4);
  // An empty string reports 0 for both, replacing the values left from the call before.
  pixel_draw::text_extent(font, "", &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(font.line_height(), 6);
  // A code above 127 without its own glyph still reports width 3, while 'z' reports 0.
  EXPECT_EQ(font.width(0xe1), 3);
  EXPECT_EQ(font.width('z'), 0);
}

// Server text beyond ASCII: each character is drawn as the font renders it, at the sum of the
// advances before it, and measured the same way; the reference is each glyph drawn on its own.
TEST(PixelDraw, TextDrawsCharactersBeyondAsciiFromTheRenderer) {
  struct placed {
    const char* glyph_text;  // what the renderer is asked for; null: the replacement box
    // An offset from the text origin, the sum of the advances before this glyph.
    int x;
  };
  struct text_case {
    const char* name;
    const char* text;
    std::vector<placed> glyphs;
    int width;
  };
  const int box = 3;  // small_font has no 'x': the box takes the least width
  // Each x is the previous x plus the previous glyph's advance. In "cjk is wide", 'b' at 11 shows
  // that the wide glyph after 'a' advances 8, giving a total width of 13.
  const text_case cases[] = {
      {"ascii unchanged", "ab", {{"a", 0}, {"b", 3}}, 5},
      {"accented", "\xc3\xa9" "a", {{"\xc3\xa9", 0}, {"a", 4}}, 7},
      {"cjk is wide", "a\xe4\xb8\xad" "b", {{"a", 0}, {"\xe4\xb8\xad", 3}, {"b", 11}}, 13},
      {"invalid byte as latin-1", "\xe9" "b", {{"\xc3\xa9", 0}, {"b", 4}}, 6},
      {"mark joins its letter", "a\xcc\x81" "b", {{"a\xcc\x81", 0}, {"b", 3}}, 5},
      {"cut sequence", "\xe4\xb8", {{"\xc3\xa4", 0}, {"\xc2\xb8", 4}}, 8},
      {"no font has it", "\xe2\x98\x83" "a", {{nullptr, 0}, {"a", box}}, box + 3},
      {"c1 control as the box", "\xc2\x85", {{nullptr, 0}}, box},
  };
  glyph_table font = small_font();
  // The fake renderer supplies the glyphs that small_font lacks. The font only receives its
  // address, so it must outlive the loop.
  fake_glyph_renderer renderer;
  font.set_renderer(&renderer);
  for (const text_case& c : cases) {
    // "drawn" gets the whole text in one call, and "expected" gets each glyph drawn alone at 1 +
    // x. The two are then compared pixel by pixel.
    canvas drawn(30, 8), expected(30, 8);
    pixel_draw::text_transparent(drawn.view, font, c.text, 1, 1, ink);
    for (const placed& p : c.glyphs) {
      // A null glyph_text selects the font's replacement box instead of asking for a glyph.
      const glyph_coverage* g = p.glyph_text ? font.text_glyph(p.glyph_text, (int)strlen(p.glyph_text))
                                             : &font.replacement_box();
      ASSERT_TRUE(g) << c.name;
      pixel_draw::glyph_transparent(expected.view, g->view(), 1 + p.x, 1, ink);
    }
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 30; x++) ASSERT_EQ(drawn.at(x, y), expected.at(x, y)) << c.name << " at " << x << "," << y;
    int width = -1;
    // The height pointer may be null when only the width is wanted.
    pixel_draw::text_extent(font, c.text, &width, nullptr);
    EXPECT_EQ(width, c.width) << c.name;

    // With a background the same glyphs land on the same places.
    canvas filled(30, 8);
    // Where the ink coverage is zero, the paper background matches the canvas's own paper. So the
    // filled version must equal the same expected picture.
    pixel_draw::text(filled.view, font, c.text, 1, 1, ink, paper);
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 30; x++) ASSERT_EQ(filled.at(x, y), expected.at(x, y)) << c.name << " at " << x << "," << y;
  }
  // Measuring asks the toolkit once per character, however often a panel redraws.
  EXPECT_EQ(renderer.asked[0x4e2d], 1);
}

TEST(PixelDraw, OnlyTheClearsWriteAlpha) {
  canvas image(4, 4);
  // A marker alpha shows whether any drawing call writes the alpha byte.
  image.view.at(1, 1)[pixel_view::alpha_offset] = 9;
  pixel_draw::filled_rectangle(image.view, 0, 0, 3, 3, ink);
  pixel_draw::line(image.view, 0, 1, 3, 1, edge);
  // The fill and the line changed the colour at (1,1) but left its alpha at 9.
  EXPECT_EQ(image.alpha(1, 1), 9);
  pixel_draw::clear_alpha(image.view);
  EXPECT_EQ(image.alpha(1, 1), 255);
  // clear_alpha resets alpha to 255 without touching the colour the line left.
  EXPECT_EQ(image.at(1, 1), edge);
  image.view.at(2, 2)[pixel_view::alpha_offset] = 0;
  pixel_draw::clear(image.view, ink);
  // A full clear writes the alpha as well as the colour.
  EXPECT_EQ(image.alpha(2, 2), 255);
  EXPECT_EQ(image.count(ink), 16);
}

TEST(PixelDraw, FramesAndCornerCutFrames) {
  canvas framed(6, 5);
  // With a null colour, the frame uses its own colours: white on the outer left, grey128 one pixel
  // in, and white on both right columns. Row 0 at x=1 ends up white.
  pixel_draw::frame(framed.view, 6, 5, pixel_draw::frame_all, nullptr);
  EXPECT_EQ(framed.at(0, 2), color_white);
  EXPECT_EQ(framed.at(1, 2), color_grey128);
  EXPECT_EQ(framed.at(5, 2), color_white);
  EXPECT_EQ(framed.at(4, 2), color_white);
  EXPECT_EQ(framed.at(1, 0), color_white);  // the top line is drawn after the left ones
  EXPECT_EQ(framed.at(2, 4), color_white);
  EXPECT_EQ(framed.at(2, 2), paper);

  canvas sides(6, 5);
  pixel_draw::frame(sides.view, 6, 5, pixel_draw::frame_top | pixel_draw::frame_left, &ink);
  // With ink given, the top side is one row, and the left side covers columns 0 and 1 over all
  // five rows.
  EXPECT_EQ(sides.pixels_of(ink),
            (pixel_set{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1},
                       {1, 2}, {1, 3}, {1, 4}}));

  canvas cut(5, 4);
  // The four corners are set to black, not ink. Ink then fills columns 1..3 of the top and bottom
  // rows and rows 1..2 of the outer columns, 10 pixels in all, leaving the interior as paper.
  pixel_draw::corner_cut_frame(cut.view, ink, 5, 4);
  EXPECT_EQ(cut.at(0, 0), color_black);
  EXPECT_EQ(cut.at(4, 0), color_black);
  EXPECT_EQ(cut.at(0, 3), color_black);
  EXPECT_EQ(cut.at(4, 3), color_black);
  EXPECT_EQ(cut.count(ink), 2 * 3 + 2 * 2);
  EXPECT_EQ(cut.at(2, 1), paper);
}

}  // namespace
