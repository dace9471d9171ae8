#include "audio/sound_cache.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "audio/audio_mixer.h"

sound_data::~sound_data() { free(pcm); }

namespace {

struct sound_cache {
  std::mutex lock;
  sound_data* head = nullptr;
  sound_cache_limits limits;
  long long decoded_bytes = 0;
  int entries = 0;
  unsigned long long clock = 0;
};

// Made on first use and kept for the whole run.
sound_cache& cache() {
  static sound_cache* the_cache = new sound_cache;
  return *the_cache;
}

// Keys are kept to their first 999 characters, and so compared.
const size_t kept = sizeof(sound_data::key) - 1;

sound_data* find_locked(sound_cache& c, const char* key) {
  for (sound_data* entry = c.head; entry; entry = entry->next)
    if (strncmp(entry->key, key, kept) == 0) return entry;
  return nullptr;
}

// Drops the least recently used entry that no playout uses (never `keep`); false when there is
// none. The caller holds the lock, on the main thread.
bool drop_one_locked(sound_cache& c, const sound_data* keep) {
  sound_data** victim = nullptr;
  for (sound_data** link = &c.head; *link; link = &(*link)->next) {
    sound_data* entry = *link;
    if (entry == keep || entry->playouts.count() > 0) continue;
    if (!victim || entry->last_used < (*victim)->last_used) victim = link;
  }
  if (!victim) return false;
  sound_data* doomed = *victim;
  *victim = doomed->next;
  c.decoded_bytes -= doomed->size;
  c.entries--;
  delete doomed;
  return true;
}

}  // namespace

sound_data* find_sound_data(const char* key) {
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  return find_locked(c, key);
}

sound_data* find_or_create_sound_data(const char* key) {
  // Playouts that ended no longer hold their sounds.
  audio_purge_objects();
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  sound_data* entry = find_locked(c, key);
  if (!entry) {
    while (c.entries >= c.limits.max_entries)
      if (!drop_one_locked(c, nullptr)) return nullptr;
    entry = new sound_data;
    strncpy(entry->key, key, kept);
    entry->next = c.head;
    c.head = entry;
    c.entries++;
  }
  entry->last_used = ++c.clock;
  return entry;
}

bool sound_cache_store(sound_data* entry, unsigned char* pcm, int size, int channels) {
  audio_purge_objects();
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  bool member = false;
  for (const sound_data* e = c.head; e && !member; e = e->next) member = e == entry;
  if (!member) {
    // A caller's own entry (a benchmark's): it owns the PCM, the cache does not count it.
    free(entry->pcm);
    entry->pcm = pcm;
    entry->size = size;
    entry->channels = channels;
    return true;
  }
  if (entry->pcm || size < 0 || size > c.limits.max_decoded_bytes) {
    free(pcm);
    return false;
  }
  while (c.decoded_bytes + size > c.limits.max_decoded_bytes) {
    if (!drop_one_locked(c, entry)) {
      free(pcm);
      return false;
    }
  }
  entry->pcm = pcm;
  entry->size = size;
  entry->channels = channels;
  c.decoded_bytes += size;
  return true;
}

long long sound_cache_decoded_bytes() {
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.decoded_bytes;
}

int sound_cache_entries() {
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.entries;
}

void sound_cache_set_limits(const sound_cache_limits& limits) {
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  c.limits = limits;
}

sound_cache_limits sound_cache_get_limits() {
  sound_cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  return c.limits;
}
