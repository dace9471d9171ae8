// Downloading a 50 MB file from nginx on loopback: the downloader into a file and into a data
// callback, beside curl fetching the same file (curl's figure includes starting its process).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "http_test_servers.h"
#include "support/temp_dir.h"
#include "update/quor_http_downloader.h"
#include "util/debug_log.h"

namespace {

// 50 MiB, that is 52428800 bytes.
const long long file_size = 50LL * 1024 * 1024;

struct bench_server {
  temp_dir scratch;
  std::unique_ptr<nginx_server> nginx;
  std::string www;

  // Writes the file before starting nginx; returns false if the file cannot be opened or nginx is
  // not running, and prints nginx's failure text in the latter case.
  bool start() {
    open_for_nginx(scratch.path());
    www = scratch.file("www");
    mkdir(www.c_str(), 0755);
    FILE* f = fopen((www + "/big.bin").c_str(), "wb");
    if (!f) return false;
    std::string block(1 << 20, 0);
    for (long long written = 0; written < file_size; written += (long long)block.size()) {
      // Each byte is ((offset * 131) >> 3) cut to a char, so the content varies: offset 8 gives
      // 1048 >> 3 = 131.
      for (size_t i = 0; i < block.size(); i++) block[i] = (char)((written + (long long)i) * 131 >> 3);
      fwrite(block.data(), 1, block.size(), f);
    }
    fclose(f);
    nginx = std::make_unique<nginx_server>(www, scratch.path());
    if (!nginx->running()) fprintf(stderr, "%s\n", nginx->failure().c_str());
    return nginx->running();
  }
};

// main sets this before RunSpecifiedBenchmarks, and every benchmark here dereferences it.
bench_server* server = nullptr;

void BM_downloader_into_file(benchmark::State& state) {
  std::string destination = server->scratch.file("download.bin");
  for (auto _ : state) {
    // A new downloader on each iteration, so connection setup is part of every measured download;
    // a return value other than 1 is counted as a failure.
    quor_http_downloader d;
    d.set_connection("127.0.0.1", server->nginx->port(), 0);
    if (d.download("127.0.0.1", "/big.bin", destination.c_str()) != 1) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(state.iterations() * file_size);
}

void BM_downloader_into_callback(benchmark::State& state) {
  long long received = 0;
  for (auto _ : state) {
    quor_http_downloader d;
    d.set_connection("127.0.0.1", server->nginx->port(), 0);
    // The user pointer is `received`, which adds up every chunk's byte count across all
    // iterations; that is why the check below compares it with iterations * file_size.
    d.set_data_callback(
        [](void* total, const char*, int count) {
          *static_cast<long long*>(total) += count;
          return 1;
        },
        &received);
    if (d.download("127.0.0.1", "/big.bin") != 1) state.SkipWithError("download failed");
  }
  if (received != state.iterations() * file_size) state.SkipWithError("short body");
  state.SetBytesProcessed(state.iterations() * file_size);
}

void BM_curl_into_file(benchmark::State& state) {
  // -f makes curl fail on HTTP error statuses and -s -S silences progress but keeps error
  // messages; system() adds a shell and a process start to each iteration.
  std::string command = "curl -s -S -f -o '" + server->scratch.file("curl.bin") + "' http://127.0.0.1:" +
                        std::to_string(server->nginx->port()) + "/big.bin";
  for (auto _ : state) {
    if (system(command.c_str()) != 0) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(state.iterations() * file_size);
}

// Wall-clock time is used because the work includes socket I/O and, for curl, a child process that
// CPU time of this process would miss.
BENCHMARK(BM_downloader_into_file)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_downloader_into_callback)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_curl_into_file)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  debug_level = 1;
  benchmark::Initialize(&argc, argv);
  // `started` lives on main's stack through every run, and the global pointer refers to it.
  bench_server started;
  if (!started.start()) return 1;
  server = &started;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
