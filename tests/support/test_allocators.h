#pragma once
// Allocators for tests: one that counts what is live, one that runs out of
// memory on demand.

#include <cstdlib>
#include <unordered_set>

#include "context/allocator.h"

namespace vexa::test {

/// Counts live blocks; `live()` is 0 when everything allocated was freed.
/// A block it did not hand out is never resized or freed: `foreign()` counts
/// such calls, so a test can catch code that frees memory it does not own.
class CountingAllocator : public Allocator {
 public:
  void* alloc(std::size_t size) override {
    void* p = std::malloc(size ? size : 1);
    if (!p) panic("Out of memory!");
    blocks_.insert(p);
    ++allocations_;
    return p;
  }
  void* realloc(void* block, std::size_t size) override {
    if (!block) return alloc(size);
    if (blocks_.erase(block) == 0) {
      ++foreign_;
      return alloc(size);
    }
    void* p = std::realloc(block, size ? size : 1);
    if (!p) panic("Out of memory!");
    blocks_.insert(p);
    return p;
  }
  void free(void* block) override {
    if (!block) return;
    if (blocks_.erase(block) == 0) {
      ++foreign_;
      return;
    }
    std::free(block);
  }
  [[noreturn]] void panic(const char* message) override { fatalExit(message); }

  std::size_t live() const { return blocks_.size(); }
  std::size_t allocations() const { return allocations_; }
  /// Calls of realloc or free with a block this allocator did not hand out.
  std::size_t foreign() const { return foreign_; }

 private:
  std::unordered_set<void*> blocks_;
  std::size_t allocations_ = 0;
  std::size_t foreign_ = 0;
};

/// Succeeds for the first `budget` allocations, then runs out of memory.
class FailingAllocator : public CountingAllocator {
 public:
  explicit FailingAllocator(std::size_t budget) : budget_(budget) {}
  void* alloc(std::size_t size) override {
    if (budget_ == 0) panic("Out of memory!");
    --budget_;
    return CountingAllocator::alloc(size);
  }
  void* realloc(void* block, std::size_t size) override {
    if (budget_ == 0) panic("Out of memory!");
    --budget_;
    return CountingAllocator::realloc(block, size);
  }

 private:
  std::size_t budget_;
};

}  // namespace vexa::test
