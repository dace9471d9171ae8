/*
 * Checks the model that turns received bytes into coloured text: escape sequences select palette
 * entries, bytes go to a text store, and runs of one colour are kept in a render record that
 * `rerender` replays. `recording_model` also collects each complete line passed to
 * `line_received`. `model_fixture` provides the store, scroll, model and `feed`; `color_at` reads
 * back the colour of a single character. Suspending updates keeps text out of the store until
 * `resume_updates`, while the record still grows, and the record copies only the text the store
 * changed or never held. The palette scheme is global state, so tests that switch it set it back.
 */
#include "display/ansi_text_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "display/ansi_palette.h"
#include "display/text_painter.h"
#include "display/text_model_fixture.h"
#include "display/text_test_support.h"
#include "support/log_capture.h"
#include "util/debug_log.h"
#include "util/random.h"

namespace {

// Records what reaches the store and the line hook.
class recording_model : public ansi_text_model {
 public:
  recording_model(text_store& store, text_scroll& scroll) : ansi_text_model(store, scroll) {}
  // Records every complete line. With `echo` set, it also writes text from inside the callback, to
  // show that output made during a hook is not treated as received data.
  void line_received(const char* line) override {
    received.push_back(line);
    if (echo) output_text("echo\n");
  }
  std::vector<std::string> received;
  bool echo = false;
};

struct model_fixture : text_model_fixture<recording_model> {
  // Colour of the character at offset on line n.
  quor_rgb color_at(int n, int offset) {
    // Walks the line's coloured pieces and keeps the colour of the piece covering `offset`. `at`
    // is the start of each piece, so offset 4 in pieces of 3 and 5 characters falls in the second.
    text_line line;
    EXPECT_TRUE(store.get_line(n, &line));
    quor_rgb found;
    int at = 0;
    store.for_each_piece(line, [&](const char*, int len, quor_rgb c) {
      if (offset >= at && offset < at + len) found = c;
      at += len;
    });
    return found;
  }
};

struct color_case {
  const char* bytes;
  int palette_entry;
};

TEST_F(model_fixture, EscapeSequencesChooseThePaletteEntry) {
  // Each case runs after a reset with code `m` and parameter 0, so no attribute carries over from
  // the previous case.
  const color_case cases[] = {
      {"\x1b[1m\x1b[33mword\n", 8},   // bright yellow
      {"\x1b[0mword\n", 22},          // default normal
      {"\x1b[2m\x1b[37mword\n", 0},   // dim white
      {"\x1b[31mword\n", 4},          // red keeps the normal attribute
      {"\x1b[1m\x1b[7m\x1b[34mword\n", 16},  // reverse replaces bright
      {"\x1b[1m\x1b[22m\x1b[36mword\n", 13},  // 22 clears bright
      {"\x1b[5m\x1b[35mword\n", 19},  // blink looks normal
      {"\x1b[1mword\n", 23},          // bright default
  };
  for (const color_case& c : cases) {
    store.clear_text();
    model.process_ansi_code(0, 'm');
    feed(c.bytes);
    // The message shows the case without its leading escape byte.
    EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][c.palette_entry])) << c.bytes + 1;
  }
}

