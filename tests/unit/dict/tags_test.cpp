// Tag lookups, the lookup cache, the XML catch-all entry and declared tags.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "context/document.h"
#include "dict/tags.h"
#include "lexer/node.h"
#include "parser/content_parsers.h"
#include "support/test_allocators.h"

namespace vexa {
namespace {

// Checks that element names resolve to the right tag row, whether it comes from the built-in
// table, from the cache of built-in rows already found, or from the tags declared at run time.
// Each fixture test starts with a fresh dictionary on a counting allocator, so caching and freeing
// show up in block counts as well as in results. The tests also read the buckets, the declared
// list and its index directly, because a lookup result does not say which source answered.
// Teardown checks these structures, frees them and expects no block left, so every fixture test is
// a leak check too.
class TagDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<Document>(alloc);
    initTagDictionary(*doc);
  }
  // Consistency is checked first because it reads the tags and cache entries that the next call
  // frees. The live count must reach zero while the document still exists, so nothing else in it
  // may hold a block of this allocator by then.
  void TearDown() override {
    EXPECT_TRUE(cacheIsConsistent());
    freeTagDictionary(*doc);
    EXPECT_EQ(alloc.live(), 0u) << "the dictionary left blocks behind";
    // A head left in place would point at freed memory, so the buckets and the declared list must
    // both be null after the release.
    for (TagCacheEntry* head : doc->tagDictionary.buckets) EXPECT_EQ(head, nullptr);
    EXPECT_EQ(doc->tagDictionary.declaredTags, nullptr);
  }

  const TagDef* lookup(const char* name) { return lookupTag(*doc, name); }

  // Collects the names that an option lists, in the order the dictionary yields them.
  // nextDeclaredTag moves the position on, and a null name ends the loop. The names are copied, so
  // a result stays valid after the tags are freed.
  std::vector<std::string> listed(OptionId option) {
    std::vector<std::string> names;
    DeclaredTagPosition pos = firstDeclaredTag(*doc);
    while (const char* name = nextDeclaredTag(*doc, option, pos)) names.emplace_back(name);
    return names;
  }

  // Walks the list instead of reading the dictionary's own declaredCount, so that the two can be
  // checked independently.
  std::size_t declaredCount() const {
    std::size_t n = 0;
    for (const TagDef* t = doc->tagDictionary.declaredTags; t; t = t->next) ++n;
    return n;
  }

  std::size_t chainLength(std::uint32_t bucket) const {
    std::size_t n = 0;
    for (const TagCacheEntry* e = doc->tagDictionary.buckets[bucket]; e; e = e->next) ++n;
    return n;
  }

  // Every cache entry points at a built-in row, in the bucket of its name, at
  // most once per name; the declared index holds every live declared tag once
  // and nothing else, and is at most half full.
  bool cacheIsConsistent() const {
    std::set<const TagDef*> declared;
    for (const TagDef* t = doc->tagDictionary.declaredTags; t; t = t->next) declared.insert(t);
    std::set<std::string> seen;
    for (std::uint32_t b = 0; b < kTagHashBuckets; ++b) {
      for (const TagCacheEntry* e = doc->tagDictionary.buckets[b]; e; e = e->next) {
        // Row 0 is left out because it is not searchable. The address range is enough of a test,
        // since an entry must refer to the table's row itself and not to a copy or a declared tag.
        const bool builtIn = e->tag >= &kTags[1] && e->tag < &kTags[kTagRows];
        if (!builtIn) return false;
        // An entry in the wrong bucket would not be found by its hash, and a second entry for one
        // name would mean that a row was cached again despite being there.
        if (tagHash(e->tag->name) != b || !seen.insert(e->tag->name).second) return false;
      }
    }
    const TagDictionary& dict = doc->tagDictionary;
    std::set<const TagDef*> indexed;
    for (std::uint32_t i = 0; i < dict.declaredSlots; ++i) {
      const TagDef* t = dict.declaredIndex[i];
      // Empty slots are passed over. An indexed tag missing from the list could be one that was
      // freed, and one indexed twice could survive its removal from the first slot.
      if (t && (!declared.count(t) || !indexed.insert(t).second)) return false;
    }
    // By now every indexed tag is known to be declared and distinct, so equal sizes mean equal
    // sets. The count is widened to 64 bits before doubling so that it cannot wrap; 3 tags, for
    // example, need at least 6 slots.
    return indexed.size() == declared.size() && dict.declaredCount == declared.size() &&
           std::uint64_t{dict.declaredCount} * 2 <= dict.declaredSlots + (dict.declaredSlots == 0);
  }

