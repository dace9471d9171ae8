// Arbitrary bytes as a sound file through the Ogg Vorbis decoder, with the soundpack's limit
// and with a small one. The file lives in memory (memfd), read through a stream of its own.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "audio/ogg_decode.h"
#include "util/debug_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  int fd = memfd_create("fuzz.ogg", 0);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += (size_t)n;
  }
  for (int limit : {1764000, 4096}) {
    decoded_pcm pcm;
    int copy = dup(fd);
    if (copy < 0) break;
    lseek(copy, 0, SEEK_SET);
    FILE* stream = fdopen(copy, "rb");
    if (!stream) {
      close(copy);
      break;
    }
    if (quor_ogg_decode_from_stream(stream, limit, &pcm) == OGG_DECODE_OK) {
      if (pcm.size > limit) abort();
      free(pcm.data);
    } else if (pcm.data) {
      abort();
    }
  }
  close(fd);
  return 0;
}
