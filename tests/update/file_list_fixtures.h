// Compressed file lists and published soundpack trees for the updater's tests.
#pragma once

#include <sys/stat.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "update/download_test_support.h"

// text compressed with a gzip header (window_bits 31) or a zlib header (15).
inline std::string compress_text(const std::string& text, int window_bits = 31) {
  z_stream stream = {};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, (uLong)text.size()) + 64, '\0');
  stream.next_in = (Bytef*)text.data();
  stream.avail_in = (uInt)text.size();
  stream.next_out = (Bytef*)&out[0];
  stream.avail_out = (uInt)out.size();
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline void make_directories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0755);
  mkdir(path.c_str(), 0755);
}

struct published_file {
  std::string name;
  std::string hash;
  std::string bytes;
  int listed_size = -1;  // the size the list gives; -1: the real size
};

// Writes the files under root/soundpack/ and their gzip list as file_manifest_audio.txt.gz.
inline void publish(const std::string& root, const std::vector<published_file>& files,
                    const std::string& extra_lines = "") {
  std::string directory = root + "/soundpack";
  make_directories(directory);
  std::string list = "# published for a test\n";
  for (const published_file& f : files) {
    std::string path = directory + "/" + f.name;
    size_t slash = path.rfind('/');
    make_directories(path.substr(0, slash));
    write_file(path, f.bytes);
    int size = f.listed_size >= 0 ? f.listed_size : (int)f.bytes.size();
    list += f.hash + " " + std::to_string(size) + " " + f.name + "\n";
  }
  list += extra_lines;
  write_file(directory + "/file_manifest_audio.txt.gz", compress_text(list));
}

// A hash of the shape the server publishes (40 lowercase hexadecimal digits).
inline std::string fake_hash(int seed) {
  static const char digits[] = "0123456789abcdef";
  std::string h;
  unsigned value = 2166136261u ^ (unsigned)seed;
  for (int i = 0; i < 40; i++) {
    value = value * 16777619u + 7;
    h += digits[(value >> 11) & 15];
  }
  return h;
}
