/*
 * Implements the sound sources: a mutex-guarded playout count, two synthesised effects computed
 * sample by sample, and two players of PCM held in memory. Each concrete constructor ends by
 * handing the object to the mixer, after its members are set.
 */
#include "audio/quor_audio_object.h"

int playout_counter::add_playout() {
  std::lock_guard<std::mutex> hold(mutex);
  return ++value;
}

int playout_counter::remove_playout() {
  std::lock_guard<std::mutex> hold(mutex);
  return --value;
}

int playout_counter::count() {
  std::lock_guard<std::mutex> hold(mutex);
  return value;
}

namespace {

// The synthesised sources' last frame is still mixed: they end after exactly their length.
int count_down(int& remaining) {
  remaining--;
  return remaining > 0 ? 1 : 0;
}

// Joins the low and high byte and reinterprets them as signed: bytes FF FF give -1, and 00 80 give
// -32768.
int16_t read_le16(const unsigned char* at) { return (int16_t)(uint16_t)(at[0] | (at[1] << 8)); }

}  // namespace

quor_audio_noise_tick::quor_audio_noise_tick() : remaining(352), total(352), filter_state(0), seed(689052) {
  audio_add_object(this);
}

// 32-bit arithmetic that wraps: done unsigned, where wrapping is defined.
int quor_audio_noise_tick::next_sample(int16_t* left, int16_t* right) {
  // Falls linearly with the frames left: 2048 at the first frame, 2048 / 352 = 5 at the last.
  int amplitude = remaining * 2048 / total;
  seed = (int)((uint32_t)seed * 1103515245u + 12345u);
  int noise = (seed & 4095) - 2048;
  // A one-pole low-pass: each step keeps 15/16 of the state and adds noise times amplitude, at
  // most 2^22 in size. The state therefore stays within 16 × 2^22, and the sample within ±16384.
  filter_state -= filter_state >> 4;
  filter_state = (int)((uint32_t)filter_state + (uint32_t)(noise * amplitude));
  int16_t sample = (int16_t)(filter_state / 4096);
  *left = sample;
  *right = sample;
  return count_down(remaining);
}

// In integers, step is 8192 × 400 / 44100 = 74. A rise from 0 past 8192 takes 111 frames, and each
// swing between ±8214 takes 222, a period of 444 frames (about 99 Hz); 661 frames is about one and
// a half periods.
quor_audio_wall_bump::quor_audio_wall_bump() : remaining(661), limit(8192), step(8192 * 400 / 44100), value(0) {
  audio_add_object(this);
}

int quor_audio_wall_bump::next_sample(int16_t* left, int16_t* right) {
  value = (int16_t)(value + step);
  if (value >= limit) step = -step;
  if (value <= -limit) step = -step;
  *left = value;
  *right = value;
  return count_down(remaining);
}

quor_audio_memory_playout::quor_audio_memory_playout(const unsigned char* data, int size, playout_counter* counter)
    : size(size), data(data), counter(counter) {
  // Counted in the base constructor, before the derived one hands the object to the mixer, so a
  // playout deleted at once while audio is off still brings the counter back down.
  if (counter) counter->add_playout();
}

quor_audio_memory_playout::~quor_audio_memory_playout() {
  if (counter) counter->remove_playout();
}

// Each playout hands itself to the mixer only once it is whole.
quor_audio_playout_mono_memory::quor_audio_playout_mono_memory(const unsigned char* data, int size,
                                                               playout_counter* counter)
    : quor_audio_memory_playout(data, size, counter) {
  audio_add_object(this);
}

// A trailing odd byte is never played.
int quor_audio_playout_mono_memory::next_sample(int16_t* left, int16_t* right) {
  if (position + 1 >= size) return 0;
  int16_t sample = read_le16(data + position);
  *left = sample;
  *right = sample;
  position += 2;
  return 1;
}

quor_audio_playout_stereo_memory::quor_audio_playout_stereo_memory(const unsigned char* data, int size,
                                                                   playout_counter* counter)
    : quor_audio_memory_playout(data, size, counter) {
  audio_add_object(this);
}

int quor_audio_playout_stereo_memory::next_sample(int16_t* left, int16_t* right) {
  // Needs four bytes left: with size 10 it plays the frames at 0 and 4, and the two bytes at 8 are
  // left unplayed.
  if (position + 3 >= size) return 0;
  *left = read_le16(data + position);
  *right = read_le16(data + position + 2);
  position += 4;
  return 1;
}
