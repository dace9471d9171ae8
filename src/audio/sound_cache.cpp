#include "audio/sound_cache.h"

#include <cstring>

#include "util/threads.h"

namespace {

struct sound_cache {
  quor_mutex lock;
  sound_data* head = nullptr;
};

// Made on first use and kept for the whole run, as the entries are.
sound_cache& cache() {
  static sound_cache* the_cache = new sound_cache;
  return *the_cache;
}

}  // namespace

namespace {

// Keys are kept to their first 999 characters, and so compared.
const size_t kept = sizeof(sound_data::key) - 1;

sound_data* find_locked(sound_cache& c, const char* key) {
  for (sound_data* entry = c.head; entry; entry = entry->next)
    if (strncmp(entry->key, key, kept) == 0) return entry;
  return nullptr;
}

}  // namespace

sound_data* find_sound_data(const char* key) {
  sound_cache& c = cache();
  quor_lock_guard hold(c.lock);
  return find_locked(c, key);
}

sound_data* find_or_create_sound_data(const char* key) {
  sound_cache& c = cache();
  quor_lock_guard hold(c.lock);
  if (sound_data* entry = find_locked(c, key)) return entry;
  sound_data* entry = new sound_data;
  strncpy(entry->key, key, kept);
  entry->next = c.head;
  c.head = entry;
  return entry;
}
