// Style properties merged into style attributes, and the class rule store.
#include "clean/style_rules.h"

#include <map>
#include <string>
#include <utility>

#include "../lexer/tree_fixture.h"
#include "vexa/vexa.h"

namespace vexa::test {
namespace {

using StyleRulesTest = TreeTest;

// The texts are style attribute values. Where both name the same property, the value from existing
// is kept.
struct MergeCase {
  const char* existing;
  const char* added;
  const char* merged;
};

// Sorting goes by byte, so Z comes before a. Blanks before a name and after its colon are dropped,
// but those at the end of a value stay. Reading stops at a part without a colon: in the row with
// junk, x: y behind it is lost too. A name with an empty value is written without its colon.
TEST_F(StyleRulesTest, MergesPropertyTextsSortedWithTheExistingValueWinning) {
  // clang-format off
  const MergeCase cases[] = {
  //  existing                       added                          merged
    { "color: red",                  "margin: 0",                   "color: red; margin: 0" },
    { "margin: 0; color: red",       "",                            "color: red; margin: 0" },
    { "color: red",                  "color: blue; border: none",   "border: none; color: red" },
    { "  color:   red  ",            "a: b",                        "a: b; color: red  " },
    { "Z: 1",                        "a: 2",                        "Z: 1; a: 2" },
    { "color: red; junk; x: y",      "b: c",                        "b: c; color: red" },
    { "name:",                       "other: v",                    "name; other: v" },
  };
  // clang-format on
  for (const MergeCase& c : cases) {
    // The result comes from the document's allocator and belongs to the caller, so it must go back
    // to the same allocator.
    char* merged = mergeProperties(*doc, c.existing, c.added);
    EXPECT_STREQ(merged, c.merged) << c.existing << " + " << c.added;
    doc->allocator->free(merged);
  }
}

TEST_F(StyleRulesTest, AddStylePropertyMergesCreatesOrFills) {
  Node* styled = element(TagDiv);
  appendNewAttr(*doc, styled, "style", "margin: 0");
  addStyleProperty(*doc, styled, "color: red; margin: 1em");
  EXPECT_EQ(describe(styled), "<div style=\"color: red; margin: 0\">");

  // A style attribute without a value is filled in place; no second style attribute is added.
  Node* bare = element(TagDiv);
  appendNewAttr(*doc, bare, "style", nullptr);
  addStyleProperty(*doc, bare, "color: red");
  EXPECT_EQ(describe(bare), "<div style=\"color: red\">");

  Node* plain = element(TagDiv);
  appendNewAttr(*doc, plain, "id", "x");
  addStyleProperty(*doc, plain, "color: red");
  EXPECT_EQ(describe(plain), "<div id=\"x\" style=\"color: red\">");
  // These nodes were never attached to the document's tree, so the test has to release them
  // itself.
  for (Node* node : {styled, bare, plain}) releaseNodes(*doc, node);
}

// A rule is found by element name and property text together, so the same color: red gives c1 for
// p and c2 for div. The counter does not start again when the prefix changes: after c3 comes x-4.
TEST_F(StyleRulesTest, RulesAreSharedByElementAndProperties) {
  const std::string first = ruleClassFor(*doc, "p", "color: red");
  EXPECT_EQ(first, "c1");
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: red")), "c1");
  EXPECT_EQ(std::string(ruleClassFor(*doc, "div", "color: red")), "c2");
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: blue")), "c3");
  ASSERT_TRUE(parseOptionValue(doc, OptionId::CssPrefix, "x"));
  // The option keeps the prefix with a hyphen after it.
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "margin: 0")), "x-4");
  EXPECT_EQ(std::string(lexer->styleRules->className), "x-4") << "newest first";
}

// What the store gives by a search newest first: the class of the first equal rule.
const char* searchStore(const Lexer& lexer, const char* tag, const char* properties) {
  for (const StyleRule* rule = lexer.styleRules; rule; rule = rule->next)
    if (std::string(rule->tag) == tag && std::string(rule->properties) == properties) return rule->className;
  return nullptr;
}

