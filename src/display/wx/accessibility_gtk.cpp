#include "display/wx/accessibility_gtk.h"

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/menuitem.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

// The widget the control really is: a multi-line text control's text view, not its scrolled
// window; a top-level window's GTK window.
GtkWidget* inner_widget(wxWindow* window) {
  // A frame or dialog is its GTK window, not the client area inside it.
  if (window && window->IsTopLevel()) return static_cast<GtkWidget*>(window->GetHandle());
  GtkWidget* widget = window ? window->GetConnectWidget() : nullptr;
  return widget ? widget : (window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr);
}

AtkObject* accessible_of(wxWindow* window) {
  GtkWidget* widget = inner_widget(window);
  return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

GtkTextView* text_view_of(wxWindow* window) {
  GtkWidget* widget = inner_widget(window);
  return widget && GTK_IS_TEXT_VIEW(widget) ? GTK_TEXT_VIEW(widget) : nullptr;
}

}  // namespace

void set_accessible_name(wxWindow* window, const char* name, const char* description) {
  AtkObject* accessible = accessible_of(window);
  if (!accessible) return;
  atk_object_set_name(accessible, name);
  if (description) atk_object_set_description(accessible, description);
}

void mark_dialog(wxWindow* dialog) {
  if (AtkObject* accessible = accessible_of(dialog)) atk_object_set_role(accessible, ATK_ROLE_DIALOG);
}

wxWindow* relate_label(wxWindow* label, wxWindow* control) {
  GtkWidget* label_widget = label ? static_cast<GtkWidget*>(label->GetHandle()) : nullptr;
  GtkWidget* target = inner_widget(control);
  if (label_widget && target && GTK_IS_LABEL(label_widget)) {
    // GTK relates the two for accessibility itself (labelled-by and label-for).
    gtk_label_set_mnemonic_widget(GTK_LABEL(label_widget), target);
    wxString name = wxStripMenuCodes(label->GetLabel(), wxStrip_Mnemonics);
    name.Trim();
    if (name.EndsWith(":")) name.RemoveLast();
    if (AtkObject* accessible = gtk_widget_get_accessible(target)) atk_object_set_name(accessible, name.utf8_str());
  }
  return control;
}

void set_accessible_button(wxWindow* window, const char* label) {
  AtkObject* accessible = accessible_of(window);
  if (!accessible) return;
  atk_object_set_role(accessible, ATK_ROLE_PUSH_BUTTON);
  atk_object_set_name(accessible, label ? label : "");
}

void name_text_fields(wxWindow* window, const char* name) {
  if (!window) return;
  if (window->IsTopLevel()) mark_dialog(window);
  for (wxWindow* child : window->GetChildren()) {
    if (wxDynamicCast(child, wxTextCtrl)) set_accessible_name(child, name);
    name_text_fields(child, name);
  }
}

void append_to_text_view(wxWindow* text_control, const std::string& utf8_text, int kept_lines) {
  GtkTextView* view = text_view_of(text_control);
  if (!view || utf8_text.empty()) return;
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  bool following = gtk_text_iter_equal(&caret, &end);
  // The insert mark moves with text put at its place, so a caret at the end stays at the end and
  // one the player moved up stays on its line.
  gtk_text_buffer_insert(buffer, &end, utf8_text.data(), (gint)utf8_text.size());
  int lines = gtk_text_buffer_get_line_count(buffer);
  if (kept_lines > 0 && lines > kept_lines) {
    GtkTextIter start, cut;
    gtk_text_buffer_get_start_iter(buffer, &start);
    gtk_text_buffer_get_iter_at_line(buffer, &cut, lines - kept_lines);
    gtk_text_buffer_delete(buffer, &start, &cut);
  }
  if (following) gtk_text_view_scroll_mark_onscreen(view, gtk_text_buffer_get_insert(buffer));
}

void clear_text_view(wxWindow* text_control) {
  GtkTextView* view = text_view_of(text_control);
  if (view) gtk_text_buffer_set_text(gtk_text_view_get_buffer(view), "", 0);
}

notification_announcer::notification_announcer(wxWindow* status_bar, wxWindow* notification)
    : notification(notification) {
  if (AtkObject* bar = accessible_of(status_bar)) {
    atk_object_set_role(bar, ATK_ROLE_STATUSBAR);
    atk_object_set_name(bar, "Game text announcements");
  }
  if (AtkObject* note = accessible_of(notification)) atk_object_set_role(note, ATK_ROLE_NOTIFICATION);
}

void notification_announcer::announce(const std::string& utf8_text) {
  AtkObject* note = accessible_of(notification);
  if (!note || utf8_text.empty()) return;
  atk_object_set_name(note, utf8_text.c_str());
  // Orca speaks a notification when it becomes showing.
  atk_object_notify_state_change(note, ATK_STATE_SHOWING, FALSE);
  atk_object_notify_state_change(note, ATK_STATE_SHOWING, TRUE);
  // Newer ATK has an "announcement" signal that newer Orca speaks as it comes.
  if (g_signal_lookup("announcement", ATK_TYPE_OBJECT)) g_signal_emit_by_name(note, "announcement", utf8_text.c_str());
}