// Servers other than the game's send several codes in one sequence and the 256-colour and
// 24-bit forms; the ';' between them is never text.
TEST_F(model_fixture, EveryParameterOfASequenceAppliesInOrder) {
  // Parameters in one sequence apply left to right, so a later code overrides an earlier one and
  // an empty parameter acts as 0. Extended forms take their extra parts from the same list; colons
  // separate parts just like semicolons do.
  const color_case cases[] = {
      {"\x1b[0;33mword\n", 7},
      {"\x1b[1;31mword\n", 5},
      {"\x1b[0;1;37mword\n", 2},
      {"\x1b[31;1mword\n", 5},
      {"\x1b[2;32mword\n", 9},
      {"\x1b[1;33;0mword\n", 22},  // the last code wins
      {"\x1b[;33mword\n", 7},      // an empty parameter is 0
      {"\x1b[1;mword\n", 22},
      {"\x1b[32;30mword\n", 10},   // an unknown code among them changes nothing
      // The sixteen colours of 38;5;n are the codes 30-37, normal and bright.
      {"\x1b[38;5;1mword\n", 4},
      {"\x1b[38;5;9mword\n", 5},
      {"\x1b[38;5;14mword\n", 14},
      {"\x1b[38;5;7mword\n", 1},
      {"\x1b[38;5;15mword\n", 2},
      {"\x1b[38;5;0mword\n", 0},   // black on black would be unreadable: dim white
      // The rest of the 256 and 24-bit colours: the nearest palette entry.
      {"\x1b[38;5;208mword\n", 7},  // orange ff8700: yellow aa8800
      {"\x1b[38;5;83mword\n", 11},  // 5fff87: bright green
      {"\x1b[38;5;18mword\n", 15},  // 000087: dim blue
      {"\x1b[38;5;246mword\n", 1},  // grey 949494 stays grey: white
      {"\x1b[38;5;232mword\n", 0},  // near black: dim white
      {"\x1b[38;2;255;0;0mword\n", 4},
      {"\x1b[38;2;255;90;90mword\n", 5},
      {"\x1b[38;2;160;0;200mword\n", 19},
      {"\x1b[38;2;250;250;250mword\n", 2},
      {"\x1b[38:5:83mword\n", 11},  // colons separate the parts too
      {"\x1b[1;38;5;18;22mword\n", 16},  // 22 after the colour: normal blue
      // Backgrounds are read with their parts and skipped.
      {"\x1b[33;48;5;21mword\n", 7},
      {"\x1b[48;2;1;2;3;31mword\n", 4},
      {"\x1b[48;5;196;1;32mword\n", 11},
  };
  for (const color_case& c : cases) {
    store.clear_text();
    model.process_ansi_code(0, 'm');
    feed(c.bytes);
    // The text must be exactly "word", so no parameter or separator may leak into it.
    EXPECT_EQ(line_text(store, 0), "word") << c.bytes + 1;
    EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][c.palette_entry])) << c.bytes + 1;
    // Background codes never change the background, which stays black.
    EXPECT_EQ(store.background_now, color_black) << c.bytes + 1;
  }
}

TEST_F(model_fixture, ExtendedColoursMatchTheCurrentPalette) {
  // Extended colours are matched against whichever scheme is active, so the same RGB value picks
  // different entries under different schemes.
  const struct {
    int scheme;
    const char* bytes;
    int palette_entry;
  } cases[] = {
      {ansi_scheme_zmud, "\x1b[38;2;255;0;0mword\n", 5},  // ff0000 is ZMud's bright red
      {ansi_scheme_default, "\x1b[38;2;255;0;0mword\n", 4},
      {ansi_scheme_gmud, "\x1b[38;2;255;255;255mword\n", 1},  // GMud's normal white is ffffff
      {ansi_scheme_default, "\x1b[38;2;255;255;255mword\n", 2},
  };
  for (const auto& c : cases) {
    // This switches the global scheme; the last case sets it back to the default for the tests
    // that follow.
    set_ansi_scheme(c.scheme);
    store.clear_text();
    model.process_ansi_code(0, 'm');
    feed(c.bytes);
    EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[c.scheme][c.palette_entry])) << c.bytes + 1;
  }
}

