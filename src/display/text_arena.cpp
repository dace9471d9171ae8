#include "display/text_arena.h"

#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Growth is cheap (pages are remapped, never copied, and untouched ones cost nothing), so the
// arena grows in large steps.
const size_t first_capacity = 1 << 20;
// Pages are made resident this many bytes at a time ahead of the writer: one call instead of a
// fault per page, which under a hypervisor costs more than the page itself.
const size_t populate_step = 256 << 10;

}  // namespace

void populate_pages(void* start, size_t length) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
  uintptr_t from = ((uintptr_t)start + page - 1) & ~(page - 1);
  uintptr_t to = ((uintptr_t)start + length) & ~(page - 1);
  // Only a hint: an old kernel refuses it and the pages fault in one by one as before.
  if (to > from) madvise((void*)from, to - from, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)length;
#endif
}

byte_arena::~byte_arena() { release(); }

#if defined(__linux__)

bool byte_arena::reserve_more(size_t extra) {
  size_t needed = (size_t)used + extra;
  if (needed > max_bytes) return false;
  if (needed > capacity) {
    size_t grown = capacity < first_capacity ? first_capacity : capacity + capacity / 2;
    if (grown < needed) grown = needed;
    if (grown > max_bytes) grown = max_bytes;
    void* moved = bytes ? mremap(bytes, capacity, grown, MREMAP_MAYMOVE)
                        : mmap(nullptr, grown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (moved == MAP_FAILED) return false;
    bytes = static_cast<char*>(moved);
    capacity = grown;
  }
  if (needed > populated) {
    size_t upto = needed + populate_step < capacity ? needed + populate_step : capacity;
    populate_pages(bytes + populated, upto - populated);
    populated = upto;
  }
  return true;
}

void byte_arena::release() {
  if (bytes) munmap(bytes, capacity);
  bytes = nullptr;
  used = 0;
  capacity = 0;
  populated = 0;
}

#else

bool byte_arena::reserve_more(size_t extra) {
  size_t needed = (size_t)used + extra;
  if (needed > max_bytes) return false;
  if (needed <= capacity) return true;
  size_t grown = capacity < 65536 ? 65536 : capacity + capacity / 2;
  if (grown < needed) grown = needed;
  if (grown > max_bytes) grown = max_bytes;
  char* moved = static_cast<char*>(realloc(bytes, grown));
  if (!moved) return false;
  bytes = moved;
  capacity = grown;
  return true;
}

void byte_arena::release() {
  free(bytes);
  bytes = nullptr;
  used = 0;
  capacity = 0;
}

#endif

void byte_arena::drop_front(uint32_t count) {
  if (count >= used) {
    used = 0;
    return;
  }
  memmove(bytes, bytes + count, used - count);
  used -= count;
}

bool byte_arena::append(const char* data, uint32_t count) {
  if (!reserve_more(count)) return false;
  if (count) memcpy(bytes + used, data, count);
  used += count;
  return true;
}
