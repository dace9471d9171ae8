// The channel window's tab (a text button with tab looks and its own paging button inside) and
// the paging buttons that switch tab sets or move one channel to the other set.
#pragma once

#include "panels/wx/quor_button.h"

class quor_channel_paging_button : public quor_image_button {
 public:
  explicit quor_channel_paging_button(wxWindow* parent);
  // 0 while set 0 is shown (or the tab is selected), else 1 or 2.
  void set_look_state(int state);

 protected:
  void render_images() override;

 private:
  int look_state = 0;
};

class quor_channel_button : public quor_button {
 public:
  quor_channel_button(wxWindow* parent, const char* label);

  void set_marks(bool selected, bool unseen);
  // The inner paging button is placed at the tab's right end.
  void place_tab(int x, int y, int width, int height);
  quor_channel_paging_button* paging_button() { return inner; }

 protected:
  void render_images() override;

 private:
  quor_channel_paging_button* inner;
  bool selected = false;
  bool unseen = false;
};
