// Tag lookups, the per-document lookup cache and the declared tags.
//
// The cache: 178 chains of entries in front of the built-in table. A built-in
// row gets an entry the first time it is found by the table scan. A declared
// tag gets its entry when it is declared and loses it when it is freed, so the
// chains always index every declared tag: a name that is in neither its chain
// nor the table is unknown, and neither declaring thousands of names nor
// looking up unknown names has to walk the declared list. Names are unique
// across the table and the declared list (declaring a built-in name changes
// nothing), so at most one entry per name exists.

#include "dict/tags.h"

#include "context/allocator.h"
#include "context/document.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "parser/content_parsers.h"

namespace vexa {

std::uint32_t tagHash(const char* name) {
  std::uint32_t h = 0;
  if (name)
    for (const char* p = name; *p; ++p)
      h = h * 31 + static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
  return h % kTagHashBuckets;
}

static const TagDef* findInChain(const TagDictionary& dict, std::uint32_t bucket, const char* name) {
  for (const TagCacheEntry* e = dict.buckets[bucket]; e && e->tag; e = e->next)
    if (e->tag->name && compareExact(e->tag->name, name) == 0) return e->tag;
  return nullptr;
}

static void cacheTag(Document& doc, std::uint32_t bucket, const TagDef* tag) {
  auto* entry = newRecord<TagCacheEntry>(*doc.allocator);
  entry->tag = tag;
  entry->next = doc.tagDictionary.buckets[bucket];
  doc.tagDictionary.buckets[bucket] = entry;
}

// Removes the one cache entry that points at the tag, if there is one.
static void uncacheTag(Document& doc, const TagDef* tag) {
  TagCacheEntry** link = &doc.tagDictionary.buckets[tagHash(tag->name)];
  for (TagCacheEntry* e = *link; e; link = &e->next, e = *link) {
    if (e->tag != tag) continue;
    *link = e->next;
    freeRecord(*doc.allocator, e);
    return;
  }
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
  freeRecord(a, dict.xmlTag);
  dict = TagDictionary{};
}

const TagDef* lookupTag(Document& doc, const char* name) {
  if (!name) return nullptr;
  const std::uint32_t bucket = tagHash(name);
  if (const TagDef* cached = findInChain(doc.tagDictionary, bucket, name)) return cached;
  // The table is the answer of record for built-in names; the cache only saves the scan.
  for (std::size_t i = TagA; i < kTagRows; ++i) {
    if (compareExact(kTags[i].name, name) != 0) continue;
    cacheTag(doc, bucket, &kTags[i]);
    return &kTags[i];
  }
  // Every declared tag is in its chain, so nothing more can match.
  return nullptr;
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
  TagDef* tag = nullptr;
  if (found) {
    // Lookups return TagUnknown entries only for the document's own declared records.
    tag = const_cast<TagDef*>(found);
  } else {
    Allocator& a = *doc.allocator;
    tag = newRecord<TagDef>(a);
    tag->name = dupString(a, name);
    tag->next = dict.declaredTags;
    dict.declaredTags = tag;
    cacheTag(doc, tagHash(name), tag);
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
  TagDef** link = &doc.tagDictionary.declaredTags;
  while (TagDef* tag = *link) {
    if (kind != 0 && !declaredTagHasKind(tag, kind)) {
      link = &tag->next;
      continue;
    }
    uncacheTag(doc, tag);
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
