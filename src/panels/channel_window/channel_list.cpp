/*
 * Keeps the channel model: a vector of owned channels kept in name order, plus raw pointers into
 * it for the current channel, the other set's current channel, the divert channel and "(all)".
 * set_divert_channel makes "(all)" before the named channel. display_socket_data writes to the
 * divert page and to "(all)" and sets unseen marks. select, flip_set and switch_sets each end in
 * settle_current, which repairs current and sends only the changed selected marks to the pages.
 * clear_all nulls every pointer along with the list, so none is left pointing at a freed channel.
 */
#include "panels/channel_window/channel_list.h"

#include <algorithm>
#include <cstring>

#include "util/debug_log.h"
#include "util/strings.h"

namespace {

const char all_name[] = "(all)";

}  // namespace

channel_list::channel* channel_list::find(const char* name) const {
  // Compares at most name_length bytes, so two names that share their first 39 bytes count as one
  // channel.
  for (const auto& c : list)
    if (!strncmp(c->name, name, name_length)) return c.get();
  return nullptr;
}

channel_list::channel* channel_list::find_or_create(const char* name, bool is_all) {
  if (channel* found = find(name)) return found;
  // "(all)" counts toward max_channels like any other channel.
  if ((int)list.size() >= max_channels) {
    if (!bound_logged && debug_level > 0)
      debug_log("Error in quor_channel_window::find_or_create_channel(), more than %d channels.\n", max_channels);
    bound_logged = true;
    return nullptr;
  }
  auto c = std::make_unique<channel>();
  // Cut to the stored length with the copy's own log line.
  safe_strcpy(c->name, name, sizeof c->name);
  c->set = shown;
  c->page = factory.make_page(c->name, is_all);
  channel* made = c.get();
  // Inserts before the first name not below the new one, which keeps the list in strcmp order;
  // "(all)" sorts ahead of names that start with a letter or a digit.
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<channel>& other) { return strcmp(other->name, made->name) >= 0; });
  list.insert(at, std::move(c));
  // The first channel made becomes current, so current is set as soon as any channel exists.
  if (!current) {
    current = made;
    made->selected = true;
  }
  // Tells the new page its starting marks so its tab can draw them.
  made->page->marks_changed(made->selected, made->unseen);
  return made;
}

void channel_list::set_divert_channel(const char* name) {
  if (!all) all = find_or_create(all_name, true);
  // Past the bound the text still reaches "(all)".
  channel* c = find_or_create(name, false);
  // When the bound refuses the channel, divert becomes "(all)" itself, and display_socket_data
  // then writes the text there only once.
  divert = c ? c : all;
}

void channel_list::clear_divert_channel() {
  if (!divert && debug_level > 0) debug_log("Error in quor_channel_window::clear_divert_channel(), null divert channel?\n");
  divert = nullptr;
}

void channel_list::mark_unseen(channel* c) {
  // The shown channel never gets an unseen mark, and a mark that is already set is not sent again.
  if (c == current || c->unseen) return;
  c->unseen = true;
  c->page->marks_changed(c->selected, c->unseen);
}

void channel_list::display_socket_data(const char* text, int length) {
  if (!divert || !all) {
    if (debug_level > 0) debug_log("Error in quor_channel_window::display_socket_data(), null divert channel?\n");
    return;
  }
  divert->page->text().display_socket_data(text, length);
  divert->page->text().refresh();
  // Text for "(all)" itself, or for a channel past the bound, shows there once.
  if (all != divert) {
    all->page->text().display_socket_data(text, length);
    all->page->text().refresh();
  }
  mark_unseen(divert);
  mark_unseen(all);
}

void channel_list::select(const char* name) {
  channel* c = find(name);
  if (!c) return;
  current = c;
  // settle_current reports only channels whose selected flag changed, so the cleared unseen mark
  // is sent here. A newly selected channel with unseen text may be told twice, with the same
  // marks.
  bool was_unseen = c->unseen;
  c->unseen = false;
  settle_current();
  if (was_unseen) c->page->marks_changed(c->selected, c->unseen);
}

void channel_list::flip_set(channel* c) {
  if (!c) return;
  // set is only ever 0 or 1, so this flips it. If the current channel moves out of the shown set,
  // settle_current picks another one.
  c->set = 1 - c->set;
  settle_current();
}

void channel_list::switch_sets() {
  // Each set keeps its own current channel. The swap brings back the one last shown in the
  // returning set, and settle_current replaces it if it is null or has since moved.
  shown = 1 - shown;
  std::swap(current, other_current);
  settle_current();
}

void channel_list::clear_all() {
  current = other_current = divert = all = nullptr;
  list.clear();
  bound_logged = false;
}

channel_list::channel* channel_list::first_in_shown_set() const {
  for (const auto& c : list)
    if (c->set == shown) return c.get();
  return nullptr;
}

void channel_list::settle_current() {
  // Falls back to the first channel of the shown set in name order, or to null when that set is
  // empty.
  if (!current || current->set != shown) current = first_in_shown_set();
  for (const auto& c : list) {
    bool selected = c.get() == current;
    if (selected == c->selected) continue;
    c->selected = selected;
    c->page->marks_changed(c->selected, c->unseen);
  }
}

int channel_list::count_in_set(int set) const {
  return (int)std::count_if(list.begin(), list.end(), [&](const std::unique_ptr<channel>& c) { return c->set == set; });
}
