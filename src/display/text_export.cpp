#include "display/text_export.h"

#include <ctime>
#include <string>

#include "display/ansi_palette.h"
#include "display/ansi_text_model.h"
#include "display/replay_chars.h"
#include "util/debug_log.h"

namespace {

// A run as the display replays it, in UTF-8 (bytes that are not valid UTF-8 as their Latin-1
// characters, as the display draws them). A run is all the text of one colour, so in a
// plain-text game it can be the whole session: it is written whole, never cut.
void convert_run(const char* text, int length, bool html, std::string& out) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  int at = 0;
  while (at < length) {
    if (in[at] >= 0x80) {
      append_upper_half_as_utf8(in, length, &at, out);
      continue;
    }
    int c = next_replay_char(in, length, &at);
    if (html && c == '<')
      out += "&lt;";
    else if (html && c == '>')
      out += "&gt;";
    else if (html && c == '&')
      out += "&amp;";
    else
      out += (char)c;
  }
}

void export_runs(ansi_text_model& model, std::FILE* file, bool html) {
  model.close_pending_run();
  std::string piece;
  for (size_t n = 0; n < model.render_record_count(); n++) {
    // The record's text pointer lasts only until the next record is read.
    ansi_text_model::render_record run = model.get_render_record(n);
    piece.clear();
    if (html) {
      piece += "<span class=\"";
      piece += render_get_html_color(run.color_index, run.attributes);
      piece += "\">";
    }
    convert_run(run.text, run.length, html, piece);
    if (html) piece += "</span>";
    std::fwrite(piece.data(), 1, piece.size(), file);
  }
}

}  // namespace

const char* render_get_html_color(int index, int flags) {
  // Rows: index 0 (the default colour, shown as white), then 0x31 to 0x37; columns: plain,
  // bright, dim.
  static const char* const names[8][3] = {
      {"white", "bwhite", "dwhite"},    {"red", "bred", "dred"},          {"green", "bgreen", "dgreen"},
      {"yellow", "byellow", "dyellow"}, {"blue", "bblue", "dblue"},       {"purple", "bpurple", "dpurple"},
      {"cyan", "bcyan", "dcyan"},       {"white", "bwhite", "dwhite"},
  };
  int row;
  if (index == 0) {
    row = 0;
  } else if (index >= 0x31 && index <= 0x37) {
    row = index - 0x30;
  } else {
    if (debug_level > 1) debug_log("error in render_get_html_color() - bad color '%d'?\n", index);
    return "bogus";
  }
  int column = (flags & ansi_text_model::attribute_bright) ? 1 : (flags & ansi_text_model::attribute_dim) ? 2 : 0;
  return names[row][column];
}

void export_plain(ansi_text_model& model, std::FILE* file) { export_runs(model, file, false); }

void export_html(ansi_text_model& model, std::FILE* file) {
  std::fputs("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n", file);
  std::time_t now = std::time(nullptr);
  char when[64];
  // ctime's text ends in a newline, so the title element spans two lines.
  if (!ctime_r(&now, when)) when[0] = 0;
  std::fprintf(file, "<html>\n<head>\n<title>Vandrel Logfile - %s</title>\n", when);
  std::fputs("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n", file);
  std::fputs("<style type=\"text/css\">\n", file);
  std::fputs("body     {background-color:#000000}\n", file);
  // Palette entries 0-20 in order; the saved page keeps the default colours whatever scheme is
  // shown. Every viewer (office suites, converters, mail) reads the colours with their '#'.
  static const char* const rules[21] = {
      ".dwhite  {color:#%06x}\n", ".white   {color:#%06x}\n", ".bwhite  {color:#%06x}\n",
      ".dred    {color:#%06x}\n", ".red     {color:#%06x}\n", ".bred    {color:#%06x}\n",
      ".dyellow {color:#%06x}\n", ".yellow  {color:#%06x}\n", ".byellow {color:#%06x}\n",
      ".dgreen  {color:#%06x}\n", ".green   {color:#%06x}\n", ".bgreen  {color:#%06x}\n",
      ".dcyan   {color:#%06x}\n", ".cyan    {color:#%06x}\n", ".bcyan   {color:#%06x}\n",
      ".dblue   {color:#%06x}\n", ".blue    {color:#%06x}\n", ".bblue   {color:#%06x}\n",
      ".dpurple {color:#%06x}\n", ".purple  {color:#%06x}\n", ".bpurple {color:#%06x}\n",
  };
  const uint32_t* palette = ansi_palettes[ansi_scheme_default];
  for (int entry = 0; entry < 21; entry++) std::fprintf(file, rules[entry], (unsigned)palette[entry]);
  std::fputs("</style>\n</head>\n<body><pre><tt>\n", file);
  export_runs(model, file, true);
  std::fputs("\n</tt></pre></body>\n</html>\n", file);
}
