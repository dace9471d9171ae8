// The toolkit shells of the drawing layer, run on a private X display (tools/xvfb_run.sh).
#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "display/wx/frame_background.h"
#include "display/wx/native_blit.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_embedded_window.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_images.h"
#include "support/log_capture.h"

namespace {

// Converts the whole bitmap to a wxImage on every call and reads only red, green and blue, so
// comparisons against quor_rgb ignore alpha.
quor_rgb pixel(const quor_bitmap& bitmap, int x, int y) {
  wxImage image = bitmap.ConvertToImage();
  return quor_rgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Alpha is read apart from colour because pixel() drops it; the value runs from 0 (clear) to 255
// (opaque).
int alpha(const quor_bitmap& bitmap, int x, int y) { return bitmap.ConvertToImage().GetAlpha(x, y); }

// A fresh bitmap carries an alpha channel and is opaque, shown by 255 at its last pixel (19,9).
TEST(QuorBitmap, DrawsOnItsPixels) {
  quor_bitmap bitmap(20, 10);
  EXPECT_TRUE(bitmap.HasAlpha());
  EXPECT_EQ(alpha(bitmap, 19, 9), 255);
  bitmap.Clear(quor_rgb(1, 2, 3));
  bitmap.DrawFilledRectangle(2, 2, 4, 4, quor_rgb(200, 100, 50));
  bitmap.SetPixel(19, 9, 7, 8, 9);
  bitmap.SetPixel(20, 9, color_white);  // outside: ignored
  bitmap.DrawLine(0, 9, 3, 9, color_red);
  // (3,3) lies inside the rectangle drawn from (2,2) and (5,3) lies outside it, so the filled area
  // does not reach column 5.
  EXPECT_EQ(pixel(bitmap, 3, 3), quor_rgb(200, 100, 50));
  EXPECT_EQ(pixel(bitmap, 5, 3), quor_rgb(1, 2, 3));
  EXPECT_EQ(pixel(bitmap, 19, 9), quor_rgb(7, 8, 9));
  // The line from x 0 to x 3 lights column 3, so its end point is drawn.
  EXPECT_EQ(pixel(bitmap, 3, 9), color_red);

  // A bitmap built with no size is 16 by 16.
  quor_bitmap small;
  EXPECT_EQ(small.GetWidth(), 16);
  EXPECT_EQ(small.GetHeight(), 16);
}

TEST(QuorBitmap, GlyphBitmapsAndCopies) {
  quor_bitmap glyph(2, 1);
  glyph.Clear(color_black);
  glyph.SetPixel(1, 0, color_white);
  quor_bitmap target(4, 2);
  target.Clear(quor_rgb(50, 50, 50));
  // The glyph's first pixel has coverage 0 and its second full coverage, so the first must take
  // the background colour and the second the foreground.
  target.DrawTextGlyph(glyph, 0, 0, color_white, color_blue);
  EXPECT_EQ(pixel(target, 0, 0), color_blue);
  // Full coverage of white lands on 254, not 255: the blend weighs the colour by coverage 255 and
  // divides by 256, so 255*255/256 = 254.
  EXPECT_EQ(pixel(target, 1, 0), quor_rgb(254, 254, 254));
  target.DrawTextGlyphTransparent(glyph, 2, 1, color_red);
  // The transparent draw paints no background: where the glyph has coverage 0 the target keeps its
  // grey.
  EXPECT_EQ(pixel(target, 2, 1), quor_rgb(50, 50, 50));
  // At full coverage the target's grey gets weight 0 and red gets 255, giving 255*255/256 = 254
  // for red; green and blue are 0*255/256 = 0.
  EXPECT_EQ(pixel(target, 3, 1), quor_rgb((50 * 0 + 255 * 255) / 256, 0, 0));

  quor_bitmap copy(4, 2);
  copy.Clear(color_black);
  // Drawn at offset (1,1), the target's (1,0) lands on the copy's (2,1), and the copy's (0,0) is
  // left black.
  copy.DrawBitmap(target, 1, 1);
  EXPECT_EQ(pixel(copy, 2, 1), quor_rgb(254, 254, 254));
  EXPECT_EQ(pixel(copy, 0, 0), color_black);
}

// What the X server shows of a window, read by another client (ImageMagick's import) so that
// nothing of this process's own connection or caches stands in between; a yield first sends
// whatever this process still holds back.
wxImage grab(wxWindow* window) {
  wxTheApp->Yield(true);
  wxPoint origin = window->GetScreenPosition();
  wxSize size = window->GetClientSize();
  // Falls back to /tmp when HOME is unset; each call overwrites the same file.
  std::string path = std::string(getenv("HOME") ? getenv("HOME") : "/tmp") + "/grab.png";
  char command[300];
  // The crop is the window's client size at its screen origin, and +repage drops the crop offset
  // so the PNG's (0,0) is the window's top-left pixel.
  snprintf(command, sizeof command, "import -window root -crop %dx%d+%d+%d +repage %s", size.GetWidth(),
           size.GetHeight(), origin.x, origin.y, path.c_str());
  // The PNG handler is registered only once; without it LoadFile with the PNG type fails.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  // If the command fails the image stays empty, and callers catch that with ASSERT_TRUE(IsOk()).
  if (system(command) == 0) image.LoadFile(path, wxBITMAP_TYPE_PNG);
  return image;
}

TEST(QuorBitmap, CopiesOnlyTheAskedAreaStraightFromItsPixels) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "blit", wxPoint(0, 0), wxSize(200, 200));
  wxWindow* window = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(40, 20));
  // The toolkit itself paints nothing there.
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // wxWidgets requires a wxPaintDC in every paint handler; this one draws nothing, so only the
  // test's own copies reach the window.
  window->Bind(wxEVT_PAINT, [window](wxPaintEvent&) { wxPaintDC dc(window); });
  frame->Show(true);
  // Waits at most 50 yields for the window to appear on screen, then 20 more so pending paint
  // events are handled before the first copy.
  for (int i = 0; i < 50 && !window->IsShownOnScreen(); i++) wxTheApp->Yield(true);
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  quor_bitmap bitmap(40, 20);
  bitmap.Clear(color_red);
  // One surface serves all three copies, so the second copy also shows whether anything from the
  // first is reused.
  native_surface surface;
  {
    wxClientDC dc(window);
    // The toolkit's cairo is found: no image is made per copy.
    EXPECT_TRUE(surface.copy_pixels(dc, bitmap.pixels(), 0, 0, wxRect(0, 0, 40, 20)));
  }
  wxImage first = grab(window);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(quor_rgb(first.GetRed(5, 5), first.GetGreen(5, 5), first.GetBlue(5, 5)), color_red);
  // Changed pixels are seen again (nothing stale is cached), but only inside the area copied.
  bitmap.Clear(color_blue);
  {
    wxClientDC dc(window);
    // The area is 10 by 5 at (10,5), which is 50 pixels, so exactly 50 should turn blue.
    EXPECT_TRUE(surface.copy_pixels(dc, bitmap.pixels(), 0, 0, wxRect(10, 5, 10, 5)));
  }
  wxImage second = grab(window);
  ASSERT_TRUE(second.IsOk());
  int blue = 0, red = 0;
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 40; x++) {
      quor_rgb p(second.GetRed(x, y), second.GetGreen(x, y), second.GetBlue(x, y));
      bool inside = x >= 10 && x < 20 && y >= 5 && y < 10;
      // A pixel matching neither expected colour counts toward neither total, so any stray colour
      // makes one count fall short.
      if (p == (inside ? color_blue : color_red)) (inside ? blue : red)++;
    }
  EXPECT_EQ(blue, 50);
  // The remaining 800 - 50 = 750 pixels must still show the red of the first copy.
  EXPECT_EQ(red, 40 * 20 - 50);
  // The bitmap's own copy shows it whole.
  {
    wxClientDC dc(window);
    // copy_to sends the whole bitmap, so both the top-left and bottom-right corners (39,19) must
    // be blue.
    bitmap.copy_to(dc, 0, 0);
  }
  wxImage third = grab(window);
  ASSERT_TRUE(third.IsOk());
  EXPECT_EQ(quor_rgb(third.GetRed(0, 0), third.GetGreen(0, 0), third.GetBlue(0, 0)), color_blue);
  EXPECT_EQ(quor_rgb(third.GetRed(39, 19), third.GetGreen(39, 19), third.GetBlue(39, 19)), color_blue);
  // The frame is destroyed and a yield follows so it is gone before the next test.
  frame->Destroy();
  wxTheApp->Yield(true);
}

