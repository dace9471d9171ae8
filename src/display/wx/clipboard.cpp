#include "display/wx/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/log.h>

#include "app/wx/toolkit_text.h"
#include "util/debug_log.h"

namespace {

void set_selection(bool primary, const std::string& text) {
  wxTheClipboard->UsePrimarySelection(primary);
  if (!wxTheClipboard->Open()) {
    if (debug_level > 1) debug_log("Error in set_clipboard_data(), unable to open clipboard.\n");
    return;
  }
  wxTheClipboard->SetData(new wxTextDataObject(toolkit_string(text)));
  wxTheClipboard->Close();
}

// False when the selection could not be read or holds no text.
bool get_selection(bool primary, std::string* text) {
  wxTheClipboard->UsePrimarySelection(primary);
  if (!wxTheClipboard->Open()) {
    if (debug_level > 1) debug_log("Error in get_clipboard_data(), unable to open clipboard.\n");
    return false;
  }
  bool got = false;
  // Most programs offer only UTF8_STRING, which the toolkit calls Unicode text.
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data) && !data.GetText().empty()) {
      *text = client_text(data.GetText());
      got = true;
    }
  }
  wxTheClipboard->Close();
  return got;
}

}  // namespace

void set_clipboard_data(const std::string& text) {
  wxLogNull quiet;  // the toolkit's own clipboard complaints would pop up dialogs
  set_selection(true, text);
  set_selection(false, text);
  wxTheClipboard->UsePrimarySelection(false);
}

bool get_clipboard_data(std::string* text) {
  wxLogNull quiet;
  bool got = get_selection(false, text) || get_selection(true, text);
  wxTheClipboard->UsePrimarySelection(false);
  return got;
}
