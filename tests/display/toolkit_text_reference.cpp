// Draws lines of text (UTF-8, one per line on standard input) the way the toolkit draws them
// itself: each whole line with one DrawText call in the client's text font, white on black.
// Prints JSON: the font's line height and ascent as the client takes them (from 'f'), and per
// line its size, ascent, the toolkit's own character positions, each character's advance when
// measured alone, and the coverage (green channel) row by row in hex.
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/wx/toolkit_text.h"

namespace {

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c < 32) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += (char)c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  // The client's text font of a fresh character: 8 points.
  const int point_size = 8;
  // The toolkit takes no arguments of ours.
  int toolkit_argc = 1;
  (void)argc;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkit_argc, argv)) {
    fprintf(stderr, "no display for the toolkit\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  // The client's text font, as it makes it at start-up.
  wxFont font(point_size, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(font);
  wxCoord fw = 0, fh = 0, fdescent = 0;
  dc.GetTextExtent("f", &fw, &fh, &fdescent);
  std::printf("{\"line_height\": %d, \"ascent\": %d, \"lines\": [", (int)fh, (int)(fh - fdescent));
  std::string utf8;
  bool first_line = true;
  while (std::getline(std::cin, utf8)) {
    wxString line = toolkit_string(utf8);
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(line, &w, &h, &descent);
    if (w <= 0 || h <= 0) w = h = 1;
    wxBitmap bitmap(w, h, 24);
    {
      wxMemoryDC line_dc(bitmap);
      line_dc.SetBackground(*wxBLACK_BRUSH);
      line_dc.Clear();
      line_dc.SetFont(font);
      line_dc.SetTextForeground(*wxWHITE);
      line_dc.SetTextBackground(*wxBLACK);
      line_dc.DrawText(line, 0, 0);
    }
    wxArrayInt partial;
    dc.GetPartialTextExtents(line, partial);
    std::printf("%s{\"text\": %s, \"width\": %d, \"height\": %d, \"ascent\": %d, \"positions\": [",
                first_line ? "" : ", ", json_string(utf8).c_str(), (int)w, (int)h, (int)(h - descent));
    for (size_t i = 0; i < partial.size(); i++) std::printf("%s%d", i ? ", " : "", partial[i]);
    std::printf("], \"advances\": [");
    size_t i = 0;
    for (wxString::const_iterator c = line.begin(); c != line.end(); ++c, ++i) {
      wxCoord cw = 0, ch = 0;
      dc.GetTextExtent(wxString(*c), &cw, &ch);
      std::printf("%s%d", i ? ", " : "", (int)cw);
    }
    std::printf("], \"coverage\": \"");
    wxImage image = bitmap.ConvertToImage();
    const unsigned char* rgb = image.GetData();
    for (long p = 0; p < (long)w * h; p++) std::printf("%02x", rgb[p * 3 + 1]);
    std::printf("\"}");
    first_line = false;
  }
  std::printf("]}\n");
  wxEntryCleanup();
  return 0;
}