TEST(CompiledImages, DecodeWithTheirAlpha) {
  // compiled_bitmap is only asked after loading succeeds; ASSERT stops the test otherwise.
  ASSERT_TRUE(load_compiled_images());
  const quor_bitmap* logo = compiled_bitmap(image_logo);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetWidth(), 192);
  EXPECT_EQ(logo->GetHeight(), 43);
  EXPECT_TRUE(logo->HasAlpha());
  // Every id from image_padlock up to compiled_image_count must have a bitmap; the padlock is 21
  // wide and each other icon 17.
  for (int id = image_padlock; id < compiled_image_count; id++) {
    const quor_bitmap* icon = compiled_bitmap((compiled_image_id)id);
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_EQ(icon->GetWidth(), id == image_padlock ? 21 : 17);
  }
  // Over black the logo's transparent corner stays black and its lettering is white.
  quor_bitmap over(192, 43);
  over.Clear(color_black);
  over.DrawBitmapNukeAlpha(*logo, 0, 0);
  EXPECT_EQ(pixel(over, 0, 0), color_black);
  wxImage image = over.ConvertToImage();
  int white = 0;
  for (int y = 0; y < 43; y++)
    for (int x = 0; x < 192; x++) white += image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240;
  EXPECT_GT(white, 500);
}

