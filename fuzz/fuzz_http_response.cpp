// A download server's response, split into reads where the input says, through the HTTP
// processor; the same bytes fed whole must give the same exchange.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "update/quor_http_data_processor_oline.h"
#include "util/debug_log.h"

namespace {

// What one run reported through the callbacks, kept so that the split run and the whole run can be
// compared field by field. result starts at 1 so the feeding loop runs its first read.
struct exchange {
  std::string body;
  int heads = 0;
  int completes = 0;
  int closes = 0;
  int result = 1;
  int after_close = 0;
  long long content_length = -1;
  bool chunked = false;
};

// A run may give at most one head and one completion, and never more closes than completions.
void check_exchange(const exchange& e) {
  if (e.completes > 1 || e.closes > e.completes || e.heads > 1) abort();
  // A counted body never delivers past its announced length.
  if (!e.chunked && e.content_length >= 0 && (long long)e.body.size() > e.content_length) abort();
}

// Feeds the input in reads of step bytes, with the last read shorter. For example, 10 bytes with
// step 4 go in as 4, 4 and 2. Feeding stops at the first result that is not positive, and only a
// run that never stopped is told the connection closed.
exchange run(const uint8_t* data, size_t size, size_t step) {
  exchange e;
  http_processor_callbacks callbacks;
  callbacks.connection_close = [](quor_http_data_processor_oline*, void* self) {
    static_cast<exchange*>(self)->closes++;
  };
  callbacks.callback_message_received = [](quor_http_data_processor_oline* p, void* self) {
    exchange* x = static_cast<exchange*>(self);
    x->heads++;
    x->content_length = p->get_content_length();
    x->chunked = p->is_chunked();
    return 1;
  };
  callbacks.message_complete = [](quor_http_data_processor_oline*, void* self) {
    static_cast<exchange*>(self)->completes++;
    return 1;
  };
  callbacks.callback_content_data_received = [](quor_http_data_processor_oline*, void* self, const char* bytes,
                                                int n) {
    // A delivery of no bytes, or a negative count, counts as a fault.
    if (n <= 0) abort();
    static_cast<exchange*>(self)->body.append(bytes, (size_t)n);
    return 1;
  };
  quor_http_data_processor_oline processor;
  processor.set_callbacks(callbacks, &e);
  processor.set_close_after_message(true);
  if (processor.start_http_GET("fuzz.example", "/f") != 1) abort();
  for (size_t at = 0; at < size && e.result > 0; at += step) {
    size_t n = size - at < step ? size - at : step;
    e.result = processor.process_incoming((const char*)data + at, (int)n);
  }
  if (e.result > 0) e.after_close = processor.process_connection_closed();
  // Once it has failed, the processor must refuse any further byte with -1.
  if (processor.has_failed() && processor.process_incoming("x", 1) != -1) abort();
  check_exchange(e);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // First byte: whether the warnings are written; second: the read size pattern.
  debug_level = (data[0] & 1) ? 3 : 0;
  // Reads of 1 to 256 bytes.
  size_t step = (size_t)data[1] + 1;
  data += 2;
  size -= 2;
  exchange split = run(data, size, step);
  // The whole run takes everything in one read. A step of 1 keeps the step nonzero when nothing is
  // left.
  exchange whole = run(data, size, size ? size : 1);
  if (split.body != whole.body || split.completes != whole.completes || split.closes != whole.closes ||
      split.heads != whole.heads || split.result != whole.result || split.after_close != whole.after_close)
    abort();
  return 0;
}