  // Declared before the document so that it is destroyed after it, since the document is built on
  // it.
  test::CountingAllocator alloc;
  std::unique_ptr<Document> doc;
};

// Node fixture: a tag node with the given element name (or none).
struct TagNode {
  // The element points into this object's own string, so the node is usable while the TagNode
  // lives, and a copy would still point into the original. A null name gives a null element, which
  // is not the same as an empty name.
  explicit TagNode(const char* name) : text(name ? name : "") {
    node.kind = NodeKind::StartTagNode;
    node.element = name ? text.data() : nullptr;
  }
  std::string text;
  Node node;
};

TEST_F(TagDictionaryTest, LookupIsExactAndCaseSensitive) {
  struct Case {
    const char* what;
    const char* name;
    std::uint32_t id;  // TagUnknown: not found
  };
  const Case kCases[] = {
      {"first row", "a", TagA},
      {"last row", "video", TagVideo},
      {"between the two runs", "nextid", TagNextid},
      {"digits in the name", "h6", TagH6},
      {"upper case is another name", "A", TagUnknown},
      {"mixed case is another name", "Blockquote", TagUnknown},
      {"row 0 is not searchable", "unknown!", TagUnknown},
      {"prefix of a name", "blockquot", TagUnknown},
      {"name with a suffix", "abbrx", TagUnknown},
      {"empty name", "", TagUnknown},
      {"non-ASCII bytes", "a\xc3\xa9", TagUnknown},
  };
  for (const Case& c : kCases) {
    const TagDef* t = lookup(c.name);
    if (c.id == TagUnknown) {
      EXPECT_EQ(t, nullptr) << c.what;
    } else {
      // The result is compared by address: a hit must be the table's own row, not an equal copy.
      EXPECT_EQ(t, tagById(c.id)) << c.what;
    }
  }
  EXPECT_EQ(lookup(nullptr), nullptr);
}

// Because the row's address is expected, two rows with one name would fail here: a lookup could
// return just one of them.
TEST_F(TagDictionaryTest, EveryBuiltInNameFindsItsOwnRow) {
  for (int round = 0; round < 2; ++round)  // found by the name index, then by the cache
    for (std::size_t id = 1; id < kTagRows; ++id) EXPECT_EQ(lookup(kTags[id].name), &kTags[id]) << kTags[id].name;
  // Names before the first, after the last and between neighbours of the index.
  for (const char* name : {"", "0", "Z", "`", "aa", "xmpp", "xn", "zz", "\x80", "\xff", "h7", "h0", "tbodyx"})
    EXPECT_EQ(lookup(name), nullptr) << name;
}

// Each step multiplies by 31 and adds the next byte as a signed value. For byte 97 followed by
// 0xe9 that is 97*31 - 23 = 2984, which leaves 136 after division by 178. Reading the byte as 233
// would give 36, so the result must not depend on whether the platform's char is signed.
TEST(TagHash, StepsByThirtyOneWithSignedBytes) {
  struct Case {
    const char* name;
    std::uint32_t bucket;
  };
  const Case kCases[] = {
      {"", 0},
      {"a", 97},
      {"html", 149},     // ((104*31 + 116)*31 + 109)*31 + 108 = 3213227, mod 178
      {"\xff", 133},     // -1 as unsigned 32 bits; an unsigned byte would give 77
      {"a\xe9", 136},
  };
  for (const Case& c : kCases) EXPECT_EQ(tagHash(c.name), c.bucket) << c.name;
}

TEST_F(TagDictionaryTest, CacheHoldsOneEntryPerFoundNameAndNoneForUnknownNames) {
  // Taken after setup, so the later counts cover just the blocks that the lookups make.
  const std::size_t before = alloc.allocations();
  ASSERT_EQ(lookup("table"), tagById(TagTable));
  EXPECT_EQ(alloc.allocations(), before + 1) << "the first lookup caches the row";
  ASSERT_EQ(lookup("table"), tagById(TagTable));
  EXPECT_EQ(alloc.allocations(), before + 1) << "the second lookup is answered by the cache";
  EXPECT_EQ(chainLength(tagHash("table")), 1u);

  // Asked twice so that neither a first miss nor a repeated one may leave an entry. Caching misses
  // would let the cache grow with each unknown name met.
  EXPECT_EQ(lookup("tabel"), nullptr);
  EXPECT_EQ(lookup("tabel"), nullptr);
  EXPECT_EQ(alloc.allocations(), before + 1) << "unknown names are not cached";
}