TEST(QuorFont, RendersThePrintableGlyphsPerSize) {
  quor_font font(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  // Glyphs exist for every printable ASCII byte 32 to 126; bytes 31 and 127 have none.
  for (int c = 32; c <= 126; c++) ASSERT_NE(font.glyph((unsigned char)c), nullptr) << c;
  EXPECT_EQ(font.glyph(31), nullptr);
  EXPECT_EQ(font.glyph(127), nullptr);
  // The byte 0xe1 is expected to return the same glyph pointer as 'a'.
  EXPECT_EQ(font.glyph(0xe1), font.glyph('a'));
  EXPECT_GT(font.char_width('m'), 0);
  // A byte with no glyph, such as 10, has width 0.
  EXPECT_EQ(font.char_width(10), 0);
  // 'W' has some full-coverage pixels; a space none.
  const glyph_coverage* w = font.glyph('W');
  int top = 0;
  // The highest coverage in 'W' must exceed 200, so its strokes reach near full ink.
  for (uint8_t g : w->coverage) top = std::max(top, (int)g);
  EXPECT_GT(top, 200);
  const glyph_coverage* space = font.glyph(' ');
  for (uint8_t g : space->coverage) EXPECT_EQ(g, 0);

  int small_height = font.line_height();
  font.SetPointSize(20);
  // Changing the point size rebuilds the metrics, and 20 points must give a taller line than 10.
  EXPECT_GT(font.line_height(), small_height);
  quor_font copy(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  // copy_font takes the source's point size and line height even though the copy began at 8
  // points.
  copy.copy_font(font);
  EXPECT_EQ(copy.GetPointSize(), 20);
  EXPECT_EQ(copy.line_height(), font.line_height());

  int width = 0, height = 0;
  // The text extent sums the per-character widths, and its height is the glyph height.
  quor_bitmap::GetTextExtent(font, "ab", &width, &height);
  EXPECT_EQ(width, font.char_width('a') + font.char_width('b'));
  EXPECT_EQ(height, font.glyph('b')->height);
  quor_bitmap line(200, 40);
  line.Clear(color_black);
  line.DrawText(font, "Hello", 0, 0, color_white, color_black);
  wxImage image = line.ConvertToImage();
  int lit = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 200; x++) lit += image.GetGreen(x, y) > 0;
  EXPECT_GT(lit, 20);
}

// Ink of a glyph: how many pixels it covers at all.
int inked(const glyph_coverage* g) {
  int count = 0;
  for (uint8_t v : g->coverage) count += v > 0;
  return count;
}

TEST(QuorFont, RendersOtherCharactersThroughTheToolkitWithItsFallback) {
  quor_font font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  const glyph_table& glyphs = font.glyphs();
  char_width_source* widths = font.other_widths();
  const struct {
    const char* utf8;
    uint32_t code_point;
  } characters[] = {{"\xc3\xa9", 0xe9}, {"\xd0\x96", 0x416}, {"\xce\xa9", 0x3a9}, {"\xe2\x94\xbc", 0x253c},
                    {"\xe2\x98\x85", 0x2605}, {"\xe4\xb8\xad", 0x4e2d}, {"\xed\x95\x9c", 0xd55c}};
  for (const auto& c : characters) {
    // The length is passed explicitly, and the lookup works on that many bytes of UTF-8.
    const glyph_coverage* g = glyphs.text_glyph(c.utf8, (int)strlen(c.utf8));
    ASSERT_NE(g, nullptr) << c.utf8;
    // Each character must get a real glyph rather than the replacement box.
    EXPECT_NE(g, &glyphs.replacement_box()) << c.utf8;
    EXPECT_GT(inked(g), 3) << c.utf8;
    // Every glyph is as tall as the font's line, so rows stay aligned whatever font drew it.
    EXPECT_EQ(g->height, font.line_height()) << c.utf8;
    EXPECT_GT(widths->char_width(c.code_point), 0) << c.utf8;
  }
  // The CJK character comes from a fallback font, about two cells wide in a fixed-pitch font.
  int cell = font.char_width('x');
  int wide = widths->char_width(0x4e2d);
  // The allowed range runs from 2*cell - 1 to 2*cell + 2; with a 7-pixel cell that is 13 to 16.
  EXPECT_GE(wide, 2 * cell - 1);
  EXPECT_LE(wide, 2 * cell + 2);
  // A Latin-1 byte that is not UTF-8 draws as its character.
  EXPECT_EQ(glyphs.text_glyph("\xe9", 1), glyphs.text_glyph("\xc3\xa9", 2));
  // A letter and its combining mark are one glyph with more ink than the letter alone.
  const glyph_coverage* marked = glyphs.text_glyph("e\xcc\x81", 3);
  ASSERT_NE(marked, nullptr);
  EXPECT_GT(inked(marked), inked(font.glyph('e')));
  // A C1 control has no glyph in any font: one visible box.
  EXPECT_EQ(glyphs.text_glyph("\x85", 1), &glyphs.replacement_box());
  // The box must have some ink so an undrawable character still shows.
  EXPECT_GT(inked(&glyphs.replacement_box()), 0);
}

// Counts the resize and repaint callbacks so the test can check when the base class calls them.
class probe_window : public quor_embedded_window {
 public:
  explicit probe_window(wxWindow* parent) : quor_embedded_window(parent, wxID_ANY, wxPoint(0, 0), wxSize(30, 20)) {}
  void resize_handler(bool changed) override {
    resizes++;
    last_changed = changed;
  }
  // Fills the back buffer green so that a repaint visibly changes it.
  void repaint_internal(quor_bitmap* bitmap) override {
    repaints++;
    bitmap->Clear(color_green);
  }
  int resizes = 0;
  int repaints = 0;
  bool last_changed = false;
};

TEST(EmbeddedWindow, GeometryBackBufferAndAnimationBase) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "probe", wxDefaultPosition, wxSize(200, 200));
  probe_window* window = new probe_window(frame);
  EXPECT_EQ(window->back_buffer()->GetWidth(), 30);

  quor_bitmap* before = window->back_buffer();
  // Setting the same size keeps the same back buffer and reports no change, but the position is
  // still applied.
  window->set_geometry(5, 6, 30, 20);
  EXPECT_EQ(window->back_buffer(), before);
  EXPECT_FALSE(window->last_changed);
  EXPECT_EQ(window->GetPosition(), wxPoint(5, 6));

  window->set_size(50, 0);
  EXPECT_TRUE(window->last_changed);
  EXPECT_EQ(window->back_buffer()->GetWidth(), 50);
  // A height of 0 gives a back buffer one row high.
  EXPECT_EQ(window->back_buffer()->GetHeight(), 1);
  EXPECT_EQ(window->GetPosition(), wxPoint(5, 6));
  window->force_resize();
  EXPECT_TRUE(window->last_changed);
  // force_resize reports a change though the size is the same; the three resizes come from
  // set_geometry, set_size and force_resize.
  EXPECT_EQ(window->resizes, 3);

  // Inside a frame not yet shown there is no window on the screen: a drawing would land on the
  // desktop's root window.
  window->redraw_now();
  EXPECT_EQ(window->repaints, 0);
  frame->Show();
  window->Hide();
  window->redraw_now();
  // A hidden window is not repainted either, even inside a shown frame.
  EXPECT_EQ(window->repaints, 0);
  window->Show();
  window->redraw_now();
  EXPECT_EQ(window->repaints, 1);

  log_capture log;
  // probe_window does not override animation_callback, so a tick reaches the base handler, which
  // logs the error and drops the window from the list.
  window->animation_state.reset(4, 200);
  start_animation(window);
  animation_tick(20);
  EXPECT_FALSE(animation_listed(window));
  EXPECT_TRUE(log.contains("Error in quor_embedded_window::animation_callback(), this handler should never be called.\n"));

  start_animation(window);
  frame->Destroy();
  // Destroy only schedules deletion; the idle pass deletes the frame, and with it the window
  // leaves the list.
  wxTheApp->ProcessIdle();  // a destroyed window leaves the animation list
  EXPECT_FALSE(animation_listed(window));
}

