// Tag lookups, the per-document lookup cache and the declared tags.
//
// A lookup asks, in turn: the cache (178 chains of entries for the built-in
// rows found so far), the built-in table through its name index (a binary
// search, about eight comparisons), and the index of declared tags (a hash
// table that grows with them). Names are unique across the table and the
// declared tags (declaring a built-in name changes nothing), so the order of
// the three does not change any answer, and at most one entry per name exists
// in each. No step walks the declared list or scans the table, so neither
// documents full of unknown names nor option values declaring a hundred
// thousand names make the dictionary quadratic.

#include "dict/tags.h"

#include <bit>

#include "context/allocator.h"
#include "context/document.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "parser/content_parsers.h"

namespace vexa {

// h = h * 31 + byte, the byte signed, in unsigned 32 bits.
static std::uint32_t nameHash(const char* name) {
  std::uint32_t h = 0;
  if (name)
    for (const char* p = name; *p; ++p)
      h = h * 31 + static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
  return h;
}

std::uint32_t tagHash(const char* name) { return nameHash(name) % kTagHashBuckets; }

static bool sameName(TagDictionary& dict, const char* a, const char* b) {
  ++dict.comparisons;
  return compareExact(a, b) == 0;
}

static const TagDef* findInChain(TagDictionary& dict, std::uint32_t bucket, const char* name) {
  for (const TagCacheEntry* e = dict.buckets[bucket]; e && e->tag; e = e->next)
    if (e->tag->name && sameName(dict, e->tag->name, name)) return e->tag;
  return nullptr;
}

// The built-in row with exactly this name, by binary search of the name index.
static const TagDef* findBuiltIn(TagDictionary& dict, const char* name) {
  std::size_t low = 0, high = kTagIdsByName.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const TagDef& row = kTags[kTagIdsByName[mid]];
    ++dict.comparisons;
    const int order = compareExact(row.name, name);
    if (order == 0) return &row;
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return nullptr;
}

// Declared-tag index: slot of a hash. The multiplication spreads the bits of
// h over the top, which become the slot number.
static std::uint32_t firstSlot(const TagDictionary& dict, std::uint32_t hash) {
  const int bits = std::countr_zero(dict.declaredSlots);
  return bits == 0 ? 0 : (hash * 0x9E3779B9u) >> (32 - bits);
}

static std::uint32_t nextSlot(const TagDictionary& dict, std::uint32_t slot) {
  return (slot + 1) & (dict.declaredSlots - 1);
}

// The declared tag with exactly this name: the probe ends at an empty slot,
// and the index always has one.
static TagDef* findDeclared(TagDictionary& dict, const char* name, std::uint32_t hash) {
  if (dict.declaredSlots == 0) return nullptr;
  for (std::uint32_t slot = firstSlot(dict, hash); TagDef* tag = dict.declaredIndex[slot]; slot = nextSlot(dict, slot))
    if (sameName(dict, tag->name, name)) return tag;
  return nullptr;
}

// Puts a tag into an index that has an empty slot for it; no name is compared.
static void placeInIndex(TagDictionary& dict, TagDef* tag) {
  std::uint32_t slot = firstSlot(dict, nameHash(tag->name));
  while (dict.declaredIndex[slot]) slot = nextSlot(dict, slot);
  dict.declaredIndex[slot] = tag;
}

// Adds a tag that is not yet in the index, doubling the slots first when the
// index would become more than half full.
static void indexDeclared(Document& doc, TagDef* tag) {
  TagDictionary& dict = doc.tagDictionary;
  if (std::uint64_t{dict.declaredCount + 1} * 2 > dict.declaredSlots) {
    if (dict.declaredSlots >= 0x80000000u) doc.allocator->panic("Out of memory!");
    const std::uint32_t oldSlots = dict.declaredSlots;
    TagDef** old = dict.declaredIndex;
    dict.declaredSlots = oldSlots == 0 ? 64 : oldSlots * 2;
    dict.declaredIndex = newArray<TagDef*>(*doc.allocator, dict.declaredSlots);
    for (std::uint32_t i = 0; i < oldSlots; ++i)
      if (old[i]) placeInIndex(dict, old[i]);
    doc.allocator->free(old);
  }
  placeInIndex(dict, tag);
  ++dict.declaredCount;
}

// Removes a tag from the index. Linear probing needs no tombstones: the tags
// after the freed slot in its run move back into it where their probe allows.
static void unindexDeclared(TagDictionary& dict, const TagDef* tag) {
  if (dict.declaredSlots == 0) return;
  std::uint32_t hole = firstSlot(dict, nameHash(tag->name));
  while (dict.declaredIndex[hole] && dict.declaredIndex[hole] != tag) hole = nextSlot(dict, hole);
  if (!dict.declaredIndex[hole]) return;
  dict.declaredIndex[hole] = nullptr;
  --dict.declaredCount;
  for (std::uint32_t slot = nextSlot(dict, hole); TagDef* moved = dict.declaredIndex[slot];
       slot = nextSlot(dict, slot)) {
    const std::uint32_t home = firstSlot(dict, nameHash(moved->name));
    // The tag may fill the hole unless its home lies cyclically in (hole, slot].
    const bool homeAfterHole = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
    if (homeAfterHole) continue;
    dict.declaredIndex[hole] = moved;
    dict.declaredIndex[slot] = nullptr;
    hole = slot;
  }
}

static void cacheTag(Document& doc, std::uint32_t bucket, const TagDef* tag) {
  auto* entry = newRecord<TagCacheEntry>(*doc.allocator);
  entry->tag = tag;
  entry->next = doc.tagDictionary.buckets[bucket];
  doc.tagDictionary.buckets[bucket] = entry;
}

static void freeTag(Allocator& a, TagDef* tag) {
  a.free(const_cast<char*>(tag->name));  // a declared tag owns its name
  freeRecord(a, tag);
}

void initTagDictionary(Document& doc) {
  doc.tagDictionary = TagDictionary{};
  TagDef* xml = newRecord<TagDef>(*doc.allocator);
  xml->id = TagUnknown;
  xml->versions = XmlVersion;
  xml->model = Block;
  doc.tagDictionary.xmlTag = xml;
}

void freeTagDictionary(Document& doc) {
  Allocator& a = *doc.allocator;
  TagDictionary& dict = doc.tagDictionary;
  for (TagCacheEntry*& head : dict.buckets) {
    while (TagCacheEntry* e = head) {
      head = e->next;
      freeRecord(a, e);
    }
  }
  while (TagDef* t = dict.declaredTags) {
    dict.declaredTags = t->next;
    freeTag(a, t);
  }
  a.free(dict.declaredIndex);
  freeRecord(a, dict.xmlTag);
  dict = TagDictionary{};
}

const TagDef* lookupTag(Document& doc, const char* name) {
  if (!name) return nullptr;
  TagDictionary& dict = doc.tagDictionary;
  const std::uint32_t hash = nameHash(name);
  const std::uint32_t bucket = hash % kTagHashBuckets;
  if (const TagDef* cached = findInChain(dict, bucket, name)) return cached;
  if (const TagDef* row = findBuiltIn(dict, name)) {
    cacheTag(doc, bucket, row);
    return row;
  }
  return findDeclared(dict, name, hash);
}

const TagDef* tagById(std::uint32_t id) {
  if (id == TagUnknown || id >= kTagRows) return nullptr;
  return &kTags[id];  // row n holds TagId n
}

bool assignTag(Document& doc, Node* node) {
  if (!node) return false;
  if (optionOn(doc, OptionId::InputXml)) {
    node->tag = doc.tagDictionary.xmlTag;
    return node->tag != nullptr;
  }
  if (!node->element) return false;
  const TagDef* tag = lookupTag(doc, node->element);
  if (!tag) return false;
  node->tag = tag;
  return true;
}

ContentParser parserOfName(Document& doc, const Node* node) {
  if (!node) return nullptr;
  const TagDef* tag = lookupTag(doc, node->element);
  return tag ? tag->parser : nullptr;
}

void declareTag(Document& doc, std::uint32_t kind, const char* name) {
  ContentModel model = 0;
  ContentParser parser = nullptr;
  switch (kind) {
    case DeclaredEmpty:  model = Empty | NoIndent | UserDefined;  parser = parseBlock;  break;
    case DeclaredInline: model = Inline | NoIndent | UserDefined; parser = parseInline; break;
    case DeclaredBlock:  model = Block | NoIndent | UserDefined;  parser = parseBlock;  break;
    case DeclaredPre:    model = Block | NoIndent | UserDefined;  parser = parsePre;    break;
    default: return;
  }
  if (!name) return;

  const TagDef* found = lookupTag(doc, name);
  if (found && found->id != TagUnknown) return;  // built-in elements cannot be redeclared

  TagDictionary& dict = doc.tagDictionary;
  // Lookups return TagUnknown entries only for the document's own declared records.
  TagDef* tag = const_cast<TagDef*>(found);
  if (!tag) {
    Allocator& a = *doc.allocator;
    tag = newRecord<TagDef>(a);
    tag->name = dupString(a, name);
    tag->next = dict.declaredTags;
    dict.declaredTags = tag;
    indexDeclared(doc, tag);
  }
  // A name declared under several kinds keeps every kind's flags and the last parser.
  tag->model |= model;
  tag->versions = kProprietaryVersions;
  tag->parser = parser;
  tag->checkAttributes = nullptr;
  tag->attributes = nullptr;
}

bool declaredTagHasKind(const TagDef* tag, std::uint32_t kind) {
  if (!tag) return false;
  switch (kind) {
    case DeclaredEmpty: return (tag->model & Empty) != 0;
    case DeclaredInline: return (tag->model & Inline) != 0;
    case DeclaredBlock: return (tag->model & Block) != 0 && tag->parser == parseBlock;
    case DeclaredPre: return (tag->model & Block) != 0 && tag->parser == parsePre;
    default: return false;
  }
}

void freeDeclaredTags(Document& doc, std::uint32_t kind) {
  TagDictionary& dict = doc.tagDictionary;
  if (kind == 0) {
    // Every tag goes: empty the index in one sweep instead of tag by tag.
    for (std::uint32_t i = 0; i < dict.declaredSlots; ++i) dict.declaredIndex[i] = nullptr;
    dict.declaredCount = 0;
  }
  TagDef** link = &dict.declaredTags;
  while (TagDef* tag = *link) {
    if (kind != 0 && !declaredTagHasKind(tag, kind)) {
      link = &tag->next;
      continue;
    }
    if (kind != 0) unindexDeclared(dict, tag);
    *link = tag->next;
    freeTag(*doc.allocator, tag);
  }
}

DeclaredTagPosition firstDeclaredTag(const Document& doc) { return doc.tagDictionary.declaredTags; }

static std::uint32_t kindOfOption(OptionId option) {
  switch (option) {
    case OptionId::NewEmptyTags: return DeclaredEmpty;
    case OptionId::NewInlineTags: return DeclaredInline;
    case OptionId::NewBlocklevelTags: return DeclaredBlock;
    case OptionId::NewPreTags: return DeclaredPre;
    default: return 0;
  }
}

const char* nextDeclaredTag(const Document&, OptionId option, DeclaredTagPosition& pos) {
  const std::uint32_t kind = kindOfOption(option);
  if (kind == 0) return nullptr;
  while (const TagDef* tag = pos) {
    pos = tag->next;
    if (declaredTagHasKind(tag, kind)) return tag->name;
  }
  return nullptr;
}

}  // namespace vexa
