#include "panels/channel_window/channel_diversion.h"

void channel_diversion::set_divert_channel(const char* name) {
  size_t before = channels.channels().size();
  channels.set_divert_channel(name);
  if (channels.channels().size() != before && channels_changed) channels_changed();
}

void channel_diversion::display_socket_data(const char* data, int length) {
  if (text_tap && channels.divert_channel()) text_tap(channels.divert_channel()->name, data, length);
  channels.display_socket_data(data, length);
  if (copy_to_main && copy_to_main()) {
    main.display_socket_data(data, length);
    main_written = true;
  }
}

// The pages schedule their own redraws; the main text only when it was written to.
void channel_diversion::refresh() {
  if (!main_written) return;
  main_written = false;
  main.refresh();
}