// Counts pixels with red and green above 240 in the given rectangle; the rectangle must lie inside
// the image.
int white_pixels(const wxImage& image, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) n += image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240;
  return n;
}

TEST(FrameBackground, PaintsImageLogoAndAddressForEachLayout) {
  ASSERT_TRUE(load_compiled_images());
  frame_background background;
  wxBitmap client(700, 500, 24);
  {
    log_capture log;
    wxMemoryDC dc(client);
    background.repaint_handler(dc, 700, 500, 2, 0);
    // Painting before regenerate has no image and logs this error instead of drawing.
    EXPECT_TRUE(log.contains("Error in quor_mw::repaint_handler() - no background image?\n"));
  }
  background.regenerate(700, 500, 1, 60, false);
  ASSERT_NE(background.image(), nullptr);
  EXPECT_EQ(background.image()->GetWidth(), 768);
  // For a 700 by 500 client the generated image is 768 by 512, larger than the client in both
  // directions.
  EXPECT_EQ(background.image()->GetHeight(), 512);

  for (int layout : {2, 1, 0}) {
    SCOPED_TRACE(layout);
    {
      wxMemoryDC dc(client);
      background.repaint_handler(dc, 700, 500, layout, 0);
    }
    wxRect logo = background.logo_rect();
    EXPECT_EQ(logo.width, 192);
    wxImage image = client.ConvertToImage();
    // Solid green background outside the logo box, white lettering inside it.
    int far_x = layout == 0 ? 10 : 690;
    EXPECT_EQ(quor_rgb(image.GetRed(far_x, 250), image.GetGreen(far_x, 250), image.GetBlue(far_x, 250)),
              quor_rgb(0, 32, 0));
    EXPECT_GT(white_pixels(image, logo.x, logo.y, logo.width, logo.height), 500);
    // Layout 2 puts the logo at the top left, layout 1 at the bottom left, and layout 0 at the
    // bottom right, at x 700 - 192 = 508.
    const wxPoint expected_corner = layout == 2   ? wxPoint(0, 0)
                                    : layout == 1 ? wxPoint(0, 500 - logo.height)
                                                  : wxPoint(700 - 192, 500 - logo.height);
    EXPECT_EQ(logo.GetPosition(), expected_corner);
    EXPECT_TRUE(background.logo_hit(logo.x + 1, logo.y + 1));
    // A point one pixel inside counts as a hit, but the rectangle's own left column does not.
    EXPECT_FALSE(background.logo_hit(logo.x, logo.y + 1));
  }
}

