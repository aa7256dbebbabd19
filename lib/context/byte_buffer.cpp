#include "context/byte_buffer.h"

#include <cstring>

namespace vexa {

void ByteBuffer::init(Allocator* a) {
  allocator = a ? a : &defaultAllocator();
  bytes = nullptr;
  size = capacity = next = 0;
}

void ByteBuffer::release() {
  Allocator* a = allocator ? allocator : &defaultAllocator();
  a->free(bytes);
  init(a);
}

void ByteBuffer::attach(const void* data, std::uint32_t length) {
  if (!allocator) allocator = &defaultAllocator();
  // The buffer only reads attached bytes; it never writes or frees them.
  bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));
  size = capacity = length;
  next = 0;
}

void ByteBuffer::ensureCapacity(std::uint32_t needed, std::uint32_t chunk) {
  if (!allocator) allocator = &defaultAllocator();
  const std::uint64_t want = std::uint64_t{needed} + 1;
  if (want <= capacity) return;
  std::uint64_t grown = capacity > 0 ? capacity : (chunk > 0 ? chunk : 256);
  while (grown < want) grown *= 2;
  if (grown > 0xFFFFFFFFu) {
    if (want > 0xFFFFFFFFu) allocator->panic("Out of memory!");
    grown = 0xFFFFFFFFu;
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
