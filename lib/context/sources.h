#pragma once
// Byte-level input sources and output sinks: files, memory buffers and (in
// mapped_source.h) the memory-mapped input document.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "context/allocator.h"
#include "context/byte_buffer.h"

namespace vexa {

struct InputSource {
  void* data = nullptr;                           ///< The source's own state.
  int (*getByte)(void* data) = nullptr;           ///< 0..255, or -1 at the end.
  void (*ungetByte)(void* data, int byte) = nullptr;
  bool (*atEnd)(void* data) = nullptr;
};

struct OutputSink {
  void* data = nullptr;
  void (*putByte)(void* data, int byte) = nullptr;
  /// Writes a run of bytes in one call; null for a sink that takes one byte
  /// at a time (the stream then calls putByte for each).
  void (*putBytes)(void* data, const std::uint8_t* bytes, std::size_t count) = nullptr;
};

/// A source over an open file with a push-back stack. 0, or -1 when the record
/// cannot be made.
[[nodiscard]] int initFileSource(Allocator& a, InputSource& source, std::FILE* file);
/// Closes the file when closeFile is set, then frees the source's record.
void releaseFileSource(InputSource& source, bool closeFile);

/// A source that reads a ByteBuffer from its `next` position on.
void initBufferSource(InputSource& source, ByteBuffer& buffer);

/// A sink that writes to the file through the runtime's buffered output: a
/// run of bytes in one call.
void initFileSink(OutputSink& sink, std::FILE* file);

}  // namespace vexa
