// Sound files for the end-to-end tests, and what the client's decoder makes of them:
//   ogg_fixture_tool tone OUT.ogg FRAMES CHANNELS FREQUENCY AMPLITUDE
//   ogg_fixture_tool decode IN.ogg OUT.raw    (prints the rate and the channel count)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/ogg_decode.h"
#include "ogg_fixture.h"

int main(int argc, char** argv) {
  if (argc == 7 && !strcmp(argv[1], "tone")) {
    int frames = atoi(argv[3]), channels = atoi(argv[4]);
    bool ok =
        write_ogg_vorbis(argv[2], 44100, channels, make_tone(frames, channels, 44100, atoi(argv[5]), atoi(argv[6])));
    return ok ? 0 : 1;
  }
  if (argc == 4 && !strcmp(argv[1], "decode")) {
    decoded_pcm pcm;
    if (quor_ogg_decode_from_file_to_memory(argv[2], 1764000, &pcm) != OGG_DECODE_OK) return 1;
    bool ok = write_bytes(argv[3], std::string((const char*)pcm.data, (size_t)pcm.size));
    printf("%d %d\n", pcm.rate, pcm.channels);
    free(pcm.data);
    return ok ? 0 : 1;
  }
  fprintf(stderr, "usage: ogg_fixture_tool tone OUT.ogg FRAMES CHANNELS FREQUENCY AMPLITUDE | decode IN.ogg OUT.raw\n");
  return 2;
}
