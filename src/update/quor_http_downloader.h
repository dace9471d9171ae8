// Fetches one file with a blocking HTTP GET, into a file on disk or into a data callback, and
// reports progress. Runs on the calling thread (the soundpack updater's); every wait is bounded,
// so a stalled or dripping server ends the download instead of holding that thread.
#pragma once

#include <cstdio>
#include <functional>
#include <netinet/in.h>

#include "net/quor_tcp_socket.h"
#include "update/quor_http_data_processor_oline.h"
#include "util/text_buffer.h"

struct download_time_limits {
  int connect_ms = 5000;
  // One wait on the socket; a quiet step alone does not end the download.
  int wait_step_ms = 5000;
  // No bytes at all for this long ends it.
  int idle_ms = 30000;
  // The whole exchange may take base_ms plus what the body needs at the slowest sane rate.
  int base_ms = 60000;
  int min_bytes_per_second = 2048;
  // Past base_ms the bytes received must keep up with this average rate: a huge announced size
  // buys no time unless the bytes come.
  int min_average_bytes_per_second = 1024;
  // No exchange takes longer than this, whatever it announced or received.
  int max_total_ms = 1800000;
  // After a complete response, how long to wait for the server's close (and catch a body
  // longer than announced) before closing ourselves.
  int linger_ms = 1000;
};

class quor_http_downloader {
 public:
  // Nonzero to go on, 0 to abandon the download.
  typedef int (*data_callback)(void* user, const char* data, int count);
  // expected is -1 while the response has not announced its length.
  typedef void (*progress_callback)(void* user, long long received, long long expected);

  // The request goes out in blocks of up to 8 KiB; the body is read in 64 KiB blocks, an eighth
  // of the system calls that 8 KiB reads need on a fast link.
  static const int send_block = 8192;
  static const int receive_block = 65536;
  // With a stop check, no wait on the server or the resolver lasts longer than this.
  static const int stop_poll_ms = 100;

  quor_http_downloader() = default;
  ~quor_http_downloader();
  quor_http_downloader(const quor_http_downloader&) = delete;
  quor_http_downloader& operator=(const quor_http_downloader&) = delete;

  // 1 when the host resolves to an IPv4 address, else 0 (also when stopped while resolving).
  int set_connection(const char* host, int port, int use_tls);
  // Both callbacks share one user data pointer: the last one given.
  void set_progress_callback(progress_callback callback, void* user);
  void set_data_callback(data_callback callback, void* user);
  void set_time_limits(const download_time_limits& given) { limits = given; }
  // Asked before every block and between short waits, the name lookup included: true ends the
  // download (failed) at once, the connect within its own limit. Set before set_connection.
  void set_stop_check(std::function<bool()> check) { stop_check = std::move(check); }
  const download_time_limits& get_time_limits() const { return limits; }
  // The largest body accepted (-1: any): a longer one, announced or sent, fails the download as
  // soon as it is seen.
  void set_body_limit(long long bytes) { body_limit = bytes; }
  // The last download failed because its body was longer than the limit.
  bool passed_body_limit() const { return body_limit_passed; }

  // Into the destination file: 1 when the whole response body is in it, else 0 and no file
  // is left where the download wrote one.
  int download(const char* host, const char* path, const char* destination);
  // Into the data callback: 1 when the whole body went through it, else 0.
  int download(const char* host, const char* path);

 private:
  int exchange(const char* host, const char* path);
  int send_request();
  int receive_response();
  // Milliseconds the next wait may take, or -1 (with the log line) when a limit is reached.
  int next_wait_ms();
  void end_exchange(bool success);
  bool stop_wanted();
  bool resolve(const char* host);

  static void on_connection_close(quor_http_data_processor_oline* processor, void* self);
  static int callback_message_received(quor_http_data_processor_oline* processor, void* self);
  static int on_message_complete(quor_http_data_processor_oline* processor, void* self);
  static int callback_content_data_received(quor_http_data_processor_oline* processor, void* self,
                                            const char* data, int count);
  static int callback_content_body_get_tx_data(quor_http_data_processor_oline* processor, void* self, char* buffer,
                                               int size);

  int use_tls = 0;
  int port = 0;
  in_addr address = {};
  text_buffer destination_name;
  FILE* file = nullptr;
  bool file_created = false;
  long long expected = -1;
  long long received = 0;
  long long body_limit = -1;
  bool body_limit_passed = false;
  quor_tcp_socket socket;
  data_callback data_fn = nullptr;
  progress_callback progress_fn = nullptr;
  void* user_data = nullptr;

  download_time_limits limits;
  std::function<bool()> stop_check;
  quor_http_data_processor_oline processor;
  long long started_ms = 0;
  long long last_bytes_ms = 0;
  long long response_done_ms = -1;
};
