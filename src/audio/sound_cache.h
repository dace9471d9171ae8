// The decoded sounds of this run, one entry per sound key. Entries and their PCM live until
// the program ends: the playouts on the audio thread read the PCM without a lock.
#pragma once

#include "audio/quor_audio_object.h"

enum : int {
  // Not loaded yet, or no file was found last time (tried again on the next request).
  SOUND_UNLOADED = 0,
  // Decoded from the soundpack.
  SOUND_LOADED = 3,
  // Decoded from the player's custom folder.
  SOUND_CUSTOM = 5,
  // A file was found but cannot be used; never tried again.
  SOUND_FAILED = 99,
};

struct sound_data {
  // Signed 16-bit little-endian, interleaved for stereo; written before the entry becomes
  // loaded or custom, never freed.
  unsigned char* pcm = nullptr;
  int size = 0;
  int channels = 0;
  // "soundpack/" NAME ".ogg", at most 999 characters.
  char key[1000] = {};
  int state = SOUND_UNLOADED;
  playout_counter playouts;
  sound_data* next = nullptr;
};

// The entry of this key (compared exactly), made unloaded on first use.
sound_data* find_or_create_sound_data(const char* key);
// The entry of this key, or null when there is none yet.
sound_data* find_sound_data(const char* key);
