#include "audio/audio_mixer.h"

#include "audio/quor_audio_object.h"
#include <mutex>

std::atomic<int> audio_enabled{0};
std::atomic<int> audio_start_pending{0};

namespace {

// Created at first use, whichever global constructor adds the first source, and never
// destroyed: an exit that skips the stream's release (the toolkit ending the process when its
// display goes) may leave the callback thread mixing while static objects are torn down.
std::mutex& active_objects_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

std::mutex& finished_objects_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

quor_audio_object* active_objects = nullptr;
quor_audio_object* finished_objects = nullptr;

void delete_all(quor_audio_object*& head) {
  while (head) {
    quor_audio_object* doomed = head;
    head = doomed->next;
    delete doomed;
  }
}

}  // namespace

void audio_add_object(quor_audio_object* object) {
  {
    std::lock_guard<std::mutex> hold(active_objects_lock());
    object->next = active_objects;
    active_objects = object;
  }
  audio_purge_objects();
}

void audio_purge_objects() {
  if (audio_enabled.load() == 0) {
    std::lock_guard<std::mutex> hold(active_objects_lock());
    delete_all(active_objects);
  }
  std::lock_guard<std::mutex> hold(finished_objects_lock());
  delete_all(finished_objects);
}

void audio_mix_frame(int16_t* left, int16_t* right) {
  int32_t left_sum = 0;
  int32_t right_sum = 0;
  {
    std::lock_guard<std::mutex> hold(active_objects_lock());
    // link is the pointer that leads to the current source, so an ended one unlinks in place.
    quor_audio_object** link = &active_objects;
    while (quor_audio_object* source = *link) {
      quor_audio_object* following = source->next;
      int16_t l = 0;
      int16_t r = 0;
      if (source->next_sample(&l, &r)) {
        link = &source->next;
      } else {
        *link = following;
        std::lock_guard<std::mutex> hold_finished(finished_objects_lock());
        source->next = finished_objects;
        finished_objects = source;
      }
      left_sum += l;
      right_sum += r;
    }
  }
  *left = audio_soft_clip(left_sum);
  *right = audio_soft_clip(right_sum);
}

// Shifts of negative values are arithmetic (floor), as gcc and clang do for signed ints.
int16_t audio_soft_clip(int32_t s) {
  if (s > 262143) return 32767;
  if (s >= 131072) return (int16_t)((s >> 5) + 24576);
  if (s >= 65536) return (int16_t)((s >> 4) + 20480);
  if (s >= 32768) return (int16_t)((s >> 3) + 16384);
  if (s >= 16384) return (int16_t)((s >> 2) + 12288);
  if (s > -16384) return (int16_t)s;
  if (s >= -32767) return (int16_t)((s >> 2) - 12288);
  if (s >= -65535) return (int16_t)((s >> 3) - 16384);
  if (s >= -131071) return (int16_t)((s >> 4) - 20480);
  if (s >= -262143) return (int16_t)((s >> 5) - 24575);
  return -32767;
}

bool audio_render_buffer(int16_t* output, unsigned long frames) {
  for (unsigned long i = 0; i < frames; i++) audio_mix_frame(&output[2 * i], &output[2 * i + 1]);
  audio_start_pending.store(0);
  return audio_enabled.load() != 0;
}

int audio_count_objects(bool finished) {
  int count = 0;
  std::lock_guard<std::mutex> hold(active_objects_lock());
  std::lock_guard<std::mutex> hold_finished(finished_objects_lock());
  for (quor_audio_object* o = finished ? finished_objects : active_objects; o; o = o->next) count++;
  return count;
}
