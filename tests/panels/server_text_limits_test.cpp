// The panels that keep text from the server's tags cut it by characters, never through one:
// a limit of N keeps N characters, in whatever script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panels/fkey_buttons/fkey_model.h"
#include "panels/group_display/group_members.h"
#include "panels/hint_buttons/hint_buttons_model.h"
#include "panels/popups/popup_definition.h"
#include "util/utf8_text.h"

namespace {

struct limit_case {
  const char* what;
  size_t limit;
  // Stores the text through the panel's own parsing and returns what it kept.
  std::function<std::string(const std::string&)> kept;
};

TEST(server_text_limits, each_panel_keeps_whole_characters_up_to_its_limit) {
  const std::vector<limit_case> table = {
      {"function key label", fkey_model::text_max,
       [](const std::string& text) {
         fkey_model model;
         model.setup_button("bf1", text.c_str());
         return model.key(0).label;
       }},
      {"hint button label", hint_buttons_model::text_max,
       [](const std::string& text) {
         hint_buttons_model model;
         model.setup_button("b1", (text + "\nlook").c_str());
         return model.button(0).label;
       }},
      {"hint button command", hint_buttons_model::text_max,
       [](const std::string& text) {
         hint_buttons_model model;
         model.setup_button("b1", ("Look\n" + text).c_str());
         return model.button(0).command;
       }},
      {"group member name", group_name_capacity,
       [](const std::string& text) {
         group_member_status member;
         std::string line = "1 2 3 4 5 6 " + text;
         parse_group_line(line.data(), line.data() + line.size(), &member);
         return member.name;
       }},
      {"popup name", popup_definition::name_limit,
       [](const std::string& text) {
         popup_definition out;
         std::string payload = text + "\nTitle\n10 10\ncmd\n";
         parse_popup_definition(payload.data(), (int)payload.size(), out);
         return out.name;
       }},
      {"popup command", popup_definition::command_limit,
       [](const std::string& text) {
         popup_definition out;
         std::string payload = "name\nTitle\n10 10\n" + text + "\n";
         parse_popup_definition(payload.data(), (int)payload.size(), out);
         return out.command;
       }},
  };
  // Two-, three- and four-byte characters, each also after one ASCII byte so that the limit
  // falls inside a character when counted in bytes.
  const std::vector<std::string> characters = {"\xc3\xa9", "\xd0\x96", "\xe4\xb8\xad", "\xe2\x94\x80",
                                               "\xf0\x9f\x98\x80"};
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    for (const std::string& ch : characters) {
      for (const std::string& lead : {std::string(), std::string("a")}) {
        std::string text = lead;
        while (utf8_length(text) < c.limit + 5) text += ch;
        std::string kept = c.kept(text);
        EXPECT_EQ(utf8_length(kept), c.limit);
        EXPECT_EQ(kept, text.substr(0, kept.size()));
        EXPECT_EQ(utf8_prefix_bytes(kept, kept.size()), kept.size()) << "ends inside a character";
      }
      // Short text is kept whole.
      EXPECT_EQ(c.kept("x" + ch + "y"), "x" + ch + "y");
    }
  }
}

}  // namespace