TEST_F(StyleRulesTest, IndexedLookupsGiveTheClassesASearchOfTheStoreGives) {
  // Repeats interleaved with new pairs, the same text for other tags, and
  // texts that differ only at the join of tag and properties.
  const char* tags[] = {"p", "div", "span", "td"};
  // 4 and 97 share no factor, so a pair comes back only after 388 steps. The 300 steps of the
  // first round are therefore all new pairs, and the two later rounds ask for the same ones again.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 300; ++i) {
      const char* tag = tags[i % 4];
      const std::string properties = "margin-left: " + std::to_string(i % 97) + "em";
      // Must be read before the lookup below, which adds the pair to the store if it is new.
      const char* before = searchStore(*lexer, tag, properties.c_str());
      const std::string got = ruleClassFor(*doc, tag, properties.c_str());
      if (before) {
        EXPECT_EQ(got, before) << tag << " " << properties;
      } else {
        // The counter holds the number given last, so it names the class just made.
        EXPECT_EQ(got, "c" + std::to_string(doc->styleClassCounter)) << "a new pair gets a new class";
      }
      EXPECT_STREQ(searchStore(*lexer, tag, properties.c_str()), got.c_str());
    }
  }
  // Both pairs read pab when simply joined, so a key without a boundary between tag and properties
  // would mix them up.
  EXPECT_NE(std::string(ruleClassFor(*doc, "pa", "b")), std::string(ruleClassFor(*doc, "p", "ab")));
}

TEST_F(StyleRulesTest, RulesPutInTheStoreByOtherMeansAreFoundNewestFirst) {
  // Done first so that a lookup has already taken place when the list is changed by hand below;
  // later lookups must still notice the added rules.
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: red")), "c1");
  for (const char* className : {"old", "new"}) {
    auto* rule = newRecord<StyleRule>(*doc->allocator);
    rule->tag = dupString(*doc->allocator, "p");
    rule->className = dupString(*doc->allocator, className);
    rule->properties = dupString(*doc->allocator, "color: blue");
    // Put at the front, so the rule named new, added second, hides the one named old with the same
    // pair.
    rule->next = lexer->styleRules;
    lexer->styleRules = rule;
  }
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: blue")), "new");
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: red")), "c1");
  // Rules put in by hand do not move the counter on, so the next class made is c2.
  EXPECT_EQ(std::string(ruleClassFor(*doc, "p", "color: green")), "c2");
}

TEST_F(StyleRulesTest, AHundredThousandDistinctStylesEachGetTheirOwnClass) {
  // A search of the whole store for each new style would make this quadratic.
  std::map<std::pair<std::string, std::string>, std::string> given;
  for (int i = 0; i < 100000; ++i) {
    const std::string properties = "width: " + std::to_string(i) + "px";
    const std::string got = ruleClassFor(*doc, "p", properties.c_str());
    EXPECT_TRUE(given.emplace(std::make_pair("p", properties), got).second) << got;
  }
  // A step of 997 samples 101 of the earlier texts, from 0 to 99700, and each must still give the
  // class recorded for it.
  for (int i = 0; i < 100000; i += 997) {
    const std::string properties = "width: " + std::to_string(i) + "px";
    EXPECT_EQ(ruleClassFor(*doc, "p", properties.c_str()), given[std::make_pair("p", properties)]);
  }
}

// An existing class is kept and the new one is added after a space. Both elements are p with the
// same properties, so they share c1.
TEST_F(StyleRulesTest, AddStyleRuleJoinsTheClassAttribute) {
  Node* classed = element(TagP);
  appendNewAttr(*doc, classed, "class", "intro");
  addStyleRule(*doc, classed, "color: red");
  EXPECT_EQ(describe(classed), "<p class=\"intro c1\">");
  Node* plain = element(TagP);
  addStyleRule(*doc, plain, "color: red");
  EXPECT_EQ(describe(plain), "<p class=\"c1\">");
  for (Node* node : {classed, plain}) releaseNodes(*doc, node);
}

TEST_F(StyleRulesTest, ImpliedListsAreDecoratedOnlyWhenAsked) {
  // Not in sorted order, which shows below that the text was stored without going through a merge:
  // merging would put margin-bottom first.
  const std::string properties = "padding-left: 2ex; margin-left: 0ex; margin-top: 0ex; margin-bottom: 0ex";
  Node* list = element(TagUl);
  styleImpliedList(*doc, list);
  EXPECT_EQ(describe(list), "<ul>");
  ASSERT_TRUE(setOption(doc, OptionId::DecorateInferredUl, 1));
  styleImpliedList(*doc, list);
  EXPECT_EQ(describe(list), "<ul style=\"" + properties + "\">") << "a new style attribute takes the text as it is";
  Node* classed = element(TagUl);
  ASSERT_TRUE(setOption(doc, OptionId::Clean, 1));
  // The decorate option is still on, but with clean the properties go into a rule and the list
  // gets only its class.
  styleImpliedList(*doc, classed);
  EXPECT_EQ(describe(classed), "<ul class=\"c1\">");
  EXPECT_EQ(std::string(lexer->styleRules->properties), properties);
  for (Node* node : {list, classed}) releaseNodes(*doc, node);
}

}  // namespace
}  // namespace vexa::test
