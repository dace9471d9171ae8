// The records of the files the updater has installed (name, hash, size), kept in a singly linked
// list with the newest record first and an index by name; read from and saved to the manifest
// file.
#pragma once

#include <cstdio>
#include <string>

#include "util/void_pointer_hash_table.h"

struct manifest_record {
  std::string name;  // relative to the destination directory
  std::string hash;
  int size = 0;
  manifest_record* next = nullptr;
};

class zel_file_manifest {
 public:
  zel_file_manifest();
  ~zel_file_manifest();
  zel_file_manifest(const zel_file_manifest&) = delete;
  zel_file_manifest& operator=(const zel_file_manifest&) = delete;

  manifest_record* find(const std::string& name) const;
  // Replaces the hash and size of the record of that name, or adds one at the front.
  void set(const std::string& name, const std::string& hash, int size);
  void clear();
  int count() const { return records; }
  const manifest_record* first() const { return head; }

  // Adds the file's records. 0 when it cannot be read or a line is malformed (the records before
  // that line are kept), or when it holds more than the list limits allow.
  int load_file(const char* path);
  // The same from an open stream (the caller closes it).
  int load_stream(FILE* file);
  // Removes every record whose file is gone (or whose name could reach outside the destination);
  // returns how many went.
  int prune(const std::string& destination);
  // Writes a new file beside the old one and renames it over it, so a failed save leaves the old
  // manifest as it was. 1 or 0.
  int save_file(const char* path) const;

 private:
  manifest_record* head = nullptr;
  int records = 0;
  VoidPointerHashTable index;
};

// Where a name's file lives: destination + "/" + name, or the name alone without a destination.
std::string file_list_target_path(const std::string& destination, const std::string& name);
