// First-in first-out byte queue of fixed-size buffers, for data built in pieces and sent to a
// socket in blocks. Buffers read empty go to one process-wide free list (under a lock, so queues
// on different threads can share it) instead of back to the heap.
#pragma once

class quor_socket_data_queue {
 public:
  static const int buffer_size = 4072;

  quor_socket_data_queue() = default;
  ~quor_socket_data_queue();
  quor_socket_data_queue(const quor_socket_data_queue&) = delete;
  quor_socket_data_queue& operator=(const quor_socket_data_queue&) = delete;

  // Hands every buffer to the free list and empties the queue; the limit stays.
  void init();
  // Most buffers the queue may hold; 0 or less means no limit.
  void set_buffer_limit(int limit) { buffer_limit = limit; }
  // 1 when a new last buffer was made current, 0 at the limit (sets full) or without memory.
  int try_create_new_buffer();
  int append_byte(unsigned char byte);
  // Counts stored; short when a buffer was refused.
  int write(const void* bytes, int length);
  int write_string(const char* text);
  // Copies up to capacity bytes from the front; returns the count.
  int read_block(void* destination, int capacity);

  int get_buffer_count() const { return buffer_count; }
  bool is_full() const { return full; }
  // Bytes waiting to be read.
  int queued_bytes() const;

  // Spare buffers on the process-wide free list (for tests and diagnostics).
  static int free_list_size();

  struct buffer;

 private:
  buffer* head = nullptr;
  buffer* current = nullptr;
  buffer* tail = nullptr;
  int buffer_limit = -1;
  int buffer_count = 0;
  bool full = false;
};
