/*
 * Serves node records from the free list first, then from the newest block, and allocates a block
 * only when both run out. Blocks are chained through their first bytes, which release follows to
 * free them. Each call on a pool must pass the same allocator.
 */
#include "context/node_pool.h"

#include <new>

#include "lexer/node.h"

namespace vexa {

namespace {

constexpr std::size_t kFirstBlock = 8 * 1024;
constexpr std::size_t kLargestBlock = 512 * 1024;
// The link to the next block, padded so that records stay aligned.
constexpr std::size_t kBlockHeader = alignof(Node) > sizeof(void*) ? alignof(Node) : sizeof(void*);
static_assert(sizeof(Node) % alignof(Node) == 0);

}  // namespace

Node* takePooledNode(NodePool& pool, Allocator& a) {
  void* record;
  if (Node* reused = pool.freeList) {
    pool.freeList = reused->next;
    record = reused;
  } else {
    // In an empty pool both pointers are null, so the difference is 0 and a block is made.
    if (static_cast<std::size_t>(pool.limit - pool.cursor) < sizeof(Node)) {
      // Sizes run 8K, 16K, 32K and so on to 512K, then stay there.
      pool.blockSize = pool.blockSize == 0 ? kFirstBlock : pool.blockSize < kLargestBlock ? pool.blockSize * 2 : pool.blockSize;
      auto* block = static_cast<char*>(a.alloc(pool.blockSize));
      *reinterpret_cast<void**>(block) = pool.blocks;
      pool.blocks = block;
      pool.cursor = block + kBlockHeader;
      pool.limit = block + pool.blockSize;
    }
    record = pool.cursor;
    pool.cursor += sizeof(Node);
  }
  ++pool.live;
  Node* node = new (record) Node{};
  node->pooled = true;
  return node;
}

void givePooledNode(NodePool& pool, Allocator& a, Node* node) {
  node->~Node();
  // Linked only after the destructor has run; the link lives in the dead record's own storage.
  node->next = pool.freeList;
  pool.freeList = node;
  if (--pool.live == 0) releaseNodePool(pool, a);
}

void releaseNodePool(NodePool& pool, Allocator& a) {
  void* block = pool.blocks;
  while (block) {
    void* next = *static_cast<void**>(block);
    a.free(block);
    block = next;
  }
  // Also drops the free list, whose records lay in the freed blocks, and restarts block sizes at
  // 8K.
  pool = NodePool{};
}

}  // namespace vexa
