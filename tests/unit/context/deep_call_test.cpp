// Deep calls: a recursion of any depth made through callDeep runs whole, every
// frame's locals survive the nested calls, a shallow one maps no stack, a
// caller on a stack smaller than the margin is served, a wide level at the
// limit reuses one fresh stack, and a stack that cannot be had ends the process
// through the document's allocator panic.

#include "context/deep_call.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "context/document.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

/// A spine of `child` links, each node optionally with a leaf beside it.
struct ChainNode {
  ChainNode* child = nullptr;
  ChainNode* leaf = nullptr;
  std::uint32_t value = 0;
};

class Chain {
 public:
  Chain(std::size_t depth, bool withLeaves) : nodes_(withLeaves ? 2 * depth : depth) {
    for (std::size_t i = 0; i < depth; ++i) {
      ChainNode& node = nodes_[i];
      node.value = static_cast<std::uint32_t>(i * 2654435761u);
      if (i + 1 < depth) node.child = &nodes_[i + 1];
      if (withLeaves) {
        node.leaf = &nodes_[depth + i];
        node.leaf->value = static_cast<std::uint32_t>(~i);
      }
    }
  }
  const ChainNode* root() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

 private:
  std::vector<ChainNode> nodes_;
};

// What one level contributes: the bytes of a text made from its depth and
// value, so a frame whose buffer was overwritten during a nested call shows.
static std::uint64_t levelSum(const char* text) {
  std::uint64_t sum = 0;
  for (const char* p = text; *p; ++p) sum = sum * 31 + static_cast<unsigned char>(*p);
  return sum;
}

struct Walk {
  std::uint64_t sum = 0;
  std::size_t nodes = 0;
  std::size_t deepest = 0;
  std::size_t panicAt = 0;   ///< Depth at which the walk runs out of memory; 0 never.
};

// Deliberately recursive, with a frame the size of a real content parser's: a
// scratch text formatted before the nested calls and read after them.
static void walk(Document& doc, const ChainNode* node, std::size_t depth, Walk& out) {
  char scratch[384];
  std::snprintf(scratch, sizeof scratch, "level %zu holds %u", depth, node->value);
  ++out.nodes;
  if (depth > out.deepest) out.deepest = depth;
  if (depth == out.panicAt) doc.allocator->panic("Out of memory!");
  if (node->leaf) callDeep(doc, [&] { walk(doc, node->leaf, depth + 1, out); });
  if (node->child) callDeep(doc, [&] { walk(doc, node->child, depth + 1, out); });
  out.sum += levelSum(scratch);
}

static Walk expectedWalk(const ChainNode* root) {
  Walk w;
  char scratch[384];
  std::size_t depth = 1;
  for (const ChainNode* node = root; node; node = node->child, ++depth) {
    for (const ChainNode* n : {node, static_cast<const ChainNode*>(node->leaf)}) {
      if (!n) continue;
      const std::size_t d = n == node ? depth : depth + 1;
      std::snprintf(scratch, sizeof scratch, "level %zu holds %u", d, n->value);
      w.sum += levelSum(scratch);
      ++w.nodes;
      if (d > w.deepest) w.deepest = d;
    }
  }
  return w;
}

class DeepCallTest : public testing::Test {
 protected:
  void SetUp() override { doc_ = createDocumentWithAllocator(counting_); }
  void TearDown() override {
    releaseDocument(doc_);
    setDeepStackBytes(kDeepStackBytes);
    EXPECT_EQ(counting_.live(), 0u);
  }

  static DeepStackCounts since(const DeepStackCounts& before) {
    const DeepStackCounts now = deepStackCounts();
    return {now.switches - before.switches, now.mapped - before.mapped};
  }

  test::CountingAllocator counting_;
  Document* doc_ = nullptr;
};

struct WalkCase {
  const char* name;
  std::size_t depth;
  bool withLeaves;
  std::size_t stackBytes;     ///< 0: the smallest allowed.
  std::uint64_t fewestMapped;
  std::uint64_t mostMapped;
};