TEST_F(model_fixture, MalformedAndForeignSequencesShowNoTextAndKeepTheColour) {
  const struct {
    const char* bytes;
    const char* logged;
  } cases[] = {
      {"\x1b[38;5mword\n", "bad colour form 38;5"},
      {"\x1b[38;2;1;2mword\n", "bad colour form 38;2"},
      {"\x1b[38;5;256mword\n", "bad colour form 38;5"},
      {"\x1b[38mword\n", "bad value '56'"},  // a lone 38 is one unknown code, as before
      {"\x1b[?25lword\n", "ignoring unhandled code 108"},
      {"\x1b[>4;2mword\n", "ignoring unusual colour sequence"},
      {"\x1b[1;2Hword\n", "ignoring unhandled code 72"},
  };
  for (const auto& c : cases) {
    log_capture log;
    store.clear_text();
    model.process_ansi_code(0, 'm');
    feed("\x1b[32m");
    feed(c.bytes);
    EXPECT_EQ(line_text(store, 0), "word") << c.bytes + 1;
    EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][10])) << c.bytes + 1;
    EXPECT_TRUE(log.contains(c.logged)) << c.bytes + 1 << ": " << log.text();
  }
}

TEST_F(model_fixture, ParametersPastTheLimitAreDroppedAndReportedOnce) {
  log_capture log;
  std::string many = "\x1b[";
  // Each of the two sequences holds 41 parameters. Neither changes A's green, the limit is
  // reported once for both, and the short sequence that follows still takes effect for B.
  for (int i = 0; i < 40; i++) many += "1;";
  many += "31mA";
  feed("\x1b[32m" + many + many + "\x1b[1;33mB\n");
  EXPECT_EQ(line_text(store, 0), "AAB");
  EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][10]));
  EXPECT_EQ(color_at(0, 2), quor_rgb::from_value(ansi_palettes[0][8]));
  EXPECT_EQ(log.count("parameters in one sequence"), 1);
}

TEST_F(model_fixture, UnknownColourCodesAreLoggedAndChangeNothing) {
  log_capture log;
  // Codes 30 and 41 each log a bad value and leave the green in place.
  feed("\x1b[32m\x1b[30mA\x1b[41mB\n");
  EXPECT_TRUE(log.contains("bad value '48'"));
  EXPECT_TRUE(log.contains("bad value '65'"));
  EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][10]));
  EXPECT_EQ(color_at(0, 1), quor_rgb::from_value(ansi_palettes[0][10]));
}

TEST_F(model_fixture, ReverseTurnsTheWholeBackgroundGrey) {
  // Reverse changes the whole background, not just the text that follows; a reset brings back
  // black.
  feed("\x1b[7mx");
  EXPECT_EQ(store.background_now, color_grey64);
  feed("\x1b[0my");
  EXPECT_EQ(store.background_now, color_black);
}

TEST_F(model_fixture, ASequenceSplitAnywhereParsesAsIfWhole) {
  // The stream mixes colour changes, reverse, a line break, a high byte, a terminal reset and
  // extended colours. A separate store, scroll and model, set up like the fixture's, take it in
  // one call as the reference.
  const std::string stream = "ab\x1b[1m\x1b[31mred\x1b[0m plain\x1b[7mrev\n\x1b[36mc\xe9y\x1b" "cX"
                             "\x1b[0;1;33mx\x1b[38;5;83my\x1b[48;2;1;2;3;31mz\x1b[38;2;160;0;200mw";
  text_store whole_store;
  set_fixed_widths(whole_store, 10, 10);
  whole_store.set_window_size(100000, 100);
  text_scroll whole_scroll(whole_store, hooks);
  recording_model whole(whole_store, whole_scroll);
  whole.display_socket_data(stream.data(), (int)stream.size());
  // Every cut position from 0 to the full length is tried, including an empty first or second
  // half. Each split must give the same lines and the same colour for every character as the
  // reference.
  for (size_t cut = 0; cut <= stream.size(); cut++) {
    store.clear_text();
    model.clear_display();
    feed(stream.substr(0, cut));
    feed(stream.substr(cut));
    ASSERT_EQ(all_lines(store), all_lines(whole_store)) << "cut at " << cut;
    for (int n = 0; n <= store.line_count(); n++)
      for (int i = 0; i < (int)line_text(store, n).size(); i++) ASSERT_EQ(color_at(n, i), [&] {
          text_line line;
          whole_store.get_line(n, &line);
          quor_rgb found;
          int at = 0;
          whole_store.for_each_piece(line, [&](const char*, int len, quor_rgb c) {
            if (i >= at && i < at + len) found = c;
            at += len;
          });
          return found;
        }()) << "cut " << cut;
  }
}

