/*
 * Parses small HTML inputs as whole documents and checks the repaired tree and the messages,
 * mostly as exact strings. Options and keepCommonLines are set before parse(), and the tree, doc
 * and takeMessages() are read after it. Most repairs are rows of one table run by a single loop;
 * the tests after it cover what needs an option, the common message lines or a problem mask. The
 * last two tests nest framesets very deeply and walk the result with a loop, so the check itself
 * needs no stack per level.
 */
#include "support/deep_levels.h"
#include "parser/document_parser.h"

#include <string>

#include "parser_fixture.h"

namespace vexa::test {
namespace {

using DocumentParserTest = ParserTest;

// The skeleton every document gets, in front of its body.
#define HEAD_WITH_IMPLIED_TITLE "<html implicit>\n  <head implicit>\n    <title implicit>\n"

// Both expected strings are compared whole, so an extra space, a missing line or a changed order
// fails the row.
struct DocumentCase {
  const char* name;
  const char* input;
  // The dump covers the entire document, two spaces per level, with text in quotes and "implicit"
  // on elements the parser inferred. In the first row the title is written in the input and has no
  // mark, while html, head and body have one.
  const char* tree;
  // Each message ends with a newline, and the string is empty when none is expected. Lines about a
  // missing DOCTYPE or title are left out of the rows, as they show up only with keepCommonLines
  // set; the implicit body warning and the Info lines must be listed.
  const char* messages;
};

// clang-format off
const DocumentCase kDocumentCases[] = {
  { "text before any element infers head and body",
    "<title>x</title>text",
    "<html implicit>\n  <head implicit>\n    <title>\n      \"x\"\n  <body implicit>\n    \"text\"\n",
    "Warning: plain text isn't allowed in <head> elements\nInfo: <head> previously mentioned\n"
    "Warning: inserting implicit <body>\n" },
  { "text after the end of body stays in the body",
    "<html><body>a</body>b</html>",
    "<html>\n  <head implicit>\n    <title implicit>\n  <body>\n    \"a\"\n    \"b\"\n",
    "" },
  { "a tag after the end of body is reported",
    "<body>a</body><br>",
    HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"a\"\n    <br>\n",
    "Warning: content occurs after end of body\n" },
  { "a second title is kept and reported",
    "<title>a</title><title>b</title>",
    "<html implicit>\n  <head implicit>\n    <title>\n      \"a\"\n    <title>\n      \"b\"\n  <body implicit>\n",
    "Warning: too many title elements in <head>\nInfo: <head> previously mentioned\n" },
  { "a title start tag inside a title ends it",
    "<title>a<title>b</title>",
    "<html implicit>\n  <head implicit>\n    <title>\n      \"a\"\n  <body implicit>\n    \"b\"\n",
    "Warning: <title> is probably intended as </title>\n"
    "Warning: plain text isn't allowed in <head> elements\nInfo: <head> previously mentioned\n"
    "Warning: inserting implicit <body>\nWarning: discarding unexpected </title>\n" },
  { "a title sheds its leading space",
    "<title> a</title>",
    "<html implicit>\n  <head implicit>\n    <title>\n      \"a\"\n  <body implicit>\n",
    "" },
  { "head content in the body moves to the head, reported once",
    "<body>x<meta name=\"a\" content=\"b\">y",
    "<html implicit>\n  <head implicit>\n    <meta name=\"a\" content=\"b\">\n    <title implicit>\n  <body>\n    \"x\"\n    \"y\"\n",
    "Warning: <meta> isn't allowed in <body> elements\nInfo: <body> previously mentioned\n" },
  { "script content is read raw",
    "<script type=\"text/javascript\">if (a<b) x();</script>",
    "<html implicit>\n  <head implicit>\n    <script type=\"text/javascript\">\n      \"if (a<b) x();\"\n    <title implicit>\n  <body implicit>\n",
    "" },
  { "an unclosed script is reported once",
    "<script type=\"text/javascript\">abc",
    "<html implicit>\n  <head implicit>\n    <script type=\"text/javascript\">\n      \"abc\"\n    <title implicit>\n  <body implicit>\n",
    "Warning: missing </script>\n" },
  { "a stray end tag before the document is discarded",
    "</b>text",
    HEAD_WITH_IMPLIED_TITLE "  <body implicit>\n    \"text\"\n",
    "Warning: discarding unexpected </b>\n"
    "Warning: plain text isn't allowed in <head> elements\nInfo: <head> previously mentioned\n"
    "Warning: inserting implicit <body>\n" },
  { "a second DOCTYPE is discarded",
    "<!DOCTYPE html><!DOCTYPE html><body>x",
    "<!DOCTYPE html>\n" HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"x\"\n",
    "Warning: discarding unexpected <!DOCTYPE>\n" },
  { "a body start tag inside the body is discarded",
    "<body>a<body>b",
    HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"a\"\n    \"b\"\n",
    "Warning: discarding unexpected <body>\n" },
  { "spaces at block edges and around br go",
    "<body>a <br> b",
    HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"a\"\n    <br>\n    \"b\"\n",
    "" },
  { "comments stay where they stand",
    "<!--c--><body>x<!--d-->",
    "comment \"c\"\n" HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"x\"\n    comment \"d\"\n",
    "" },
  // Frames.
  { "a body after the frameset goes into an implied noframes",
    "<frameset><frame></frameset><body>t",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n    <noframes implicit>\n      <body>\n        \"t\"\n",
    "Warning: inserting implicit <noframes>\nWarning: missing </noframes>\n" },
  { "text after the frameset goes into an implied noframes and body",
    "<frameset><frame></frameset>text",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n    <noframes implicit>\n      <body implicit>\n        \"text\"\n",
    "Warning: missing </noframes>\n" },
  { "noframes inside a frameset takes the body",
    "<frameset><frame><noframes>x</noframes></frameset>",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n    <noframes>\n      <body implicit>\n        \"x\"\n",
    "" },
  { "a repeated frameset is an error",
    "<frameset><frame></frameset><frameset><frame></frameset>",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n  <frameset>\n    <frame>\n",
    "Error: repeated FRAMESET element\n" },
  { "noframes without a frameset is discarded",
    "<noframes>x",
    HEAD_WITH_IMPLIED_TITLE "  <body implicit>\n    \"x\"\n",
    "Warning: discarding unexpected <noframes>\n" },
  { "an unclosed frameset is reported",
    "<frameset><frame>",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n",
    "Warning: missing </frameset>\n" },
  // A frame or an end tag of a table part in a body of its own is dropped and
  // the rest of the document is kept.
  { "a frame in the body is discarded",
    "x<frame>y",
    HEAD_WITH_IMPLIED_TITLE "  <body implicit>\n    \"x\"\n    \"y\"\n",
    "Warning: plain text isn't allowed in <head> elements\nInfo: <head> previously mentioned\n"
    "Warning: inserting implicit <body>\n"
    "Warning: <frame> isn't allowed in <body> elements\nInfo: <body> previously mentioned\n"
    "Warning: discarding unexpected <frame>\n" },
  { "a table part end tag in the body is discarded",
    "<body>a</td>b</tr>c",
    HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"a\"\n    \"b\"\n    \"c\"\n",
    "Warning: </td> isn't allowed in <body> elements\nInfo: <body> previously mentioned\n"
    "Warning: discarding unexpected </td>\n"
    "Warning: </tr> isn't allowed in <body> elements\nInfo: <body> previously mentioned\n"
    "Warning: discarding unexpected </tr>\n" },
  // Unknown elements are discarded before any rule can infer something for them.
  { "an unknown element before the head",
    "<foo>x",
    HEAD_WITH_IMPLIED_TITLE "  <body implicit>\n    \"x\"\n",
    "Error: <foo> is not recognized!\nWarning: discarding unexpected <foo>\n"
    "Warning: plain text isn't allowed in <head> elements\nInfo: <head> previously mentioned\n"
    "Warning: inserting implicit <body>\n" },
  { "an unknown element in the head",
    "<head><foo></head><body>x",
    "<html implicit>\n  <head>\n    <title implicit>\n  <body>\n    \"x\"\n",
    "Error: <foo> is not recognized!\nWarning: discarding unexpected <foo>\n" },
  { "an unknown element in a frameset",
    "<frameset><foo><frame></frameset>",
    HEAD_WITH_IMPLIED_TITLE "  <frameset>\n    <frame>\n",
    "Error: <foo> is not recognized!\nWarning: discarding unexpected <foo>\n" },
  { "an unknown element in the body",
    "<body>a<foo>b</foo>",
    HEAD_WITH_IMPLIED_TITLE "  <body>\n    \"a\"\n    \"b\"\n",
    "Error: <foo> is not recognized!\nWarning: discarding unexpected <foo>\n"
    "Warning: discarding unexpected </foo>\n" },
};
// clang-format on

TEST_F(DocumentParserTest, RepairsTheDocumentStructure) {
  // The EXPECT macros let the loop go on after a mismatch, so one run shows every failing row.
  for (const DocumentCase& c : kDocumentCases) {
    // All rows fail at the same source lines; the trace adds the row's name to tell them apart.
    SCOPED_TRACE(c.name);
    parse(c.input);
    EXPECT_EQ(dumpTree(), c.tree);
    EXPECT_EQ(takeMessages(), c.messages);
  }
}

TEST_F(DocumentParserTest, EmptyInputGetsTheSkeletonWithoutTheDoctypeMessage) {
  // With the common lines kept, the exact comparison shows that empty input still gets the title
  // warning, but none for the DOCTYPE or the implicit body.
  keepCommonLines = true;
  parse("");
  EXPECT_EQ(dumpTree(), HEAD_WITH_IMPLIED_TITLE "  <body implicit>\n");
  EXPECT_EQ(takeMessages(), "Warning: inserting missing 'title' element\n");
}

TEST_F(DocumentParserTest, MissingDoctypeIsReportedOnceContentIsMet) {
  keepCommonLines = true;
  // The two inputs differ only in the DOCTYPE: the first gives the title line alone, the second
  // has the DOCTYPE line in front of it. Comparing the whole text also proves that the line comes
  // just once.
  parse("<!DOCTYPE html><body>x");
  EXPECT_EQ(takeMessages(), "Warning: inserting missing 'title' element\n");
  parse("<body>x");
  EXPECT_EQ(takeMessages(),
            "Warning: missing <!DOCTYPE> declaration\nWarning: inserting missing 'title' element\n");
}

TEST_F(DocumentParserTest, FramesSetTheirProblemBits) {
  parse("<frameset><a><frame><noframes>x</noframes></frameset>");
  // The mask keeps bits 4 to 6 and the comparison wants all three: 0x30 would fail here, though a
  // plain non-zero test would accept it. Other bits are ignored.
  EXPECT_EQ(doc->accessProblems & 0x70u, 0x70u);
}

TEST_F(DocumentParserTest, EncloseTextWrapsBodyTextInParagraphs) {
  option(OptionId::EncloseText, 1);
  parse("<body>a<br>b<!--c-->");
  // One implied paragraph takes the whole run: the br and the comment stay inside it and do not
  // start a second one.
  EXPECT_EQ(dumpChildren(bodyOf(*doc)), "<p implicit>\n  \"a\"\n  <br>\n  \"b\"\n  comment \"c\"\n");
}

TEST_F(DocumentParserTest, ObsoleteElementsAreRenamed) {
  parse("<body><xmp></xmp><listing></listing><plaintext></plaintext><dir></dir><menu></menu>");
  const std::string messages = takeMessages();
  // Each line is searched for on its own, so neither the order of the replacements nor further
  // messages matter. On a miss the wanted line is printed with all the messages.
  for (const char* line : {"Warning: replacing obsolete element <xmp> by <pre>\n",
                           "Warning: replacing obsolete element <listing> by <pre>\n",
                           "Warning: replacing obsolete element <plaintext> by <pre>\n",
                           "Warning: replacing obsolete element <dir> by <ul>\n",
                           "Warning: replacing obsolete element <menu> by <ul>\n"})
    EXPECT_NE(messages.find(line), std::string::npos) << line << messages;
}

// Framesets nest through their own parser: the depth is parsed whole and the
// finishing passes walk it without recursion.
static void expectDeepFramesets(DocumentParserTest& test, int depth) {
  std::string input;
  // A level takes 21 characters, 10 for the start tag and 11 for the end tag, and the frame adds
  // 7, so this is enough to append without reallocating. A million levels reserve 24000016
  // characters and use 21000007.
  input.reserve(static_cast<std::size_t>(depth) * 24 + 16);
  for (int i = 0; i < depth; ++i) input += "<frameset>";
  input += "<frame>";
  for (int i = 0; i < depth; ++i) input += "</frameset>";
  test.parse(input);
  const Node* node = htmlOf(*test.doc);
  // A failed ASSERT returns from this helper, which must therefore return void, before the null
  // pointer is used below.
  ASSERT_TRUE(node);
  // The head comes first under html, so the outermost frameset is the last child.
  node = node->lastChild;
  int levels = 0;
  // Goes down one first child per round and stops at the first node that is no frameset. For depth
  // 2 it counts the outer and the inner one, then ends on the frame with levels at 2.
  while (node && node->tag && node->tag->id == TagFrameset) {
    ++levels;
    // Stopping on an unclosed frameset leaves node there, so the check for the frame below fails
    // even if the count happens to be right.
    if (!node->closed) break;
    node = node->firstChild;
  }
  EXPECT_EQ(levels, depth);
  // An empty frameset would end the walk on null, which must not reach the next line.
  ASSERT_TRUE(node);
  EXPECT_EQ(std::string(orNull(node->element)), "frame");
  // Every start tag has its end tag, so not even a missing frameset end tag may be reported.
  EXPECT_EQ(test.takeMessages(), "");
}

// The value from deepLevels is both the depth built and the depth expected, so the check holds for
// whatever number it returns.
TEST_F(DocumentParserTest, HundredThousandLevelsParseWhole) { expectDeepFramesets(*this, deepLevels(100000)); }
TEST_F(DocumentParserTest, MillionLevelsParseWhole) { expectDeepFramesets(*this, deepLevels(1000000)); }

}  // namespace
}  // namespace vexa::test
