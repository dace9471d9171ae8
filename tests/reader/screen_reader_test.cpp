/*
 * Checks screen_reader through two recording doubles: recorded_outputs stands in for the mirror
 * view and its announcements, and recorded_speech stands in for the speech engine. SetUp hands
 * both to the reader before each test. A test feeds shown text, calls tick to flush it, and then
 * compares what reached the mirror, the announcement list and speech. The on helper switches the
 * mode on with chosen speech, unfocused and interrupt settings, and a default-built options value
 * switches it off again. Review keys, channel and popup text, trigger speech and the free function
 * announcement_text are covered as well.
 */
#include "reader/screen_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tag_router.h"

namespace {

// Records every call the reader makes on its outputs. focused is what window_focused reports; it
// starts true, so a test sees the focused case unless it sets it to false.
struct recorded_outputs : reader_outputs {
  std::string mirror;
  std::vector<std::string> announced;
  int clears = 0;
  int focus_moves = 0;
  bool shown = false;
  bool focused = true;
  // Counts each clear and empties the text, so a test can tell a fresh start of the mirror from
  // text appended to the old one.
  void mirror_clear() override {
    clears++;
    mirror.clear();
  }
  void mirror_append(const std::string& text) override { mirror += text; }
  void show_mirror(bool on) override { shown = on; }
  void focus_mirror() override { focus_moves++; }
  void announce(const std::string& text) override { announced.push_back(text); }
  bool window_focused() override { return focused; }
};

// enabled starts false, so a test can see set_options turning speech on or leaving it off.
struct recorded_speech : speech_output {
  std::vector<std::string> said;
  int cancels = 0;
  bool enabled = false;
  void say(const std::string& text) override { said.push_back(text); }
  void cancel() override { cancels++; }
  void set_enabled(bool on) override { enabled = on; }
};

struct reader_fixture : ::testing::Test {
  screen_reader reader{100};
  recorded_outputs out;
  recorded_speech speech;
  void SetUp() override { reader.set_outputs(&out, &speech); }
  // Builds the options from a default value each time, so a setting not passed here returns to its
  // default; active is always set.
  void on(bool speak = true, bool unfocused = false, bool interrupt = false) {
    screen_reader::options o;
    o.active = true;
    o.speech = speak;
    o.when_unfocused = unfocused;
    o.interrupt = interrupt;
    reader.set_options(o);
  }
  // shown_text takes a pointer and a length, so the string's size is passed explicitly.
  void show(const std::string& text) { reader.shown_text(text.data(), (int)text.size()); }
  // Only code and alt are set; every other field of the key keeps its default.
  input_key alt(int code) {
    input_key k;
    k.code = code;
    k.alt = true;
    return k;
  }
};

// No options have been set since SetUp, so the reader is off. key returns false, meaning the key
// is not consumed, no line is kept, and neither output double nor speech is called.
TEST_F(reader_fixture, OffItTakesNothingAndSaysNothing) {
  show("hello\n");
  reader.tick();
  EXPECT_FALSE(reader.key(alt('1')));
  input_key f6;
  // F6 is written as an offset from key_f1, with F1 at offset 0.
  f6.code = key_f1 + 5;
  EXPECT_FALSE(reader.key(f6));
  reader.command_sent();
  EXPECT_EQ(reader.lines().kept(), 0u);
  EXPECT_TRUE(out.mirror.empty());
  EXPECT_TRUE(out.announced.empty());
  EXPECT_TRUE(speech.said.empty());
  EXPECT_EQ(speech.cancels, 0);
  EXPECT_FALSE(out.shown);
  EXPECT_EQ(out.focus_moves, 0);
}

TEST_F(reader_fixture, NewLinesGoToTheMirrorTheAnnouncementAndSpeechInOrder) {
  on();
  EXPECT_TRUE(out.shown);
  EXPECT_TRUE(speech.enabled);
  // The line of spaces reaches the mirror but not the announcement or speech. The mirror joins
  // lines with newlines and has none after the last line. One tick gives a single announcement of
  // all its lines, but speech gets each line separately.
  show("first line\nsecond line\n   \n");
  reader.tick();
  EXPECT_EQ(out.mirror, "first line\nsecond line\n   ");
  ASSERT_EQ(out.announced.size(), 1u);
  EXPECT_EQ(out.announced[0], "first line\nsecond line");
  EXPECT_EQ(speech.said, (std::vector<std::string>{"first line", "second line"}));
}

TEST_F(reader_fixture, MutedLinesStayInTheMirrorOnly) {
  on();
  // The pattern is a regular expression between slashes, anchored at the start of the line.
  reader.set_mute_patterns({"/^\\[ooc\\]/"}, nullptr);
  show("[ooc] Bob: lol\nAn orc arrives.\n[ooc] Ann: hi\n");
  reader.tick();
  EXPECT_EQ(out.mirror, "[ooc] Bob: lol\nAn orc arrives.\n[ooc] Ann: hi");
  EXPECT_EQ(out.announced, std::vector<std::string>{"An orc arrives."});
  EXPECT_EQ(speech.said, std::vector<std::string>{"An orc arrives."});
  // A tick with only muted lines announces nothing at all.
  show("[ooc] again\n");
  reader.tick();
  EXPECT_EQ(out.announced.size(), 1u);
}

TEST_F(reader_fixture, UnfocusedItStaysQuietUnlessAsked) {
  // Both settings run in one test. Each pass resets the doubles and switches the reader off first,
  // so neither counts nor options carry over from the pass before.
  for (bool when_unfocused : {false, true}) {
    out = recorded_outputs();
    speech = recorded_speech();
    reader.set_options(screen_reader::options());
    on(true, when_unfocused);
    // Focus is lost only after on(), so window_focused is false when tick runs.
    out.focused = false;
    show("while away\n");
    reader.tick();
    // The mirror takes the text whatever the focus; only the announcement and speech follow the
    // when_unfocused setting.
    EXPECT_EQ(out.mirror, "while away") << when_unfocused;
    EXPECT_EQ(out.announced.size(), when_unfocused ? 1u : 0u);
    EXPECT_EQ(speech.said.size(), when_unfocused ? 1u : 0u);
  }
}

TEST_F(reader_fixture, SpeechOffStillAnnounces) {
  // With speech off, speech is left disabled and says nothing, but the announcement still goes
  // out.
  on(false);
  EXPECT_FALSE(speech.enabled);
  show("line\n");
  reader.tick();
  EXPECT_EQ(out.announced.size(), 1u);
  EXPECT_TRUE(speech.said.empty());
}

TEST_F(reader_fixture, ReviewKeysSpeakWithoutMovingTheFocus) {
  on();
  tag_router tags;
  reader.attach(tags);
  show("one\ntwo\nthree\n");
  reader.tick();
  out.announced.clear();
  speech.said.clear();
  // The hp payload gives three current/maximum pairs, which Alt+S speaks as hit points 5 of 10,
  // mana 6 of 12 and movement 7 of 14.
  tag_data hp{"hp", "5 10 6 12 7 14", 15};
  tags.route(hp);
  tag_data dirs{"dirs", "on AE", 5};
  tags.route(dirs);
  // Alt+1 gives the newest kept line ("three") and Alt+3 the third newest ("one"). Alt+4 reaches
  // past the three lines kept and answers "No such line.".
  struct {
    input_key key;
    const char* spoken;
  } const cases[] = {
      {alt('1'), "three"},
      {alt('3'), "one"},
      {alt('4'), "No such line."},
      {alt('S'), "Hit points 5 of 10, mana 6 of 12, movement 7 of 14. No enemy."},
  };
  // Each review key must be consumed, and its text must be both spoken and announced.
  for (const auto& c : cases) {
    EXPECT_TRUE(reader.key(c.key));
    ASSERT_FALSE(speech.said.empty());
    EXPECT_EQ(speech.said.back(), c.spoken);
    EXPECT_EQ(out.announced.back(), c.spoken);
  }
  EXPECT_TRUE(reader.key(alt('X')));
  // rfind with position 0 only tests that the spoken text begins with "Exits: "; the rest depends
  // on how the dirs payload is spelled out.
  EXPECT_EQ(speech.said.back().rfind("Exits: ", 0), 0u) << speech.said.back();
  EXPECT_EQ(out.focus_moves, 0);
}

TEST_F(reader_fixture, StopKeyAndInterruptCancelSpeech) {
  // With interrupt off, sending a command leaves speech alone while Alt+Q still cancels it.
  // Turning interrupt on makes command_sent cancel speech too.
  on(true, false, false);
  reader.command_sent();
  EXPECT_EQ(speech.cancels, 0);
  EXPECT_TRUE(reader.key(alt('Q')));
  EXPECT_EQ(speech.cancels, 1);
  on(true, false, true);
  reader.command_sent();
  EXPECT_EQ(speech.cancels, 2);
}

TEST_F(reader_fixture, F6MovesIntoTheView) {
  on();
  input_key f6;
  f6.code = key_f1 + 5;
  // F6 is consumed and asks the outputs to move focus exactly once.
  EXPECT_TRUE(reader.key(f6));
  EXPECT_EQ(out.focus_moves, 1);
}

TEST_F(reader_fixture, TheMirrorStartsOverWhenTheModeComesBackOrTheTextIsCleared) {
  on();
  show("before\n");
  reader.tick();
  // clear drops "before" from the mirror, so only text shown after it remains.
  reader.clear();
  show("after\n");
  reader.tick();
  EXPECT_EQ(out.mirror, "after");
  // Switching off hides the mirror. Text shown while off is not kept, and switching back on starts
  // the mirror afresh with new text only.
  reader.set_options(screen_reader::options());
  EXPECT_FALSE(out.shown);
  show("while off\n");
  on();
  show("back\n");
  reader.tick();
  EXPECT_EQ(out.mirror, "back");
}

// Each row gives the mode, speech, the unfocused setting and the focus, then whether "Danger"
// should be announced and said. A trigger is announced when the mode or speech is on and the focus
// rule allows it; it is spoken only when speech is also on.
TEST_F(reader_fixture, TriggersSpeakOutsideTheModeWhenSpeechIsOnAndKeepTheFocusRule) {
  struct {
    bool active, speak, when_unfocused, focused;
    bool announced, said;
  } const cases[] = {
      {false, false, false, true, false, false},  // neither the mode nor speech: nothing
      {false, true, false, true, true, true},
      {true, false, false, true, true, false},
      {true, true, false, false, false, false},  // unfocused
      {true, true, true, false, true, true},
  };
  for (const auto& c : cases) {
    out = recorded_outputs();
    speech = recorded_speech();
    screen_reader::options o;
    o.active = c.active;
    o.speech = c.speak;
    o.when_unfocused = c.when_unfocused;
    reader.set_options(o);
    out.focused = c.focused;
    // The ANSI colour sequences around the word must be stripped, so plain "Danger" is what
    // arrives.
    reader.speak_for_trigger("\x1b[31mDanger\x1b[0m");
    EXPECT_EQ(out.announced, c.announced ? std::vector<std::string>{"Danger"} : std::vector<std::string>{})
        << c.active << c.speak << c.when_unfocused << c.focused;
    EXPECT_EQ(speech.said, c.said ? std::vector<std::string>{"Danger"} : std::vector<std::string>{})
        << c.active << c.speak << c.when_unfocused << c.focused;
  }
  // A review needs the mode.
  screen_reader::options speech_only;
  speech_only.speech = true;
  reader.set_options(speech_only);
  speech.said.clear();
  // speak_now stays silent here even though speech is on, because the mode is off.
  reader.speak_now("review");
  EXPECT_TRUE(speech.said.empty());
}

TEST_F(reader_fixture, ChannelMessagesAreKeptPerLineAndReviewedNewestFirst) {
  on();
  input_key c = alt('C');
  EXPECT_TRUE(reader.key(c));
  EXPECT_EQ(speech.said.back(), "No channel messages.");
  // Chunks may cut a line: "Ann: " waits for "hello\n" in the next call. Colour codes are
  // stripped, and the blank line after Cid's message adds no message.
  reader.channel_text("gossip", "\x1b[33mBob: hi\x1b[0m\nAnn: ", 22);
  reader.channel_text("gossip", "hello\n", 6);
  reader.channel_text("newbie", "Cid: help\n\n", 11);
  // The review goes newest first and wraps from the oldest back to the newest, so "newbie: Cid:
  // help" comes twice.
  const char* expected[] = {"newbie: Cid: help", "gossip: Ann: hello", "gossip: Bob: hi", "newbie: Cid: help"};
  for (const char* said : expected) {
    EXPECT_TRUE(reader.key(c));
    EXPECT_EQ(speech.said.back(), said);
  }
  // A new message starts the review at the newest again.
  reader.channel_text("gossip", "Dee: bye\n", 9);
  EXPECT_TRUE(reader.key(c));
  EXPECT_EQ(speech.said.back(), "gossip: Dee: bye");
}

TEST_F(reader_fixture, PopupTextIsAnnouncedWithItsWindowsName) {
  on();
  // Popup text is held until the next tick, then announced once with the window's name. Its lines
  // are joined by spaces, and the final newline leaves a trailing space.
  reader.popup_text("Who", "Alice\nBob\n", 10);
  EXPECT_TRUE(out.announced.empty());
  reader.tick();
  ASSERT_EQ(out.announced.size(), 1u);
  EXPECT_EQ(out.announced[0], "Popup Who: Alice Bob ");
  reader.tick();
  EXPECT_EQ(out.announced.size(), 1u);
  // Off, a popup's text is not even kept.
  reader.set_options(screen_reader::options());
  reader.popup_text("Who", "Carl\n", 5);
  on();
  reader.tick();
  EXPECT_EQ(out.announced.size(), 1u);
}

// announcement_text drops muted and empty lines and joins the rest with newlines. A nonzero count
// appends "(N more lines)", on its own line or alone when no line is left, and a zero count with
// everything muted gives an empty string.
TEST(reader_announcement, JoinsTheLinesLeftAfterMuting) {
  mute_list muted;
  muted.set({"spam"}, nullptr);
  EXPECT_EQ(announcement_text({"a", "spam here", "", "b"}, 0, muted), "a\nb");
  EXPECT_EQ(announcement_text({"a"}, 7, muted), "a\n(7 more lines)");
  EXPECT_EQ(announcement_text({"spam"}, 0, muted), "");
  EXPECT_EQ(announcement_text({}, 3, muted), "(3 more lines)");
}

}  // namespace