TEST_F(model_fixture, ControlAndHighBytes) {
  // The explicit length counts all 15 bytes. '\r', BEL and DEL are dropped while 0x1c, 0x1f and
  // the high byte are kept. The tab then moves from column 9 to the next stop at 16, which gives
  // seven spaces.
  feed(std::string("a\xe9" "b\rc\x07" "d\x1c\x1f" "e\x7f" "f\tg\n", 15));
  EXPECT_EQ(line_text(store, 0), "a\xe9" "bcd\x1c\x1f" "ef       g");
}

TEST_F(model_fixture, TerminalResetScrollsOldTextAway) {
  feed("old\x1b" "cnew");
  // 10 visible lines of 10 pixels in a 100-pixel window: 21 newlines.
  EXPECT_EQ(store.line_count(), 21);
  EXPECT_EQ(line_text(store, 21), "new");
  EXPECT_EQ(color_at(21, 0), quor_rgb::from_value(ansi_palettes[0][1]));
}

TEST_F(model_fixture, LongTextReachesTheDisplayInPiecesOf256) {
  struct piece_model : ansi_text_model {
    using ansi_text_model::ansi_text_model;
    // Notes the length of each non-empty piece passed to `output_text`, then hands the piece on
    // unchanged.
    void output_text(const char* text, int length) override {
      if (length) sizes.push_back(length);
      ansi_text_model::output_text(text, length);
    }
    std::vector<int> sizes;
  } pieces(store, scroll);
  std::string text(300, 'x');
  pieces.display_socket_data(text.data(), (int)text.size());
  // 300 bytes arrive as one piece of 256 and the remaining 44, yet they replay as one run of 300.
  EXPECT_EQ(pieces.sizes, (std::vector<int>{256, 44}));
  pieces.rerender();
  ASSERT_EQ(pieces.render_record_count(), 1u);
  EXPECT_EQ(pieces.get_render_record(0).length, 300);
}

TEST_F(model_fixture, RunsAreRecordedPerColourInArrivalOrder) {
  // Repeating the same colour code does not start a new run, so " more\n" joins "green". A change
  // of attribute with the same colour does start a new one.
  feed("\x1b[31mred \x1b[32mgreen\x1b[32m more\n\x1b[1m\x1b[32mbright\n");
  model.rerender();
  ASSERT_EQ(model.render_record_count(), 3u);
  auto r0 = model.get_render_record(0), r1 = model.get_render_record(1), r2 = model.get_render_record(2);
  EXPECT_EQ(std::string(r0.text, r0.length), "red ");
  EXPECT_EQ(r0.color_index, 0x31);
  EXPECT_EQ(std::string(r1.text, r1.length), "green more\n");
  EXPECT_EQ(r1.color, quor_rgb::from_value(ansi_palettes[0][10]));
  EXPECT_EQ(std::string(r2.text, r2.length), "bright\n");
  EXPECT_EQ(r2.attributes, 4);
}

// Every run's text, oldest first, as the record gives it back.
std::vector<std::string> recorded_runs(const ansi_text_model& model) {
  // Copies out each run's bytes, since a record gives them only as a pointer and a length.
  std::vector<std::string> runs;
  for (size_t n = 0; n < model.render_record_count(); n++) {
    auto run = model.get_render_record(n);
    runs.emplace_back(run.text, run.length);
  }
  return runs;
}

