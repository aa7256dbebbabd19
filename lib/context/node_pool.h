#pragma once
// The node records of one document, carved from blocks of the document's
// allocator: nodes made one after the other lie side by side, so the passes
// that walk the tree in document order read memory in order, and making or
// freeing a node costs no call to the allocator.
//
// Conventions:
// - Only allocNode takes records from the pool (when it is given the lexer of
//   a document on the same allocator); such a node has `pooled` set and is
//   given back by releaseNodes. Any other node is an ordinary record.
// - Freed records are kept on a list for reuse. When the last live record is
//   given back, every block goes back to the allocator, so a document whose
//   tree was released holds no pool memory.

#include <cstddef>

#include "vexa/allocator.h"

namespace vexa {

struct Node;

struct NodePool {
  void* blocks = nullptr;        ///< Newest block first; each starts with the link to the next.
  Node* freeList = nullptr;      ///< Given-back records, linked through `next`.
  char* cursor = nullptr;        ///< Next unused byte of the newest block.
  char* limit = nullptr;         ///< End of the newest block.
  std::size_t blockSize = 0;     ///< Size of the newest block; doubles up to a bound.
  std::size_t live = 0;          ///< Records handed out and not given back.
};

/// A zero-filled node record (kind RootNode, `pooled` set).
[[nodiscard]] Node* takePooledNode(NodePool& pool, Allocator& a);
/// Gives the record back; the last one out frees every block.
void givePooledNode(NodePool& pool, Allocator& a, Node* node);
/// Frees every block, whatever is still live (for the end of a document).
void releaseNodePool(NodePool& pool, Allocator& a);

}  // namespace vexa
