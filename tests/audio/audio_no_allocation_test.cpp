// The output's callback never allocates: this binary counts every operator new made while the
// mixer renders buffers in which sources play, end and move to the ended list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "audio/audio_mixer.h"
#include "audio/quor_audio_object.h"

namespace {

thread_local bool counting = false;
thread_local int allocations = 0;

void* counted(size_t size) {
  if (counting) allocations++;
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }

namespace {

TEST(audio_callback, renders_without_allocating) {
  audio_enabled = 1;
  unsigned char pcm[4000] = {};
  for (int i = 0; i < 4000; i++) pcm[i] = (unsigned char)(i * 7);
  new quor_audio_noise_tick;
  new quor_audio_wall_bump;
  new quor_audio_playout_mono_memory(pcm, sizeof pcm, nullptr);
  new quor_audio_playout_stereo_memory(pcm, sizeof pcm, nullptr);
  int16_t buffer[2 * 1024];
  counting = true;
  for (int i = 0; i < 4; i++) audio_render_buffer(buffer, 1024);
  counting = false;
  EXPECT_EQ(allocations, 0);
  // Everything played to its end within the buffers, without a single allocation.
  EXPECT_EQ(audio_count_objects(false), 0);
  EXPECT_EQ(audio_count_objects(true), 4);
  audio_enabled = 0;
  audio_purge_objects();
}

// The count itself works: an allocation while counting is seen.
TEST(audio_callback, the_allocation_count_sees_an_allocation) {
  counting = true;
  int* p = new int(5);
  counting = false;
  EXPECT_EQ(allocations, 1);
  delete p;
  allocations = 0;
}

}  // namespace