TEST_F(model_fixture, TheRecordCopiesOnlyTextTheStoreChangedOrNeverSaw) {
  struct piece {
    bool received;  // through the byte parser, else a client message
    const char* text;
  };
  struct copy_case {
    const char* name;
    std::vector<piece> pieces;
    bool suspend;
    uint32_t copied;
    std::vector<std::string> runs;
  };
  // `copied` is the number of bytes the record holds for itself. Reading the cases: "\n\nfirst"
  // gives 7 because the store dropped its newlines; "\tcd" gives 3 because the store expanded the
  // tab; both halves of the split character give 4 + 2 = 6; and while suspended, "hidden\n" and
  // the closing "z" give 7 + 1 = 8. Text the store keeps as received costs nothing. The first case
  // also shows that the '\r' before '\n' is not kept in the run.
  const copy_case cases[] = {
      {"game text lives once, in the store",
       {{true, "\x1b[31mred words \x1b[32mgreen\r\n"}, {true, "more green\n\x1b[0m"}},
       false, 0, {"red words ", "green\nmore green\n"}},
      {"leading newlines of a fresh window are dropped by the store",
       {{false, "\n\nfirst"}, {false, " second\n"}}, false, 7, {"\n\nfirst second\n"}},
      {"a tab is expanded by the store; the run spans the copy and the store",
       {{false, "ab"}, {false, "\tcd"}, {false, "ef\n"}}, false, 3, {"ab\tcdef\n"}},
      {"upper-half bytes of a message live once, in the store",
       {{false, "x"}, {false, "caf\xe9\n"}}, false, 0, {"xcaf\xe9\n"}},
      {"a character cut between two appends waits in the store, which then holds other bytes",
       {{false, "caf\xc3"}, {false, "\xa9\n"}}, false, 6, {"caf\xc3\xa9\n"}},
      {"nothing reaches the store while suspended (the closing text neither)",
       {{true, "\x1b[33mhidden\n"}}, true, 8, {"hidden\n"}},
  };
  for (const copy_case& c : cases) {
    text_store s;
    set_fixed_widths(s, 10, 10);
    s.set_window_size(100000, 100);
    text_scroll sc{s, hooks};
    recording_model m{s, sc};
    // Suspension is set before any text arrives, so nothing in that case reaches the store.
    if (c.suspend) m.suspend_updates();
    for (const piece& p : c.pieces) {
      if (p.received)
        m.display_socket_data(p.text, (int)strlen(p.text));
      else
        m.output_text(p.text);
    }
    // Text in another colour closes the open run.
    m.set_colors(0, 0x36);
    m.output_text("z");
    EXPECT_EQ(m.render_record_copied_bytes(), c.copied) << c.name;
    std::vector<std::string> runs = recorded_runs(m);
    // The record starts with the reset to white; runs without text are not recorded.
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

TEST_F(model_fixture, ReplayKeepsEveryRunsOriginalText) {
  model.output_text("\n\nstart\n");
  feed("\x1b[31mred\tand tab\r\n\x1b[32mgreen ");
  model.output_text("caf\xc3\xa9\n");
  model.suspend_updates();
  feed("\x1b[1m\x1b[33mwhile away\n");
  model.resume_updates();
  feed("\x1b[0mafter\n");
  model.rerender();
  // Runs are taken after one replay, then compared after two more; replaying must neither change
  // nor copy them again.
  std::vector<std::string> before = recorded_runs(model);
  model.rerender();
  std::vector<std::string> shown = all_lines(store);
  EXPECT_EQ(recorded_runs(model), before);
  // A second replay shows the same and records the same.
  model.rerender();
  EXPECT_EQ(all_lines(store), shown);
  EXPECT_EQ(recorded_runs(model), before);
  // The `|` marks each line end in `all_lines`. The leading newlines are gone, the tab is expanded
  // to column 8, and the text from the suspended span shows after resuming.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"start|", "red     and tab|", "green caf\xc3\xa9|", "while away|", "after|", ""}));
  // Only the runs that the store shows differently stay copied: the one with the leading newlines
  // and the one with the tab.
  EXPECT_EQ(model.render_record_copied_bytes(), 8u + 12u);
}

TEST_F(model_fixture, SuspendedTextIsRecordedAndShownOnResume) {
  model.suspend_updates();
  feed("\x1b[31mhidden\n\x1b[32mtoo");
  // While suspended nothing is in the store, and reading a line gives an empty string.
  EXPECT_EQ(store.line_count(), 0);
  EXPECT_EQ(line_text(store, 0), "");
  EXPECT_TRUE(model.resume_updates());
  EXPECT_EQ(all_lines(store), (std::vector<std::string>{"hidden|", "too"}));
  EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][4]));
  EXPECT_EQ(color_at(1, 0), quor_rgb::from_value(ansi_palettes[0][10]));
  log_capture log;
  // A second resume fails and logs an error, since updates are no longer suspended.
  EXPECT_FALSE(model.resume_updates());
  EXPECT_TRUE(log.contains("Error in quor_ansi_display::resume_updates(), updates were not suspended?\n"));
}

