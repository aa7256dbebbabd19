// Block and inline content: the inline stack seen from the tree, and the repairs of parseBlock and parseInline.
#include "content_cases.h"

namespace vexa::test {
namespace {

// clang-format off
const ContentCase kBlockInlineCases[] = {
    {"inline elements cut by a block are re-opened in it",
     "<b>one<p>two</p></b>",
     "<b>\n"
     "  \"one\"\n"
     "<p>\n"
     "  <b implicit>\n"
     "    \"two\"\n",
     "Warning: missing </b> before <p>\n"
     "Warning: inserting implicit <b>\n"
     "Warning: discarding unexpected </b>\n"},
    {"re-opened font copies its attributes",
     "<font color=red><p>x</p></font>",
     "<p>\n"
     "  <font color=\"red\" implicit>\n"
     "    \"x\"\n",
     "Warning: missing </font> before <p>\n"
     "Warning: inserting implicit <font>\n"
     "Warning: discarding unexpected </font>\n"
     "Warning: trimming empty <font>\n"},
    {"mis-nested end tags swap",
     "<b><i>x</b>y</i>",
     "<b>\n"
     "  <i>\n"
     "    \"x\"\n"
     "<i implicit>\n"
     "  \"y\"\n",
     "Warning: replacing unexpected </b> by </i>\n"
     "Warning: inserting implicit <i>\n"},
    {"repeated start tag after text is an end tag",
     "<b>bold<b>more</b>",
     "<b>\n"
     "  \"bold\"\n"
     "\"more\"\n",
     "Warning: <b> is probably intended as </b>\n"
     "Warning: discarding unexpected </b>\n"},
    {"repeated start tag after a space nests",
     "<b>x <b>y</b></b>",
     "<b>\n"
     "  \"x \"\n"
     "  <b>\n"
     "    \"y\"\n",
     "Warning: nested emphasis <b>\n"},
    {"q in q is kept",
     "<q>a <q>b</q></q>",
     "<q>\n"
     "  \"a \"\n"
     "  <q>\n"
     "    \"b\"\n",
     "Warning: nested q elements, possible typo.\n"},
    {"bare a in a closes it",
     "<a>one<a>two</a>",
     "<a>\n"
     "  \"one\"\n"
     "\"two\"\n",
     "Warning: <a> is probably intended as </a>\n"
     "Warning: discarding unexpected </a>\n"},
    {"div in a heading moves out with a copy",
     "<h1>x<div>y</div>z</h1>",
     "<h1>\n"
     "  \"x\"\n"
     "<div>\n"
     "  <h1>\n"
     "    \"y\"\n"
     "\"z\"\n",
     "Warning: <div> isn't allowed in <h1> elements\n"
     "Warning: missing </h1> before </div>\n"
     "Warning: discarding unexpected </div>\n"
     "Warning: discarding unexpected </h1>\n"},
    {"hr in a heading splits it",
     "<h1>a<hr>b</h1>",
     "<h1>\n"
     "  \"a\"\n"
     "<hr>\n"
     "<h1>\n"
     "  \"b\"\n",
     "Warning: <hr> isn't allowed in <h1> elements\n"},
    {"hr in an empty heading goes before it",
     "<h2><hr>b</h2>",
     "<hr>\n"
     "<h2>\n"
     "  \"b\"\n",
     "Warning: <hr> isn't allowed in <h2> elements\n"},
    {"heading in a heading",
     "<h1>a<h2>b</h2>",
     "<h1>\n"
     "  \"a\"\n"
     "<h2>\n"
     "  \"b\"\n",
     "Warning: missing </h1> before <h2>\n"},
    {"same heading in a heading closes it",
     "<h1>a<h1>b",
     "<h1>\n"
     "  \"a\"\n"
     "\"b\"\n",
     "Warning: replacing unexpected h1 by </h1>\n"},
    {"p in dt becomes br",
     "<dl><dt><p>a</p></dl>",
     "<dl>\n"
     "  <dt>\n"
     "    <br>\n"
     "    \"a\"\n"
     "    <br implicit was=p>\n"
     "    <br implicit>\n",
     "Warning: replacing </p> by <br>\n"},
    {"hr in dt goes to an implied dd",
     "<dl><dt>a<hr>b</dl>",
     "<dl>\n"
     "  <dt>\n"
     "    \"a\"\n"
     "  <dd implicit>\n"
     "    <hr>\n"
     "  <dt>\n"
     "    \"b\"\n",
     "Warning: <hr> isn't allowed in <dt> elements\n"},
    {"edge spaces move out of inline elements",
     "<p>a<b> b </b>c</p>",
     "<p>\n"
     "  \"a \"\n"
     "  <b>\n"
     "    \"b\"\n"
     "  \" c\"\n",
     ""},
    {"stray p end tag becomes two br",
     "<span>a</p>b</span>",
     "<span>\n"
     "  \"a\"\n"
     "  <br implicit was=p>\n"
     "  <br implicit>\n"
     "  \"b\"\n",
     "Warning: replacing </p> by <br>\n"},
    {"p end tag in a block is an empty paragraph",
     "<div>a</p>b</div>",
     "<div>\n"
     "  \"a\"\n"
     "  \"b\"\n",
     "Warning: inserting implicit <p>\n"
     "Warning: trimming empty <p>\n"},
    {"br end tag is a br",
     "<div>a</br>b</div>",
     "<div>\n"
     "  \"a\"\n"
     "  <br>\n"
     "  \"b\"\n",
     ""},
    {"p in address",
     "<address>a<p>b</p></address>",
     "<address>\n"
     "  \"a\"\n"
     "  <p>\n"
     "    \"b\"\n",
     ""},
    {"block ends an inline element",
     "<em>a<div>b</div>",
     "<em>\n"
     "  \"a\"\n"
     "<div>\n"
     "  <em implicit>\n"
     "    \"b\"\n",
     "Warning: missing </em> before <div>\n"
     "Warning: inserting implicit <em>\n"},
    {"a block after an empty link in a heading drops the link",
     "<a href=x><h1>t</h1></a>",
     "<h1>\n"
     "  <a href=\"x\" implicit>\n"
     "    \"t\"\n",
     "Warning: missing </a> before <h1>\n"
     "Warning: inserting implicit <a>\n"
     "Warning: discarding unexpected </a>\n"},
    {"object opens a window of its own",
     "<b>a<object>x<i>y</object>z",
     "<b>\n"
     "  \"a\"\n"
     "  <object>\n"
     "    \"x\"\n"
     "    <i>\n"
     "      \"y\"\n"
     "  \"z\"\n",
     "Warning: missing </i> before </object>\n"
     "Warning: missing </b>\n"},
    {"inline end tag of an ancestor",
     "<div><span>a</div>b",
     "<div>\n"
     "  <span>\n"
     "    \"a\"\n"
     "<span implicit>\n"
     "  \"b\"\n",
     "Warning: missing </span> before </div>\n"
     "Warning: inserting implicit <span>\n"
     "Warning: missing </span>\n"},
    {"unmatched inline end tag ends the element",
     "<span>a</em>b",
     "<span>\n"
     "  \"a\"\n"
     "\"b\"\n",
     "Warning: replacing unexpected em by </em>\n"},
    {"nested form",
     "<form action=\"a\"><div><form action=\"b\">x</form></div></form>",
     "<form action=\"a\">\n"
     "  <div>\n"
     "    <form action=\"b\">\n"
     "      \"x\"\n",
     "Warning: <form> shouldn't be nested\n"},
    {"li outside a list gets a ul",
     "<div><li>a</div>",
     "<div>\n"
     "  <ul implicit>\n"
     "    <li>\n"
     "      \"a\"\n",
     "Warning: missing </div> before <li>\n"
     "Warning: inserting implicit <ul>\n"
     "Warning: missing </ul> before </div>\n"},
    {"dd outside a list gets a dl",
     "<div><dd>a</div>",
     "<div>\n"
     "  <dl implicit>\n"
     "    <dd>\n"
     "      \"a\"\n",
     "Warning: missing </div> before <dd>\n"
     "Warning: inserting implicit <dl>\n"
     "Warning: missing </dl> before </div>\n"},
    {"td outside a table gets a table",
     "<div><td>a</div>",
     "<div>\n"
     "  <table implicit>\n"
     "    <tr implicit>\n"
     "      <td>\n"
     "        \"a\"\n",
     "Warning: missing </div> before <td>\n"
     "Warning: inserting implicit <table>\n"
     "Warning: missing <tr>\n"
     "Warning: discarding unexpected </div>\n"
     "Warning: missing </table>\n"
     "Warning: missing </div>\n"
     "Warning: <table> lacks \"summary\" attribute\n"},
    {"li in a cell gets a ul",
     "<table summary=\"s\"><tr><td><li>a</td></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      <ul implicit>\n"
     "        <li>\n"
     "          \"a\"\n",
     "Warning: inserting implicit <ul>\n"
     "Warning: missing </ul> before </td>\n"},
    {"head content in a block goes to the head",
     "<div><title>t</title>a</div>",
     "<div>\n"
     "  \"a\"\n",
     "Warning: <title> isn't allowed in <div> elements\n"},
    {"written element replaces the re-opened copy",
     "<b>x<div><b>y</b></div>",
     "<b>\n"
     "  \"x\"\n"
     "<div>\n"
     "  <b>\n"
     "    \"y\"\n",
     "Warning: missing </b> before <div>\n"},
    {"unknown element in a block is discarded",
     "<div>a<foo>b</foo>c</div>",
     "<div>\n"
     "  \"a\"\n"
     "  \"b\"\n"
     "  \"c\"\n",
     "Error: <foo> is not recognized!\n"
     "Warning: discarding unexpected <foo>\n"
     "Warning: discarding unexpected </foo>\n"},
    {"param only in a param container",
     "<div><param>x</div>",
     "<div>\n"
     "  \"x\"\n",
     "Warning: discarding unexpected <param>\n"},
    {"font holding only a link goes inside it",
     "<font><a>x</a></font>",
     "<a>\n"
     "  <font>\n"
     "    \"x\"\n",
     ""},
};
// clang-format on

using BlockInlineTest = ContentParserTest;
// Each row holds a name, the markup, the expected tree with children indented, and the expected
// messages in order. In a tree, "implicit" marks an element that the parser added. Take
// "<b>one<p>two</p></b>": the paragraph ends the b, which is then opened again inside it as an
// implicit copy around "two". The written end tag finds nothing left to close and is discarded,
// which accounts for the third message. An empty message text, as in the row about edge spaces,
// means that the repair happens silently.
TEST_P(BlockInlineTest, BuildsTheTreeAndReports) { check(GetParam()); }
// Makes one test out of each row, so a new row needs no further code. caseName supplies the last
// part of the test's name, and googletest requires these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, BlockInlineTest, ::testing::ValuesIn(kBlockInlineCases), caseName);

}  // namespace
}  // namespace vexa::test