TEST_F(TagDictionaryTest, NamesSharingABucketEachFindTheirOwnRow) {
  // The bucket that the most built-in names share.
  std::vector<const TagDef*> byBucket[kTagHashBuckets];
  for (std::size_t id = 1; id < kTagRows; ++id) byBucket[tagHash(kTags[id].name)].push_back(&kTags[id]);
  std::uint32_t bucket = 0;
  for (std::uint32_t b = 0; b < kTagHashBuckets; ++b)
    if (byBucket[b].size() > byBucket[bucket].size()) bucket = b;
  const std::vector<const TagDef*>& rows = byBucket[bucket];
  // Three rows give the chain a first, a middle and a last entry. With a single row the test would
  // say nothing about collisions.
  ASSERT_GE(rows.size(), 3u);

  // A declared name in the same bucket.
  std::string colliding;
  // Tries x-0, x-1 and so on until a name lands in the chosen bucket. x-0 hashes to 116763, which
  // leaves 173 after division by 178, and x-1 leaves 174, so the last digit steps through
  // neighbouring buckets.
  for (int i = 0; colliding.empty(); ++i) {
    std::string candidate = "x-" + std::to_string(i);
    if (tagHash(candidate.c_str()) == bucket) colliding = candidate;
  }
  declareTag(*doc, DeclaredInline, colliding.c_str());

  // The first round fills the chain from the table; the second is answered from the chain, where
  // stopping at the wrong entry would show.
  for (int round = 0; round < 2; ++round) {
    for (const TagDef* row : rows) EXPECT_EQ(lookup(row->name), row) << row->name;
    const TagDef* declared = lookup(colliding.c_str());
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(declared, doc->tagDictionary.declaredTags);
  }
  // The declared name has been looked up twice by now and still does not count. Declared tags stay
  // out of the cache, so freeing them cannot leave an entry pointing at freed memory.
  EXPECT_EQ(chainLength(bucket), rows.size()) << "the cache holds the built-in rows found";

  // Freeing the declared tag leaves the built-in entries of its bucket working.
  freeDeclaredTags(*doc, DeclaredInline);
  EXPECT_EQ(chainLength(bucket), rows.size());
  EXPECT_EQ(lookup(colliding.c_str()), nullptr);
  for (const TagDef* row : rows) EXPECT_EQ(lookup(row->name), row) << row->name;
}

// In XML mode nodes get this one entry whatever their name is. Its own name is null, so code that
// reads a tag's name must allow for that.
TEST_F(TagDictionaryTest, XmlCatchAllEntry) {
  const TagDef* xml = doc->tagDictionary.xmlTag;
  ASSERT_NE(xml, nullptr);
  EXPECT_EQ(xml->id, TagUnknown);
  EXPECT_EQ(xml->name, nullptr);
  EXPECT_EQ(xml->versions, XmlVersion);
  EXPECT_EQ(xml->model, Block);
  EXPECT_EQ(xml->attributes, nullptr);
  EXPECT_EQ(xml->parser, nullptr);
  EXPECT_EQ(xml->checkAttributes, nullptr);
}

TEST_F(TagDictionaryTest, AssignTag) {
  declareTag(*doc, DeclaredPre, "code-block");
  const TagDef* declared = lookup("code-block");
  ASSERT_NE(declared, nullptr);

  struct Case {
    const char* what;
    bool inputXml;
    const char* element;
    bool assigned;
    const TagDef* tag;  // expected tag afterwards; null to mean the XML entry when inputXml
  };
  const Case kCases[] = {
      {"known name", false, "pre", true, tagById(TagPre)},
      {"declared name", false, "code-block", true, declared},
      {"unknown name keeps a null tag", false, "blah", false, nullptr},
      {"upper-case name is unknown", false, "PRE", false, nullptr},
      {"no element name", false, nullptr, false, nullptr},
      {"xml: a name of the table", true, "pre", true, nullptr},
      {"xml: an unknown name", true, "blah", true, nullptr},
      {"xml: no element name", true, nullptr, true, nullptr},
  };
  for (const Case& c : kCases) {
    // Set for every row, so that no row inherits the mode of the one before.
    doc->options.value[+OptionId::InputXml] = c.inputXml;
    TagNode n(c.element);
    EXPECT_EQ(assignTag(*doc, &n.node), c.assigned) << c.what;
    // In XML mode even a name from the built-in table gets the catch-all entry; otherwise a miss
    // leaves the node's tag null.
    EXPECT_EQ(n.node.tag, c.inputXml ? doc->tagDictionary.xmlTag : c.tag) << c.what;
  }
  // InputXml is still on from the last row. A null node is refused even in this mode, where a node
  // without a name is accepted.
  EXPECT_FALSE(assignTag(*doc, nullptr));
}

