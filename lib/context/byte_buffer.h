#pragma once
// A growable byte array whose unused tail is always zero, so its contents can
// be read as NUL-terminated text.

#include <cstdint>

#include "context/allocator.h"

namespace vexa {

struct ByteBuffer {
  Allocator* allocator = nullptr;   ///< Allocator of the buffer; the default one when none is given.
  std::uint8_t* bytes = nullptr;    ///< The contents; null while empty.
  std::uint32_t size = 0;           ///< Bytes in use.
  std::uint32_t capacity = 0;       ///< Bytes allocated.
  std::uint32_t next = 0;           ///< Read position when the buffer serves as an input source.

  /// All fields zero; allocator set to the given one or the default.
  void init(Allocator* a);
  /// Frees the contents and re-initialises the buffer with the same allocator.
  void release();
  /// Presents existing bytes without copying them; reset an attached buffer with init.
  void attach(const void* data, std::uint32_t length);
  /// Grows the buffer so that capacity is at least needed + 1: from the capacity,
  /// or chunk, or 256, doubling; new bytes are zero.
  void ensureCapacity(std::uint32_t needed, std::uint32_t chunk);
  void putByte(std::uint8_t byte);
  /// -1 when empty; otherwise removes and returns the last byte.
  int popByte();
};

}  // namespace vexa
