// Under AddressSanitizer every large allocation is mapped and unmapped afresh (with its shadow
// and a TLB flush), which costs milliseconds; a text store takes several 512 KiB record blocks
// per input. This keeps a few freed large blocks of the sizes just used, poisoned while they
// wait, so a use after free is still caught and each block keeps its exact size and redzones.
// Include it in exactly one fuzz target source.
#pragma once

#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace large_block_cache {

const size_t large = 128 * 1024;
const int slots = 16;
struct block {
  void* memory;
  size_t size;
};
inline block waiting[slots];
inline int waiting_count = 0;

inline void* take(size_t size) {
  if (size >= large) {
    for (int i = 0; i < waiting_count; i++) {
      if (waiting[i].size != size) continue;
      void* memory = waiting[i].memory;
      waiting[i] = waiting[--waiting_count];
      ASAN_UNPOISON_MEMORY_REGION(memory, size);
      return memory;
    }
  }
  void* memory = malloc(size ? size : 1);
  if (!memory) throw std::bad_alloc();
  return memory;
}

inline void give_back(void* memory) {
  if (!memory) return;
  size_t size = __sanitizer_get_allocated_size(memory);
  if (size >= large && waiting_count < slots) {
    ASAN_POISON_MEMORY_REGION(memory, size);
    waiting[waiting_count++] = {memory, size};
    return;
  }
  free(memory);
}

}  // namespace large_block_cache

// Only the array forms: the record blocks are arrays, everything else keeps the sanitizer's own.
void* operator new[](size_t size) { return large_block_cache::take(size); }
void operator delete[](void* memory) noexcept { large_block_cache::give_back(memory); }
void operator delete[](void* memory, size_t) noexcept { large_block_cache::give_back(memory); }
