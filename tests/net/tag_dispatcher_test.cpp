/*
 * Tests tag_dispatcher, which takes a finished tag's name and data. Some names are handled by the
 * dispatcher itself: login, event, divert, undivert, append, unappend, chdiv and chudiv. Other
 * names are passed to a tag_router. fake_host stands in for the client, the popup finder and the
 * channel window. It and two fake_display objects write every call into one list, so each test
 * compares the exact order of effects. run() clears that list, dispatches one tag and returns what
 * the tag caused.
 */
#include "net/tag_dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/command_test_support.h"
#include "support/log_capture.h"

namespace {

// A display that records what redirection does to it, in one shared list.
class fake_display : public redirect_display {
 public:
  // calls refers to the host's list, so the main window's and the popup's calls interleave in one
  // order. Each entry is prefixed with the display's name.
  fake_display(const std::string& name, std::vector<std::string>& calls) : name(name), calls(calls) {}
  text_output& output() override { return text; }
  void suspend_updates() override { note("suspend"); }
  void resume_updates() override { note("resume"); }
  void clear_display() override { note("clear"); }
  // Returns scroll, so a test can check that undivert puts back the position it read.
  int get_scroll_position() override {
    note("get_scroll");
    return scroll;
  }
  void set_scroll_position(int position) override { note("set_scroll " + std::to_string(position)); }
  void view_end() override { note("view_end"); }
  void start_color_flash(const char* arguments) override { note(std::string("color_flash '") + arguments + "'"); }
  void note(const std::string& what) { calls.push_back(name + " " + what); }

  std::string name;
  std::vector<std::string>& calls;
  recording_text_output text;
  int scroll = 0;
};

// The dispatcher's host, and a router with one recording handler for every tag a panel takes.
class fake_host : public tag_dispatch_host, public popup_display_finder, public channel_divert_target {
 public:
  // Both displays bind to calls, which is declared before them, so the list exists before either
  // display can write to it.
  fake_host() : main("main", calls), popup("popup", calls) {}
  void character_login(const char* name) override { note("login", std::string("'") + name + "'"); }
  void set_login_state(int state) override { note("login_state", std::to_string(state)); }
  bool colorflash_enabled() override { return colorflash; }
  long long ping_elapsed_ms() override { return ping; }
  // Only popup_name resolves. Every other name gets nullptr, which drives the apology path.
  redirect_display* find_display(const char* name) override {
    note("find_popup", name);
    return popup_name == name ? &popup : nullptr;
  }
  void set_divert_channel(const char* name) override { note("channel_divert", name); }
  void clear_divert_channel() override { note("channel_clear_divert"); }
  text_output& channel_output() override { return channel_text; }

  // An empty value leaves just the word, for example "channel_clear_divert".
  void note(const std::string& what, const std::string& value = "") {
    calls.push_back(value.empty() ? what : what + " " + value);
  }

  std::vector<std::string> calls;
  fake_display main;
  fake_display popup;
  recording_text_output channel_text;
  std::string popup_name = "inventory";
  bool colorflash = false;
  long long ping = 0;
};

class tag_dispatcher_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Exact-name handlers record name, data and length.
    for (const char* name : {"map", "uuid", "hp", "bclear", "config", "b1x"})
      router.on(name, [this](const tag_data& tag) { record(tag); });
    // Two owners of one tag run in the order they registered.
    router.on("ncombat", [this](const tag_data&) { host.note("first ncombat"); });
    router.on("ncombat", [this](const tag_data&) { host.note("second ncombat"); });
    // A prefix rule: it takes "votemenu" and "votemenu3" alike.
    router.on_prefixed("votemenu", [this](const tag_data& tag) { record(tag, "votemenu"); });
    // A numbered rule: the prefix must be followed by a number from 1 up. "bf1" and "bf12" are
    // taken, while "bf0", "bfx" and "bf" go unhandled.
    router.on_numbered("bf", [this](const tag_data& tag) { record(tag, "bf"); });
    router.on_numbered("b", [this](const tag_data& tag) { record(tag, "b"); });
    router.on_ping_answer([this](int ms) { host.note("ping_sample", std::to_string(ms)); });
    dispatcher.set_popup_finder(&host);
  }
  void record(const tag_data& tag, const char* rule = "") {
    // Records as "rule[name] data|length", for example "bf[bf12] Axyz|4".
    host.note(std::string(rule) + "[" + tag.name + "]", std::string(tag.data) + "|" + std::to_string(tag.length));
  }
  std::vector<std::string> run(const char* name, const char* data) {
    host.calls.clear();
    dispatcher.process_tagged_data(name, data, (int)strlen(data));
    return host.calls;
  }
  using calls = std::vector<std::string>;
  fake_host host;
  tag_router router;
  // Declared after host and router, which it holds, so both are constructed first.
  tag_dispatcher dispatcher{router, host, host.main};
};

