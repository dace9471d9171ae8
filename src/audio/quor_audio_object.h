// Sound sources: objects the mixer asks for one stereo frame at a time, at 44100 frames per
// second. A source starts playing in its constructor (its last step hands it to the mixer) and
// the mixer's lists own it from then on: create it with new and never touch it again. While
// audio is off the new source is deleted before the constructor's caller continues.
#pragma once

#include <cstdint>

#include <mutex>

class quor_audio_object {
 public:
  quor_audio_object() = default;
  quor_audio_object(const quor_audio_object&) = delete;
  quor_audio_object& operator=(const quor_audio_object&) = delete;
  // Runs on the audio thread with the mixer's lock held: a few integer operations, nothing else.
  // May write a sample into each slot; 0 when the source has ended.
  virtual int next_sample(int16_t* left, int16_t* right) = 0;
  // Runs on the main thread when the mixer purges its lists.
  virtual ~quor_audio_object() = default;

  // The next source of whichever mixer list holds this one.
  quor_audio_object* next = nullptr;
};

// Pushes a new source on the front of the mixer's list (the caller gives up ownership), then
// purges: while audio is off the source is deleted at once. Every source constructor ends with
// it; the mixer (audio_mixer.cpp) defines it.
void audio_add_object(quor_audio_object* object);

// How many memory playouts of one cached sound exist; changed and read on the main thread.
class playout_counter {
 public:
  int add_playout();
  int remove_playout();
  int count();

 private:
  std::mutex mutex;
  int value = 0;
};

// A short burst of low-passed noise that fades out: the button click (352 frames, the same
// every time).
class quor_audio_noise_tick final : public quor_audio_object {
 public:
  quor_audio_noise_tick();
  int next_sample(int16_t* left, int16_t* right) override;

 private:
  int remaining;
  int total;
  int filter_state;
  int seed;
};

// A triangle wave of about 100 Hz: the automap's bump into a wall (661 frames).
class quor_audio_wall_bump final : public quor_audio_object {
 public:
  quor_audio_wall_bump();
  int next_sample(int16_t* left, int16_t* right) override;

 private:
  int remaining;
  int limit;
  int step;
  int16_t value;
};

// What the two memory playouts share: signed 16-bit little-endian PCM that outlives the playout
// (a soundpack cache entry's), read from the start. The counter, when given, counts the playout
// from construction to deletion.
class quor_audio_memory_playout : public quor_audio_object {
 protected:
  quor_audio_memory_playout(const unsigned char* data, int size, playout_counter* counter);
  ~quor_audio_memory_playout() override;

  int position = 0;
  int size;
  const unsigned char* data;
  playout_counter* counter;
};

// One sample a frame, on both sides.
class quor_audio_playout_mono_memory final : public quor_audio_memory_playout {
 public:
  quor_audio_playout_mono_memory(const unsigned char* data, int size, playout_counter* counter);
  int next_sample(int16_t* left, int16_t* right) override;
};

// Interleaved left, right samples.
class quor_audio_playout_stereo_memory final : public quor_audio_memory_playout {
 public:
  quor_audio_playout_stereo_memory(const unsigned char* data, int size, playout_counter* counter);
  int next_sample(int16_t* left, int16_t* right) override;
};