TEST_F(TagDictionaryTest, ParserOfNameIgnoresXmlModeAndSeesDeclaredTags) {
  declareTag(*doc, DeclaredPre, "listing-x");
  // In this mode assignTag gives nodes the catch-all entry, which has no parser. parserOfName must
  // still go by the element name.
  doc->options.value[+OptionId::InputXml] = 1;
  struct Case {
    const char* element;
    ContentParser parser;
  };
  const Case kCases[] = {
      {"pre", parsePre}, {"listing-x", parsePre}, {"p", parseInline}, {"table", parseTable},
      {"blah", nullptr}, {nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    TagNode n(c.element);
    EXPECT_EQ(parserOfName(*doc, &n.node), c.parser) << (c.element ? c.element : "(none)");
  }
  EXPECT_EQ(parserOfName(*doc, nullptr), nullptr);
}

// The kinds share the bits 0x140000 and add one of their own: 0x1 for empty, 0x10 for inline, 0x8
// for block and pre. Block and pre thus have equal models, and the parser is what tells them
// apart.
TEST_F(TagDictionaryTest, DeclaringGivesEachKindItsFlagsAndParser) {
  struct Case {
    std::uint32_t kind;
    ContentModel model;
    ContentParser parser;
    OptionId option;
  };
  const Case kCases[] = {
      {DeclaredEmpty, 0x140001, parseBlock, OptionId::NewEmptyTags},
      {DeclaredInline, 0x140010, parseInline, OptionId::NewInlineTags},
      {DeclaredBlock, 0x140008, parseBlock, OptionId::NewBlocklevelTags},
      {DeclaredPre, 0x140008, parsePre, OptionId::NewPreTags},
  };
  const OptionId kOptions[] = {OptionId::NewEmptyTags, OptionId::NewInlineTags, OptionId::NewBlocklevelTags,
                               OptionId::NewPreTags};
  for (const Case& c : kCases) {
    char name[] = "my-tag";
    declareTag(*doc, c.kind, name);
    name[0] = 'X';  // the dictionary keeps its own copy
    const TagDef* t = lookup("my-tag");
    ASSERT_NE(t, nullptr) << c.kind;
    EXPECT_EQ(t->id, TagUnknown);
    EXPECT_EQ(t->model, c.model);
    EXPECT_EQ(t->parser, c.parser);
    EXPECT_EQ(t->versions, 0xe000u);
    EXPECT_EQ(t->attributes, nullptr);
    EXPECT_EQ(t->checkAttributes, nullptr);
    // All four options are asked, so a tag listed under a second option fails just like one
    // missing from its own.
    for (OptionId option : kOptions) {
      const auto names = listed(option);
      EXPECT_EQ(names.size(), option == c.option ? 1u : 0u) << "kind " << c.kind << " option " << +option;
    }
    // Needed before the next row, which declares the same name: a second declaration adds to an
    // existing tag, so the models would mix.
    freeDeclaredTags(*doc, c.kind);
    EXPECT_EQ(lookup("my-tag"), nullptr);
    EXPECT_EQ(declaredCount(), 0u);
  }
}

TEST_F(TagDictionaryTest, DeclarationsThatChangeNothing) {
  const std::size_t live = alloc.live();
  // A copy, not a pointer, because a row changed in place would still be equal to itself.
  const TagDef before = kTags[TagBlockquote];
  declareTag(*doc, DeclaredInline, "blockquote");  // built-in names cannot be redeclared
  // A kind must be exactly one known bit. None, two together, or an unknown bit such as 16 makes
  // the call do nothing.
  declareTag(*doc, 0, "zero-kind");
  declareTag(*doc, DeclaredEmpty | DeclaredInline, "two-kinds");
  declareTag(*doc, 16, "bad-kind");
  declareTag(*doc, DeclaredBlock, nullptr);
  EXPECT_EQ(declaredCount(), 0u);
  const TagDef* t = lookup("blockquote");
  EXPECT_EQ(t, tagById(TagBlockquote));
  EXPECT_EQ(t->model, before.model);
  EXPECT_EQ(t->parser, before.parser);
  EXPECT_EQ(t->versions, before.versions);
  EXPECT_EQ(lookup("zero-kind"), nullptr);
  EXPECT_EQ(lookup("bad-kind"), nullptr);
  EXPECT_EQ(alloc.live(), live + 1) << "only the cache entry of blockquote was made";
}

TEST_F(TagDictionaryTest, RepeatedNameIsOneTag) {
  declareTag(*doc, DeclaredInline, "dup");
  const TagDef* first = lookup("dup");
  declareTag(*doc, DeclaredInline, "dup");
  // The address must stay the same: a repeat keeps the existing tag, so pointers already handed
  // out remain valid.
  EXPECT_EQ(lookup("dup"), first);
  EXPECT_EQ(declaredCount(), 1u);
  EXPECT_EQ(listed(OptionId::NewInlineTags), std::vector<std::string>{"dup"});
  declareTag(*doc, DeclaredInline, "Dup");  // another name: the dictionary does no case folding
  EXPECT_EQ(declaredCount(), 2u);
}

// The second declaration adds its model bits and takes over the parser: 0x140010 joined with
// 0x140008 gives 0x140018, and parseBlock replaces parseInline.
TEST_F(TagDictionaryTest, NameDeclaredInlineThenBlockHasBothKinds) {
  declareTag(*doc, DeclaredInline, "both");
  declareTag(*doc, DeclaredBlock, "both");
  const TagDef* t = lookup("both");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->model, Inline | Block | NoIndent | UserDefined);
  EXPECT_EQ(t->parser, parseBlock);
  EXPECT_EQ(listed(OptionId::NewInlineTags), std::vector<std::string>{"both"});
  EXPECT_EQ(listed(OptionId::NewBlocklevelTags), std::vector<std::string>{"both"});

  // One tag stands behind both kinds, so freeing the inline kind removes it from the block-level
  // listing as well.
  freeDeclaredTags(*doc, DeclaredInline);  // what setting new-inline-tags again does first
  EXPECT_EQ(lookup("both"), nullptr);
  EXPECT_TRUE(listed(OptionId::NewBlocklevelTags).empty());
}

