/*
 * Builds the Ogg inputs for the audio tests. make_tone generates interleaved 16-bit samples, and
 * write_ogg_vorbis encodes them with libvorbisenc, writing pages to the file as they fill.
 * write_ogg_packets wraps arbitrary byte strings as packets, one page each, and vorbis_id_header
 * assembles a Vorbis identification packet by hand for streams a decoder must refuse. write_pages
 * is the shared step that drains a libogg stream into the open file. Each writer reports failure
 * through its bool result.
 */
#include "ogg_fixture.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::vector<int16_t> make_tone(int frames, int channels, int rate, int frequency, int amplitude) {
  std::vector<int16_t> samples((size_t)frames * channels);
  for (int i = 0; i < frames; i++) {
    // The phase advances by frequency / rate per frame, so 440 Hz at 44100 Hz repeats about every
    // 100 frames. Frequency 0 skips the sine and writes zeros.
    double v = frequency ? amplitude * std::sin(2 * M_PI * frequency * i / rate) : 0;
    // The cast truncates toward zero, so with amplitude 16000 channel 1 peaks near 8000.
    for (int c = 0; c < channels; c++) samples[(size_t)i * channels + c] = (int16_t)(v / (c + 1));
  }
  return samples;
}

namespace {

// Drains pages from the stream into f. With flush set, every buffered packet is forced out, even
// into a short page; without it only pages that libogg considers full come out and the rest waits.
// It stops at the first short write.
bool write_pages(FILE* f, ogg_stream_state* stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
    if (fwrite(page.header, 1, page.header_len, f) != (size_t)page.header_len) return false;
    if (fwrite(page.body, 1, page.body_len, f) != (size_t)page.body_len) return false;
  }
  return true;
}

}  // namespace

bool write_ogg_vorbis(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // Quality 0.3 on libvorbis's VBR scale. On failure only info has been set up, so only info is
  // cleared.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
    vorbis_info_clear(&info);
    fclose(f);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
  // The three header packets are flushed before any audio, so the audio data starts on a fresh
  // page after them.
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  bool ok = write_pages(f, &stream, true);
  // Integer division drops a trailing partial frame. With no samples, frames is 0 and the first
  // pass signals the end at once.
  size_t frames = samples.size() / channels;
  size_t done = 0;
  bool ended = false;
  while (ok && !ended) {
    size_t chunk = std::min<size_t>(1024, frames - done);
    // Writing 0 frames tells libvorbis that the input is finished. It then produces a last packet
    // with e_o_s set, which ends the loop.
    if (chunk == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, (int)chunk);
      for (size_t i = 0; i < chunk; i++)
        for (int c = 0; c < channels; c++) buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&dsp, (int)chunk);
      done += chunk;
    }
    // Each completed block is analysed and handed to the bitrate manager, which may release zero
    // or more packets.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        // After a failed write, later writes are skipped and the outer loop stops at its next
        // check.
        ok = ok && write_pages(f, &stream, false);
        if (packet.e_o_s) ended = true;
      }
    }
  }
  // Writes the pages holding the final packets, which pageout kept back.
  ok = ok && write_pages(f, &stream, true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // A failed close counts as a failure too, since buffered bytes are only written on close.
  return fclose(f) == 0 && ok;
}

bool write_ogg_packets(const std::string& path, const std::vector<std::string>& packets) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  bool ok = true;
  for (size_t i = 0; i < packets.size(); i++) {
    ogg_packet packet = {};
    packet.packet = (unsigned char*)packets[i].data();
    packet.bytes = (long)packets[i].size();
    // The first packet opens the stream and the last one closes it. Each packet is flushed below
    // to a page of its own.
    packet.b_o_s = i == 0;
    packet.e_o_s = i + 1 == packets.size();
    packet.packetno = (ogg_int64_t)i;
    // The first three packets, the header positions in a Vorbis stream, get granule position 0.
    // Later ones get i * 1000, so the positions keep rising.
    packet.granulepos = i < 3 ? 0 : (ogg_int64_t)i * 1000;
    ogg_stream_packetin(&stream, &packet);
    ok = ok && write_pages(f, &stream, true);
  }
  ogg_stream_clear(&stream);
  return fclose(f) == 0 && ok;
}

// Fields follow the Vorbis identification header order, each 32-bit field little-endian: version,
// channel count as one byte (values above 255 wrap), rate, then the maximum, nominal and minimum
// bitrate. The packet is 30 bytes.
std::string vorbis_id_header(int channels, uint32_t rate) {
  std::string h("\x01vorbis", 7);
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; i++) h += (char)((v >> (8 * i)) & 0xff);
  };
  put32(0);
  h += (char)channels;
  put32(rate);
  put32(0);
  put32(128000);
  put32(0);
  h += (char)0xb8;  // block sizes 256 and 2048
  h += (char)1;     // framing bit
  return h;
}

bool write_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_bytes(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}