TEST_F(model_fixture, ColourChangedWhileSuspendedAppliesAfterResume) {
  model.suspend_updates();
  // The last code of the suspended span sets the colour for text that comes after resuming.
  feed("\x1b[31mred\x1b[32m");
  model.resume_updates();
  feed("green");
  EXPECT_EQ(color_at(0, 3), quor_rgb::from_value(ansi_palettes[0][10]));
}

TEST_F(model_fixture, SwitchingThePaletteRecoloursNothingAlreadyWritten) {
  feed("\x1b[31mred\n");
  set_ansi_scheme(ansi_scheme_zmud);
  feed("\x1b[32mgreen\n");
  model.rerender();
  // Replay uses each run's stored colour, so the first line keeps the default scheme's red after
  // the switch.
  EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][4]));
  EXPECT_EQ(color_at(1, 0), quor_rgb::from_value(ansi_palettes[2][10]));
  // The scheme is global, so it is set back for the tests that follow.
  set_ansi_scheme(ansi_scheme_default);
}

TEST_F(model_fixture, ReplayKeepsUtf8AndTurnsControlBytesIntoDots) {
  // The store shows 0x1c as it arrived. Replay turns it into '.', while the UTF-8 pair and 0xff
  // stay as they are.
  model.output_text("caf\xc3\xa9 \xff!\x1c\n");
  EXPECT_EQ(line_text(store, 0), "caf\xc3\xa9 \xff!\x1c");
  model.rerender();
  EXPECT_EQ(line_text(store, 0), "caf\xc3\xa9 \xff!.");
}

TEST_F(model_fixture, ALongRunIsReplayedWhole) {
  std::string text(8000, 'z');
  model.output_text(text.c_str());
  model.rerender();
  // At 10 pixels per character in a 100000-pixel window, all 8000 characters fit on one line.
  EXPECT_EQ(line_text(store, 0).size(), 8000u);
}

TEST_F(model_fixture, LinesAreAssembledAcrossPieces) {
  feed("first li");
  // Lines are joined across pieces, and escape codes never appear in the text given to the hook.
  // The unfinished "pro" waits until `flush_partial_line` sends it.
  feed("ne\nsecond\n\x1b[31mpro");
  EXPECT_EQ(model.received, (std::vector<std::string>{"first line", "second"}));
  EXPECT_TRUE(model.has_partial_line());
  model.flush_partial_line();
  EXPECT_EQ(model.received.back(), "pro");
  EXPECT_FALSE(model.has_partial_line());
}

