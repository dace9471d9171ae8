#include "audio/audio_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <portaudio.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "audio/audio_mixer.h"
#include "util/debug_log.h"

namespace {

const double sample_rate = 44100.0;
const unsigned long frames_per_buffer = 1024;

PaStream* audio_stream = nullptr;

// The library's callback thread: the mixer only (no allocation, no log, no wait on the main
// thread beyond the mixer's per-frame lock).
int audio_stream_callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                          PaStreamCallbackFlags, void*) {
  return audio_render_buffer(static_cast<int16_t*>(output), frames) ? paContinue : paComplete;
}

// ALSA writes its own messages (a card that is missing, PCM names of its configuration it cannot
// open while PortAudio probes every device) to the terminal. They go to the debug log, which a
// bug report carries; a start that fails is still reported there and in the main text.
void alsa_message_to_log(const char* file, int line, const char* function, int err, const char* format, ...) {
  if (debug_level <= 1) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  debug_log("ALSA: %s:%d (%s) %s%s%s\n", file ? file : "?", line, function ? function : "?", text, err ? ": " : "",
            err ? snd_strerror(err) : "");
}

void jack_message_to_log(const char* text) {
  if (debug_level > 1) debug_log("JACK: %s\n", text ? text : "");
}

// PortAudio probes for a JACK server, and JACK's library (loaded with PortAudio's) then prints
// that none runs, to the terminal. Its message hooks are looked up in the running process, so
// sound needs no JACK library of its own; without one there is nothing to route. The probe must
// not start a JACK server the player did not start either; a player's own setting stands.
void route_jack_messages() {
  static bool done = false;
  if (done) return;
  done = true;
  using message_function = void (*)(const char*);
  using set_function = void (*)(message_function);
  for (const char* name : {"jack_set_error_function", "jack_set_info_function"})
    if (auto set = reinterpret_cast<set_function>(dlsym(RTLD_DEFAULT, name))) set(jack_message_to_log);
  setenv("JACK_NO_START_SERVER", "1", 0);
}

}  // namespace

void audio_report_error(const char* function, const char* text, int code) {
  if (debug_level > 1) {
    if (code != 0)
      debug_log("Error in %s(), '%s' - err code %d '%s'.\n", function, text, code, Pa_GetErrorText(code));
    else
      debug_log("Error in %s() - %s.\n", function, text);
  }
  Pa_Terminate();
}

int start_audio() {
  if (audio_start_pending.load() != 0) {
    if (debug_level > 1) debug_log("Error in start_audio(), startup already in progress.\n");
    return 0;
  }
  if (audio_enabled.load() != 0) {
    if (debug_level > 1) debug_log("Error in start_audio(), audio already enabled.\n");
    return 0;
  }
  audio_purge_objects();
  audio_enabled.store(1);
  int started = start_audio_internal();
  audio_start_pending.store(started);
  if (!started) {
    audio_enabled.store(0);
    audio_stream = nullptr;
  }
  return started;
}

int start_audio_internal() {
  const char* const function = "start_audio_internal";
  snd_lib_error_set_handler(alsa_message_to_log);
  route_jack_messages();
  PaError error = Pa_Initialize();
  if (error != paNoError) {
    audio_report_error(function, "unable to initialize", error);
    return 0;
  }
  PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) {
    audio_report_error(function, "no device available", 0);
    return 0;
  }
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
  if (!info) {
    audio_report_error(function, "bad device index", 0);
    return 0;
  }
  PaStreamParameters output = {};
  output.device = device;
  output.channelCount = 2;
  output.sampleFormat = paInt16;
  output.suggestedLatency = info->defaultLowOutputLatency;
  output.hostApiSpecificStreamInfo = nullptr;
  if (debug_level > 1) {
    debug_log("Requested output latency = %.4f seconds.\n", info->defaultLowOutputLatency);
    debug_log("%d frames per buffer.\n.", (int)frames_per_buffer);
  }
  error = Pa_OpenStream(&audio_stream, nullptr, &output, sample_rate, frames_per_buffer, paClipOff | paDitherOff,
                        audio_stream_callback, nullptr);
  if (error != paNoError) {
    audio_report_error(function, "unable to open stream", error);
    return 0;
  }
  error = Pa_StartStream(audio_stream);
  if (error != paNoError) {
    audio_report_error(function, "unable to start stream", error);
    return 0;
  }
  return 1;
}

void stop_audio() {
  if (audio_enabled.load() == 0) {
    if (debug_level > 1) debug_log("Error in stop_audio(), audio not enabled.\n");
    return;
  }
  // From here on the callback asks the library to complete the stream.
  audio_enabled.store(0);
  release_audio();
  // A stream closed before its first callback would leave the start pending for ever, and every
  // later start refused; once the stream is closed no callback can clear it.
  if (!audio_stream) audio_start_pending.store(0);
  audio_purge_objects();
}

void release_audio() {
  if (!audio_stream) return;
  PaError error = Pa_StopStream(audio_stream);
  if (error != paNoError) {
    audio_report_error("release_audio", "unable to stop stream", error);
    return;
  }
  error = Pa_CloseStream(audio_stream);
  if (error != paNoError) {
    audio_report_error("release_audio", "unable to close stream", error);
    return;
  }
  audio_stream = nullptr;
}
