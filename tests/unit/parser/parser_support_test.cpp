#include "parser/parser_support.h"

#include "lexer/token_reader.h"
#include "parser_fixture.h"

namespace vexa::test {
namespace {

using ParserSupportTest = ParserTest;

// A tag token without a definition is discarded before any rule sees it;
// text and known tags are left to the parser.
TEST_F(ParserSupportTest, DiscardUntaggedTakesOnlyUnknownTags) {
  parse("");
  captured.clear();
  Node* body = bodyOf(*doc);
  ASSERT_TRUE(body);

  Node* unknown = makeImpliedElement(*doc, TagP);
  unknown->tag = nullptr;  // as the lexer makes a tag of an unknown name
  EXPECT_TRUE(discardUntagged(*doc, body, unknown));
  EXPECT_EQ(takeMessages(), "Warning: discarding unexpected <p>\n");

  Node* known = makeImpliedElement(*doc, TagP);
  EXPECT_FALSE(discardUntagged(*doc, body, known));
  releaseNodes(*doc, known);
  Node* text = makeTextFromString(*doc->lexer, "x");
  EXPECT_FALSE(discardUntagged(*doc, body, text));
  releaseNodes(*doc, text);
  EXPECT_EQ(takeMessages(), "");
}

// Inputs whose tokens a parser could answer by inferring an element again
// and again; each parse must end, and with a bounded amount of work.
TEST_F(ParserSupportTest, UnknownAndStrayTokensNeverLoop) {
  for (const char* input : {"<ol><li>a<foo>", "<ul>x<foo>", "<body><li>x<foo>", "<dl>x<foo>", "<table>x<foo>",
                            "<select>x<foo>", "<body><td>x</td><foo>", "<input><foo>",
                            "<frameset><foo></frameset><foo>", "<frameset></frameset><li><foo>"}) {
    SCOPED_TRACE(input);
    const std::size_t before = alloc.allocations();
    parse(input);
    EXPECT_TRUE(htmlOf(*doc));
    EXPECT_LT(alloc.allocations() - before, 2000u);
    captured.clear();
  }
}

TEST_F(ParserSupportTest, OpenElementCountsFollowTheParse) {
  parse("<body>x");
  // The parse is over: nothing is open any more.
  EXPECT_FALSE(isOpenTag(*doc, TagBody));
  EXPECT_FALSE(isOpenTag(*doc, TagHtml));
  EXPECT_FALSE(insidePreOpen(*doc));
}

}  // namespace
}  // namespace vexa::test
