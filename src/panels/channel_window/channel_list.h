// The channel window without its windows: the channels in name order, the two tab sets, which
// channel is shown, which one receives diverted text, and the unseen marks. Each channel's tab and
// text page are made by a factory, so the tests and the fuzzer run it with plain objects.
#pragma once

#include <memory>
#include <vector>

#include "display/text_output.h"

// One channel's tab and page as the model drives them.
class channel_page {
 public:
  virtual ~channel_page() = default;
  virtual text_output& text() = 0;
  // The tab's unseen or selected mark changed.
  virtual void marks_changed(bool selected, bool unseen) {
    (void)selected;
    (void)unseen;
  }
};

class channel_page_factory {
 public:
  virtual ~channel_page_factory() = default;
  // A new hidden tab and page; the page already shows its heading.
  virtual std::unique_ptr<channel_page> make_page(const char* name, bool is_all) = 0;
};

class channel_list {
 public:
  // Names are stored and compared on this many bytes.
  static constexpr int name_length = 39;
  // Every channel has a text page with its own backscroll and a tab in the strip; past this many
  // the tabs would be a few pixels wide and the pages would hold the memory of a dozen main
  // windows. Text for a channel beyond the bound goes to "(all)" only.
  static constexpr int max_channels = 32;

  struct channel {
    char name[name_length + 1];
    int set = 0;
    bool unseen = false;
    bool selected = false;
    std::unique_ptr<channel_page> page;
  };

  explicit channel_list(channel_page_factory& factory) : factory(factory) {}

  // "chdiv": "(all)" first, then the named channel becomes the divert channel.
  void set_divert_channel(const char* name);
  // "chudiv"; logs when no channel was diverted to.
  void clear_divert_channel();
  // Diverted text to the divert channel's page and to "(all)"; logged and dropped without one.
  void display_socket_data(const char* text, int length);

  // The channel of that name (first name_length bytes), or null.
  channel* find(const char* name) const;
  // Finds it or makes it (in the shown set); null when the bound is reached.
  channel* find_or_create(const char* name, bool is_all);

  // A tab was clicked: that channel is shown and its unseen mark goes.
  void select(const char* name);
  // A tab's own paging button: the channel moves to the other set.
  void flip_set(channel* c);
  // The free paging button: the other set is shown.
  void switch_sets();
  // Removes every channel; a later "chdiv" starts again with "(all)".
  void clear_all();
  // Makes the current channel one of the shown set and sets the selected marks.
  void settle_current();

  // Name order ("(all)" first).
  const std::vector<std::unique_ptr<channel>>& channels() const { return list; }
  int shown_set() const { return shown; }
  channel* current_channel() const { return current; }
  channel* divert_channel() const { return divert; }
  channel* all_channel() const { return all; }
  int count_in_set(int set) const;

 private:
  channel* first_in_shown_set() const;
  void mark_unseen(channel* c);

  channel_page_factory& factory;
  std::vector<std::unique_ptr<channel>> list;
  channel* current = nullptr;
  channel* other_current = nullptr;
  channel* divert = nullptr;
  channel* all = nullptr;
  int shown = 0;
  // The bound is reported once until the channels are cleared.
  bool bound_logged = false;
};
