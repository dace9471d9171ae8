/*
 * Decodes a whole Ogg Vorbis stream into one malloc'ed buffer of signed 16-bit little-endian
 * interleaved PCM. The path entry point opens only a regular file and passes the FILE to the
 * stream entry point. The stream entry point opens a vorbisfile handle over the file and reads the
 * rate, channels and total frames. It refuses anything whose PCM would pass max_bytes, then copies
 * ov_read's output into the buffer until the expected size or the end of the stream.
 */
#include "audio/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/debug_log.h"
#include "util/file_utils.h"

namespace {

void warn(const char* text) { debug_log_message(text, LOG_WARNING); }

// The vorbisfile handle owns the file once opened; every exit clears it.
struct open_vorbis_file {
  OggVorbis_File file;
  ~open_vorbis_file() { ov_clear(&file); }
};

}  // namespace

int quor_ogg_decode_from_file_to_memory(const char* path, int max_bytes, decoded_pcm* out) {
  out->data = nullptr;
  out->size = 0;
  // Checked before opening, so a refused bound never touches the file system.
  if (max_bytes < 1024) {
    warn("quor_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.");
    return OGG_DECODE_TOO_LARGE;
  }
  FILE* f = nullptr;
  open_result opened = open_regular_file_for_reading(path, &f, nullptr, link_policy::refuse);
  if (opened == open_result::not_regular) {
    // A folder, FIFO or link where a sound was expected: there, but no Ogg stream.
    warn("Warning in quor_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
    return OGG_DECODE_BAD_STREAM;
  }
  // Every other failure to open, such as a missing file, is reported with its path; snprintf cuts
  // a path too long for the 1200-byte line.
  if (opened != open_result::opened) {
    char line[1200];
    snprintf(line, sizeof line, "Warning in quor_ogg_decode_from_file_to_memory() - unable to open file '%s'.", path);
    warn(line);
    return OGG_DECODE_CANNOT_OPEN;
  }
  return quor_ogg_decode_from_stream(f, max_bytes, out);
}

int quor_ogg_decode_from_stream(FILE* f, int max_bytes, decoded_pcm* out) {
  char line[1200];
  out->data = nullptr;
  out->size = 0;
  if (max_bytes < 1024) {
    warn("quor_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.");
    fclose(f);
    return OGG_DECODE_TOO_LARGE;
  }
  open_vorbis_file vorbis;
  if (ov_open(f, &vorbis.file, nullptr, 0) < 0) {
    // A failed open leaves the file to its opener and the handle cleared.
    warn("Warning in quor_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
    fclose(f);
    // f is already closed here, and the handle is zeroed before the destructor's ov_clear runs on
    // it.
    memset(&vorbis.file, 0, sizeof vorbis.file);
    return OGG_DECODE_BAD_STREAM;
  }
  // Reading starts from the first frame, whatever position the open left.
  ov_pcm_seek(&vorbis.file, 0);
  vorbis_info* info = ov_info(&vorbis.file, -1);
  if (!info) {
    warn("Warning in quor_ogg_decode_from_file_to_memory() - unable to fetch vfile info.");
    return OGG_DECODE_BAD_STREAM;
  }
  out->rate = (int)info->rate;
  out->channels = info->channels;
  // 64-bit: a hostile header may claim any length and channel count.
  ogg_int64_t frames = ov_pcm_total(&vorbis.file, -1);
  if (frames < 0 || info->channels < 1) {
    warn("Warning in quor_ogg_decode_from_file_to_memory() - unable to fetch vfile info.");
    return OGG_DECODE_BAD_STREAM;
  }
  // Two bytes per sample: one second of stereo at 44100 Hz is 44100 × 2 × 2 = 176400 bytes, so
  // max_bytes must be at least that for it.
  ogg_int64_t estimate = frames * info->channels * 2;
  if (frames > max_bytes || estimate > max_bytes) {
    snprintf(line, sizeof line,
             "Warning in quor_ogg_decode_from_file_to_memory() - file is too large for constraint, estimated size %ld.",
             (long)estimate);
    warn(line);
    return OGG_DECODE_TOO_LARGE;
  }
  // An empty stream still gets a one-byte buffer, so a success always hands back a non-null
  // pointer.
  unsigned char* buffer = (unsigned char*)malloc(estimate > 0 ? (size_t)estimate : 1);
  if (!buffer) {
    warn("Warning in quor_ogg_decode_from_file_to_memory() - out of memory.");
    return OGG_DECODE_TOO_LARGE;
  }
  char scratch[4096];
  long total = 0;
  while (total < estimate) {
    int section = 0;
    // Asks for little-endian (0), 16-bit (2), signed (1) samples, up to 4096 bytes at a time; 0
    // means the stream ended, a negative value a damaged stream.
    long got = ov_read(&vorbis.file, scratch, sizeof scratch, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      warn("Warning in quor_ogg_decode_from_file_to_memory() - error in ogg bitstream.");
      free(buffer);
      return OGG_DECODE_BAD_STREAM;
    }
    // Output beyond the header's length is cut at the buffer's end rather than written past it,
    // and the loop then ends because total equals estimate.
    if (total + got > estimate) {
      snprintf(
          line, sizeof line,
          "Warning in quor_ogg_decode_from_file_to_memory() - read data past end of buffer?  Got %ld, expected %ld.",
          total + got, (long)estimate);
      warn(line);
      got = (long)estimate - total;
    }
    memcpy(buffer + total, scratch, (size_t)got);
    total += got;
  }
  // A stream that ends early still succeeds, with size set to the bytes actually decoded.
  if (total != estimate) {
    snprintf(line, sizeof line,
             "Warning in quor_ogg_decode_from_file_to_memory() - done reading, total size %ld, expected %ld.", total,
             (long)estimate);
    warn(line);
  }
  out->data = buffer;
  out->size = (int)total;
  return OGG_DECODE_OK;
}
