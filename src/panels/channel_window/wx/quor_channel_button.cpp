/*
 * The toolkit's channel tab and its inner paging button. Neither has a hover image, and each
 * redraws through tab_looks only when its state changes. The tab creates its paging button as a
 * child window and keeps the button's look in step with the tab's own marks.
 */
#include "panels/channel_window/wx/quor_channel_button.h"

#include "panels/channel_window/tab_looks.h"

quor_channel_paging_button::quor_channel_paging_button(wxWindow* parent)
    : quor_image_button(parent, false, "channel paging button") {
  set_has_hover_image(false);
}

void quor_channel_paging_button::set_look_state(int state) {
  // An unchanged state skips the redraw.
  if (state == look_state) return;
  look_state = state;
  refresh_looks();
}

void quor_channel_paging_button::render_images() {
  tab_looks::render_paging_button(images, images[0].width(), images[0].height(), *active_button_theme, look_state);
}

quor_channel_button::quor_channel_button(wxWindow* parent, const char* label)
    : quor_button(parent, label, false, "channel tab"), inner(new quor_channel_paging_button(this)) {
  set_has_hover_image(false);
  // Both marks start false, so the inner button begins in state 2.
  inner->set_look_state(tab_looks::tab_state(selected, unseen));
}

void quor_channel_button::set_marks(bool now_selected, bool now_unseen) {
  // Unchanged marks skip both redraws.
  if (now_selected == selected && now_unseen == unseen) return;
  selected = now_selected;
  unseen = now_unseen;
  inner->set_look_state(tab_looks::tab_state(selected, unseen));
  refresh_looks();
}

void quor_channel_button::place_tab(int x, int y, int width, int height) {
  set_geometry(x, y, width, height);
  // Matches inner_paging_button: a square with side height-3 at (width-height+2, 3). A 100x16 tab
  // puts a 13x13 button at (86,3).
  int side = height - 3;
  inner->set_geometry(width - height + 2, 3, side, side);
}

void quor_channel_button::render_images() {
  tab_looks::render_tab(images, images[0].width(), images[0].height(), *active_button_theme, label_font(),
                        get_label().c_str(), tab_looks::tab_state(selected, unseen));
}