//  name                                          depth      leaves  stack bytes       fewest  most
const WalkCase kWalkCases[] = {
  { "a shallow walk stays on the caller's stack", 300,       true,   kDeepStackBytes,  0,      0 },
  { "a million levels run on a chain of stacks",  1'000'000, false,  kDeepStackBytes,  2,      10'000 },
  { "small stacks chain many times",              100'000,   false,  0,                8,      100'000 },
  { "a leaf beside every level of the spine",     100'000,   true,   0,                8,      100'000 },
};

TEST_F(DeepCallTest, RecursiveWalksRunWhole) {
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.name);
    setDeepStackBytes(c.stackBytes);
    const Chain chain(c.depth, c.withLeaves);
    Walk got;
    const DeepStackCounts before = deepStackCounts();
    callDeep(*doc_, [&] { walk(*doc_, chain.root(), 1, got); });
    const DeepStackCounts made = since(before);
    const Walk want = expectedWalk(chain.root());
    EXPECT_EQ(got.nodes, want.nodes);
    EXPECT_EQ(got.deepest, want.deepest);
    EXPECT_EQ(got.sum, want.sum);
    EXPECT_GE(made.mapped, c.fewestMapped);
    EXPECT_LE(made.mapped, c.mostMapped);
    EXPECT_EQ(made.switches == 0, made.mapped == 0);
  }
}

// An embedder's thread may have less stack than the margin: its first nested
// call moves to a fresh stack at once. Every call it makes from there sits at
// the limit, as the children of an element at the limit do: they reuse the one
// fresh stack the thread keeps.
TEST_F(DeepCallTest, CallerWithAStackSmallerThanTheMarginIsServed) {
  struct Run {
    Document* doc;
    const ChainNode* root;
    Walk walk;
    std::size_t siblings;
    DeepStackCounts counts;
  };
  const Chain chain(20'000, false);
  Run run{doc_, chain.root(), {}, 0, {}};
  const DeepStackCounts here = deepStackCounts();
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, std::size_t{128} << 10), 0);
  static_assert((std::size_t{128} << 10) < kDeepStackMargin, "the caller's stack is below the margin");
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr,
                           [](void* data) -> void* {
                             auto* r = static_cast<Run*>(data);
                             callDeep(*r->doc, [&] { walk(*r->doc, r->root, 1, r->walk); });
                             for (int i = 0; i < 100'000; ++i) callDeep(*r->doc, [&] { ++r->siblings; });
                             r->counts = deepStackCounts();
                             return nullptr;
                           },
                           &run),
            0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  const Walk want = expectedWalk(chain.root());
  EXPECT_EQ(run.walk.sum, want.sum);
  EXPECT_EQ(run.walk.deepest, want.deepest);
  EXPECT_EQ(run.siblings, 100'000u);
  EXPECT_GE(run.counts.switches, 100'001u);
  EXPECT_LE(run.counts.mapped, 1u + run.walk.deepest / 1000) << "the first fresh stack is kept";
  EXPECT_EQ(since(here).switches, 0u) << "the counts are the calling thread's own";
}

/// An embedder's allocator with a panic of its own, to show whose panic runs.
class EmbedderAllocator final : public test::CountingAllocator {
 public:
  [[noreturn]] void panic(const char* message) override {
    std::fprintf(stderr, "embedder panic: %s\n", message);
    std::fflush(stderr);
    std::_Exit(3);
  }
};

// Runs a 1,000,000-level walk that must die; stands for the run that did not.
template <class A>
static void deepWalk(std::size_t stackBytes, std::size_t panicAt) {
  A allocator;
  Document* doc = createDocumentWithAllocator(allocator);
  setDeepStackBytes(stackBytes);
  const Chain chain(1'000'000, false);
  Walk got;
  got.panicAt = panicAt;
  callDeep(*doc, [&] { walk(*doc, chain.root(), 1, got); });
  std::fprintf(stderr, "the walk ended\n");
  std::_Exit(0);
}

TEST(DeepCallDeathTest, AStackThatCannotBeHadIsOutOfMemory) {
  const std::size_t tooLarge = std::size_t{1} << 60;
  EXPECT_EXIT(deepWalk<test::CountingAllocator>(tooLarge, 0), testing::ExitedWithCode(2),
              "^Fatal error: Out of memory!\n$");
  EXPECT_EXIT(deepWalk<EmbedderAllocator>(tooLarge, 0), testing::ExitedWithCode(3),
              "^embedder panic: Out of memory!\n$");
}

// A panic deep in the chain ends the process as cleanly as one at the top.
TEST(DeepCallDeathTest, APanicOnAFreshStackEndsTheRun) {
  EXPECT_EXIT(deepWalk<test::CountingAllocator>(kDeepStackBytes, 700'000), testing::ExitedWithCode(2),
              "^Fatal error: Out of memory!\n$");
}

}  // namespace
}  // namespace vexa
