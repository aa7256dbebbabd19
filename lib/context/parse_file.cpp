// parseFile: opens the input document, captures its times for keep-time,
// maps it and hands the decoding stream to the parse driver. parseBuffer
// hands the driver a stream over bytes in memory instead.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "context/byte_buffer.h"
#include "context/document.h"
#include "context/file_times.h"
#include "context/mapped_source.h"
#include "context/pipeline.h"
#include "report/report.h"
#include "streams/input_stream.h"

namespace vexa {

// An existing file that is not a directory, opened for reading; -1 otherwise.
// (A directory opens fine here, but it is no document.)
static int openInputFile(const char* path) {
  if (!path) return -1;
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  struct stat st;
  if (fstat(file, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(file);
    return -1;
  }
  return file;
}

int parseFile(Document* doc, const char* path) {
  if (!doc) return StatusInvalid;
  Document& d = *doc;
  d.keepAccessTime = 0;
  d.keepModifyTime = 0;

  const int file = openInputFile(path);
  if (file < 0) {
    reportFileOpenFailure(d, path, ReportLevel::Error);
    return StatusNotFound;
  }

  if (optionOn(d, OptionId::KeepTime)) {
    FileTimes times;
    if (readFileTimes(file, times)) {
      d.keepAccessTime = times.accessTime;
      d.keepModifyTime = times.modifyTime;
    }
  }

  const auto encoding = static_cast<CharEncoding>(optionValue(d, OptionId::InputEncoding));
  InputStream* in = openMappedInputStream(d, file, encoding);
  if (!in) {
    close(file);
    return StatusNoMapping;
  }

  const int status = parseStream(d, *in);
  releaseMappedSource(in->source, true);
  releaseInputStream(in);
  return status;
}

int parseBuffer(Document* doc, const char* bytes, std::size_t length) {
  if (!doc || (!bytes && length != 0) || length > UINT32_MAX) return StatusInvalid;
  Document& d = *doc;
  // No file, so no times to keep.
  d.keepAccessTime = 0;
  d.keepModifyTime = 0;

  ByteBuffer buffer;
  buffer.init(d.allocator);
  buffer.attach(bytes, static_cast<std::uint32_t>(length));
  const auto encoding = static_cast<CharEncoding>(optionValue(d, OptionId::InputEncoding));
  InputStream* in = openBufferInputStream(d, buffer, encoding);
  const int status = parseStream(d, *in);
  releaseInputStream(in);
  // The buffer only presented the caller's bytes: nothing of it to free.
  buffer.init(d.allocator);
  return status;
}

}  // namespace vexa
