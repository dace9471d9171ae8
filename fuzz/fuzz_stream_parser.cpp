// The server's byte stream, split into reads where the input says, through the parser: the
// game server's rules, plain mode, and a MUD server's negotiations with subnegotiations and
// MCCP2 compression (the input's middle part deflated behind a COMPRESS2 marker, possibly left
// unfinished or corrupted), fed through the inbound pipeline as the connection feeds it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <zlib.h>

#include "net/inbound_pipeline.h"
#include "net/stream_parser.h"
#include "util/debug_log.h"

namespace {

class checking_sink : public stream_sink {
 public:
  void text_run(const char* data, int length) override {
    if (length < 1 || length > quor_stream_parser::text_run_size) abort();
    volatile char first = data[0], last = data[length - 1];
    (void)first;
    (void)last;
  }
  void tag(const char* name, const char* data, int length) override {
    if (plain) abort();  // plain mode reads no tags
    if (strlen(name) >= (size_t)quor_stream_parser::name_size) abort();
    if (length < 0 || length >= quor_stream_parser::data_size || data[length] != 0) abort();
  }
  void bell() override {}
  void echo(bool) override {}
  // IAC, a verb and an option; or, negotiating, IAC SB option ... IAC SE. The game server's
  // refusals come at most once per verb and option; a MUD server's answers are bounded per option.
  void telnet_reply(const char* bytes, int length) override {
    if (length < 3 || (unsigned char)bytes[0] != 255) abort();
    unsigned char verb = (unsigned char)bytes[1], option = (unsigned char)bytes[2];
    if (verb == 250) {
      if (!negotiating || length < 5 || (unsigned char)bytes[length - 2] != 255 ||
          (unsigned char)bytes[length - 1] != 240)
        abort();
      return;
    }
    if (length != 3 || verb < 251) abort();
    if (negotiating) {
      if (++answers[option] > telnet_negotiator::max_changes_per_option + 4) abort();
      return;
    }
    if (option == 1) return;  // echo agreements follow the server's offers and withdrawals
    if (answered[verb - 251][option]) abort();
    answered[verb - 251][option] = true;
  }
  bool answered[4][256] = {};
  int answers[256] = {};
  bool plain = false;
  bool negotiating = false;
};

std::string deflated(const uint8_t* data, size_t size, bool finish) {
  z_stream z{};
  if (deflateInit(&z, 6) != Z_OK) abort();
  std::string out(compressBound((uLong)size) + 64, '\0');
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = (uInt)size;
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = (uInt)out.size();
  deflate(&z, finish ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: warnings written (1), plain mode (2), negotiating (4), compressed (8), the
  // compressed stream finished (16), one compressed byte corrupted (32). Second: the read size
  // pattern. Compressed only, third and fourth: where the compressed part starts and ends
  // (fractions of the rest).
  debug_level = (data[0] & 1) ? 3 : 0;
  bool plain = (data[0] & 2) != 0;
  bool negotiating = (data[0] & 4) != 0;
  bool compressed = negotiating && (data[0] & 8) != 0 && size >= 4;
  bool finish = (data[0] & 16) != 0;
  bool corrupt = (data[0] & 32) != 0;
  size_t step = (size_t)data[1] + 1;
  size_t header = compressed ? 4 : 2;
  size_t rest = size - header;
  size_t from = compressed ? rest * data[2] / 255 : 0;
  size_t to = compressed ? from + (rest - from) * data[3] / 255 : 0;
  const uint8_t* body = data + header;

  std::string stream;
  if (compressed) {
    // WILL COMPRESS2 agreed first, so the marker counts.
    stream.assign("\xff\xfb\x56", 3);
    stream.append(reinterpret_cast<const char*>(body), from);
    stream.append("\xff\xfa\x56\xff\xf0", 5);
    std::string packed = deflated(body + from, to - from, finish);
    if (corrupt && !packed.empty()) packed[packed.size() / 2] ^= 0x5a;
    stream += packed;
    stream.append(reinterpret_cast<const char*>(body + to), rest - to);
  } else {
    stream.assign(reinterpret_cast<const char*>(body), rest);
  }

  quor_stream_parser parser;
  parser.set_plain(plain);
  parser.set_negotiating(negotiating);
  parser.telnet().connection_start((data[1] & 1) != 0);
  inbound_pipeline pipeline(parser);
  checking_sink sink;
  sink.plain = plain;
  sink.negotiating = negotiating;
  for (size_t at = 0; at < stream.size(); at += step) {
    size_t n = stream.size() - at < step ? stream.size() - at : step;
    pipeline.start_tick(std::chrono::steady_clock::time_point::max());
    pipeline.feed(stream.data() + at, (int)n, sink);
    // As the ticks do: inflate what is held, a budget at a time, before reading on.
    for (int tick = 0; tick < 64 && pipeline.has_work(); tick++) {
      pipeline.start_tick(std::chrono::steady_clock::time_point::max());
      pipeline.drain(sink);
    }
    if (pipeline.has_work()) abort();
  }
  return 0;
}
