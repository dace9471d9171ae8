// The mixer behind the one audio output stream: the list of sources being mixed, the list of
// ended sources waiting for the main thread to delete them, and the soft clipping curve. Free
// of any device, so the stream's callback and the tests drive it alike.
//
// Threads: the output's callback thread runs audio_render_buffer (and so audio_mix_frame);
// everything else runs on the main thread. Each list has its own lock, always taken active
// list first.
#pragma once

#include <atomic>
#include <cstdint>

// 1 from the moment a start commits until audio is stopped or the start fails. The callback
// only reads it: at 0 it asks the stream to complete, and purges delete every source.
extern std::atomic<int> audio_enabled;
// The result of the last start (1 after a successful one) until the next callback clears it;
// a start is refused while it is set. The callback only writes it.
extern std::atomic<int> audio_start_pending;

// audio_add_object, with which a source hands itself over, is declared with the sources.
// Deletes the ended sources and, while audio is off, every source.
void audio_purge_objects();

// One output frame: every source's frame added up and passed through the soft clipping curve.
// A source that ended is moved to the ended list in the same frame.
void audio_mix_frame(int16_t* left, int16_t* right);
// The compressor curve from a sum of sources to one sample: linear up to 16384, then ever
// flatter segments; never -32768.
int16_t audio_soft_clip(int32_t sum);
// The stream callback's work: the frames interleaved left, right; clears the pending start.
// False when audio was switched off and the stream should complete. Never allocates, frees or
// logs.
bool audio_render_buffer(int16_t* output, unsigned long frames);

// How many sources each list holds (the ended ones when finished is true).
int audio_count_objects(bool finished);