// Both kinds have the same model, so the second declaration changes the parser alone, and with it
// the option that lists the tag and the kind it is freed with.
TEST_F(TagDictionaryTest, PreAfterBlockMovesTheNameToThePreListing) {
  declareTag(*doc, DeclaredBlock, "moved");
  declareTag(*doc, DeclaredPre, "moved");
  EXPECT_EQ(lookup("moved")->parser, parsePre);
  EXPECT_TRUE(listed(OptionId::NewBlocklevelTags).empty());
  EXPECT_EQ(listed(OptionId::NewPreTags), std::vector<std::string>{"moved"});
  freeDeclaredTags(*doc, DeclaredBlock);
  EXPECT_NE(lookup("moved"), nullptr) << "no longer a block-level tag, so not freed with them";
}

TEST_F(TagDictionaryTest, FreeingByKindKeepsTheOthersInOrder) {
  declareTag(*doc, DeclaredInline, "i1");
  declareTag(*doc, DeclaredEmpty, "e1");
  declareTag(*doc, DeclaredInline, "i2");
  declareTag(*doc, DeclaredPre, "p1");
  declareTag(*doc, DeclaredBlock, "b1");
  declareTag(*doc, DeclaredInline, "i3");
  for (const char* name : {"i1", "e1", "i2", "p1", "b1", "i3"}) ASSERT_NE(lookup(name), nullptr) << name;

  // Listings walk the declared list, newest first.
  EXPECT_EQ(listed(OptionId::NewInlineTags), (std::vector<std::string>{"i3", "i2", "i1"}));
  EXPECT_EQ(listed(OptionId::NewEmptyTags), std::vector<std::string>{"e1"});
  EXPECT_EQ(listed(OptionId::NewBlocklevelTags), std::vector<std::string>{"b1"});
  EXPECT_EQ(listed(OptionId::NewPreTags), std::vector<std::string>{"p1"});
  EXPECT_TRUE(listed(OptionId::Wrap).empty()) << "not a tag-list option";

  // The list now runs i3, b1, p1, i2, e1, i1. The inline tags sit at its head, in its middle and
  // at its end, so unlinking is tried at each of these places.
  freeDeclaredTags(*doc, DeclaredInline);
  EXPECT_TRUE(cacheIsConsistent());
  std::vector<std::string> rest;
  for (const TagDef* t = doc->tagDictionary.declaredTags; t; t = t->next) rest.emplace_back(t->name);
  EXPECT_EQ(rest, (std::vector<std::string>{"b1", "p1", "e1"}));
  for (const char* name : {"i1", "i2", "i3"}) EXPECT_EQ(lookup(name), nullptr) << name;
  for (const char* name : {"e1", "p1", "b1"}) EXPECT_NE(lookup(name), nullptr) << name;

  freeDeclaredTags(*doc, 32);  // not a kind: nothing goes
  EXPECT_EQ(declaredCount(), 3u);

  // Declaring a freed name again makes a fresh tag.
  declareTag(*doc, DeclaredEmpty, "i2");
  // The earlier i2 was inline. The absence of the Inline bit shows that nothing of it was carried
  // over.
  EXPECT_EQ(lookup("i2")->model, Empty | NoIndent | UserDefined);

  // Kind 0 stands for every kind when freeing, whereas declaring with it does nothing.
  freeDeclaredTags(*doc, 0);
  EXPECT_EQ(declaredCount(), 0u);
  for (const char* name : {"e1", "p1", "b1", "i2"}) EXPECT_EQ(lookup(name), nullptr) << name;
  EXPECT_EQ(lookup("b"), tagById(TagB)) << "built-in entries survive";
}

