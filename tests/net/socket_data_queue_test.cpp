#include "net/quor_socket_data_queue.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "util/random.h"

namespace {

const int size = quor_socket_data_queue::buffer_size;

std::string pattern(int count, int seed) {
  std::string s((size_t)count, 0);
  for (int i = 0; i < count; i++) s[(size_t)i] = (char)((i * 31 + seed) & 255);
  return s;
}

std::string read_all(quor_socket_data_queue& q, int block) {
  std::string out;
  std::vector<char> buffer((size_t)block);
  for (int n; (n = q.read_block(buffer.data(), block)) > 0;) out.append(buffer.data(), (size_t)n);
  return out;
}

TEST(socket_data_queue, a_full_buffer_ends_current_and_the_next_byte_opens_another) {
  quor_socket_data_queue q;
  std::string data = pattern(size, 1);
  EXPECT_EQ(q.write(data.data(), size), size);
  EXPECT_EQ(q.get_buffer_count(), 1);
  EXPECT_EQ(q.append_byte('x'), 1);
  EXPECT_EQ(q.get_buffer_count(), 2);
  EXPECT_EQ(q.queued_bytes(), size + 1);
  EXPECT_EQ(read_all(q, 1000), data + "x");
}

TEST(socket_data_queue, read_buffers_return_to_the_free_list_and_the_last_one_keeps_its_place) {
  quor_socket_data_queue q;
  std::string data = pattern(size + 10, 2);
  ASSERT_EQ(q.write(data.data(), (int)data.size()), (int)data.size());
  int spare = quor_socket_data_queue::free_list_size();
  std::vector<char> out((size_t)size);
  // All of the full first buffer: it goes back to the free list.
  ASSERT_EQ(q.read_block(out.data(), size), size);
  EXPECT_EQ(quor_socket_data_queue::free_list_size(), spare + 1);
  EXPECT_EQ(q.get_buffer_count(), 1);
  // All of the last, partly written buffer: it stays, and later writes follow the old data.
  ASSERT_EQ(q.read_block(out.data(), size), 10);
  EXPECT_EQ(q.get_buffer_count(), 1);
  EXPECT_EQ(q.read_block(out.data(), size), 0);
  EXPECT_EQ(q.write_string("more"), 4);
  EXPECT_EQ(q.get_buffer_count(), 1);
  EXPECT_EQ(read_all(q, 3), "more");
  // A new buffer comes from the free list rather than the heap.
  quor_socket_data_queue other;
  other.append_byte('a');
  EXPECT_EQ(quor_socket_data_queue::free_list_size(), spare);
}

TEST(socket_data_queue, limit_refuses_and_sets_full_until_a_buffer_is_released) {
  quor_socket_data_queue q;
  q.set_buffer_limit(1);
  std::string data = pattern(size + 1, 3);
  EXPECT_EQ(q.write(data.data(), (int)data.size()), size);
  EXPECT_TRUE(q.is_full());
  EXPECT_EQ(q.append_byte('x'), 0);
  EXPECT_EQ(read_all(q, 4096), data.substr(0, (size_t)size));
  EXPECT_FALSE(q.is_full());
  EXPECT_EQ(q.write_string("again"), 5);
  EXPECT_EQ(read_all(q, 4096), "again");
  // init keeps the limit.
  q.init();
  EXPECT_EQ(q.write(data.data(), (int)data.size()), size);
}

TEST(socket_data_queue, capacity_zero_reads_nothing) {
  quor_socket_data_queue q;
  char out[4];
  EXPECT_EQ(q.read_block(out, 4), 0);  // empty queue
  q.write_string("abc");
  EXPECT_EQ(q.read_block(out, 0), 0);
  EXPECT_EQ(q.read_block(nullptr, 4), 0);
  EXPECT_EQ(q.queued_bytes(), 3);
  EXPECT_EQ(q.write(nullptr, 3), 0);
  EXPECT_EQ(q.write_string(nullptr), 0);
}

TEST(socket_data_queue, init_hands_every_buffer_back) {
  quor_socket_data_queue q;
  std::string data = pattern(size * 3 + 5, 4);
  q.write(data.data(), (int)data.size());
  EXPECT_EQ(q.get_buffer_count(), 4);
  int spare = quor_socket_data_queue::free_list_size();
  q.init();
  EXPECT_EQ(quor_socket_data_queue::free_list_size(), spare + 4);
  EXPECT_EQ(q.get_buffer_count(), 0);
  EXPECT_EQ(q.read_block(&data[0], 10), 0);
}

// Writes and reads of random sizes, interleaved, against a plain string.
TEST(socket_data_queue, interleaved_writes_and_reads_keep_order) {
  quor_random random;
  random.random_seed(7);
  quor_socket_data_queue q;
  std::string model, got;
  std::vector<char> out(20000);
  for (int step = 0; step < 2000; step++) {
    if (random.random_next() % 2) {
      std::string piece = pattern((int)(random.random_next() % 9000), step);
      ASSERT_EQ(q.write(piece.data(), (int)piece.size()), (int)piece.size());
      model += piece;
    } else {
      int n = q.read_block(out.data(), (int)(random.random_next() % 20000));
      got.append(out.data(), (size_t)n);
    }
    ASSERT_EQ(q.queued_bytes(), (int)(model.size() - got.size()));
  }
  got += read_all(q, 5000);
  EXPECT_EQ(got, model);
}

// Queues on several threads share the free list: every byte arrives in order on each.
TEST(socket_data_queue, threads_share_the_free_list) {
  const int threads = 4;
  std::vector<int> ok((size_t)threads, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; t++) {
    workers.emplace_back([t, &ok] {
      quor_socket_data_queue q;
      std::string sent, received;
      std::vector<char> out((size_t)size * 2);
      for (int round = 0; round < 300; round++) {
        std::string piece = pattern(size * 2 + round, t * 1000 + round);
        if (q.write(piece.data(), (int)piece.size()) != (int)piece.size()) return;
        sent += piece;
        for (int n; (n = q.read_block(out.data(), (int)out.size())) > 0;) received.append(out.data(), (size_t)n);
        // Everything was read: init hands the last buffer back to the shared list too.
        if (round % 50 == 0) q.init();
      }
      ok[(size_t)t] = received == sent ? 1 : 0;
    });
  }
  for (std::thread& w : workers) w.join();
  for (int t = 0; t < threads; t++) EXPECT_EQ(ok[(size_t)t], 1) << "thread " << t;
}

}  // namespace
