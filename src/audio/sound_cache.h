// The decoded sounds of this run, one entry per sound key, within a bound on the decoded bytes
// and on the number of entries: when a new sound would pass either, the least recently played
// sounds that nothing is playing are dropped (and decoded again should they come back).
//
// The playouts on the audio thread read an entry's PCM without a lock. That is safe because an
// entry (its PCM and its playout counter) is freed only on the main thread, and only while its
// counter is 0: playouts are made and deleted on the main thread, so no playout of it exists.
#pragma once

#include "audio/quor_audio_object.h"

enum : int {
  // Not loaded yet, or no file was found last time (tried again on the next request).
  SOUND_UNLOADED = 0,
  // Decoded from the soundpack.
  SOUND_LOADED = 3,
  // Decoded from the player's custom folder.
  SOUND_CUSTOM = 5,
  // A file was found but cannot be used; not tried again while the entry is kept.
  SOUND_FAILED = 99,
};

struct sound_data {
  sound_data() = default;
  sound_data(const sound_data&) = delete;
  sound_data& operator=(const sound_data&) = delete;
  ~sound_data();

  // Signed 16-bit little-endian, interleaved for stereo (malloc'ed); given by sound_cache_store
  // before the entry becomes loaded or custom.
  unsigned char* pcm = nullptr;
  int size = 0;
  int channels = 0;
  // "soundpack/" NAME ".ogg", at most 999 characters.
  char key[1000] = {};
  int state = SOUND_UNLOADED;
  playout_counter playouts;
  // The cache's clock at the last request: the lowest is dropped first.
  unsigned long long last_used = 0;
  sound_data* next = nullptr;
};

struct sound_cache_limits {
  // Decoded PCM held at once: the sounds of a busy evening, not every alias a server can name.
  long long max_decoded_bytes = 64LL * 1024 * 1024;
  int max_entries = 4096;
};

// The entry of this key (compared exactly), made unloaded on first use and marked as just used.
// Null only when the cache is full of entries that are all playing.
sound_data* find_or_create_sound_data(const char* key);
// The entry of this key, or null when there is none.
sound_data* find_sound_data(const char* key);
// Hands the decoded PCM (malloc'ed) of an unloaded entry to the cache, dropping the least recently
// used sounds nothing plays to make room. False when there is no room: the PCM is then freed and
// the entry stays unloaded.
bool sound_cache_store(sound_data* entry, unsigned char* pcm, int size, int channels);

long long sound_cache_decoded_bytes();
int sound_cache_entries();
// Test seam: other limits (met from the next new entry or stored sound on).
void sound_cache_set_limits(const sound_cache_limits& limits);
sound_cache_limits sound_cache_get_limits();
