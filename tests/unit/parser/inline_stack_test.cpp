// The inline stack's operations on their own: a document with a lexer and no
// input, elements made by hand.
#include "parser/inline_stack.h"

#include <string>

#include "lexer/token_reader.h"
#include "parser_fixture.h"

namespace vexa::test {
namespace {

class InlineStackTest : public ParserTest {
 public:
  void SetUp() override {
    ParserTest::SetUp();
    doc->lexer = makeLexer(*doc);
    lexer = doc->lexer;
  }
  void TearDown() override {
    for (Node* node : made) releaseNodes(*doc, node);
    ParserTest::TearDown();
  }

  /// A written element of the tag, with one attribute when a value is given.
  Node* element(TagId id, const char* color = nullptr) {
    Node* node = makeImpliedElement(*doc, id);
    node->implicit = false;
    if (color) appendNewAttr(*doc, node, "color", color);
    made.push_back(node);
    return node;
  }

  /// The tags of the stack, bottom first, "|" marking the window's base.
  std::string tags() const {
    std::string out;
    for (int i = 0; i < lexer->inlineDepth; ++i) {
      if (i == lexer->inlineBase && i > 0) out += "| ";
      out += std::string(lexer->inlineStack[i].element) + " ";
    }
    return out;
  }

  /// Drains the pending re-opening, releasing the elements; their names.
  std::string drainReopened() {
    std::string out;
    while (hasPendingReinsertion(*lexer)) {
      Node* node = nextReopenedElement(*doc);
      if (!node) break;
      out += std::string(node->element) + " ";
      releaseNodes(*doc, node);
    }
    return out;
  }