TEST_F(tag_dispatcher_test, RoutesEveryTagToItsOwners) {
  const std::pair<const char*, calls> cases[] = {
      {"map", {"[map] Axyz|4"}},
      {"uuid", {"[uuid] Axyz|4"}},
      {"ncombat", {"first ncombat", "second ncombat"}},
      // An exact name wins over the numbered prefixes.
      {"bclear", {"[bclear] Axyz|4"}},
      {"b1x", {"[b1x] Axyz|4"}},
      {"votemenu3", {"votemenu[votemenu3] Axyz|4"}},
      {"votemenu", {"votemenu[votemenu] Axyz|4"}},
      {"bf1", {"bf[bf1] Axyz|4"}},
      {"bf12", {"bf[bf12] Axyz|4"}},
      {"b12", {"b[b12] Axyz|4"}},
      {"b7x", {"b[b7x] Axyz|4"}},
      {"b1", {"b[b1] Axyz|4"}},
  };
  // Every case sends the same four-byte payload, "Axyz".
  for (const auto& c : cases) EXPECT_EQ(run(c.first, "Axyz"), c.second) << "tag " << c.first;
}

TEST_F(tag_dispatcher_test, NamesWithoutHandlerAreLogged) {
  // Matching is case-sensitive ("MAP", "Login") and exact for plain names ("mapx", "bclearx").
  // Each miss is logged with the name as given, including the empty name.
  for (const char* name : {"Login", "MAP", "bf0", "b0", "bx", "bf", "b", "bfx", "b-1", "bclearx", "", "unknown",
                           "Event", "vote", "mapx"}) {
    log_capture log;
    EXPECT_TRUE(run(name, "data").empty()) << "tag '" << name << "'";
    EXPECT_TRUE(log.contains(std::string("Warning in quor_mw::process_tagged_data(), no handler for tag '") + name +
                             "'.\n"))
        << "tag '" << name << "'";
  }
}

TEST_F(tag_dispatcher_test, LoginTakesTheFirstLineAsTheName) {
  // Only the first line becomes the character's name.
  EXPECT_EQ(run("login", "Aldric\nsecond line"), calls{"login 'Aldric'"});
  EXPECT_EQ(run("login", ""), calls{"login ''"});
  // A first line without a name is no name either.
  EXPECT_EQ(run("login", "\nAldric"), calls{"login ''"});
  std::string data(20000, 'n');
  // 20000 bytes of name are cut to 5999.
  EXPECT_EQ(run("login", data.c_str()), calls{"login '" + std::string(5999, 'n') + "'"});
}

TEST_F(tag_dispatcher_test, Events) {
  host.colorflash = false;
  // Colour flashes are dropped while the host has them turned off.
  EXPECT_TRUE(run("event", "colorflash 2").empty());
  host.colorflash = true;
  EXPECT_EQ(run("event", "colorflash 2"), calls{"main color_flash '2'"});
  // The keyword is matched whatever its case, and a flash with no arguments passes "".
  EXPECT_EQ(run("event", "ColorFlash"), calls{"main color_flash ''"});
  host.ping = 187;
  // The pong is timed by the host's ping_elapsed_ms and passed to the router's ping answer
  // handlers.
  EXPECT_EQ(run("event", "vcpong"), calls{"ping_sample 187"});
  EXPECT_EQ(run("event", "newcreate"), calls{"login_state 1"});
  EXPECT_EQ(run("event", "logoff"), calls{"login_state 3"});
  // Trailing text, other case for vcpong, an empty event and an extended keyword are all logged as
  // unhandled.
  for (const char* odd : {"vcpong ", "VCPONG", "logoff now", "", "colorflashx"}) {
    log_capture log;
    EXPECT_TRUE(run("event", odd).empty()) << odd;
    EXPECT_TRUE(log.contains(std::string("Warning in quor_mw::process_tagged_data(), got unhandled event '") + odd +
                             "'.\n"));
  }
}

TEST_F(tag_dispatcher_test, DivertToAPopupAndBack) {
  host.popup.scroll = 42;
  // Diverting finds the popup, freezes its updates and clears it before any text goes there.
  EXPECT_EQ(run("divert", "inventory"),
            (calls{"find_popup inventory", "popup suspend", "popup clear"}));
  EXPECT_EQ(&dispatcher.current_output(), &host.popup);
  // The scroll position is read before updates resume and is set back afterwards. The popup's text
  // is refreshed once.
  EXPECT_EQ(run("undivert", ""), (calls{"popup get_scroll", "popup resume", "popup set_scroll 42"}));
  EXPECT_EQ(host.popup.text.steps, std::vector<std::string>{"refresh"});
  EXPECT_EQ(&dispatcher.current_output(), &host.main);
}

