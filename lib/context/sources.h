#pragma once
// Byte-level input sources and output sinks: files, memory buffers and (in
// mapped_source.h) the memory-mapped input document.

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
};

/// A source over an open file with a push-back stack. 0, or -1 when the record
/// cannot be made.
[[nodiscard]] int initFileSource(Allocator& a, InputSource& source, std::FILE* file);
/// Closes the file when closeFile is set, then frees the source's record.
void releaseFileSource(InputSource& source, bool closeFile);

/// A source that reads a ByteBuffer from its `next` position on.
void initBufferSource(InputSource& source, ByteBuffer& buffer);

/// A sink that writes each byte to the file through its buffered output.
void initFileSink(OutputSink& sink, std::FILE* file);

}  // namespace vexa
