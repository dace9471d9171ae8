// The backscroll limit: a gigabyte (by default) of coloured game text through the ANSI parser
// into the main text's store, as the connection hands it over, with the default limit of
// lines. Prints the process's resident memory before, at its peak and after, the text and
// lines kept, and the time taken.
//
//     scrollback_bench [megabytes] [line limit]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/vconfig.h"
#include "display/ansi_text_model.h"
#include "display/text_scroll.h"
#include "display/text_store.h"
#include "util/random.h"

namespace {

// Resident and peak resident memory of this process, in kB.
void memory_kb(long* rss, long* peak) {
  *rss = *peak = 0;
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return;
  char line[256];
  while (fgets(line, sizeof line, status)) {
    if (!strncmp(line, "VmRSS:", 6)) *rss = atol(line + 6);
    if (!strncmp(line, "VmHWM:", 6)) *peak = atol(line + 6);
  }
  fclose(status);
}

// Lines of 40 to 120 characters (one in eight of 150-200, which wrap), a colour every two or
// three words, as the game sends.
std::string coloured_game_text(size_t bytes, unsigned seed) {
  quor_random random;
  random.random_seed(seed);
  static const char* colours[] = {"\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m\x1b[37m", "\x1b[31m"};
  std::string text;
  while (text.size() < bytes) {
    int length = random.random_below(8) == 0 ? 150 + random.random_below(50) : 40 + random.random_below(80);
    int written = 0;
    int words = 0;
    while (written < length) {
      if (words++ % (2 + random.random_below(2)) == 0) text += colours[random.random_below(6)];
      int word = 2 + random.random_below(8);
      for (int i = 0; i < word; i++) text += (char)('a' + random.random_below(26));
      text += ' ';
      written += word + 1;
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? atol(argv[1]) : 1024;
  const long limit = argc > 2 ? atol(argv[2]) : VConfig::default_scrollback_lines;
  long rss, peak;
  // Four different blocks of 16 MB, sent over and over.
  const size_t block = 16 << 20;
  std::string blocks[4];
  for (unsigned i = 0; i < 4; i++) blocks[i] = coloured_game_text(block, 99 + i);

  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  ansi_text_model model{store, scroll};
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = 5 + (i * 3) % 4;
  widths[(unsigned char)' '] = 5;
  store.set_char_widths(widths, 13);
  store.set_window_size(980, 728);
  store.set_line_limit((uint32_t)limit);
  memory_kb(&rss, &peak);
  printf("limit %ld lines (%ld bytes); text blocks made: RSS %ld MB\n", limit,
         limit * (long)text_store::bytes_per_line, rss / 1024);
  fflush(stdout);

  auto start = std::chrono::steady_clock::now();
  size_t sent = 0;
  const size_t total = (size_t)megabytes << 20;
  for (unsigned round = 0; sent < total; round++) {
    const std::string& text = blocks[round % 4];
    for (size_t at = 0; at < text.size() && sent < total; at += 2560) {
      int n = (int)(text.size() - at < 2560 ? text.size() - at : 2560);
      model.display_socket_data(text.data() + at, n);
      sent += (size_t)n;
    }
    if ((round + 1) % 16 == 0) {
      memory_kb(&rss, &peak);
      printf("  %5zu MB sent: RSS %ld MB, kept %u bytes in %d lines\n", sent >> 20, rss / 1024, store.stored_bytes(),
             store.line_count() + 1);
      fflush(stdout);
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  model.close_pending_run();
  memory_kb(&rss, &peak);
  printf("%zu MB of text in %.1f s (%.0f MB/s): RSS %ld MB, peak %ld MB; kept %u bytes in %d lines, %zu runs "
         "recorded, %u bytes copied by the record\n",
         sent >> 20, seconds, (sent >> 20) / seconds, rss / 1024, peak / 1024, store.stored_bytes(),
         store.line_count() + 1, model.render_record_count(), model.render_record_copied_bytes());
  return 0;
}
