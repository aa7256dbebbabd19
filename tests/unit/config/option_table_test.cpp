/*
 * Compares the option table and its lookup functions with fixed expectations. One test turns every
 * row into a line of text and matches it against a reference file, with small helpers translating
 * enums and list pointers into words. The others query the table by name, by id, by stepping
 * through rows and by stepping through pick words, including ends and null rows. They need no
 * document and read only constant tables, so they can run in any order.
 */
#include "config/option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vexa {
namespace {

// Has no default label, so compilers that check switches over enums can warn when a new syntax is
// not handled.
const char* syntaxWord(ValueSyntax syntax) {
  switch (syntax) {
    case ValueSyntax::NoSyntax: return "none";
    case ValueSyntax::IntegerSyntax: return "integer";
    case ValueSyntax::BooleanSyntax: return "boolean";
    case ValueSyntax::AutoBoolSyntax: return "autobool";
    case ValueSyntax::EncodingSyntax: return "encoding";
    case ValueSyntax::NewlineSyntax: return "newline";
    case ValueSyntax::DoctypeSyntax: return "doctype";
    case ValueSyntax::RepeatSyntax: return "repeat";
    case ValueSyntax::StringSyntax: return "string";
    case ValueSyntax::WordSyntax: return "word";
    case ValueSyntax::CssPrefixSyntax: return "css-prefix";
    case ValueSyntax::TagListSyntax: return "tag-list";
    case ValueSyntax::SortSyntax: return "sort";
  }
  // Reached only by a value outside the enum; the "?" then shows up as a row mismatch.
  return "?";
}

// Compares addresses, not words: a row must use the shared list itself, and a separate array with
// equal content would give "?".
const char* pickListWord(const char* const* list) {
  if (!list) return "none";
  if (list == kBooleanPicks) return "boolean";
  if (list == kAutoBoolPicks) return "auto-boolean";
  if (list == kEncodingPicks) return "encodings";
  if (list == kNewlinePicks) return "newline";
  if (list == kDoctypePicks) return "doctype modes";
  if (list == kRepeatPicks) return "repeated attributes";
  if (list == kAccessPicks) return "accessibility levels";
  if (list == kSortPicks) return "sort orders";
  return "?";
}

const char* typeWord(OptionType type) {
  switch (type) {
    case OptionType::String: return "String";
    case OptionType::Integer: return "Integer";
    case OptionType::Boolean: return "Boolean";
  }
  return "?";
}

// A row as "id | name | category | type | syntax | pick list | default", the
// default given as its pick word where the row has a list.
std::string formatRow(const OptionDef& row) {
  // The default indexes the pick list from 0, so a row with the no/yes list and default 1 prints
  // "yes". String rows print "none" whatever their number, and AccessibilityCheck prints its
  // number although it has a list.
  std::string def;
  if (row.type == OptionType::String)
    def = "none";
  else if (row.pickList && row.id != OptionId::AccessibilityCheck)
    def = row.pickList[row.defaultValue];
  else
    def = std::to_string(row.defaultValue);
  return std::to_string(+row.id) + " | " + row.name + " | " + kCategoryWords[static_cast<int>(row.category)] + " | " +
         typeWord(row.type) + " | " + syntaxWord(row.syntax) + " | " + pickListWord(row.pickList) + " | " + def;
}

// Any change to a row, or to the order of rows, needs the same change in the reference file.
TEST(OptionTable, RowsMatchTheReferenceRows) {
  std::ifstream in(VEXA_TEST_DATA_DIR "/unit/config/option_rows.txt");
  ASSERT_TRUE(in) << "reference rows missing";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // Must stop the test on a mismatch, since the loop below indexes kOptions by the number of lines
  // read.
  ASSERT_EQ(expected.size(), std::size(kOptions));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(formatRow(kOptions[i]), expected[i]) << "row " << i;
}

// Expected results are addresses in kOptions, so the lookup has to return the table's own row.
// Internal rows are found too, although the file reader reports their names as unknown: hiding
// them is left to the caller.
TEST(OptionTable, OptionByNameIgnoresCaseAndMatchesWholeNames) {
  struct Case {
    const char* name;
    const char* lookup;
    const OptionDef* found;
  };
  const Case cases[] = {
      {"exact name", "wrap", &kOptions[+OptionId::Wrap]},
      {"capitalised", "Wrap", &kOptions[+OptionId::Wrap]},
      {"upper case", "NEW-PRE-TAGS", &kOptions[+OptionId::NewPreTags]},
      {"internal rows are found", "doctype-mode", &kOptions[+OptionId::DoctypeMode]},
      {"placeholder row is found", "unknown!", &kOptions[+OptionId::Unknown]},
      {"last row", "no-equal-wrap", &kOptions[+OptionId::NoEqualWrap]},
      {"trailing space", "wrap ", nullptr},
      {"prefix", "wra", nullptr},
      {"longer name", "wrapx", nullptr},
      {"empty", "", nullptr},
      {"null", nullptr, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(optionByName(c.lookup), c.found) << c.name;
}

TEST(OptionTable, OptionByIdStopsAtTheTableEnd) {
  EXPECT_EQ(optionById(OptionId::Unknown), &kOptions[0]);
  // Row 88 is the last, so 89 is the first id that must give null.
  EXPECT_EQ(optionById(OptionId::NoEqualWrap), &kOptions[88]);
  EXPECT_EQ(optionById(static_cast<OptionId>(89)), nullptr);
  // The largest 32-bit id checks that the bound is not compared as a signed number, where it would
  // look like -1.
  EXPECT_EQ(optionById(static_cast<OptionId>(0xFFFFFFFFu)), nullptr);
}

// The position is a cursor passed by reference: each call returns a row and moves it on, and 0
// marks the end. Row 0, the placeholder, is therefore not visited.
TEST(OptionTable, NextOptionVisitsIdsOneTo88ThenStops) {
  std::uint32_t position = firstOptionPosition();
  EXPECT_EQ(position, 1u);
  std::uint32_t expected = 1;
  while (const OptionDef* row = nextOption(position)) {
    EXPECT_EQ(+row->id, expected++);
    // Ends a runaway iteration with a failure instead of looping for ever.
    ASSERT_LE(expected, 90u) << "iteration does not end";
  }
  // One more than the last id seen, as it is incremented after each of the 88 rows.
  EXPECT_EQ(expected, 89u);
  EXPECT_EQ(position, 0u);
  // Position 0 must stay finished: calling again after the end does not start over.
  for (std::uint32_t start : {0u, 89u, 1000u}) {
    position = start;
    EXPECT_EQ(nextOption(position), nullptr) << start;
    EXPECT_EQ(position, 0u);
  }
}

TEST(OptionTable, AccessorsTolerateAMissingRow) {
  // A missing row yields the id just past the table, which optionById in turn answers with null.
  EXPECT_EQ(+optionId(nullptr), 89u);
  EXPECT_EQ(optionName(nullptr), nullptr);
  EXPECT_EQ(optionType(nullptr), -1);
  EXPECT_EQ(optionCategory(nullptr), -1);
  // Counting a missing row as internal keeps callers that skip internal options from showing it.
  EXPECT_TRUE(optionIsInternal(nullptr));
  EXPECT_FALSE(optionHasPickList(nullptr));

  const OptionDef* wrap = &kOptions[+OptionId::Wrap];
  EXPECT_EQ(optionId(wrap), OptionId::Wrap);
  EXPECT_STREQ(optionName(wrap), "wrap");
  EXPECT_EQ(optionType(wrap), 1);
  EXPECT_EQ(optionCategory(wrap), 2);
  EXPECT_FALSE(optionIsInternal(wrap));
  EXPECT_FALSE(optionHasPickList(wrap));

  std::vector<std::uint32_t> internal;
  for (const OptionDef& row : kOptions)
    if (optionIsInternal(&row)) internal.push_back(+row.id);
  // Exactly two rows are internal; 0 is the placeholder.
  EXPECT_EQ(internal, (std::vector<std::uint32_t>{0, 8}));
}

// Collects words from a position counted from 1 and checks that the cursor ends at 0.
std::vector<std::string> pickWords(const OptionDef* row, std::uint32_t start = 1) {
  std::vector<std::string> words;
  std::uint32_t position = start;
  while (const char* word = nextPickWord(row, position)) {
    words.push_back(word);
    // Gives up after 21 words, more than the longest list tested here, so a cursor that does not
    // finish fails the check below.
    if (words.size() > 20) break;
  }
  EXPECT_EQ(position, 0u);
  return words;
}

// Positions are one higher than stored values: "user" is value 4 of DoctypeMode but is read from
// position 5.
TEST(OptionTable, NextPickWordWalksTheListFromPositionOne) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(pickWords(&kOptions[+OptionId::Markup]), (Words{"no", "yes"}));
  EXPECT_EQ(pickWords(&kOptions[+OptionId::Indent]), (Words{"no", "yes", "auto"}));
  EXPECT_EQ(pickWords(&kOptions[+OptionId::Newline]), (Words{"LF", "CRLF", "CR"}));
  EXPECT_EQ(pickWords(&kOptions[+OptionId::DoctypeMode]), (Words{"omit", "auto", "strict", "transitional", "user"}));
  EXPECT_EQ(pickWords(&kOptions[+OptionId::AccessibilityCheck]).back(), "3 (Priority 3 Checks)");
  EXPECT_EQ(pickWords(&kOptions[+OptionId::InputEncoding]).size(), 14u);
  // Starting at the last of the 14 encodings gives that word alone.
  EXPECT_EQ(pickWords(&kOptions[+OptionId::InputEncoding], 14), (Words{"shiftjis"}));

  struct Case {
    const char* name;
    const OptionDef* row;
    std::uint32_t position;
  };
  // Each start has no word to offer. The two boundary rows sit one past their lists: 3 for two
  // words and 15 for 14 encodings.
  const Case nothing[] = {
      {"position 0", &kOptions[+OptionId::Markup], 0},
      {"past a short list", &kOptions[+OptionId::Markup], 3},
      {"past the encodings", &kOptions[+OptionId::InputEncoding], 15},
      {"above 15", &kOptions[+OptionId::InputEncoding], 16},
      {"no pick list", &kOptions[+OptionId::Wrap], 1},
      {"no row", nullptr, 1},
  };
  for (const Case& c : nothing) {
    // A copy, because the call writes to the position and the case is const.
    std::uint32_t position = c.position;
    EXPECT_EQ(nextPickWord(c.row, position), nullptr) << c.name;
    EXPECT_EQ(position, 0u) << c.name;
  }
}

TEST(OptionTable, CategoryWordsAndTagKinds) {
  EXPECT_STREQ(categoryWord(0), "markup");
  EXPECT_STREQ(categoryWord(4), "misc");
  EXPECT_EQ(categoryWord(5), nullptr);
  // The -1 that optionCategory returns for a missing row can be passed on and gives null.
  EXPECT_EQ(categoryWord(-1), nullptr);
  // The kinds are separate bits, so several can be held in one mask; 0 means the option is not a
  // tag list.
  EXPECT_EQ(tagListKind(OptionId::NewEmptyTags), 1u);
  EXPECT_EQ(tagListKind(OptionId::NewInlineTags), 2u);
  EXPECT_EQ(tagListKind(OptionId::NewBlocklevelTags), 4u);
  EXPECT_EQ(tagListKind(OptionId::NewPreTags), 8u);
  EXPECT_EQ(tagListKind(OptionId::Wrap), 0u);
}

}  // namespace
}  // namespace vexa
