// The real toolkit menu bar, read back item by item and compared with the expected listing.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/wx/menu_bar.h"
#include "config/vconfig.h"

namespace {

// Any kind other than check or radio is listed as "normal".
std::string kind_of(const wxMenuItem* item) {
  switch (item->GetKind()) {
    case wxITEM_CHECK: return "check";
    case wxITEM_RADIO: return "radio";
    default: return "normal";
  }
}

// Writes one line per item, indented two more spaces for each submenu level. A plain item shows
// its id, kind and label, plus " (disabled)" when disabled. Separators and submenu headers carry
// no id.
void list_menu(const wxMenu* menu, const std::string& indent, std::ostringstream& out) {
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) {
      out << indent << "separator\n";
    } else if (item->IsSubMenu()) {
      out << indent << "submenu " << item->GetItemLabel().ToStdString() << "\n";
      list_menu(item->GetSubMenu(), indent + "  ", out);
    } else {
      out << indent << item->GetId() << " " << kind_of(item) << " " << item->GetItemLabel().ToStdString()
          << (item->IsEnabled() ? "" : " (disabled)") << "\n";
    }
  }
}

// Blank lines and lines starting with '#' are dropped, so the fixture can hold comments and
// spacing that the listing never has.
std::string expected_listing() {
  std::ifstream file(VANDREL_FIXTURES "/menu_bar.txt");
  std::ostringstream out;
  std::string line;
  while (std::getline(file, line))
    if (!line.empty() && line[0] != '#') out << line << "\n";
  return out.str();
}

TEST(menu_bar_gui, TheToolkitBarHoldsEveryMenuItemInOrder) {
  // The bar is handed to a frame and the frame is destroyed at the end.
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "menus");
  wxMenuBar* bar = build_menu_bar(main_menu_spec());
  frame->SetMenuBar(bar);
  std::ostringstream out;
  for (size_t i = 0; i < bar->GetMenuCount(); i++) {
    out << bar->GetMenuLabel(i).ToStdString() << "\n";
    list_menu(bar->GetMenu(i), "  ", out);
  }
  std::string expected = expected_listing();
  // A missing or unreadable fixture yields an empty string and stops the test here.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(out.str(), expected);
  frame->Destroy();
}

TEST(menu_bar_gui, MarksFollowTheSettingsOnTheRealBar) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "marks");
  wxMenuBar* bar = build_menu_bar(main_menu_spec());
  frame->SetMenuBar(bar);
  VConfig config{std::string()};
  char_config record;
  record.name = "Marks";
  record.current_layout = 1;
  record.status_bar = 0;
  record.automap_display = 0;
  // The added record is selected by name, so menu_marks reads its values.
  config.select_char_config(config.add(record)->name.c_str());
  apply_menu_marks(bar, menu_marks(config));
  std::vector<menu_entry_state> shown;
  // Every panel counts as available and plain mode is off. By the rule the game_entry_states tests
  // check, that leaves only the map-size entries disabled.
  apply_game_entry_states(bar, game_entry_states([](const char*) { return true; }, false), shown);
  EXPECT_TRUE(bar->IsChecked(6007));
  EXPECT_FALSE(bar->IsChecked(6006));
  EXPECT_FALSE(bar->IsChecked(6013));
  EXPECT_TRUE(bar->IsChecked(6014));
  // 6073 is a map-size item, so it is disabled; 6069 is not, so it stays enabled.
  EXPECT_FALSE(bar->IsEnabled(6073));
  EXPECT_TRUE(bar->IsEnabled(6069));
  // A theme code without an item keeps the group's old mark.
  EXPECT_TRUE(bar->IsChecked(6050));
  // Theme 5 has no menu item. Applying only the current_theme marks leaves 6050 checked, as
  // before.
  config.set_current_theme(5);
  apply_menu_marks(bar, menu_marks(config, setting_id::current_theme));
  EXPECT_TRUE(bar->IsChecked(6050));
  frame->Destroy();
}

// A plain-mode connection: the game panels' entries disabled and saying why, their marks kept;
// the game's server again brings back the labels of the table.
TEST(menu_bar_gui, GameEntriesOnThePlainModeBar) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "plain");
  wxMenuBar* bar = build_menu_bar(main_menu_spec());
  frame->SetMenuBar(bar);
  // Checked beforehand, so the test can see that disabling the entry keeps its mark.
  bar->Check(6013, true);
  std::vector<menu_entry_state> shown;
  // No panel is available and plain mode is on. Game entries are disabled and get the "(game
  // servers only)" suffix.
  apply_game_entry_states(bar, game_entry_states([](const char*) { return false; }, true), shown);
  EXPECT_FALSE(bar->IsEnabled(6013));
  EXPECT_TRUE(bar->IsChecked(6013));
  EXPECT_EQ(bar->GetLabel(6013), "&Status Bar (game servers only)");
  EXPECT_FALSE(bar->IsEnabled(6070));
  // 6012 is not a game-panel entry, so it keeps its state.
  EXPECT_TRUE(bar->IsEnabled(6012)) << "the function-key bar works with any server";
  // A second call with every panel available puts back the table's labels and enables the entries,
  // on the same bar.
  apply_game_entry_states(bar, game_entry_states([](const char*) { return true; }, true), shown);
  EXPECT_TRUE(bar->IsEnabled(6013));
  EXPECT_EQ(bar->GetLabel(6013), "&Status Bar");
  EXPECT_TRUE(bar->IsEnabled(6070));
  frame->Destroy();
}

}  // namespace