TEST_F(model_fixture, TextPrintedDuringALineCallbackIsNotFedBack) {
  model.echo = true;
  feed("look\n");
  // The "echo" written inside the hook reaches the store but is not passed to `line_received`
  // again.
  EXPECT_EQ(model.received, (std::vector<std::string>{"look"}));
  EXPECT_EQ(all_lines(store), (std::vector<std::string>{"look|", "echo|", ""}));
}

// A block of received text holds the store's lock; a line hook on the same thread may still
// draw the window or clear it (a trigger's command can do either) without waiting on itself.
TEST_F(model_fixture, ALineHookMayDrawAndClearTheDisplay) {
  struct drawing_model : ansi_text_model {
    using ansi_text_model::ansi_text_model;
    void line_received(const char* line) override {
      // Paints the hook's store into a 40 by 30 pixel buffer with 4 bytes per pixel, while
      // received text is still being processed.
      std::vector<uint8_t> pixels(40 * 30 * 4);
      glyph_table no_glyphs;
      paint_text_view(*store_of_hook, text_selection(), no_glyphs, pixel_view{pixels.data(), 40, 30, 160});
      if (std::string(line) == "clear") clear_display();
      lines++;
    }
    text_store* store_of_hook = nullptr;
    int lines = 0;
  } drawing(store, scroll);
  drawing.store_of_hook = &store;
  const std::string text = "one\nclear\nafter\n";
  drawing.display_socket_data(text.data(), (int)text.size());
  // All three lines reach the hook. The clear on "clear" leaves only what comes after it.
  EXPECT_EQ(drawing.lines, 3);
  EXPECT_EQ(all_lines(store), (std::vector<std::string>{"after|", ""}));
}

TEST_F(model_fixture, OverlongLinesAreCutForTheHook) {
  std::string text(7000, 'q');
  feed(text + "\n");
  ASSERT_EQ(model.received.size(), 1u);
  // A 7000-byte line is cut to 5999 bytes before it is given to the hook.
  EXPECT_EQ(model.received[0].size(), 5999u);
}

TEST_F(model_fixture, ClearDisplayForgetsRunsAndResetsToWhite) {
  feed("\x1b[31mred\n");
  model.clear_display();
  // Clearing empties both the render record and the store, and the next text is white again.
  EXPECT_EQ(model.render_record_count(), 0u);
  EXPECT_EQ(store.stored_bytes(), 0u);
  feed("white");
  EXPECT_EQ(color_at(0, 0), quor_rgb::from_value(ansi_palettes[0][1]));
}

TEST_F(model_fixture, TheNewTextFlagIsSetByReceivedData) {
  EXPECT_FALSE(model.take_new_text());
  feed("x");
  EXPECT_TRUE(model.take_new_text());
  EXPECT_FALSE(model.take_new_text());
  // Data of zero length does not set the flag.
  model.display_socket_data("y", 0);
  EXPECT_FALSE(model.take_new_text());
}

TEST_F(model_fixture, DebugFillWritesItsLinesAndSummary) {
  quor_random random;
  // A fixed seed makes the generated text the same on every run.
  random.random_seed(7);
  ansi_text_model::fill_figures figures = model.debug_fill(random);
  // The fill writes 100000 lines of words, then the summary at index 100000 followed by a newline.
  // It adds no runs to the render record.
  EXPECT_EQ(store.line_count(), 100001);
  EXPECT_GT(figures.characters, 100000L);
  char summary[80];
  // The summary reports the character count and that count divided by 1000.
  snprintf(summary, sizeof summary, "%ld characters written (%ld kb).", figures.characters, figures.characters / 1000);
  EXPECT_EQ(line_text(store, 100000), summary);
  EXPECT_EQ(model.render_record_count(), 0u);
  // Words count down from 'a' + n: "cb " is a word of two letters.
  std::string first = line_text(store, 0) + line_text(store, 1);
  // The first two lines must contain only lowercase letters 'a' to 'k' and spaces.
  EXPECT_EQ(first.find_first_not_of("abcdefghijk "), std::string::npos);
}

}  // namespace
