#include "context/mapped_source.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa {

// The current size of the open file, or -1 when it cannot be read.
static std::int64_t currentFileSize(int file) {
  struct stat st;
  if (fstat(file, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

static void dropWindow(MappedSource& m) {
  if (m.viewBase) munmap(const_cast<std::uint8_t*>(m.viewBase), m.mapping);
  m.viewBase = m.cursor = m.viewEnd = nullptr;
  m.mapping = 0;
}

// Maps the window at viewOffset. Only bytes that exist now are mapped: a file
// that shrank since it was opened ends early, and a file that grew is read to
// its size at opening. Returns false when there is nothing left to map or
// the mapping fails.
static bool mapWindow(MappedSource& m) {
  dropWindow(m);
  const std::int64_t now = currentFileSize(m.file);
  if (now >= 0 && now < m.fileSize) m.fileSize = now;
  if (now < 0 || m.viewOffset >= m.fileSize) return false;
  std::int64_t length = m.fileSize - m.viewOffset;
  if (length > m.granularity) length = m.granularity;
  void* view = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_PRIVATE, m.file,
                    static_cast<off_t>(m.viewOffset));
  if (view == MAP_FAILED) return false;
  m.mapping = static_cast<std::size_t>(length);
  m.viewBase = m.cursor = static_cast<const std::uint8_t*>(view);
  m.viewEnd = m.viewBase + length;
  return true;
}

// WARNING: called per input byte; measure before changing.
int mappedGetByte(void* data) {
  auto& m = *static_cast<MappedSource*>(data);
  if (m.cursor < m.viewEnd) return *m.cursor++;
  // Past the end the offset stays one window beyond the last one, so that a
  // byte given back can step it back again.
  if (m.viewOffset >= m.fileSize) return -1;
  m.viewOffset += m.granularity;
  if (m.viewOffset >= m.fileSize) return -1;
  if (!mapWindow(m)) {
    if (m.fileSize > m.viewOffset) m.fileSize = m.viewOffset;  // a window that cannot be mapped ends the input
    return -1;
  }
  return *m.cursor++;
}

// Only bytes just read are given back, so the cursor stays inside the
// current window. A give-back after the end was reached (the byte-order-mark
// check of a file shorter than three bytes does this) makes the last window
// current again, so the byte is read again rather than lost.
static void mappedUngetByte(void* data, int) {
  auto& m = *static_cast<MappedSource*>(data);
  if (!m.viewBase || m.cursor <= m.viewBase) return;
  --m.cursor;
  if (m.viewOffset >= m.fileSize && m.viewOffset >= m.granularity) {
    const std::int64_t windowStart = m.viewOffset - m.granularity;
    if (windowStart < m.fileSize) m.viewOffset = windowStart;
  }
}

static bool mappedSourceAtEnd(void* data) { return mappedAtEnd(*static_cast<const MappedSource*>(data)); }

static std::uint32_t windowSize() {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || kMappingWindow % static_cast<std::uint32_t>(page) == 0) return kMappingWindow;
  return static_cast<std::uint32_t>(page);
}

int initMappedSource(Allocator& a, InputSource& source, int file) {
  auto* m = newRecord<MappedSource>(a);
  m->allocator = &a;
  m->file = file;
  m->fileSize = currentFileSize(file);
  if (m->fileSize <= 0) {
    freeRecord(a, m);
    return -1;
  }
  m->granularity = windowSize();
  m->viewOffset = 0;
  if (!mapWindow(*m)) {
    freeRecord(a, m);
    return -1;
  }
  source.data = m;
  source.getByte = mappedGetByte;
  source.ungetByte = mappedUngetByte;
  source.atEnd = mappedSourceAtEnd;
  return 0;
}

void releaseMappedSource(InputSource& source, bool closeFile) {
  auto* m = static_cast<MappedSource*>(source.data);
  if (!m) return;
  dropWindow(*m);
  if (closeFile && m->file >= 0) close(m->file);
  freeRecord(*m->allocator, m);
  source = InputSource{};
}

}  // namespace vexa
