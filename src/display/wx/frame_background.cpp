/*
 * Keeps one pattern image for the frame's client area, rebuilds it only when its background_plan
 * asks, and paints it with the logo and the game's web address over it. regenerate must have made
 * an image before repaint_handler draws anything. Each paint records the logo's block in
 * logo_area, which logo_hit tests. The address font and the scaled logo bitmap are made on first
 * use and kept between paints.
 */
#include "display/wx/frame_background.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "display/game_web_address.h"
#include "display/logo_fit.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_images.h"
#include "util/debug_log.h"

frame_background::~frame_background() { delete background; }

void frame_background::regenerate(int client_width, int client_height, int style, int theme, bool forced) {
  int width = 0, height = 0;
  // The plan decides, and it hands back the size to make, which need not equal the client size.
  if (!plan.needs_new_image(client_width, client_height, style, theme, forced, &width, &height)) return;
  delete background;
  background = new quor_bitmap(width, height);
  if (!background->IsOk()) {
    if (debug_level > 0) debug_log("Error in frame_background::regenerate() - pixel data failed?\n");
    delete background;
    background = nullptr;
    // The plan hears that the image is gone; with background null, repaint_handler paints nothing
    // until a later regenerate succeeds.
    plan.image_lost();
    return;
  }
  draw_background_pattern(background->pixels(), style, background_theme_for(theme));
  plan.image_made(width, height);
}

void frame_background::repaint_handler(wxDC& dc, int client_width, int client_height, int layout,
                                       int left_room) {
  if (!background) {
    if (debug_level > 1) debug_log("Error in quor_mw::repaint_handler() - no background image?\n");
    return;
  }
  // Only the part the client area shows.
  background->copy_to(dc, 0, 0, wxRect(0, 0, client_width, client_height));

  if (!address_font.IsOk())
    address_font = wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true);
  dc.SetFont(address_font);
  dc.SetTextForeground(*wxWHITE);
  dc.SetTextBackground(*wxBLACK);
  wxCoord tw = 0, th = 0;
  dc.GetTextExtent(game_web_address_text, &tw, &th);

  const quor_bitmap* logo = compiled_bitmap(image_logo);
  // In the left-column layouts the main text starts where the column ends; the logo shrinks
  // to stay whole beside it.
  int room = layout == 1 || layout == 2 ? left_room : 0;
  logo_size fitted = fit_logo(logo ? logo->GetWidth() : 0, logo ? logo->GetHeight() : 0, room);
  int lw = fitted.width;
  int lh = fitted.height;
  // The block spans the wider of logo and text, and the text starts 5 pixels above the logo's
  // bottom. Example with no room, lw 200, tw 150, W 800: bw 200, half 100, logo_x 600, text_x 625.
  int bw = std::max(lw, (int)tw);
  int bh = th + lh - 5;
  int half = (room > 0 ? std::min(bw, room) : bw) / 2;
  int W = client_width, H = client_height;

  int logo_x, logo_y, text_x, text_y;
  switch (layout) {
    case 2:  // panels down the left, logo at the top left
      logo_x = half - lw / 2;
      logo_y = 0;
      text_x = half - tw / 2;
      text_y = lh - 5;
      logo_area = wxRect(0, 0, bw, bh);
      break;
    case 1:
      logo_x = half - lw / 2;
      logo_y = H - lh - th + 10;
      text_x = half - tw / 2;
      text_y = H - th;
      logo_area = wxRect(0, H - bh, bw, bh);
      break;
    default:
      logo_x = W - half - lw / 2;
      logo_y = H - lh - th + 10;
      text_x = W - half - tw / 2;
      text_y = H - th;
      logo_area = wxRect(W - bw, H - bh, bw, bh);
      break;
  }
  if (logo) {
    // The logo is drawn with its alpha, which only the toolkit's bitmaps do; made once.
    if (!logo_bitmap.IsOk() || logo_bitmap.GetWidth() != lw || logo_bitmap.GetHeight() != lh) {
      wxImage image = logo->ConvertToImage();
      if (lw != image.GetWidth()) image.Rescale(lw, lh, wxIMAGE_QUALITY_HIGH);
      logo_bitmap = wxBitmap(image);
    }
    dc.DrawBitmap(logo_bitmap, logo_x, logo_y, true);
  }
  dc.DrawText(game_web_address_text, text_x, text_y);
}

// The rect is empty before the first paint, so no point hits then; points on the edges never
// count.
bool frame_background::logo_hit(int x, int y) const {
  return x > logo_area.x && x < logo_area.x + logo_area.width && y > logo_area.y &&
         y < logo_area.y + logo_area.height;
}
