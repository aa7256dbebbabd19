// The per-element attribute lists, printed one element-attribute pair per line
// and compared with the triples kept in tests/tables/tag_attrs.txt. When this
// fails, fix the list, not the copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dict/attr_versions.h"
#include "dict/attrs.h"
#include "dict/tags.h"

namespace vexa {
namespace {

// The element's pairs in AttrId order, one line each; "-" for no list.
std::vector<std::string> printList(const TagDef& tag) {
  std::vector<std::string> lines;
  // A tag without a list still prints one line, so losing a whole list changes the text instead of
  // just shortening it.
  if (!tag.attributes) {
    lines.push_back(std::string(tag.name) + " | - |");
    return lines;
  }
  std::vector<VersionPair> pairs;
  // Lists carry no length here; the pair with AttrUnknown ends them and is not printed itself.
  for (const VersionPair* p = tag.attributes; p->id != AttrUnknown; ++p) pairs.push_back(*p);
  // Sorting a copy makes the comparison independent of the order in which a list was put together.
  // Pairs with equal ids stay side by side, so a duplicate remains visible as an extra line.
  std::stable_sort(pairs.begin(), pairs.end(), [](const VersionPair& a, const VersionPair& b) { return a.id < b.id; });
  for (const VersionPair& p : pairs) {
    char versions[16];
    std::snprintf(versions, sizeof versions, "0x%x", static_cast<unsigned>(p.versions));
    lines.push_back(std::string(tag.name) + " | " + kAttrs[p.id].name + " | " + versions + " |");
  }
  return lines;
}

std::vector<std::string> keptLines() {
  std::ifstream in(VEXA_TEST_DATA_DIR "/tables/tag_attrs.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

TEST(TagAttributeLists, EveryTripleMatchesTheKeptCopy) {
  std::vector<std::string> printed;
  // Starts at 1 because row 0 is the unknown tag, which is no element.
  for (std::size_t id = 1; id < kTagRows; ++id)
    for (std::string& line : printList(kTags[id])) printed.push_back(std::move(line));
  const std::vector<std::string> kept = keptLines();
  // The count includes the "-" lines. Both size checks must stop the test, as the loop below
  // indexes the two vectors in step.
  ASSERT_EQ(kept.size(), 7886u) << "tests/tables/tag_attrs.txt is missing or incomplete";
  ASSERT_EQ(printed.size(), kept.size()) << "an attribute is missing from a list or given twice";
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(printed[i], kept[i]) << "line " << i + 1;
}

TEST(TagAttributeLists, EveryStandardElementHasAListAndNoOtherDoes) {
  std::size_t lists = 0;
  for (std::size_t id = 1; id < kTagRows; ++id) {
    // True when no version bit lies outside the proprietary set. One standard version is enough to
    // require a list.
    const bool proprietary = (kTags[id].versions & ~kProprietaryVersions) == 0;
    EXPECT_EQ(kTags[id].attributes == nullptr, proprietary) << kTags[id].name;
    if (kTags[id].attributes) ++lists;
  }
  EXPECT_EQ(lists, 124u);
  EXPECT_EQ(kTags[TagUnknown].attributes, nullptr);
  EXPECT_EQ(kTags[TagA].attributes, kAttrsA.pairs);
  EXPECT_EQ(kTags[TagVideo].attributes, kAttrsVideo.pairs);
}

TEST(TagAttributeLists, EachAttributeAppearsOncePerList) {
  for (std::size_t id = 1; id < kTagRows; ++id) {
    const VersionPair* list = kTags[id].attributes;
    if (!list) continue;
    std::vector<bool> seen(kAttrRows);
    for (const VersionPair* p = list; p->id != AttrUnknown; ++p) {
      // Must come before the next lines, which use the id as an index into seen and kAttrs; on
      // failure it leaves the test.
      ASSERT_LT(p->id, kAttrRows) << kTags[id].name;
      EXPECT_FALSE(seen[p->id]) << kTags[id].name << " lists " << kAttrs[p->id].name << " twice";
      seen[p->id] = true;
    }
  }
}

// The compact form: a further pair replaces its group's value and adds no pair.
static_assert(kAttrsA.size == 52 + 10 + 26 - 4, "accesskey, onblur, onfocus and tabindex come from G");
// These run at compile time, so a wrong list stops the build. The size of kAttrsA checked above
// comes to 84: of 88 pairs given, four replace a value already in a group.
static_assert(versionsInList(kAttrsA, AttrAccesskey) == 0x61ffc && versionsInList(kAttrsA, AttrOndrag) == 0x60000);
static_assert(versionsInList(kAttrsBody, AttrOnload) == 0x60ffc, "a further pair overrides the global onload");
static_assert(versionsInList(kAttrsAbbr, AttrXmlLang) == 0x1f00 && versionsInList(kAttrsArea, AttrXmlLang) == 0xf00);
static_assert(versionsInList(kAttrsBr, AttrLang) == 0x60000 && versionsInList(kAttrsImg, AttrAlign) == 0x6db);
static_assert(versionsInList(kAttrsForm, AttrName) == 0x606e0 && versionsInList(kAttrsTd, AttrHeight) == 0x6da);
// versionsInList gives 0 for an attribute that the list does not hold.
static_assert(versionsInList(kAttrsTable, AttrHeight) == 0, "table has no height");
// size leaves out the end marker, so with one real pair the marker sits at index 1.
static_assert(kAttrsNextid.size == 1 && kAttrsNextid.pairs[1].id == AttrUnknown);

}  // namespace
}  // namespace vexa
