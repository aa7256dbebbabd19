#pragma once
// The allocator interface. Every byte a document allocates, and everything it
// owns, goes through the Allocator it was created with
// (createDocumentWithAllocator); an embedding program may supply its own.

#include <cstddef>

namespace vexa {

/// Four operations, in this order: alloc, realloc, free, panic.
/// - alloc returns a block of at least `size` bytes; it never returns null.
/// - realloc resizes a block, keeping its contents; a null block behaves as
///   alloc. It never returns null.
/// - free gives a block back; null is ignored.
/// - panic reports a fatal condition (running out of memory is one: alloc
///   and realloc call it with "Out of memory!") and never returns.
/// The allocator must outlive every document that uses it.
class Allocator {
 public:
  virtual void* alloc(std::size_t size) = 0;
  virtual void* realloc(void* block, std::size_t size) = 0;
  virtual void free(void* block) = 0;
  [[noreturn]] virtual void panic(const char* message) = 0;

 protected:
  Allocator() = default;
  Allocator(const Allocator&) = default;
  Allocator& operator=(const Allocator&) = default;
  ~Allocator() = default;
};

}  // namespace vexa
