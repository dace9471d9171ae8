/*
 * Keeps a queue as a singly linked list of fixed-size buffers. Writes fill the buffer named by
 * current; when it is full, current becomes null and the next write asks try_create_new_buffer for
 * a new tail, within buffer_limit. Reads copy from head and hand each buffer read to its end back
 * to a process-wide free list. The free list and its count are guarded by one mutex.
 */
#include "net/quor_socket_data_queue.h"

#include <cstring>
#include <mutex>
#include <new>

#include "util/debug_log.h"

struct quor_socket_data_queue::buffer {
  int write_position;
  int read_position;
  buffer* next;
  unsigned char data[buffer_size];
};

namespace {

typedef quor_socket_data_queue::buffer queue_buffer;

// The updater thread and the main thread may both run transfers, so the list has its own lock.
std::mutex free_list_lock;
queue_buffer* free_list = nullptr;
int free_list_count = 0;

queue_buffer* get_buffer() {
  queue_buffer* b = nullptr;
  {
    std::lock_guard<std::mutex> guard(free_list_lock);
    if (free_list) {
      b = free_list;
      free_list = b->next;
      free_list_count--;
    }
  }
  // A buffer comes from the free list when one is there, else from the heap without throwing.
  // Either way, its positions and link are reset.
  if (!b) b = new (std::nothrow) queue_buffer;
  if (!b) return nullptr;
  b->write_position = 0;
  b->read_position = 0;
  b->next = nullptr;
  b->data[0] = 0;
  return b;
}

// Buffers are never returned to the heap: a long transfer settles into reusing the same few.
void release_buffers(queue_buffer* first, queue_buffer* last, int count) {
  if (!first) return;
  std::lock_guard<std::mutex> guard(free_list_lock);
  // first to last must already be linked. The whole chain goes onto the front of the free list in
  // one step.
  last->next = free_list;
  free_list = first;
  free_list_count += count;
}

}  // namespace

quor_socket_data_queue::~quor_socket_data_queue() { init(); }

void quor_socket_data_queue::init() {
  // The queue's chain runs from head to tail, so one splice with buffer_count returns it all.
  release_buffers(head, tail, buffer_count);
  head = current = tail = nullptr;
  buffer_count = 0;
  full = false;
}

int quor_socket_data_queue::free_list_size() {
  std::lock_guard<std::mutex> guard(free_list_lock);
  return free_list_count;
}

int quor_socket_data_queue::try_create_new_buffer() {
  // At the limit nothing is allocated and full is set; a read that frees a buffer clears it again.
  if (buffer_limit > 0 && buffer_count >= buffer_limit) {
    full = true;
    return 0;
  }
  buffer* b = get_buffer();
  if (!b) {
    debug_log_message(
        "Error in quor_socket_data_queue::try_create_new_buffer(), memory allocation fail in "
        "private_socket_queue_buffer::get_buffer().",
        LOG_RESOURCE);
    return 0;
  }
  if (tail)
    tail->next = b;
  else
    head = b;
  tail = b;
  current = b;
  full = false;
  buffer_count++;
  return 1;
}

int quor_socket_data_queue::append_byte(unsigned char byte) {
  if (!current && !try_create_new_buffer()) return 0;
  current->data[current->write_position++] = byte;
  // A full buffer drops out of current, so the next byte gets a fresh tail buffer.
  if (current->write_position == buffer_size) current = nullptr;
  return 1;
}

int quor_socket_data_queue::write(const void* bytes, int length) {
  if (!bytes) return 0;
  const unsigned char* from = static_cast<const unsigned char*>(bytes);
  int stored = 0;
  // Whole runs per buffer: the same bytes as appending one at a time, fewer calls.
  while (stored < length) {
    if (!current && !try_create_new_buffer()) break;
    int room = buffer_size - current->write_position;
    // Example: 5000 bytes into an empty queue. A new buffer takes 4072 and current goes null; a
    // second buffer takes 928 and stays current.
    int run = length - stored < room ? length - stored : room;
    memcpy(current->data + current->write_position, from + stored, (size_t)run);
    current->write_position += run;
    stored += run;
    if (current->write_position == buffer_size) current = nullptr;
  }
  return stored;
}

int quor_socket_data_queue::write_string(const char* text) { return text ? write(text, (int)strlen(text)) : 0; }

int quor_socket_data_queue::read_block(void* destination, int capacity) {
  if (!head || !destination || capacity <= 0) return 0;
  // An empty head has nothing to give. It is not expected ahead of other buffers, and that case is
  // only logged.
  if (head->read_position == head->write_position) {
    if (head->next)
      debug_log_message("Warning in quor_socket_data_queue::read_block(), top buffer empty in list of other buffers.",
                        LOG_ERROR);
    return 0;
  }
  unsigned char* to = static_cast<unsigned char*>(destination);
  int copied = 0;
  while (head && copied < capacity) {
    int available = head->write_position - head->read_position;
    int run = capacity - copied < available ? capacity - copied : available;
    memcpy(to + copied, head->data + head->read_position, (size_t)run);
    head->read_position += run;
    copied += run;
    if (head->read_position < head->write_position) break;
    // A head not yet filled is still the write buffer, so it stays even when read empty. Its
    // positions are kept, and its room is buffer_size minus write_position.
    if (head->write_position < buffer_size) {
      // Still being written: it stays, and later writes go on after the old data.
      if (head->next)
        debug_log_message("Warning in quor_socket_data_queue::read_block(), more buffers in list than expected.",
                          LOG_ERROR);
      break;
    }
    buffer* done = head;
    head = head->next;
    // When the last buffer goes, current and tail go with it, so the next write creates a new
    // buffer.
    if (!head) tail = current = nullptr;
    release_buffers(done, done, 1);
    buffer_count--;
    full = false;
  }
  return copied;
}

int quor_socket_data_queue::queued_bytes() const {
  int total = 0;
  for (const buffer* b = head; b; b = b->next) total += b->write_position - b->read_position;
  return total;
}
