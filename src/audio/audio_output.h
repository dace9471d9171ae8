// The client's one audio output stream on PortAudio: the default output device, 44100 frames
// per second, 16-bit stereo, buffers of 1024 frames, fed by the mixer (audio_mixer.h). All of
// it runs on the main thread; the library runs the mixer on its own callback thread.
#pragma once

// Opens and starts the stream: 1 when it runs, 0 otherwise (audio then stays off). Refused
// while a start is pending or audio is on.
int start_audio();
// Switches audio off, closes the stream and deletes every source. Refused while audio is off.
void stop_audio();
// Stops and closes the stream only, keeping audio switched on and the sources (program exit).
void release_audio();
// Device choice, stream open and start; each failure is reported and gives 0.
int start_audio_internal();
// Logs a failure of the library (code 0 for none) and terminates the library once.
void audio_report_error(const char* function, const char* text, int code);
