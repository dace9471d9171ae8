/*
 * Checks the two exporters of the ANSI text model: HTML in a fixed frame with one span per
 * coloured run and markup characters as entities, and plain text with no markup. run_export
 * captures either exporter through a temporary file. without_date then checks the title's date and
 * removes it, and body_of checks the frame and leaves only the spans to compare. Further tests
 * cover class names by colour index and attribute, and a check of a saved page by an external HTML
 * parser.
 */
#include "display/text_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <initializer_list>
#include <string>

#include "display/ansi_palette.h"
#include "display/ansi_text_model.h"
#include "display/text_scroll.h"
#include "display/text_store.h"
#include "display/text_model_fixture.h"
#include "support/log_capture.h"
#include "util/debug_log.h"

namespace {

// The exact frame expected around every exported page, with the title's date already removed;
// body_of compares against it byte for byte, so a stylesheet change must be mirrored here.
const char* const page_head =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
    "<html>\n<head>\n<title>Vandrel Logfile - \n</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n"
    "<style type=\"text/css\">\n"
    "body     {background-color:#000000}\n"
    ".dwhite  {color:#606060}\n"
    ".white   {color:#a0a0a0}\n"
    ".bwhite  {color:#ffffff}\n"
    ".dred    {color:#550000}\n"
    ".red     {color:#aa0000}\n"
    ".bred    {color:#ff5555}\n"
    ".dyellow {color:#774000}\n"
    ".yellow  {color:#aa8800}\n"
    ".byellow {color:#ffff55}\n"
    ".dgreen  {color:#005500}\n"
    ".green   {color:#00aa00}\n"
    ".bgreen  {color:#55ff55}\n"
    ".dcyan   {color:#008060}\n"
    ".cyan    {color:#0080aa}\n"
    ".bcyan   {color:#40ffff}\n"
    ".dblue   {color:#000088}\n"
    ".blue    {color:#0000cc}\n"
    ".bblue   {color:#5050ff}\n"
    ".dpurple {color:#550088}\n"
    ".purple  {color:#aa00cc}\n"
    ".bpurple {color:#ff40ff}\n"
    "</style>\n"
    "</head>\n"
    "<body><pre><tt>\n";
const char* const page_tail = "\n</tt></pre></body>\n</html>\n";

const char* const title_start = "<title>Vandrel Logfile - ";
// ctime's "Www Mmm dd hh:mm:ss yyyy" before its newline.
const size_t date_length = 24;

typedef void (*exporter)(ansi_text_model&, std::FILE*);

// Writes into a temporary file and flushes so ftell sees every byte, then reads back from the
// start. The result is cut to what fread returned, and an empty export yields an empty string with
// no read.
std::string run_export(exporter write, ansi_text_model& model) {
  std::FILE* file = std::tmpfile();
  if (!file) {
    ADD_FAILURE() << "tmpfile failed";
    return "";
  }
  write(model, file);
  std::fflush(file);
  long size = std::ftell(file);
  std::string out(size > 0 ? (size_t)size : 0, '\0');
  std::rewind(file);
  size_t got = out.empty() ? 0 : std::fread(&out[0], 1, out.size(), file);
  std::fclose(file);
  out.resize(got);
  return out;
}

// The page with the date taken out of its title, after checking the title's shape.
std::string without_date(std::string page) {
  size_t at = page.find(title_start);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no title in " << page;
    return page;
  }
  // The date sits right after the title's opening text. It must be 24 characters with no newline,
  // followed by exactly the ten characters newline, closing tag, newline.
  at += std::string(title_start).size();
  std::string date = page.substr(at, date_length);
  EXPECT_EQ(date.find('\n'), std::string::npos) << date;
  EXPECT_EQ(page.compare(at + date_length, 10, "\n</title>\n"), 0) << page.substr(at, 40);
  return page.erase(at, date_length);
}

// What lies between the stylesheet's end and the closing tags, after checking both.
std::string body_of(const std::string& page) {
  std::string plain = without_date(page);
  std::string head = page_head, tail = page_tail;
  // Fails unless the dateless page starts with page_head and ends with page_tail; the size check
  // keeps the two from overlapping.
  if (plain.size() < head.size() + tail.size() || plain.compare(0, head.size(), head) != 0 ||
      plain.compare(plain.size() - tail.size(), tail.size(), tail) != 0) {
    ADD_FAILURE() << "not the expected frame:\n" << plain;
    return plain;
  }
  return plain.substr(head.size(), plain.size() - head.size() - tail.size());
}

std::string span(const char* name, const std::string& text) {
  return std::string("<span class=\"") + name + "\">" + text + "</span>";
}

// Each test gets a model over the fixture's store, with helpers that run either exporter on it.
struct export_fixture : text_model_fixture<ansi_text_model> {
  std::string html() { return run_export(&export_html, model); }
  std::string plain() { return run_export(&export_plain, model); }
};