namespace vexa::test {
namespace {

using InlineStackParseTest = ContentParserTest;

// The number of elements in the subtree, by a loop.
static std::size_t countElements(const Node* top) {
  // Visits the nodes in document order, following child, sibling and parent links instead of
  // calling itself, so deeply nested input cannot exhaust the call stack. The top node is counted
  // too if it is an element: a paragraph holding three nested fonts and a text gives 4.
  std::size_t count = 0;
  const Node* node = top;
  for (;;) {
    // Text nodes are visited but not counted, which keeps the expected totals independent of how
    // the text is split up.
    if (isElementKind(node)) ++count;
    // Children come before siblings. A node without children falls through to the climb below,
    // which looks for the nearest ancestor that still has a next sibling.
    if (node->firstChild) {
      node = node->firstChild;
      continue;
    }
    while (node != top && !node->next) node = node->parent;
    // The climb stops either at a node with a sibling or at the top. Reaching the top means the
    // subtree is finished, and this has to be tested before moving on, since the top may have
    // siblings of its own that must not be counted. A top without children ends here in the first
    // round.
    if (node == top) return count;
    // The climb ended below the top, so this sibling exists.
    node = node->next;
  }
}

// Six fonts are still open when the paragraph starts, but only three copies may be opened again
// inside it. Without the limit, the paragraph would hold six.
TEST_F(InlineStackParseTest, RepeatedUnclosedFontsAreReopenedThreeTimesAtMost) {
  // The text before the paragraph gives the written fonts some content, so the paragraph is not
  // the only thing in the body.
  Node* body = parse("<font><font><font><font><font><font>a<p>b</p>");
  ASSERT_NE(body, nullptr);
  // The paragraph ends the open fonts and lands beside them, which makes it the last child of the
  // body.
  Node* p = body->lastChild;
  // Text nodes may have no tag, so the pointers are tested before the id is read. If the last
  // child is something else, the count below would have no meaning.
  ASSERT_TRUE(p && p->tag && p->tag->id == TagP);
  // One for the paragraph itself and three for the copies. The dump is shown on failure, because
  // the number alone does not tell which elements are surplus.
  EXPECT_EQ(countElements(p), 1u + 3u) << dump(p);
}

// Uses the size of the tree as the measure of growth. If each of the 2000 paragraphs opened all
// 2000 fonts again, there would be 4,000,000 copies. With the limit of three, a paragraph accounts
// for 4 elements, and the expected total is 1 + 2000 * 4 = 8001.
TEST_F(InlineStackParseTest, UnclosedFontsBeforeManyParagraphsStayLinear) {
  std::string input;
  // No font is closed, so all of them are still open when the first paragraph begins.
  for (int i = 0; i < 2000; ++i) input += "<font>";
  // Each paragraph has its own text, so the copies opened inside it have content and are not
  // pruned as empty.
  for (int i = 0; i < 2000; ++i) input += "<p>x</p>";
  Node* body = parse(input);
  // The walk in countElements starts by reading the top node, so a null body has to end the test
  // here.
  ASSERT_NE(body, nullptr);
  // The body, and 2000 paragraphs with three re-opened fonts each; the
  // written fonts stay empty and are pruned.
  EXPECT_EQ(countElements(body), 1u + 2000u * 4u);
}

// Looks at a side effect of parsing and not at the tree, so the returned body is ignored. The
// notes are read from the document after the parse.
TEST_F(InlineStackParseTest, NobrAndFontNoteLayoutProblems) {
  parse("<nobr>a</nobr><font>b</font>");
  // The mask 0xc covers two bits, 0x4 and 0x8. Comparing the masked value with the mask itself
  // demands both of them, where a test for non-zero would pass with just one. Other bits may be
  // set without affecting the result.
  EXPECT_EQ(doc->layoutProblems & 0xcu, 0xcu);
}

}  // namespace
}  // namespace vexa::test
