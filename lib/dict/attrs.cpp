// Attribute lookups through the per-document cache, the attribute queries the
// lexer and the printer use, and the resolution of repeated attributes.
//
// The cache: 178 chains of entries in front of the constant table. A row gets
// an entry the first time the table scan finds it; unknown names are never
// cached, so the chains hold at most one entry per known name.

#include "dict/attrs.h"

#include <cstring>
#include <memory_resource>
#include <string>

#include "context/allocator.h"
#include "context/document.h"
#include "dict/attr_values.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "report/report.h"

namespace vexa {

// ---- Lifecycle -------------------------------------------------------------

void resetAttrDictionary(Document& doc) { doc.attrDictionary = AttrDictionary{}; }

void clearAnchors(Document& doc) {
  AttrDictionary& dict = doc.attrDictionary;
  Allocator& a = *doc.allocator;
  while (Anchor* anchor = dict.anchors) {
    dict.anchors = anchor->next;
    a.free(anchor->name);
    freeRecord(a, anchor);
  }
  dict.lastAnchor = nullptr;
  a.free(dict.anchorIndex.byName);
  a.free(dict.anchorIndex.byNode);
  dict.anchorIndex = AnchorIndex{};
}

void releaseAttrDictionary(Document& doc) {
  Allocator& a = *doc.allocator;
  for (AttrCacheEntry*& head : doc.attrDictionary.buckets) {
    while (AttrCacheEntry* e = head) {
      head = e->next;
      freeRecord(a, e);
    }
  }
  clearAnchors(doc);
  doc.attrDictionary = AttrDictionary{};
}

// ---- Lookups ---------------------------------------------------------------

std::uint32_t attrHash(const char* name) {
  std::uint32_t h = 0;
  if (name)
    for (const char* p = name; *p; ++p)
      h = h * 31 + static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
  return h % kAttrHashBuckets;
}

static const AttrDef* findInChain(const AttrDictionary& dict, std::uint32_t bucket, const char* name) {
  for (const AttrCacheEntry* e = dict.buckets[bucket]; e && e->def; e = e->next)
    if (compareExact(e->def->name, name) == 0) return e->def;
  return nullptr;
}

static void cacheAttr(Document& doc, std::uint32_t bucket, const AttrDef* def) {
  auto* entry = newRecord<AttrCacheEntry>(*doc.allocator);
  entry->def = def;
  entry->next = doc.attrDictionary.buckets[bucket];
  doc.attrDictionary.buckets[bucket] = entry;
}

const AttrDef* attrDefByName(Document& doc, const char* name) {
  if (!name) return nullptr;
  const std::uint32_t bucket = attrHash(name);
  if (const AttrDef* cached = findInChain(doc.attrDictionary, bucket, name)) return cached;
  // The table is the answer of record; the cache only saves the scan.
  const AttrDef* def = findAttrRow(name);
  if (def) cacheAttr(doc, bucket, def);
  return def;
}

const AttrDef* attrDefOf(Document& doc, const NodeAttr* attr) {
  return attr ? attrDefByName(doc, attr->name) : nullptr;
}

bool attrUsesCheck(Document& doc, const char* name, AttrValueCheck check) {
  const AttrDef* def = attrDefByName(doc, name);
  return def && def->check == check;
}

bool isUrlAttr(Document& doc, const char* name) { return attrUsesCheck(doc, name, vetUrl); }

bool isScriptAttr(Document& doc, const char* name) { return attrUsesCheck(doc, name, vetScript); }

bool isBooleanAttr(const NodeAttr* attr) { return attr && attr->def && attr->def->check == vetBoolean; }

bool isEventAttr(const NodeAttr* attr) {
  return attr && attr->def && attr->def->id >= AttrOnafterupdate && attr->def->id <= AttrOnunload;
}

// ---- Joining values --------------------------------------------------------

static void appendClassText(std::pmr::string& value, const char* text) {
  value += ' ';
  value += text;
}

static void appendStyleText(std::pmr::string& value, const char* text) {
  if (value.empty()) {
    value += text;
  } else if (value.back() == ';') {
    value += ' ';
    value += text;
  } else if (value.back() == '}') {
    value += " { ";
    value += text;
    value += " }";
  } else {
    value += "; ";
    value += text;
  }
}

// The joined text replaces the attribute's value.
static void storeValue(Document& doc, NodeAttr* attr, const std::pmr::string& value) {
  char* copy = dupPrefix(*doc.allocator, value.data(), value.size());
  if (!copy) copy = dupString(*doc.allocator, "");  // a joined value is never "no value"
  doc.allocator->free(attr->value);
  attr->value = copy;
}

void mergeClassValue(Document& doc, NodeAttr* attr, const char* text) {
  if (!attr || !text) return;
  std::pmr::string value(attr->value ? attr->value : "", &doc.memory);
  appendClassText(value, text);
  storeValue(doc, attr, value);
}

void mergeStyleValue(Document& doc, NodeAttr* attr, const char* text) {
  if (!attr || !text) return;
  std::pmr::string value(attr->value ? attr->value : "", &doc.memory);
  appendStyleText(value, text);
  storeValue(doc, attr, value);
}

// ---- Repeated attributes ---------------------------------------------------
//
// One pass puts every named attribute into a group of the attributes that
// match it, through an open-addressing index keyed by the AttrId (known names)
// or by the name (unknown ones); groups are numbered in the order of their
// first member and chain their members in list order. A second pass settles
// each group with two or more members, keeping one survivor, and a last pass
// relinks the list without the removed entries and frees them. Joined class
// and style values grow in one buffer and are stored once per survivor, so a
// tag with any number of repetitions costs time linear in its size.

bool attrsMatch(const NodeAttr* a, const NodeAttr* b) {
  if (!a || !b || !a->name || !b->name) return false;
  if (a->def || b->def) return a->def && b->def && a->def->id == b->def->id;
  return compareExact(a->name, b->name) == 0;
}

namespace {

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

struct RepeatItem {
  NodeAttr* attr;
  std::size_t nextInGroup;  ///< The next member of the same group, or kNoIndex.
  bool removed;
};

struct RepeatGroup {
  std::size_t first;
  std::size_t last;
};

// The working arrays of one resolution, carved out of one block: on the stack
// for the usual handful of attributes, from the document's allocator beyond.
class RepeatIndex {
 public:
  RepeatIndex(Allocator& a, std::size_t count) : allocator_(a) {
    while (slotCount_ < 2 * count) slotCount_ *= 2;
    const std::size_t bytes = count * (sizeof(RepeatItem) + sizeof(RepeatGroup)) + slotCount_ * sizeof(std::size_t);
    void* block = inline_;
    if (bytes > sizeof inline_) block = heap_ = a.alloc(bytes);
    items = static_cast<RepeatItem*>(block);
    groups = reinterpret_cast<RepeatGroup*>(items + count);
    slots_ = reinterpret_cast<std::size_t*>(groups + count);
    for (std::size_t i = 0; i < slotCount_; ++i) slots_[i] = kNoIndex;
  }
  ~RepeatIndex() { allocator_.free(heap_); }
  RepeatIndex(const RepeatIndex&) = delete;
  RepeatIndex& operator=(const RepeatIndex&) = delete;

