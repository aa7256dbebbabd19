#include "context/byte_buffer.h"

#include <cstring>

namespace vexa {

void ByteBuffer::init(Allocator* a) {
  allocator = a ? a : &defaultAllocator();
  bytes = nullptr;
  size = capacity = next = 0;
  attached = false;
}

void ByteBuffer::release() {
  Allocator* a = allocator ? allocator : &defaultAllocator();
  if (!attached) a->free(bytes);
  init(a);
}

void ByteBuffer::attach(const void* data, std::uint32_t length) {
  if (!allocator) allocator = &defaultAllocator();
  // Only read while attached: ensureCapacity copies before anything is written.
  bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));
  size = capacity = length;
  next = 0;
  attached = true;
}

// Replaces attached bytes by an owned copy of the contents with a zero tail,
// at least `grown` bytes long.
static std::uint8_t* ownedCopy(Allocator& a, const std::uint8_t* bytes, std::uint32_t size, std::uint64_t grown) {
  auto* fresh = static_cast<std::uint8_t*>(a.alloc(static_cast<std::size_t>(grown)));
  if (size > 0) std::memcpy(fresh, bytes, size);
  std::memset(fresh + size, 0, static_cast<std::size_t>(grown - size));
  return fresh;
}

void ByteBuffer::ensureCapacity(std::uint32_t needed, std::uint32_t chunk) {
  if (!allocator) allocator = &defaultAllocator();
  const std::uint64_t want = std::uint64_t{needed} + 1;
  if (want <= capacity && !attached) return;
  std::uint64_t grown = capacity > 0 ? capacity : (chunk > 0 ? chunk : 256);
  while (grown < want) grown *= 2;
  if (grown > 0xFFFFFFFFu) {
    if (want > 0xFFFFFFFFu) allocator->panic("Out of memory!");
    grown = 0xFFFFFFFFu;
  }
  if (attached) {
    // The caller's bytes must never be resized, freed or written: copy them.
    bytes = ownedCopy(*allocator, bytes, size, grown);
    capacity = static_cast<std::uint32_t>(grown);
    attached = false;
    return;
  }
  auto* fresh = static_cast<std::uint8_t*>(allocator->realloc(bytes, static_cast<std::size_t>(grown)));
  std::memset(fresh + capacity, 0, static_cast<std::size_t>(grown - capacity));
  bytes = fresh;
  capacity = static_cast<std::uint32_t>(grown);
}

void ByteBuffer::putByte(std::uint8_t byte) {
  ensureCapacity(size + 1, 0);
  bytes[size++] = byte;
}

int ByteBuffer::popByte() {
  if (size == 0) return -1;
  --size;
  return bytes[size];
}

}  // namespace vexa