TEST_F(TagDictionaryTest, ListingCanStopAndResume) {
  declareTag(*doc, DeclaredInline, "one");
  declareTag(*doc, DeclaredBlock, "two");
  declareTag(*doc, DeclaredInline, "three");
  DeclaredTagPosition pos = firstDeclaredTag(*doc);
  // The list runs three, two, one. The second call passes over two, a block-level tag, and the
  // third finds nothing more and leaves the position null.
  EXPECT_STREQ(nextDeclaredTag(*doc, OptionId::NewInlineTags, pos), "three");
  EXPECT_STREQ(nextDeclaredTag(*doc, OptionId::NewInlineTags, pos), "one");
  EXPECT_EQ(nextDeclaredTag(*doc, OptionId::NewInlineTags, pos), nullptr);
  EXPECT_EQ(pos, nullptr);
  EXPECT_EQ(nextDeclaredTag(*doc, OptionId::NewInlineTags, pos), nullptr) << "stays at the end";
}

TEST_F(TagDictionaryTest, ThousandsOfDeclaredNames) {
  // A long new-inline-tags value: declaring, finding and freeing must stay fast.
  constexpr int kNames = 10000;
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) names.push_back("t" + std::to_string(i));
  for (const std::string& n : names) declareTag(*doc, DeclaredInline, n.c_str());
  // Each call must find the existing tag; one that failed to would add a duplicate and raise the
  // count below.
  for (const std::string& n : names) declareTag(*doc, DeclaredInline, n.c_str());  // all repeats
  EXPECT_EQ(declaredCount(), static_cast<std::size_t>(kNames));
  for (const std::string& n : names) {
    const TagDef* t = lookup(n.c_str());
    ASSERT_NE(t, nullptr) << n;
    ASSERT_EQ(t->name, n);
  }
  for (int i = 0; i < kNames; ++i) EXPECT_EQ(lookup(("u" + std::to_string(i)).c_str()), nullptr);
  EXPECT_EQ(listed(OptionId::NewInlineTags).size(), static_cast<std::size_t>(kNames));
  EXPECT_TRUE(cacheIsConsistent());
  freeDeclaredTags(*doc, DeclaredInline);
  EXPECT_EQ(declaredCount(), 0u);
}

