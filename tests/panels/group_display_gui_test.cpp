// The group display window on a private X display: it shows and fits its height on a group tag,
// keeps its top (or, in the left bottom layout, its bottom) as the list changes, hides on a
// refused list, a disconnect and the "Off" setting, and moves into the main text in the
// embedded layout, where the main text places it at its top right.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

#include "app/wx/app_globals.h"
#include "config/settings_table.h"
#include "config/vconfig.h"
#include "display/pixel_draw.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_main_window.h"
#include "display/themes.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "panels/group_display/wx/quor_group_display.h"

namespace {

const std::string five = "90 100 50 100 25 100 Tester\n40 160 20 20 110 110 Brannoc\n35 70 140 140 45 90 Ilsa\n"
                         "40 45 0 0 65 130 .Fido.\n5 25 60 60 30 60 -Wisp";
const std::string one = "90 100 50 100 25 100 Tester";

class GroupDisplayGui : public ::testing::Test {
 protected:
  void SetUp() override {
    VConfig& config = VConfig::instance();
    config.setup_default_config("Tester");
    set("current_layout", &char_config::current_layout, 1);
    config.set_setting(&char_config::group_status_display, 1);
    if (!large_button_font)
      large_button_font = new quor_font(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    text_font_for_test = new quor_font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    frame = new wxFrame(nullptr, wxID_ANY, "group display test", wxPoint(0, 0), wxSize(700, 500));
    text = new quor_main_window(frame, text_font_for_test);
    group = new quor_group_display(frame, text, std::make_unique<group_display_controller>());
    panel_services services;
    panel_context context{router, services, config, keys};
    group->controller().attach(context);
    frame->Show(true);
    text->set_geometry(200, 0, 480, 400);
    for (int i = 0; i < 50 && !text->textctrl->IsShownOnScreen(); i++) wxTheApp->Yield(true);
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->Yield(true);
    delete text_font_for_test;
  }

  // Stores the setting and tells the panel, as the configuration's listener does.
  void set(const char* element, int char_config::*field, int value) {
    VConfig::instance().set_setting(field, value);
    if (group) group->controller().on_setting(find_setting(element)->id, value);
  }
  void send(const std::string& payload) {
    tag_data tag{"group", payload.c_str(), (int)payload.size()};
    router.route(tag);
  }
  wxImage picture() {
    group->redraw_now();
    return group->back_buffer()->ConvertToImage();
  }

  tag_router router;
  panel_keys keys;
  quor_font* text_font_for_test = nullptr;
  wxFrame* frame = nullptr;
  quor_main_window* text = nullptr;
  quor_group_display* group = nullptr;
};

TEST_F(GroupDisplayGui, ShowsTheListAndFitsItsHeight) {
  EXPECT_FALSE(group->IsShown());
  group->controller().place(2, 50, 160, group->controller().wanted().height);
  send(five);
  EXPECT_TRUE(group->IsShown());
  int height = group->controller().model().wanted_height();
  EXPECT_EQ(height, 3 * group->controller().model().full_row_height() + 2 * group->controller().model().short_row_height() + 12);
  EXPECT_EQ(group->GetSize(), wxSize(160, height));
  EXPECT_EQ(group->GetPosition(), wxPoint(2, 50));
  EXPECT_EQ(group->controller().wanted().height, height);
  // The left column asks for its place while the display is on.
  EXPECT_EQ(group->controller().wanted().slot, layout_slot::left_second);

  // What it shows: the theme's frame, the bars' colours and the names in white.
  wxImage image = picture();
  quor_rgb frame_color = (*active_button_theme)[button_theme::group_frame];
  EXPECT_EQ(quor_rgb(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), frame_color);
  int hp = 0, white = 0;
  for (int y = 0; y < image.GetHeight(); y++)
    for (int x = 0; x < image.GetWidth(); x++) {
      quor_rgb p(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      hp += p == quor_rgb(160, 0, 0);
      white += p.red > 200 && p.green > 200 && p.blue > 200;
    }
  EXPECT_GT(hp, 0);
  EXPECT_GT(white, 0);
}

TEST_F(GroupDisplayGui, TopStaysInLeftTopBottomStaysInLeftBottom) {
  group->controller().place(2, 50, 160, 1);
  send(five);
  int tall = group->GetSize().GetHeight();
  send(one);
  EXPECT_EQ(group->GetPosition().y, 50);
  int short_height = group->GetSize().GetHeight();
  EXPECT_LT(short_height, tall);

  set("current_layout", &char_config::current_layout, 2);
  group->controller().place(2, 300, 160, short_height);
  int bottom = 300 + short_height;
  send(five);
  EXPECT_EQ(group->GetSize().GetHeight(), tall);
  EXPECT_EQ(group->GetPosition().y + tall, bottom);
  send(one);
  EXPECT_EQ(group->GetPosition().y + group->GetSize().GetHeight(), bottom);
}

TEST_F(GroupDisplayGui, RefusedListsDisconnectAndOffHide) {
  send(five);
  ASSERT_TRUE(group->IsShown());
  // A refused later line keeps the members before it.
  send(one + "\n1 2 x 4 5 6 Bad");
  EXPECT_TRUE(group->IsShown());
  EXPECT_EQ(group->controller().model().members().size(), 1u);
  send("bad first line");
  EXPECT_FALSE(group->IsShown());
  send(five);
  send("");
  EXPECT_FALSE(group->IsShown());
  EXPECT_TRUE(group->controller().model().members().empty());

  send(five);
  set("group_status_display", &char_config::group_status_display, 0);
  EXPECT_FALSE(group->IsShown());
  EXPECT_EQ(group->controller().wanted().slot, layout_slot::none);
  // A list that arrives while the display is off is kept, and shown when it is turned on.
  send(one);
  EXPECT_FALSE(group->IsShown());
  set("group_status_display", &char_config::group_status_display, 2);
  EXPECT_TRUE(group->IsShown());

  group->controller().on_connection(connection_event::dropping);
  EXPECT_FALSE(group->IsShown());
  EXPECT_TRUE(group->controller().model().members().empty());
}

TEST_F(GroupDisplayGui, EmbeddedLivesInTheMainTextAtItsTopRight) {
  set("current_layout", &char_config::current_layout, 0);
  EXPECT_EQ(group->GetParent(), text->textctrl);
  // Inside the main text the frame's layout leaves it alone.
  EXPECT_EQ(group->controller().wanted().slot, layout_slot::none);
  send(five);
  EXPECT_TRUE(group->IsShown());
  wxSize area = text->textctrl->GetClientSize();
  int width = area.GetWidth() / 5;
  EXPECT_EQ(group->GetRect(), wxRect(area.GetWidth() - width - 10, 10, width, group->controller().model().wanted_height()));
  // The main text places it again when its own size changes.
  text->set_geometry(200, 0, 380, 300);
  area = text->textctrl->GetClientSize();
  width = area.GetWidth() / 5;
  EXPECT_EQ(group->GetRect(), wxRect(area.GetWidth() - width - 10, 10, width, group->controller().model().wanted_height()));
  // Off: the main text's placing hides it.
  set("group_status_display", &char_config::group_status_display, 0);
  text->place_docked_panels();
  EXPECT_FALSE(group->IsShown());

  // Back to a left layout: a child of the frame again.
  set("group_status_display", &char_config::group_status_display, 1);
  set("current_layout", &char_config::current_layout, 1);
  EXPECT_EQ(group->GetParent(), frame);
  EXPECT_EQ(group->controller().wanted().slot, layout_slot::left_second);
}


// The picture as 32-bit pixels, so that text can be drawn on a copy of it.
struct pixel_copy {
  explicit pixel_copy(const wxImage& image) : memory((size_t)image.GetWidth() * image.GetHeight() * 4) {
    view = pixel_view{memory.data(), image.GetWidth(), image.GetHeight(), image.GetWidth() * 4};
    for (int y = 0; y < view.height; y++)
      for (int x = 0; x < view.width; x++) {
        uint8_t* p = view.at(x, y);
        p[pixel_view::red_offset] = image.GetRed(x, y);
        p[pixel_view::green_offset] = image.GetGreen(x, y);
        p[pixel_view::blue_offset] = image.GetBlue(x, y);
      }
  }
  pixel_copy(const pixel_copy& other) : memory(other.memory), view(other.view) { view.pixels = memory.data(); }
  pixel_copy& operator=(const pixel_copy&) = delete;
  bool operator==(const pixel_copy& other) const {
    for (int y = 0; y < view.height; y++)
      for (int x = 0; x < view.width; x++)
        for (int c : {(int)pixel_view::red_offset, (int)pixel_view::green_offset, (int)pixel_view::blue_offset})
          if (view.at(x, y)[c] != other.view.at(x, y)[c]) return false;
    return true;
  }
  std::vector<uint8_t> memory;
  pixel_view view;
};

TEST_F(GroupDisplayGui, NamesBeyondAsciiAreDrawnWithTheirGlyphs) {
  ASSERT_TRUE(large_button_font);
  group->controller().place(2, 50, 160, group->controller().wanted().height);
  // "Жан" in UTF-8; its bytes masked to 7 bits would have drawn "P" and "P0".
  const std::string name = "\xd0\x96\xd0\xb0\xd0\xbd";
  send("90 100 50 100 25 100 X");
  pixel_copy unnamed(picture());
  send("90 100 50 100 25 100 " + name);
  pixel_copy named(picture());
  send("90 100 50 100 25 100 PP0");
  pixel_copy masked(picture());
  EXPECT_FALSE(named == masked);
  // The same picture comes from drawing the name's glyphs in white where the one-letter name stood
  // (found as the place where an "X" drawn the same way gives the one-letter name's picture).
  const glyph_table& font = large_button_font->glyphs();
  int x_width = 0, x_height = 0, name_width = 0, name_height = 0;
  pixel_draw::text_extent(font, "X", &x_width, &x_height);
  pixel_draw::text_extent(font, name.c_str(), &name_width, &name_height);
  EXPECT_GT(name_width, 0);
  send("90 100 50 100 25 100 \xc2\xa0");  // a no-break space: a name without ink
  pixel_copy blank(picture());
  bool found = false;
  for (int y = 0; y + x_height <= blank.view.height && !found; y++)
    for (int x = 0; x + x_width <= blank.view.width && !found; x++) {
      pixel_copy with_x = blank;
      pixel_draw::text_transparent(with_x.view, font, "X", x, y, color_white);
      if (!(with_x == unnamed)) continue;
      pixel_copy with_name = blank;
      pixel_draw::text_transparent(with_name.view, font, name.c_str(), x, y, color_white);
      found = with_name == named;
    }
  EXPECT_TRUE(found) << "no place where the name's glyphs give the panel's picture";
}

}  // namespace
