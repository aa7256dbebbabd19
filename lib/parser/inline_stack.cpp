/*
 * Records which inline elements are open and hands out copies of them as implicit start tags when
 * they have to be opened again. Parsers push and pop entries in lexer.inlineStack; a re-open call
 * only sets stackInsertAt and stackInsertNode, and nextReopenedElement later walks from that index
 * to the top, one node per call, before it returns the saved node. Per-tag counts answer whether a
 * tag is present, and hash buckets chain the font entries. Code that changes the depth, an entry's
 * position or the capacity has to keep counts, chains and the re-open index in step.
 */
#include "parser/inline_stack.h"

#include <cstring>

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"

namespace vexa {

// ---- Entries ------------------------------------------------------------------

bool isStackEligible(const Node* node) {
  return node && node->tag && (node->tag->model & Inline) && !(node->tag->model & ObjectLike);
}

// Only font may be pushed while an entry of its tag is on the stack; its
// entries are kept in identity buckets so that counting the identical ones
// costs a short chain walk, not a scan of the stack.
static bool isRepeatable(const TagDef* tag) { return tag && tag->id == TagFont; }

// The closing 0xff step marks where a string ends, so "ab" then "c" is hashed as a different
// sequence from "a" then "bc". Null text adds only that step, as an empty string does.
static std::uint32_t hashBytes(std::uint32_t h, const char* s) {
  for (; s && *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
  return (h ^ 0xffu) * 16777619u;
}

static std::uint32_t identityOf(const TagDef* tag, const NodeAttr* attrs) {
  std::uint32_t h = 2166136261u ^ tag->id;
  for (const NodeAttr* a = attrs; a; a = a->next) {
    h = hashBytes(h, a->name);
    // A missing value is mixed in differently from an empty one because sameText also tells null
    // and "" apart.
    h = a->value ? hashBytes(h, a->value) : (h ^ 0xfeu) * 16777619u;
  }
  return h;
}

static bool sameText(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return compareExact(a, b) == 0;
}

// Same names and values in the same order.
static bool sameAttrs(const NodeAttr* a, const NodeAttr* b) {
  for (; a && b; a = a->next, b = b->next)
    if (!sameText(a->name, b->name) || !sameText(a->value, b->value)) return false;
  // Both lists must end together; a list that is only a prefix of the other does not match.
  return !a && !b;
}

// Needs a nonzero bucket count, so the first growStack has to come before any chaining.
static int bucketOf(const Lexer& lexer, std::uint32_t identity) {
  return static_cast<int>(identity % static_cast<std::uint32_t>(lexer.inlineBucketCount));
}

// Links hold the index plus one, so entry 4 is stored as 5 and a zeroed bucket reads as empty. The
// newest entry becomes the head of its chain.
static void chainEntry(Lexer& lexer, int index) {
  InlineEntry& entry = lexer.inlineStack[index];
  int& head = lexer.inlineBuckets[bucketOf(lexer, entry.identity)];
  entry.bucketNext = head;
  head = index + 1;
}

static void unchainEntry(Lexer& lexer, int index) {
  // Walking by the address of the link lets the bucket head and a link inside an entry be
  // rewritten the same way.
  int* link = &lexer.inlineBuckets[bucketOf(lexer, lexer.inlineStack[index].identity)];
  while (*link && *link != index + 1) link = &lexer.inlineStack[*link - 1].bucketNext;
  if (*link) *link = lexer.inlineStack[index].bucketNext;
}

// Grows the entries (12, 24, 48, ...) and the identity buckets with them.
static void growStack(Document& doc, Lexer& lexer) {
  const int capacity = lexer.inlineCapacity ? 2 * lexer.inlineCapacity : 12;
  lexer.inlineStack = static_cast<InlineEntry*>(
      doc.allocator->realloc(lexer.inlineStack, sizeof(InlineEntry) * static_cast<unsigned>(capacity)));
  lexer.inlineCapacity = capacity;

  // The old chains are useless after growth because the modulus changes: identity 30 falls in
  // bucket 6 of 24 but in bucket 30 of 48. They are rebuilt from the stored identities, and
  // chainEntry overwrites each stale bucketNext.
  doc.allocator->free(lexer.inlineBuckets);
  lexer.inlineBucketCount = 2 * capacity;
  const std::size_t bytes = sizeof(int) * static_cast<unsigned>(lexer.inlineBucketCount);
  lexer.inlineBuckets = static_cast<int*>(doc.allocator->alloc(bytes));
  std::memset(lexer.inlineBuckets, 0, bytes);
  for (int i = 0; i < lexer.inlineDepth; ++i)
    if (isRepeatable(lexer.inlineStack[i].tag)) chainEntry(lexer, i);
}

static int identicalEntries(const Lexer& lexer, const TagDef* tag, const NodeAttr* attrs, std::uint32_t identity) {
  if (lexer.inlineBucketCount == 0) return 0;
  int count = 0;
  for (int at = lexer.inlineBuckets[bucketOf(lexer, identity)]; at; at = lexer.inlineStack[at - 1].bucketNext) {
    const InlineEntry& entry = lexer.inlineStack[at - 1];
    // Equal hashes do not prove equal attributes, so the hash only filters and the full comparison
    // decides.
    if (entry.identity == identity && entry.tag == tag && sameAttrs(entry.attrs, attrs)) ++count;
  }
  return count;
}

// The stack must not be empty. Frees the copies that the entry owns, then clears the slot so that
// no freed pointer stays in it.
static void popTop(Document& doc, Lexer& lexer) {
  const int index = lexer.inlineDepth - 1;
  InlineEntry& entry = lexer.inlineStack[index];
  // Has to run before the entry is reset, since unchaining reads its identity and bucketNext.
  if (isRepeatable(entry.tag)) unchainEntry(lexer, index);
  --lexer.inlineTagCounts[entry.tag ? unsigned{entry.tag->id} : 0u];
  doc.allocator->free(entry.element);
  for (NodeAttr* attr = entry.attrs; attr;) {
    NodeAttr* next = attr->next;
    releaseAttr(doc, attr);
    attr = next;
  }
  entry = InlineEntry{};
  lexer.inlineDepth = index;
  // A re-open index that no longer names a live entry is cancelled: with index 4, popping from
  // depth 5 to 4 sets it to -1. The saved node is kept and still gets delivered.
  if (lexer.stackInsertAt >= lexer.inlineDepth) lexer.stackInsertAt = -1;
}

static bool tagOnStack(const Lexer& lexer, const TagDef* tag) {
  if (!tag || lexer.inlineTagCounts[tag->id] == 0) return false;
  // Different definitions can share the id TagUnknown, so there a nonzero count proves nothing
  // about this one and the entries are compared by definition.
  if (tag->id != TagUnknown) return true;
  for (int i = 0; i < lexer.inlineDepth; ++i)
    if (lexer.inlineStack[i].tag == tag) return true;
  return false;
}

// ---- Operations -----------------------------------------------------------------

void pushInline(Document& doc, const Node* element) {
  Lexer& lexer = *doc.lexer;
  // Nodes from nextReopenedElement are implicit and their entries are still on the stack; pushing
  // them would stack a re-opened font again.
  if (element->implicit || !isStackEligible(element)) return;
  const TagDef* tag = element->tag;
  std::uint32_t identity = 0;
  if (isRepeatable(tag)) {
    identity = identityOf(tag, element->attrs);
    // With a limit of 3, the fourth identical font adds no entry.
    if (identicalEntries(lexer, tag, element->attrs, identity) >= kMaxIdenticalEntries) return;
  } else if (tagOnStack(lexer, tag)) {
    return;
  }
  // Growing may move the array, so it comes before the reference to the new entry is taken.
  if (lexer.inlineDepth + 1 > lexer.inlineCapacity) growStack(doc, lexer);
  const int index = lexer.inlineDepth++;
  InlineEntry& entry = lexer.inlineStack[index];
  entry = InlineEntry{};
  entry.tag = tag;
  entry.element = dupString(*doc.allocator, element->element);
  entry.attrs = copyAttrList(doc, element->attrs);
  entry.identity = identity;
  // The identity must already be stored, as it selects the bucket.
  if (isRepeatable(tag)) chainEntry(lexer, index);
  ++lexer.inlineTagCounts[tag->id];
}

void popInline(Document& doc, const Node* node) {
  Lexer& lexer = *doc.lexer;
  if (node && !isStackEligible(node)) return;
  if (node && node->tag->id == TagA) {
    // Entries above the a go with it, whatever their tags. If the stack holds no a, the loop
    // empties it, without stopping at inlineBase.
    while (lexer.inlineDepth > 0) {
      // Read before popTop, which clears the entry.
      const bool wasA = lexer.inlineStack[lexer.inlineDepth - 1].tag->id == TagA;
      popTop(doc, lexer);
      if (wasA) break;
    }
    return;
  }
  if (lexer.inlineDepth > 0) popTop(doc, lexer);
}

bool isOnStack(const Document& doc, const Node* node) { return node && tagOnStack(*doc.lexer, node->tag); }

bool isTopOfStack(const Document& doc, const Node* element, const Node* node) {
  const Lexer& lexer = *doc.lexer;
  if (element && !isStackEligible(element)) return false;
  return lexer.inlineDepth > 0 && node && node->tag && lexer.inlineStack[lexer.inlineDepth - 1].tag == node->tag;
}

// Re-opening starts at the entry, or lower in the window than the innermost
// kMaxReopened entries.
static void reopenAt(Lexer& lexer, int index, Node* node) {
  // At depth 100, a start index of 10 would re-open 90 entries; it is raised to 36, leaving
  // entries 36 to 99.
  if (lexer.inlineDepth - index > kMaxReopened) index = lexer.inlineDepth - kMaxReopened;
  lexer.stackInsertAt = index;
  lexer.stackInsertNode = node;
}

int reopenInline(Document& doc, Node* node) {
  Lexer& lexer = *doc.lexer;
  // This is the size of the window, not the number re-opened: 100 is returned even when the limit
  // cuts delivery to 64.
  const int n = lexer.inlineDepth - lexer.inlineBase;
  if (n > 0) reopenAt(lexer, lexer.inlineBase, node);
  return n;
}

bool reopenFrom(Document& doc, Node* node, const Node* element) {
  Lexer& lexer = *doc.lexer;
  if (!element || !element->tag) return false;
  // The search stops at inlineBase, so a matching entry in an outer window is not found.
  for (int i = lexer.inlineDepth - 1; i >= lexer.inlineBase; --i) {
    if (lexer.inlineStack[i].tag == element->tag) {
      reopenAt(lexer, i, node);
      return true;
    }
  }
  return false;
}

bool swapInlineEntries(Document& doc, const Node* element, const Node* node) {
  Lexer& lexer = *doc.lexer;
  if (!element->tag || !node->tag || !isOnStack(doc, element) || !isOnStack(doc, node)) return false;
  if (lexer.inlineDepth - lexer.inlineBase < 2) return false;
  int i = lexer.inlineDepth - 1;
  while (i >= lexer.inlineBase && lexer.inlineStack[i].tag != element->tag) --i;
  if (i < lexer.inlineBase) return false;
  // Only entries below i are searched. If the node's entry is above it, the order is left alone
  // and the result is still true.
  int j = i - 1;
  while (j >= lexer.inlineBase && lexer.inlineStack[j].tag != node->tag) --j;
  if (j < lexer.inlineBase) return true;

  InlineEntry swapped = lexer.inlineStack[i];
  lexer.inlineStack[i] = lexer.inlineStack[j];
  lexer.inlineStack[j] = swapped;
  // The buckets name entries by position: links to the two positions swap.
  for (const int at : {i, j}) {
    const InlineEntry& entry = lexer.inlineStack[at];
    if (!isRepeatable(entry.tag)) continue;
    for (int* link = &lexer.inlineBuckets[bucketOf(lexer, entry.identity)]; *link;
         link = &lexer.inlineStack[*link - 1].bucketNext) {
      if (*link == i + 1) {
        *link = j + 1;
      } else if (*link == j + 1) {
        *link = i + 1;
      }
    }
  }
  return true;
}

void clearReinsertion(Document& doc) {
  doc.lexer->stackInsertAt = -1;
  doc.lexer->stackInsertNode = nullptr;
}

void cancelReopening(Document& doc) { doc.lexer->stackInsertAt = -1; }

void popToBase(Document& doc) {
  Lexer& lexer = *doc.lexer;
  while (lexer.inlineDepth > lexer.inlineBase) popTop(doc, lexer);
}

// ---- Delivery -------------------------------------------------------------------

bool hasPendingReinsertion(const Lexer& lexer) {
  // The second test covers a saved node that remains after the re-open index was cancelled or ran
  // out.
  return lexer.stackInsertAt >= 0 || lexer.stackInsertNode != nullptr;
}

Node* nextReopenedElement(Document& doc) {
  Lexer& lexer = *doc.lexer;
  // Nothing is left to re-open, so the saved node is handed over and forgotten, which makes it
  // come out only once.
  if (lexer.stackInsertAt < 0) {
    Node* saved = lexer.stackInsertNode;
    lexer.stackInsertNode = nullptr;
    return saved;
  }
  if (!lexer.stackInsertNode) syncLexerPosition(doc);
  const InlineEntry& entry = lexer.inlineStack[lexer.stackInsertAt];
  Node* node = allocNode(*doc.allocator, &lexer);
  node->kind = NodeKind::StartTagNode;
  node->implicit = true;
  node->start = lexer.tokenStart;
  node->end = lexer.tokenEnd;
  // The node gets its own name and attributes, so popping the entry later does not free what the
  // node uses.
  node->element = dupString(*doc.allocator, entry.element);
  node->tag = entry.tag;
  node->attrs = copyAttrList(doc, entry.attrs);
  ++lexer.stackInsertAt;
  // From index 1 at depth 3, two calls deliver entries 1 and 2; the second sets -1, and the next
  // call returns the saved node.
  if (lexer.stackInsertAt >= lexer.inlineDepth) lexer.stackInsertAt = -1;
  return node;
}

}  // namespace vexa