TEST_F(export_fixture, ClearedDisplayGivesAnEmptyPageAndAnEmptyFile) {
  // The pending part after the newline must go too, so neither format shows any text once the
  // display is cleared.
  feed("\x1b[31mold line\nand a pending part");
  model.clear_display();
  std::string page = html();
  EXPECT_EQ(without_date(page), std::string(page_head) + page_tail);
  EXPECT_EQ(page.find("<span"), std::string::npos);
  EXPECT_EQ(plain(), "");
}

TEST_F(export_fixture, MarkupCharactersBecomeEntitiesInsideTheSpan) {
  model.output_text("a<b &c>d");
  EXPECT_EQ(body_of(html()), span("white", "a&lt;b &amp;c&gt;d"));
  EXPECT_EQ(plain(), "a<b &c>d");
}

// The scheme changes only the colour stored in the render record (entry 5 of that scheme's
// palette). The page keeps the default class rule for the bright class, and the value ff0000 must
// not appear.
TEST_F(export_fixture, ClassRulesKeepTheDefaultPaletteUnderAnotherScheme) {
  set_ansi_scheme(ansi_scheme_zmud);
  feed("\x1b[1m\x1b[31mhot\n");
  std::string page = html();
  ASSERT_EQ(model.render_record_count(), 1u);
  // The run itself was shown in the ZMud colour; the page still styles it with the default one.
  EXPECT_EQ(model.get_render_record(0).color, quor_rgb::from_value(ansi_palettes[ansi_scheme_zmud][5]));
  EXPECT_EQ(body_of(page), span("bred", "hot\n"));
  EXPECT_NE(page.find(".bred    {color:#ff5555}\n"), std::string::npos);
  EXPECT_EQ(page.find("ff0000"), std::string::npos);
}

TEST_F(export_fixture, PendingRunIsIncludedOnceInBothFormats) {
  // Switching to bold in mid-colour leaves 'bright' unclosed, so only the first run is a render
  // record; export must close the pending run itself.
  feed("\x1b[31mred\x1b[1mbright");
  ASSERT_EQ(model.render_record_count(), 1u) << "the bright text should still be pending";
  const std::string body = span("red", "red") + span("bred", "bright");
  EXPECT_EQ(body_of(html()), body);
  // The first export closed the run; exporting again neither loses nor repeats it.
  EXPECT_EQ(plain(), "redbright");
  EXPECT_EQ(body_of(html()), body);

  // Text arriving later in the same colour goes on after it.
  feed(" more");
  EXPECT_EQ(plain(), "redbright more");
}

TEST_F(export_fixture, PlainTextHasNoMarkupAndKeepsTheServersLineBreaks) {
  // Twenty characters a screen line: the long line wraps on screen but not in the file.
  store.set_window_size(200, 100);
  feed("\x1b[1m\x1b[33mYou see <a chest> in a very long corridor.\n\x1b[0mExits: north & south\r\n> ");
  ASSERT_GT(store.line_count(), 3);
  EXPECT_EQ(plain(), "You see <a chest> in a very long corridor.\nExits: north & south\n> ");
  EXPECT_EQ(body_of(html()), span("byellow", "You see &lt;a chest&gt; in a very long corridor.\n") +
                                 span("white", "Exits: north &amp; south\n&gt; "));
}

struct run_text_case {
  const char* name;
  bool from_server;  // through the byte parser, else output_text
  std::string input;
  std::string written;  // the run's text as both formats write it (before entities)
  const char* html;     // the span's content, when entities change it
};