  Lexer* lexer = nullptr;
  std::vector<Node*> made;
};

TEST_F(InlineStackTest, EachTagOnceExceptFont) {
  pushInline(*doc, element(TagB));
  pushInline(*doc, element(TagI));
  pushInline(*doc, element(TagB));
  pushInline(*doc, element(TagFont));
  pushInline(*doc, element(TagFont));
  EXPECT_EQ(tags(), "b i font font ");
  Node* implied = makeImpliedElement(*doc, TagEm);
  made.push_back(implied);
  pushInline(*doc, implied);
  pushInline(*doc, element(TagDiv));     // not inline
  pushInline(*doc, element(TagObject));  // object-like
  EXPECT_EQ(tags(), "b i font font ");
  EXPECT_TRUE(isOnStack(*doc, element(TagI)));
  EXPECT_FALSE(isOnStack(*doc, element(TagEm)));
  EXPECT_TRUE(isTopOfStack(*doc, nullptr, element(TagFont)));
  EXPECT_FALSE(isTopOfStack(*doc, element(TagDiv), element(TagFont)));
}

TEST_F(InlineStackTest, IdenticalFontsAreCappedAtThree) {
  for (int i = 0; i < 5; ++i) pushInline(*doc, element(TagFont, "red"));
  for (int i = 0; i < 2; ++i) pushInline(*doc, element(TagFont, "blue"));
  for (int i = 0; i < 4; ++i) pushInline(*doc, element(TagFont));
  EXPECT_EQ(lexer->inlineDepth, 3 + 2 + 3);
  // Popping one of them makes room for one more.
  popInline(*doc, nullptr);
  pushInline(*doc, element(TagFont));
  pushInline(*doc, element(TagFont));
  EXPECT_EQ(lexer->inlineDepth, 3 + 2 + 3);
}

TEST_F(InlineStackTest, GrowsByTwelveThenDoubles) {
  const int expected[] = {12, 12, 24, 48, 48};
  const int pushes[] = {1, 12, 13, 25, 48};
  int pushed = 0;
  for (std::size_t i = 0; i < std::size(pushes); ++i) {
    for (; pushed < pushes[i]; ++pushed) pushInline(*doc, element(TagFont, std::to_string(pushed).c_str()));
    EXPECT_EQ(lexer->inlineCapacity, expected[i]) << pushes[i] << " entries";
  }
  EXPECT_EQ(lexer->inlineDepth, 48);
  // The identity buckets follow the growth: a repeated font is still found.
  for (int i = 0; i < 3; ++i) pushInline(*doc, element(TagFont, "7"));
  EXPECT_EQ(lexer->inlineDepth, 50);
}

TEST_F(InlineStackTest, PendingReopeningSurvivesGrowth) {
  for (int i = 0; i < 12; ++i) pushInline(*doc, element(TagFont, std::to_string(i).c_str()));
  lexer->inlineBase = 10;
  EXPECT_EQ(reopenInline(*doc, nullptr), 2);
  pushInline(*doc, element(TagB));  // grows the array while re-opening is pending
  EXPECT_EQ(lexer->inlineCapacity, 24);
  EXPECT_EQ(drainReopened(), "font font b ");
}

TEST_F(InlineStackTest, BlocksReopenTheInnermostSixtyFour) {
  for (int i = 0; i < 100; ++i) pushInline(*doc, element(TagFont, std::to_string(i).c_str()));
  EXPECT_EQ(reopenInline(*doc, nullptr), 100);
  int delivered = 0;
  std::string firstColor;
  while (hasPendingReinsertion(*lexer)) {
    Node* node = nextReopenedElement(*doc);
    if (!node) break;
    if (delivered++ == 0) firstColor = node->attrs->value;
    releaseNodes(*doc, node);
  }
  EXPECT_EQ(delivered, 64);
  EXPECT_EQ(firstColor, "36");
}

TEST_F(InlineStackTest, PopRules) {
  pushInline(*doc, element(TagA));
  pushInline(*doc, element(TagB));
  pushInline(*doc, element(TagI));
  popInline(*doc, element(TagDiv));  // not eligible: nothing
  EXPECT_EQ(tags(), "a b i ");
  popInline(*doc, element(TagB));  // the top, whatever its tag
  EXPECT_EQ(tags(), "a b ");
  pushInline(*doc, element(TagI));
  popInline(*doc, element(TagA));  // down to and including the a
  EXPECT_EQ(tags(), "");
  popInline(*doc, nullptr);  // empty: nothing
  EXPECT_EQ(tags(), "");
}

TEST_F(InlineStackTest, PopCancelsReopeningOfPoppedEntries) {
  pushInline(*doc, element(TagB));
  pushInline(*doc, element(TagI));
  Node* saved = makeTextFromString(*lexer, "t");
  ASSERT_TRUE(reopenFrom(*doc, saved, element(TagI)));
  popInline(*doc, nullptr);
  EXPECT_EQ(lexer->stackInsertAt, -1);
  EXPECT_EQ(nextReopenedElement(*doc), saved) << "the saved token still comes";
  releaseNodes(*doc, saved);
}

TEST_F(InlineStackTest, ReopenStaysInsideTheWindow) {
  pushInline(*doc, element(TagB));
  lexer->inlineBase = 1;
  EXPECT_EQ(reopenInline(*doc, nullptr), 0);
  EXPECT_FALSE(hasPendingReinsertion(*lexer));
  EXPECT_FALSE(reopenFrom(*doc, nullptr, element(TagB)));
  pushInline(*doc, element(TagI));
  EXPECT_EQ(tags(), "b | i ");
  EXPECT_TRUE(reopenFrom(*doc, nullptr, element(TagI)));
  EXPECT_EQ(drainReopened(), "i ");
  clearReinsertion(*doc);
  popToBase(*doc);
  EXPECT_EQ(tags(), "b ");
}

TEST_F(InlineStackTest, SwapExchangesTheMisnestedEntries) {
  pushInline(*doc, element(TagFont, "red"));
  pushInline(*doc, element(TagB));
  pushInline(*doc, element(TagI));
  EXPECT_TRUE(swapInlineEntries(*doc, element(TagI), element(TagFont)));
  EXPECT_EQ(tags(), "i b font ");
  // The moved font is still counted: three identical ones at most.
  pushInline(*doc, element(TagFont, "red"));
  pushInline(*doc, element(TagFont, "red"));
  pushInline(*doc, element(TagFont, "red"));
  EXPECT_EQ(tags(), "i b font font font ");
  while (lexer->inlineDepth > 0) popInline(*doc, nullptr);
  pushInline(*doc, element(TagFont, "red"));
  EXPECT_EQ(tags(), "font ");
  // Without the node's tag below the element's entry: found, nothing swapped.
  pushInline(*doc, element(TagB));
  EXPECT_TRUE(swapInlineEntries(*doc, element(TagFont), element(TagB)));
  EXPECT_EQ(tags(), "font b ");
  EXPECT_FALSE(swapInlineEntries(*doc, element(TagI), element(TagB)));
}

}  // namespace
}  // namespace vexa::test