TEST_F(tag_dispatcher_test, AppendAndUnappend) {
  // Unlike divert, append neither freezes nor clears the popup. It only moves where text goes.
  EXPECT_EQ(run("append", "inventory"), (calls{"find_popup inventory"}));
  EXPECT_EQ(&dispatcher.text_target(), &host.popup.text);
  host.colorflash = true;
  // While appending, colour flashes go to the popup.
  EXPECT_EQ(run("event", "colorflash 3"), calls{"popup color_flash '3'"});
  // Unappend scrolls the popup to its end, and text returns to the main window.
  EXPECT_EQ(run("unappend", ""), (calls{"popup view_end"}));
  EXPECT_EQ(&dispatcher.text_target(), &host.main.text);
  EXPECT_EQ(host.popup.text.steps, std::vector<std::string>{"refresh"});
}

TEST_F(tag_dispatcher_test, UnknownPopupShowsTheApologyOnce) {
  for (const char* tag : {"divert", "append"}) {
    host.main.text.clear();
    EXPECT_EQ(run(tag, "nosuch"), (calls{"find_popup nosuch"}));
    // The apology goes to the main window, between a reset first and a refresh last.
    EXPECT_EQ(host.main.text.shown, "\nSorry, no popup window by that name has been defined.\n\n");
    EXPECT_EQ(host.main.text.steps.front(), "reset");
    EXPECT_EQ(host.main.text.steps.back(), "refresh");
    EXPECT_EQ(&dispatcher.current_output(), &host.main);
  }
}

TEST_F(tag_dispatcher_test, LeavingAFrozenPopupShowsItsText) {
  run("divert", "inventory");
  // Leaving a frozen popup for an unknown one resumes the popup, so its text is shown.
  EXPECT_EQ(run("divert", "nosuch"), (calls{"find_popup nosuch", "popup resume"}));
  run("divert", "inventory");
  EXPECT_EQ(run("unappend", ""), (calls{"popup view_end", "popup resume"}));
}

TEST_F(tag_dispatcher_test, UndivertWithoutDivertStaysOnMain) {
  // With nothing diverted, undivert works on the main window and sets its scroll back to 0.
  EXPECT_EQ(run("undivert", ""), (calls{"main get_scroll", "main resume", "main set_scroll 0"}));
}

TEST_F(tag_dispatcher_test, ChannelDiversionMovesTheText) {
  // Without a channel window the text stays where it was.
  EXPECT_TRUE(run("chdiv", "gossip").empty());
  EXPECT_TRUE(dispatcher.channel_diversion());
  EXPECT_EQ(&dispatcher.text_target(), &host.main.text);
  // Clears that diversion before a channel target is added.
  run("chudiv", "");
  dispatcher.set_channel_target(&host);
  EXPECT_EQ(run("chdiv", "gossip"), calls{"channel_divert gossip"});
  EXPECT_EQ(&dispatcher.text_target(), &host.channel_text);
  EXPECT_EQ(run("chudiv", ""), calls{"channel_clear_divert"});
  EXPECT_FALSE(dispatcher.channel_diversion());
  EXPECT_EQ(&dispatcher.text_target(), &host.main.text);
}

TEST_F(tag_dispatcher_test, ResetForgetsTheRedirection) {
  dispatcher.set_channel_target(&host);
  run("divert", "inventory");
  run("chdiv", "gossip");
  host.calls.clear();
  // Reset drops the popup, the channel diversion and its flag, and calls no display or host
  // method.
  dispatcher.reset_redirection();
  // The popup may be gone already: it is not touched.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(&dispatcher.current_output(), &host.main);
  EXPECT_EQ(&dispatcher.text_target(), &host.main.text);
  EXPECT_FALSE(dispatcher.channel_diversion());
}

TEST_F(tag_dispatcher_test, NullAndNegativeInputs) {
  log_capture log;
  // A null name is treated as the empty name. Null data with a negative length reaches a handler
  // as empty data of length 0.
  dispatcher.process_tagged_data(nullptr, nullptr, -5);
  EXPECT_TRUE(log.contains("no handler for tag ''"));
  host.calls.clear();
  dispatcher.process_tagged_data("map", nullptr, -5);
  EXPECT_EQ(host.calls, calls{"[map] |0"});
}

}  // namespace
