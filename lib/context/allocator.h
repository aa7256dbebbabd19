#pragma once
// The default allocator and the helpers that route records and standard
// containers through a document's Allocator (its interface is public, in
// vexa/allocator.h).

#include <cstddef>
#include <memory_resource>
#include <new>

#include "vexa/allocator.h"

namespace vexa {

/// The process-wide heap allocator. Its panic prints "Fatal error: %s\n" on
/// standard error and ends the process with exit code 2.
Allocator& defaultAllocator();

/// Prints "Fatal error: %s\n" with the message on standard error and exits 2.
[[noreturn]] void fatalExit(const char* message);

/// Adapter that lets std::pmr containers allocate through an Allocator.
class AllocatorResource final : public std::pmr::memory_resource {
 public:
  explicit AllocatorResource(Allocator& allocator) : allocator_(&allocator) {}
  Allocator& allocator() const { return *allocator_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

  Allocator* allocator_;
};

/// A zero-filled, value-initialised record from the allocator.
template <class T>
T* newRecord(Allocator& a) {
  void* p = a.alloc(sizeof(T));
  static_assert(alignof(T) <= alignof(std::max_align_t), "newRecord: over-aligned record");
  return new (p) T{};
}

template <class T>
void freeRecord(Allocator& a, T* p) {
  if (!p) return;
  p->~T();
  a.free(p);
}

/// A zero-filled array of n elements of a trivial type.
template <class T>
T* newArray(Allocator& a, std::size_t n) {
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) a.panic("Out of memory!");
  void* p = a.alloc(n * sizeof(T) == 0 ? 1 : n * sizeof(T));
  T* items = static_cast<T*>(p);
  for (std::size_t i = 0; i < n; ++i) new (items + i) T{};
  return items;
}

/// Scratch block that is given back to its allocator on every path.
class ScratchBlock {
 public:
  ScratchBlock(Allocator& a, std::size_t size) : allocator_(a), block_(a.alloc(size)) {}
  ~ScratchBlock() { allocator_.free(block_); }
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;
  template <class T>
  T* as() const { return static_cast<T*>(block_); }

 private:
  Allocator& allocator_;
  void* block_;
};

}  // namespace vexa
