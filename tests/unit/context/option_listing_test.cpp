// The public listing operations give what the library's own lookups give,
// for every option id and one past the table, and tolerate a null document.

#include "vexa/option_listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/option_docs.h"
#include "config/option_table.h"
#include "config/option_values.h"
#include "context/document.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

TEST(OptionListing, AgreesWithTheTableForEveryId) {
  Document* doc = createDocument();
  ASSERT_TRUE(parseOptionByName(doc, "wrap", "100"));
  // The bound is inclusive on purpose: the last id is one past the table, where the lookups by id
  // must agree with those given the result of optionById for it.
  for (std::uint32_t n = 0; n <= kOptionCount; ++n) {
    const auto id = static_cast<OptionId>(n);
    SCOPED_TRACE(n);
    const OptionDef* row = optionById(id);
    EXPECT_EQ(optionName(id), optionName(row));
    EXPECT_EQ(optionIsInternal(id), optionIsInternal(row));
    EXPECT_EQ(optionDeclaresTags(id), tagListKind(id) != 0);
    EXPECT_EQ(optionValueWord(id, getOption(doc, id)), row ? optionPickWord(*doc, id) : nullptr);
    // The whole pick list, value by value, then nothing past its end.
    std::uint32_t value = 0;
    // The position starts at 1 and is moved on by nextPickWord, which leaves 0 once the last word
    // is handed out. Values count from 0 alongside it, so after the loop value equals the number
    // of words: with three words, 0 to 2 match and 3 must give null. An option without words skips
    // the loop and must give null for 0.
    std::uint32_t position = 1;
    while (const char* word = nextPickWord(row, position)) {
      EXPECT_STREQ(optionValueWord(id, value++), word);
      if (position == 0) break;
    }
    EXPECT_EQ(optionValueWord(id, value), nullptr);

    OptionDescription mine, theirs;
    // The cast selects the overload that takes a pointer, to be compared with the one that takes a
    // reference.
    EXPECT_EQ(describeOption(static_cast<const Document*>(doc), id, mine), describeOption(*doc, id, theirs));
    EXPECT_EQ(mine.name, theirs.name);
    EXPECT_EQ(mine.type, theirs.type);
    // A current value may be text held in the description's own number array. The two descriptions
    // then have different addresses, so the text is compared; otherwise both must point to the
    // same string.
    if (mine.current == mine.number)
      EXPECT_STREQ(mine.current, theirs.current);
    else
      EXPECT_EQ(mine.current, theirs.current);
  }
  EXPECT_STREQ(optionValueWord(OptionId::Newline, 2), "CR");
  EXPECT_EQ(optionValueWord(OptionId::Newline, 3), nullptr);
  releaseDocument(doc);
}

TEST(OptionListing, ToleratesANullDocument) {
  OptionDescription d;
  // Set beforehand to show that a failed call clears the name instead of leaving the old one.
  d.name = "stale";
  EXPECT_FALSE(describeOption(nullptr, OptionId::Wrap, d));
  EXPECT_EQ(d.name, nullptr);
  DeclaredTagPosition position = firstDeclaredTag(nullptr);
  EXPECT_EQ(position, nullptr);
  EXPECT_EQ(nextDeclaredTag(nullptr, OptionId::NewInlineTags, position), nullptr);
}

TEST(OptionListing, WalksTheTagsDeclaredUnderOneOption) {
  Document* doc = createDocument();
  ASSERT_TRUE(parseOptionByName(doc, "new-inline-tags", "foo, bar"));
  ASSERT_TRUE(parseOptionByName(doc, "new-pre-tags", "code2"));
  std::string inline_;
  // Each call advances pos, and null ends the walk; code2, declared under another option, must be
  // passed over.
  for (auto pos = firstDeclaredTag(doc); const char* name = nextDeclaredTag(doc, OptionId::NewInlineTags, pos);)
    inline_ += std::string(name) + " ";
  EXPECT_EQ(inline_, "bar foo ");  // newest first
  auto pos = firstDeclaredTag(doc);
  EXPECT_EQ(nextDeclaredTag(doc, OptionId::Wrap, pos), nullptr);
  releaseDocument(doc);
}

}  // namespace
}  // namespace vexa
