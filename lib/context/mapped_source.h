#pragma once
// The byte source of the input document: the file is read through a
// read-only memory mapping, one window at a time, so that files larger than
// the address space can be read and bytes come straight from the mapping.
//
// At most one window is mapped at a time. Before each window is mapped the
// file's size is checked again and only bytes that still exist are mapped, so
// a file that shrinks while it is read ends early instead of faulting (a
// shrink that races with the reading of an already mapped window cannot be
// caught this way; the window is small, which keeps that window of risk short).

#include <cstddef>
#include <cstdint>

#include "context/allocator.h"
#include "context/sources.h"

namespace vexa {

/// Window size: a multiple of the page size, standing for the allocation
/// granularity to which file offsets of views are aligned.
inline constexpr std::uint32_t kMappingWindow = 64 * 1024;

/// State of a mapped source (the `data` of its InputSource).
struct MappedSource {
  Allocator* allocator = nullptr;       ///< Frees this record.
  std::int64_t fileSize = 0;            ///< Size of the file in bytes.
  std::int64_t viewOffset = 0;          ///< File offset of the current window (beyond the file once read past the end).
  int file = -1;                        ///< The open file descriptor.
  std::size_t mapping = 0;              ///< Length of the current mapping (the unit munmap needs).
  const std::uint8_t* viewBase = nullptr;  ///< Start of the current window, or null.
  const std::uint8_t* cursor = nullptr;    ///< Next byte to deliver.
  const std::uint8_t* viewEnd = nullptr;   ///< End of the current window.
  std::uint32_t granularity = 0;        ///< Window size.
};

/// The getByte callback of a mapped source. The input stream compares a
/// source's callback with it to read mapped bytes without an indirect call
/// per byte (see mappedNextByte); every other caller goes through the source.
int mappedGetByte(void* data);

/// What getByte gives, with the common case (a byte left in the window) inline.
inline int mappedNextByte(MappedSource& m) {
  if (m.cursor < m.viewEnd) return *m.cursor++;
  return mappedGetByte(&m);
}
/// What atEnd gives: true only after a read has run past the last window.
inline bool mappedAtEnd(const MappedSource& m) { return m.viewOffset >= m.fileSize; }

/// Maps the first window of the open file. 0, or -1 when the size cannot be
/// read, the file is empty or the window cannot be mapped (the file is never
/// closed here).
[[nodiscard]] int initMappedSource(Allocator& a, InputSource& source, int file);
/// Drops the window and, when closeFile is set, closes the file; then frees
/// the record. (The input stream over such a source is made by
/// openMappedInputStream, streams/input_stream.h.)
void releaseMappedSource(InputSource& source, bool closeFile);

}  // namespace vexa
