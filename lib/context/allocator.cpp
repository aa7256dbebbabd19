/*
 * Supplies heap memory whose failure ends the process through panic and fatalExit, so callers get
 * no null to check. AllocatorResource forwards container requests to the Allocator it wraps,
 * including that one's panic.
 */
#include "context/allocator.h"

#include <cstdio>
#include <cstdlib>

namespace vexa {

void fatalExit(const char* message) {
  // Every open output file keeps what was written to it before the end: the
  // document so far, and an error file's messages.
  std::fflush(nullptr);
  std::fprintf(stderr, "Fatal error: %s\n", message ? message : "NULL");
  std::fflush(stderr);
  // Skips destructors and exit handlers, hence the explicit flushes above.
  std::_Exit(2);
}

namespace {

class HeapAllocator final : public Allocator {
 public:
  void* alloc(std::size_t size) override {
    // malloc(0) may return null, which would pass for exhausted memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) panic("Out of memory!");
    return p;
  }
  void* realloc(void* block, std::size_t size) override {
    if (!block) return alloc(size);
    void* p = std::realloc(block, size == 0 ? 1 : size);
    if (!p) panic("Out of memory!");
    return p;
  }
  void free(void* block) override { std::free(block); }
  [[noreturn]] void panic(const char* message) override { fatalExit(message); }
};

}  // namespace

Allocator& defaultAllocator() {
  static HeapAllocator heap;
  return heap;
}

void* AllocatorResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  // Allocator::alloc takes no alignment, so stricter requests cannot be met.
  if (alignment > alignof(std::max_align_t)) allocator_->panic("Out of memory!");
  return allocator_->alloc(bytes);
}

void AllocatorResource::do_deallocate(void* p, std::size_t, std::size_t) { allocator_->free(p); }

bool AllocatorResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
  const auto* o = dynamic_cast<const AllocatorResource*>(&other);
  // Equal resources may free each other's blocks, which holds only for a shared allocator.
  return o && o->allocator_ == allocator_;
}

}  // namespace vexa