// A narrow left column: the logo shrinks to stay whole in it instead of running under the main text.
TEST(FrameBackground, LogoShrinksIntoNarrowLeftColumn) {
  ASSERT_TRUE(load_compiled_images());
  frame_background background;
  background.regenerate(700, 500, 1, 60, false);
  ASSERT_NE(background.image(), nullptr);
  for (int layout : {2, 1}) {
    SCOPED_TRACE(layout);
    wxBitmap client(700, 500, 24);
    {
      wxMemoryDC dc(client);
      // The last argument gives a left column 120 pixels wide.
      background.repaint_handler(dc, 700, 500, layout, 120);
    }
    wxImage image = client.ConvertToImage();
    // The lettering rows above the address line.
    int top = layout == 2 ? 0 : background.logo_rect().y;
    // Lettering must fall within the first 120 columns and none in the 100 columns to their right.
    EXPECT_GT(white_pixels(image, 0, top, 120, 20), 100);
    EXPECT_EQ(white_pixels(image, 120, top, 100, 20), 0);
  }
}

// Every style in every theme: checks the colours and, with VANDREL_SHOT_DIR set, saves the
// pictures for a look by eye.
TEST(FrameBackground, EveryStyleAndTheme) {
  const char* shots = getenv("VANDREL_SHOT_DIR");
  // Theme numbers passed to regenerate; background_theme_for maps each to its colours.
  const int themes[] = {2, 40, 0, 50, 60, 70, 1, 80, 90};
  for (int style = 0; style <= 5; style++) {
    for (int theme : themes) {
      frame_background background;
      background.regenerate(300, 200, style, theme, false);
      ASSERT_NE(background.image(), nullptr);
      wxImage image = background.image()->ConvertToImage();
      const background_theme& colors = background_theme_for(theme);
      quor_rgb corner(image.GetRed(255, 255), image.GetGreen(255, 255), image.GetBlue(255, 255));
      // Only styles 0 and 1 have a known colour at (255,255); the other styles are only generated
      // and, when asked, saved.
      if (style == 1) {
        EXPECT_EQ(corner, colors.dark);
      } else if (style == 0) {
        EXPECT_EQ(corner, color_black);
      }
      if (shots) {
        wxBitmap shot(300, 200, 24);
        {
          wxMemoryDC dc(shot);
          // Saved shots use layout 0 and no left column, named by style and theme.
          background.repaint_handler(dc, 300, 200, 0, 0);
        }
        shot.SaveFile(wxString::Format("%s/style%d_theme%d.png", shots, style, theme), wxBITMAP_TYPE_PNG);
      }
    }
  }
}

}  // namespace
