#pragma once
// A growable byte array whose unused tail is always zero, so its contents can
// be read as NUL-terminated text.
//
// A buffer either owns its bytes (allocated through its allocator) or, after
// attach, presents bytes of the caller's. Attached bytes are only ever read:
// the first write or growth copies the contents into memory of the buffer's
// own, and releasing an attached buffer leaves the caller's bytes alone.

#include <cstdint>

#include "context/allocator.h"

namespace vexa {

struct ByteBuffer {
  Allocator* allocator = nullptr;   ///< Allocator of the buffer; the default one when none is given.
  std::uint8_t* bytes = nullptr;    ///< The contents; null while empty.
  std::uint32_t size = 0;           ///< Bytes in use.
  std::uint32_t capacity = 0;       ///< Bytes allocated.
  std::uint32_t next = 0;           ///< Read position when the buffer serves as an input source.
  bool attached = false;            ///< The bytes belong to the caller (set by attach).

  /// All fields zero; allocator set to the given one or the default.
  void init(Allocator* a);
  /// Frees the contents (unless attached) and re-initialises the buffer with the same allocator.
  void release();
  /// Presents existing bytes without copying them; they are never written or freed.
  void attach(const void* data, std::uint32_t length);
  /// Grows the buffer so that capacity is at least needed + 1: from the capacity,
  /// or chunk, or 256, doubling; new bytes are zero. An attached buffer first
  /// takes a copy of its contents, since it may be written to afterwards.
  void ensureCapacity(std::uint32_t needed, std::uint32_t chunk);
  void putByte(std::uint8_t byte);
  /// -1 when empty; otherwise removes and returns the last byte.
  int popByte();
};

}  // namespace vexa