// Each case clears the display first so only its own run is exported. 6000 two-byte characters
// make 12000 bytes, and 6000 '<' make 24000 bytes of entities; each must still come out whole.
TEST_F(export_fixture, RunTextIsConvertedOnceAndLongRunsAreWrittenWhole) {
  std::string e_acute = "\xc3\xa9";
  std::string many_e_acute;
  for (int i = 0; i < 6000; i++) many_e_acute += e_acute;
  std::string lt_6000;
  for (int i = 0; i < 6000; i++) lt_6000 += "&lt;";
  const run_text_case cases[] = {
      {"two-byte code point", false, "caf" + e_acute + "!", "caf" + e_acute + "!", nullptr},
      {"three-byte code point", false, "\xe2\x82\xac" "5", "\xe2\x82\xac" "5", nullptr},
      {"four-byte code point", false, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", nullptr},
      // Bytes that are not UTF-8 are written as the Latin-1 characters the window draws.
      {"sequence cut short", false, "\xe2\x82x", "\xc3\xa2\xc2\x82x", nullptr},
      {"stray continuation bytes", false, "\x80\xbf", "\xc2\x80\xc2\xbf", nullptr},
      {"latin-1 letter", false, "caf\xe9", "caf" + e_acute, nullptr},
      {"overlong form", false, "\xc0\xaf", "\xc3\x80\xc2\xaf", nullptr},
      {"surrogate", false, "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80", nullptr},
      {"controls", false, "a\tb\r\nc\x01\x7f", "a\tb\r\nc..", nullptr},
      {"server bytes", true, "caf" + e_acute + "!", "caf" + e_acute + "!", nullptr},
      {"server carriage return dropped", true, "a\r\nb", "a\nb", nullptr},
      // One colour for a whole session is one run: none of it may be lost.
      {"long server run", true, std::string(7000, 'x'), std::string(7000, 'x'), nullptr},
      {"long run of code points", false, many_e_acute, many_e_acute, nullptr},
      {"long run of markup", false, std::string(6000, '<'), std::string(6000, '<'), lt_6000.c_str()},
  };
  for (const run_text_case& c : cases) {
    model.clear_display();
    if (c.from_server)
      feed(c.input);
    else
      model.output_text(c.input.data(), (int)c.input.size());
    // Through output_text, tab, CR and LF are kept and bytes 0x01 and 0x7f are written as '.';
    // through the server parser the CR before LF is dropped.
    EXPECT_EQ(plain(), c.written) << c.name;
    EXPECT_EQ(body_of(html()), span("white", c.html ? c.html : c.written)) << c.name;
  }
}

struct class_case {
  int index;
  const char* plain;
  const char* bright;
  const char* dim;
};

// Attribute bit 4 picks the bright class and 8 the dim one; with both set, bright wins, and 2 and
// 16 change nothing. Index 0 and 0x37 both name white, and 0x31 to 0x36 name the other six
// colours.
TEST(render_get_html_color, NamesByIndexAndAttribute) {
  const class_case cases[] = {
      {0, "white", "bwhite", "dwhite"},         {0x31, "red", "bred", "dred"},
      {0x32, "green", "bgreen", "dgreen"},      {0x33, "yellow", "byellow", "dyellow"},
      {0x34, "blue", "bblue", "dblue"},         {0x35, "purple", "bpurple", "dpurple"},
      {0x36, "cyan", "bcyan", "dcyan"},         {0x37, "white", "bwhite", "dwhite"},
  };
  for (const class_case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_STREQ(render_get_html_color(c.index, 0), c.plain);
    EXPECT_STREQ(render_get_html_color(c.index, 4), c.bright);
    EXPECT_STREQ(render_get_html_color(c.index, 8), c.dim);
    EXPECT_STREQ(render_get_html_color(c.index, 12), c.bright);  // bright wins over dim
    // Blink and reverse are not shown.
    EXPECT_STREQ(render_get_html_color(c.index, 2), c.plain);
    EXPECT_STREQ(render_get_html_color(c.index, 16), c.plain);
    EXPECT_STREQ(render_get_html_color(c.index, 16 | 4), c.bright);
  }
}

TEST(render_get_html_color, BadIndexIsBogusAndLoggedAboveLevelOne) {
  // Values just outside 0 and 0x31 to 0x37. Each gives 'bogus', and the error line is logged only
  // when debug_level is above 1; the global level is restored so later tests see it unchanged.
  const int bad[] = {1, 0x30, 0x38, 37, -1};
  const int saved_level = debug_level;
  for (int index : bad) {
    for (int level : {1, 2}) {
      debug_level = level;
      log_capture log;
      EXPECT_STREQ(render_get_html_color(index, 4), "bogus") << index;
      std::string line = "error in render_get_html_color() - bad color '" + std::to_string(index) + "'?\n";
      EXPECT_EQ(log.text(), level > 1 ? line : "") << index << " at level " << level;
    }
  }
  debug_level = saved_level;
}

}  // namespace

namespace {

// The saved page read by a real HTML parser (Python's), as other viewers read it: every colour
// is a valid CSS colour and each span finds its class's colour.
TEST_F(export_fixture, AnHtmlParserReadsEveryColour) {
  // Writes a real file, runs the checking script with python3 and reads its combined output. The
  // script must exit with 0 and report the class rules and each span's colour, with '<&>' back as
  // raw text once the entities are read.
  feed("\x1b[1m\x1b[31mhot <&>\x1b[0m\x1b[32mgrass\n");
  std::string path = ::testing::TempDir() + "vandrel_html_log_check.html";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  export_html(model, file);
  std::fclose(file);
  std::string out_path = path + ".out";
  std::string command = std::string("python3 '") + VANDREL_TESTS_DIR + "/display/html_log_check.py' '" + path +
                        "' > '" + out_path + "' 2>&1";
  int status = std::system(command.c_str());
  std::FILE* out = std::fopen(out_path.c_str(), "rb");
  ASSERT_NE(out, nullptr);
  std::string report;
  char block[4096];
  for (size_t got; (got = std::fread(block, 1, sizeof block, out)) > 0;) report.append(block, got);
  std::fclose(out);
  // Both files are removed before the expectations run, so a failed expectation leaves no files
  // behind.
  std::remove(path.c_str());
  std::remove(out_path.c_str());
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("rule .bred #ff5555\n"), std::string::npos) << report;
  EXPECT_NE(report.find("rule .dwhite #606060\n"), std::string::npos) << report;
  EXPECT_NE(report.find("span bred #ff5555 'hot <&>'\n"), std::string::npos) << report;
  EXPECT_NE(report.find("span green #00aa00 'grass\\n'\n"), std::string::npos) << report;
}

}  // namespace
