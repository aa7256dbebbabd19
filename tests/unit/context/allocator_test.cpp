/*
 * Checks that memory taken through an Allocator, by a pmr container or as a single record, is all
 * given back, and that a failed allocation ends the process with exit code 2.
 */
#include "context/allocator.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <vector>

#include "support/test_allocators.h"

namespace vexa {

TEST(Allocator, ContainersGoThroughTheAllocator) {
  test::CountingAllocator counting;
  {
    // Declared before the vector so that it outlives it: the vector returns its block through this
    // resource when the scope closes.
    AllocatorResource resource(counting);
    std::pmr::vector<int> items(&resource);
    for (int i = 0; i < 1000; ++i) items.push_back(i);
    EXPECT_GT(counting.live(), 0u);
  }
  EXPECT_EQ(counting.live(), 0u);
}

TEST(Allocator, RecordsAreZeroFilled) {
  struct Record { int a; void* p; char text[16]; };
  test::CountingAllocator counting;
  Record* r = newRecord<Record>(counting);
  EXPECT_EQ(r->a, 0);
  EXPECT_EQ(r->p, nullptr);
  EXPECT_EQ(r->text[15], 0);
  freeRecord(counting, r);
  EXPECT_EQ(counting.live(), 0u);
}

TEST(AllocatorDeathTest, RunningOutOfMemoryIsFatal) {
  EXPECT_EXIT(
      {
        test::FailingAllocator failing(0);
        failing.alloc(16);
      },
      testing::ExitedWithCode(2), "^Fatal error: Out of memory!\n$");
}

}  // namespace vexa