// The names compared per lookup stay a small constant however many names are
// declared: declaring must not scan the table or walk the declared tags, and a
// miss (a custom element nobody declared) must not either.
TEST_F(TagDictionaryTest, LookupCostDoesNotGrowWithDeclaredNames) {
  const std::uint64_t kMaxAverage = 12;  // about eight for the table's name index, the rest for probes
  for (int names : {1000, 30000}) {
    // The counter runs on from phase to phase, so each phase is measured as a difference. At 30000
    // names the limit is 360000 comparisons, while walking a list of that length would cost
    // thousands for a single name.
    std::uint64_t before = doc->tagDictionary.comparisons;
    for (int i = 0; i < names; ++i) declareTag(*doc, DeclaredInline, ("tag-" + std::to_string(i)).c_str());
    EXPECT_LE(doc->tagDictionary.comparisons - before, kMaxAverage * names) << names << " declarations";

    before = doc->tagDictionary.comparisons;
    for (int i = 0; i < names; ++i) ASSERT_NE(lookup(("tag-" + std::to_string(i)).c_str()), nullptr);
    for (int i = 0; i < names; ++i) ASSERT_EQ(lookup(("custom-" + std::to_string(i)).c_str()), nullptr);
    // Twice the names, because the hits and the misses are measured together.
    EXPECT_LE(doc->tagDictionary.comparisons - before, kMaxAverage * 2 * names) << names << " lookups";
    // The next round uses the same names again, and without this its first 1000 declarations would
    // be repeats.
    freeDeclaredTags(*doc, 0);
  }
  const std::uint64_t before = doc->tagDictionary.comparisons;
  // Misses are not cached, so each of these pays for the full search and must stay within the same
  // limit.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(lookup("my-widget"), nullptr);
  EXPECT_LE(doc->tagDictionary.comparisons - before, 1000 * kMaxAverage) << "repeated misses";
}

// Freeing one kind out of many interleaved names leaves every other name
// findable: removals from the declared index keep its probe runs whole.
TEST_F(TagDictionaryTest, FreeingSomeOfManyNamesKeepsTheRestFindable) {
  constexpr int kNames = 6000;
  auto name = [](int i) { return "n" + std::to_string(i); };
  // Every third name, 2000 of the 6000, becomes a block tag. The 4000 inline names between them
  // are freed in the next step.
  for (int i = 0; i < kNames; ++i) declareTag(*doc, i % 3 == 0 ? DeclaredBlock : DeclaredInline, name(i).c_str());
  freeDeclaredTags(*doc, DeclaredInline);
  EXPECT_TRUE(cacheIsConsistent());
  for (int i = 0; i < kNames; ++i) {
    const TagDef* t = lookup(name(i).c_str());
    if (i % 3 == 0) {
      ASSERT_NE(t, nullptr) << name(i);
      EXPECT_EQ(t->parser, parseBlock) << name(i);
    } else {
      ASSERT_EQ(t, nullptr) << name(i);
    }
  }
  // Rounds up: (6000 + 2) / 3 is 2000 in integer division, the number of multiples of 3 from 0 to
  // 5999.
  EXPECT_EQ(declaredCount(), static_cast<std::size_t>((kNames + 2) / 3));
  // The 2000 block tags turn into pre tags and the 4000 freed names are declared anew, so freeing
  // the pre kind afterwards takes all 6000.
  for (int i = 0; i < kNames; ++i) declareTag(*doc, DeclaredPre, name(i).c_str());  // frees nothing, all found again
  EXPECT_EQ(declaredCount(), static_cast<std::size_t>(kNames));
  EXPECT_TRUE(cacheIsConsistent());
  freeDeclaredTags(*doc, DeclaredPre);
  EXPECT_EQ(declaredCount(), 0u);
  EXPECT_EQ(doc->tagDictionary.declaredCount, 0u);
}

// Does without the fixture, so the test itself decides when and how often the dictionary is
// released. Cached rows and declared tags both exist at the first release, so each sort of block
// has to be freed.
TEST(TagDictionaryLifecycle, FreeingReleasesEverythingAndLeavesAnEmptyDictionary) {
  test::CountingAllocator alloc;
  auto doc = std::make_unique<Document>(alloc);
  initTagDictionary(*doc);
  for (const char* name : {"p", "div", "span"}) ASSERT_NE(lookupTag(*doc, name), nullptr);
  declareTag(*doc, DeclaredInline, "x1");
  declareTag(*doc, DeclaredPre, "x2");
  freeTagDictionary(*doc);
  EXPECT_EQ(alloc.live(), 0u);
  EXPECT_EQ(doc->tagDictionary.xmlTag, nullptr);
  EXPECT_EQ(doc->tagDictionary.declaredTags, nullptr);
  freeTagDictionary(*doc);  // a second release finds nothing to free
  EXPECT_EQ(alloc.live(), 0u);
}

}  // namespace
}  // namespace vexa
