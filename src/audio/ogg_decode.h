// Decodes a whole Ogg Vorbis file into signed 16-bit little-endian PCM in memory.
#pragma once

struct decoded_pcm {
  // malloc'ed; the caller's on success (free it), null after a failure.
  unsigned char* data = nullptr;
  // Bytes of data.
  int size = 0;
  int rate = 0;
  int channels = 0;
};

enum : int {
  OGG_DECODE_OK = 0,
  OGG_DECODE_CANNOT_OPEN = 1,
  OGG_DECODE_BAD_STREAM = 2,
  OGG_DECODE_TOO_LARGE = 3,
};

#include <cstdio>

// One of the results above. A stream whose PCM would pass max_bytes is refused before any
// decoding; a failure frees everything the attempt allocated. Warnings go to the debug log.
// The path is opened without following a link and without waiting: only a regular file is read.
int quor_ogg_decode_from_file_to_memory(const char* path, int max_bytes, decoded_pcm* out);
// The same for a file already open for reading, which it closes whatever the result.
int quor_ogg_decode_from_stream(FILE* file, int max_bytes, decoded_pcm* out);