  // Puts items[i] into the group of the attributes it matches, opening a new
  // group when there is none; true when the group already had a member.
  bool place(std::size_t i) {
    const NodeAttr* attr = items[i].attr;
    for (std::size_t s = keyOf(attr) & (slotCount_ - 1);; s = (s + 1) & (slotCount_ - 1)) {
      const std::size_t g = slots_[s];
      if (g == kNoIndex) {
        slots_[s] = groupCount;
        groups[groupCount++] = {i, i};
        return false;
      }
      if (attrsMatch(items[groups[g].first].attr, attr)) {
        items[groups[g].last].nextInGroup = i;
        groups[g].last = i;
        return true;
      }
    }
  }

  RepeatItem* items = nullptr;
  RepeatGroup* groups = nullptr;
  std::size_t groupCount = 0;

 private:
  // Matching attributes have equal keys: the id for known names, a hash of the
  // name for unknown ones.
  static std::size_t keyOf(const NodeAttr* attr) {
    std::uint64_t h = 0;
    if (attr->def) {
      h = attr->def->id;
    } else {
      h = 0xcbf29ce484222325u;
      for (const char* p = attr->name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 0x100000001b3u;
      h |= 0x8000000000000000u;  // apart from every id
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdu;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }

  Allocator& allocator_;
  void* heap_ = nullptr;
  std::size_t* slots_ = nullptr;
  std::size_t slotCount_ = 8;
  alignas(std::max_align_t) unsigned char inline_[1024];
};

}  // namespace

enum class JoinKind { None, Class, Style };

static JoinKind joinKindOf(const Document& doc, const NodeAttr* first, const NodeAttr* later, bool isXml) {
  if (isXml || !first->def || !first->value || !later->value) return JoinKind::None;
  if (first->def->id == AttrClass && optionOn(doc, OptionId::JoinClasses)) return JoinKind::Class;
  if (first->def->id == AttrStyle && optionOn(doc, OptionId::JoinStyles)) return JoinKind::Style;
  return JoinKind::None;
}

// repeated-attributes: 0 keep-first, 1 keep-last.
static constexpr std::uint32_t kKeepLast = 1;

// Settles one group: every member but one is reported and marked removed.
static void settleGroup(Document& doc, Node* element, RepeatItem* items, const RepeatGroup& group, bool isXml,
                        std::pmr::string& joined) {
  const bool keepLast = optionValue(doc, OptionId::RepeatedAttributes) == kKeepLast;
  std::size_t keep = group.first;
  bool pending = false;  // joined holds the survivor's value, not yet stored
  for (std::size_t s = items[keep].nextInGroup; s != kNoIndex; s = items[s].nextInGroup) {
    NodeAttr* first = items[keep].attr;
    NodeAttr* later = items[s].attr;
    const JoinKind join = joinKindOf(doc, first, later, isXml);
    if (join != JoinKind::None) {
      if (!pending) joined.assign(first->value);
      pending = true;
      if (join == JoinKind::Class)
        appendClassText(joined, later->value);
      else
        appendStyleText(joined, later->value);
      reportAttributeProblem(doc, element, later, MessageCode::RepeatedAttributeJoined);
      items[s].removed = true;
    } else if (keepLast) {
      // The message shows the value being dropped, joins included.
      if (pending) storeValue(doc, first, joined);
      pending = false;
      reportAttributeProblem(doc, element, first, MessageCode::RepeatedAttributeDropped);
      items[keep].removed = true;
      keep = s;
    } else {
      reportAttributeProblem(doc, element, later, MessageCode::RepeatedAttributeDropped);
      items[s].removed = true;
    }
  }
  if (pending) storeValue(doc, items[keep].attr, joined);
}

void resolveRepeatedAttrs(Document& doc, Node* element, bool isXml) {
  if (!element || !element->attrs || !element->attrs->next) return;
  std::size_t count = 0;
  for (const NodeAttr* a = element->attrs; a; a = a->next) ++count;

  RepeatIndex index(*doc.allocator, count);
  RepeatItem* items = index.items;
  bool repeated = false;
  std::size_t i = 0;
  for (NodeAttr* a = element->attrs; a; a = a->next, ++i) {
    items[i] = {a, kNoIndex, false};
    // Entries that only carry a server block take no part.
    if (a->name && index.place(i)) repeated = true;
  }
  if (!repeated) return;

  std::pmr::string joined(&doc.memory);
  for (std::size_t g = 0; g < index.groupCount; ++g)
    if (index.groups[g].first != index.groups[g].last) settleGroup(doc, element, items, index.groups[g], isXml, joined);

  NodeAttr** link = &element->attrs;
  for (std::size_t k = 0; k < count; ++k) {
    if (items[k].removed) {
      releaseAttr(doc, items[k].attr);
      continue;
    }
    *link = items[k].attr;
    link = &items[k].attr->next;
  }
  *link = nullptr;
}

// ---- Anchors ---------------------------------------------------------------
//
// The list keeps registration order; the index chains every anchor by the
// hash of its name and by its element, so lookups, duplicate tests and
// removals cost constant time on average however many ids a page has. Among
// anchors of equal name the lowest serial (the earliest registered) is the
// one a scan of the list would meet first.

bool isAnchorCarrier(const Node* element) {
  if (!element || !element->tag) return false;
  switch (element->tag->id) {
    case TagA:
    case TagApplet:
    case TagForm:
    case TagFrame:
    case TagIframe:
    case TagImg:
    case TagMap: return true;
    default: return false;
  }
}

static std::size_t hashBytes(const char* name, bool lowered) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char* p = name; *p; ++p) {
    const char c = lowered ? asciiLower(*p) : *p;
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

static std::size_t hashNode(const Node* node) {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdu;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

static void indexAnchor(AnchorIndex& index, Anchor* anchor) {
  const std::size_t mask = index.bucketCount - 1;
  Anchor*& byName = index.byName[hashBytes(anchor->name, false) & mask];
  anchor->nextByName = byName;
  byName = anchor;
  Anchor*& byNode = index.byNode[hashNode(anchor->node) & mask];
  anchor->nextByNode = byNode;
  byNode = anchor;
}

// Keeps at most one anchor per bucket on average: doubles the buckets and
// rechains every anchor.
static void growAnchorIndex(Document& doc) {
  AnchorIndex& index = doc.attrDictionary.anchorIndex;
  if (index.count < index.bucketCount) return;
  const std::size_t count = index.bucketCount ? index.bucketCount * 2 : 64;
  auto** byName = static_cast<Anchor**>(doc.allocator->alloc(count * sizeof(Anchor*)));
  auto** byNode = static_cast<Anchor**>(doc.allocator->alloc(count * sizeof(Anchor*)));
  for (std::size_t i = 0; i < count; ++i) byName[i] = byNode[i] = nullptr;
  doc.allocator->free(index.byName);
  doc.allocator->free(index.byNode);
  index.byName = byName;
  index.byNode = byNode;
  index.bucketCount = count;
  for (Anchor* a = doc.attrDictionary.anchors; a; a = a->next) indexAnchor(index, a);
}

void registerAnchor(Node* element, Document& doc, const char* name) {
  if (!name) return;
  AttrDictionary& dict = doc.attrDictionary;
  auto* anchor = newRecord<Anchor>(*doc.allocator);
  anchor->node = element;
  anchor->name = dupString(*doc.allocator, name);
  lowerInPlace(anchor->name);
  anchor->serial = dict.anchorIndex.nextSerial++;
  anchor->prev = dict.lastAnchor;
  if (dict.lastAnchor)
    dict.lastAnchor->next = anchor;
  else
    dict.anchors = anchor;
  dict.lastAnchor = anchor;
  ++dict.anchorIndex.count;
  if (dict.anchorIndex.count > dict.anchorIndex.bucketCount)
    growAnchorIndex(doc);  // indexes the new anchor with the others
  else
    indexAnchor(dict.anchorIndex, anchor);
}

// The earliest anchor whose name is the name lower-cased and whose element is
// not `other` (pass null to accept any element).
static Anchor* firstAnchorNamed(const Document& doc, const char* name, const Node* other) {
  const AnchorIndex& index = doc.attrDictionary.anchorIndex;
  if (!name || index.bucketCount == 0) return nullptr;
  Anchor* best = nullptr;
  for (Anchor* a = index.byName[hashBytes(name, true) & (index.bucketCount - 1)]; a; a = a->nextByName)
    if ((!best || a->serial < best->serial) && (!other || a->node != other) && compareFolded(a->name, name) == 0)
      best = a;
  return best;
}

Node* anchorTarget(Document& doc, const char* name) {
  const Anchor* anchor = firstAnchorNamed(doc, name, nullptr);
  return anchor ? anchor->node : nullptr;
}

bool anchorHeldElsewhere(Document& doc, const char* name, const Node* element) {
  // A null element has no anchors of its own, so any anchor counts.
  if (!element) return firstAnchorNamed(doc, name, nullptr) != nullptr;
  return firstAnchorNamed(doc, name, element) != nullptr;
}

static void unchain(Anchor*& head, Anchor* anchor, Anchor* Anchor::*link) {
  for (Anchor** p = &head; *p; p = &((*p)->*link))
    if (*p == anchor) {
      *p = anchor->*link;
      return;
    }
}

void unregisterAnchors(Document& doc, const Node* element) {
  AttrDictionary& dict = doc.attrDictionary;
  AnchorIndex& index = dict.anchorIndex;
  if (!element || index.bucketCount == 0) return;
  const std::size_t mask = index.bucketCount - 1;
  Anchor* first = nullptr;
  for (Anchor* a = index.byNode[hashNode(element) & mask]; a; a = a->nextByNode)
    if (a->node == element && (!first || a->serial < first->serial)) first = a;
  if (!first) return;
  unchain(index.byNode[hashNode(element) & mask], first, &Anchor::nextByNode);
  unchain(index.byName[hashBytes(first->name, false) & mask], first, &Anchor::nextByName);
  if (first->prev)
    first->prev->next = first->next;
  else
    dict.anchors = first->next;
  if (first->next)
    first->next->prev = first->prev;
  else
    dict.lastAnchor = first->prev;
  --index.count;
  doc.allocator->free(first->name);
  freeRecord(*doc.allocator, first);
}

// ---- Sorting ---------------------------------------------------------------

// A pass merges neighbouring runs of width 1, 2, 4, ... until a pass makes at
// most one merge. Equal names take the left run first, so the sort is stable.
static NodeAttr* mergeSortByName(NodeAttr* list) {
  if (!list) return nullptr;
  for (std::size_t width = 1;; width *= 2) {
    NodeAttr* left = list;
    NodeAttr* head = nullptr;
    NodeAttr* tail = nullptr;
    std::size_t merges = 0;
    while (left) {
      ++merges;
      NodeAttr* right = left;
      std::size_t leftSize = 0;
      while (right && leftSize < width) {
        right = right->next;
        ++leftSize;
      }
      std::size_t rightSize = width;
      while (leftSize > 0 || (rightSize > 0 && right)) {
        NodeAttr* taken = nullptr;
        if (leftSize == 0) {
          taken = right;
          right = right->next;
          --rightSize;
        } else if (rightSize == 0 || !right || compareExact(left->name, right->name) <= 0) {
          taken = left;
          left = left->next;
          --leftSize;
        } else {
          taken = right;
          right = right->next;
          --rightSize;
        }
        if (tail)
          tail->next = taken;
        else
          head = taken;
        tail = taken;
      }
      left = right;
    }
    tail->next = nullptr;
    list = head;
    if (merges <= 1) return list;
  }
}

// Only alpha exists; the named attributes between two server blocks form one
// run, sorted on its own, so every block keeps its place among its neighbours.
NodeAttr* sortAttrList(unsigned order, NodeAttr* list) {
  if (order != 1 || !list || !list->next) return list;
  NodeAttr* head = nullptr;
  NodeAttr** link = &head;
  NodeAttr* rest = list;
  while (rest) {
    if (!rest->name) {
      *link = rest;
      link = &rest->next;
      rest = rest->next;
      continue;
    }
    NodeAttr* run = rest;
    NodeAttr* last = run;
    while (last->next && last->next->name) last = last->next;
    rest = last->next;
    last->next = nullptr;
    *link = mergeSortByName(run);
    while (*link) link = &(*link)->next;
  }
  *link = nullptr;
  return head;
}

// Pre-order walk through firstChild, next and parent: no recursion, so the
// depth of the tree costs nothing. Only elements are sorted: the XML
// declaration must keep version first, and the DOCTYPE its identifiers' order.
void sortTreeAttrs(Document&, Node* node, unsigned order) {
  if (!node || order != 1) return;
  Node* const stop = node->parent;
  for (Node* cur = node; cur;) {
    if (isElementKind(cur)) cur->attrs = sortAttrList(order, cur->attrs);
    if (cur->firstChild) {
      cur = cur->firstChild;
      continue;
    }
    while (cur && !cur->next) {
      cur = cur->parent;
      if (cur == stop) return;
    }
    if (cur) cur = cur->next;
  }
}

}  // namespace vexa
