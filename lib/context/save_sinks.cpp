// saveToSink and saveToFileDescriptor: the save driver writing to a caller's
// sink or to an open descriptor instead of a named file or standard output.
//
// The output stream hands over one byte at a time; a SinkWriter gathers the
// bytes into a block of its own and passes whole blocks on, so the caller's
// sink (or write(2)) is called once per block, not once per byte. After the
// first failed hand-over nothing more is passed on, and the save reports
// StatusWriteFailed however the rest of it went.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "context/document.h"
#include "context/pipeline.h"
#include "streams/output_stream.h"
#include "vexa/vexa.h"

namespace vexa {

namespace {

inline constexpr std::size_t kSinkBlock = 16 * 1024;

struct SinkWriter {
  SaveSink sink = nullptr;
  void* context = nullptr;
  bool failed = false;
  std::size_t used = 0;
  char block[kSinkBlock] = {};
};

}  // namespace

static void passOn(SinkWriter& w) {
  if (w.used == 0) return;
  if (!w.failed && !w.sink(w.context, w.block, w.used)) w.failed = true;
  w.used = 0;
}

static void sinkPutByte(void* data, int byte) {
  auto& w = *static_cast<SinkWriter*>(data);
  if (w.failed) return;
  w.block[w.used++] = static_cast<char>(byte);
  if (w.used == kSinkBlock) passOn(w);
}

static int saveThroughWriter(Document& d, SinkWriter& w) {
  OutputStream* out = createOutputStream(d, static_cast<CharEncoding>(optionValue(d, OptionId::OutputEncoding)),
                                         optionValue(d, OptionId::Newline));
  out->sink.data = &w;
  out->sink.putByte = sinkPutByte;
  const int status = saveStream(d, *out);
  passOn(w);
  freeOutputStream(d, out);
  return w.failed ? StatusWriteFailed : status;
}

int saveToSink(Document* doc, SaveSink sink, void* context) {
  if (!doc || !sink) return StatusInvalid;
  Document& d = *doc;
  auto* w = newRecord<SinkWriter>(*d.allocator);
  w->sink = sink;
  w->context = context;
  const int status = saveThroughWriter(d, *w);
  freeRecord(*d.allocator, w);
  return status;
}

// Writes the whole block, resuming after short writes and interruptions.
static bool writeAll(void* context, const char* bytes, std::size_t length) {
  const int fd = *static_cast<const int*>(context);
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

// keep-time on a descriptor: the times the parse captured, then forgotten.
static void restoreKeptTimes(Document& d, int fd) {
  if (d.keepAccessTime == 0) return;
  struct timespec both[2] = {};
  both[0].tv_sec = static_cast<time_t>(d.keepAccessTime);
  both[1].tv_sec = static_cast<time_t>(d.keepModifyTime);
  (void)futimens(fd, both);
  d.keepAccessTime = 0;
  d.keepModifyTime = 0;
}

int saveToFileDescriptor(Document* doc, int fd) {
  if (!doc || fd < 0) return StatusInvalid;
  Document& d = *doc;
  auto* w = newRecord<SinkWriter>(*d.allocator);
  w->sink = writeAll;
  w->context = &fd;
  const int status = saveThroughWriter(d, *w);
  freeRecord(*d.allocator, w);
  restoreKeptTimes(d, fd);
  return status;
}

}  // namespace vexa
