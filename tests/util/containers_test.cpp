/*
 * Tests VoidPointerHashTable, which stores untyped item pointers in buckets and relies on three
 * caller functions: an item hash, a key hash and an item-to-key compare. Here the items are
 * named_item and the keys are C strings, and both are hashed by string_hash over the name, so an
 * item and its key land in the same bucket. The tests cover rejecting duplicate pointers, finding
 * among equal keys, clearing and destroying, growth as the count rises, and accepting a crowded
 * bucket.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "util/strings.h"
#include "util/void_pointer_hash_table.h"

namespace {

struct named_item {
  std::string name;
};

// item_hash and key_hash must give the same value for the same name, or find would search a bucket
// that cannot hold the item.
int item_hash(const void* item) { return (int)string_hash(static_cast<const named_item*>(item)->name.c_str()); }
int key_hash(const void* key) { return (int)string_hash(static_cast<const char*>(key)); }
bool key_compare(const void* item, const void* key) {
  return static_cast<const named_item*>(item)->name == static_cast<const char*>(key);
}
// Every item in one bucket, to exercise crowding.
int constant_hash(const void*) { return 7; }

TEST(HashTable, AddFindRemoveAndDuplicates) {
  VoidPointerHashTable table(item_hash, key_hash, key_compare);
  named_item a{"door"}, b{"door"}, c{"wind"};
  table.add(&a);
  {
    log_capture log;
    // The same pointer added again is logged and ignored, while the different pointer b with an
    // equal name is accepted below.
    table.add(&a);
    EXPECT_TRUE(log.contains("Error in VoidPointerHashTable::add(), attempt to add duplicate thing."));
  }
  EXPECT_EQ(table.item_count(), 1);
  table.add(&b);
  EXPECT_EQ(table.find("door"), &b) << "equal keys: the last added is found";
  EXPECT_FALSE(table.remove(&c));
  EXPECT_EQ(table.item_count(), 2);
  EXPECT_TRUE(table.remove(&b));
  EXPECT_EQ(table.find("door"), &a);
  EXPECT_EQ(table.find("wind"), nullptr);
  table.clear();
  EXPECT_EQ(table.item_count(), 0);
  // clear empties the table but keeps its 256 buckets; only destroy releases them.
  EXPECT_EQ(table.bucket_count(), 256);
  table.destroy();
  EXPECT_EQ(table.bucket_count(), 0);
  table.add(&a);  // a destroyed table ignores adds instead of crashing
  EXPECT_EQ(table.find("door"), nullptr);
}

TEST(HashTable, GrowsOnlyWhenCountExceedsHalf) {
  VoidPointerHashTable table(item_hash, key_hash, key_compare);
  std::vector<named_item> items(600);
  for (int i = 0; i < 600; i++) items[i].name = "item" + std::to_string(i);
  for (int i = 0; i < 129; i++) table.add(&items[i]);
  // The check uses the count before each add. On the 129th add the count is 128, which is not
  // above half of 256, so the table first doubles to 512 on the 130th add.
  EXPECT_EQ(table.bucket_count(), 256) << "count 128 is not above 128";
  table.add(&items[129]);
  EXPECT_EQ(table.bucket_count(), 512);
  for (int i = 130; i < 600; i++) table.add(&items[i]);
  for (int i = 0; i < 600; i++) EXPECT_EQ(table.find(items[i].name.c_str()), &items[i]);
}

TEST(HashTable, CrowdedBucketIsReportedButAccepted) {
  VoidPointerHashTable table(constant_hash, constant_hash, key_compare);
  std::vector<named_item> items(53);
  log_capture log;
  for (auto& item : items) table.add(&item);
  EXPECT_EQ(table.item_count(), 53);
  // All 53 items are kept even though they share one bucket; the report logs the exact count 51,
  // and the test checks that text.
  EXPECT_TRUE(log.contains("Error in VoidPointerHashTable::add(), found 51 things in bucket 7."));
}

}  // namespace
