/*
 * Checks the cleaning of Word pages: conditional sections, the main Word pass, recognition of such
 * pages, removal of Word attributes, and the replacement of typographic characters and no-break
 * spaces. Two tables share one row type and compare the dumped tree and the messages after each
 * pass. The main pass stops at an html element without the office namespace unless bare is set, so
 * most tests add that attribute, set bare or start at the body. Rows work on fresh documents,
 * since the passes change the tree in place.
 */
#include "clean/word2000.h"

#include <string>

#include "clean_fixture.h"

namespace vexa::test {
namespace {

class WordTest : public CleanTest {};

struct PassCase {
  const char* name;
  const char* body;      // markup in the body
  // The dump marks nodes that a pass made or renamed: implicit for inferred ones, and was=p for
  // those that were a p before.
  const char* expected;  // dump of the body's children
  const char* messages;  // without positions
};

// clang-format off
const PassCase kConditionalCases[] = {
  { "a list-number block keeps its text and loses the rest",
    "<p><![if !supportLists]>1.<span>&nbsp;</span><![endif]>x</p>",
    "<p>\n  \"1.\"\n  \"x\"\n", "" },
  { "endif and vml markers go alone",
    "<![if !vml]><b>v</b><![endif]>t",
    "<b>\n  \"v\"\n\"t\"\n", "" },
  { "a nested block ends at its own endif",
    "<![if a]><i>1</i><![if b]><i>2</i><![endif]>3<i>4</i><![endif]><i>5</i>",
    "\"3\"\n<i>\n  \"5\"\n", "" },
  { "an unbalanced block ends with its list; the next list is walked",
    "<p><![if a]>a<b>b</b></p><p>c<![endif]>d<![if !vml]></p>",
    "<p>\n  \"a\"\n<p>\n  \"c\"\n  \"d\"\n", "" },
  { "an empty Word cell keeps a visible space",
    "<table><tr><td><![if !supportEmptyParas]>\xC2\xA0<![endif]></td></tr></table>",
    "<table>\n  <tr>\n    <td>\n      \"\xC2\xA0\"\n      \"\xC2\xA0\"\n", "" },
  { "outside a cell no space is added",
    "<p><![if !supportEmptyParas]>\xC2\xA0<![endif]></p>",
    "<p>\n  \"\xC2\xA0\"\n", "" },
};

// Class names are matched in any letter case when list items are sought, but removed only when
// they start with Mso exactly; so msolistbullet becomes an item and keeps its class. Code
// paragraphs go into a newly made pre, without a message. In the margin row the first p is itself
// renamed to pre, which gives the one warning, and the second joins it.
const PassCase kWordCases[] = {
  { "list paragraphs become lists of their kind",
    "<p class=\"MsoListBullet\">a</p><p class=\"msolistbullet\">b</p><p class=\"MsoListNumber\">c</p>",
    "<ul implicit>\n  <li implicit was=p>\n    \"a\"\n  <li class=\"msolistbullet\" implicit was=p>\n    \"b\"\n"
    "<ol implicit>\n  <li implicit was=p>\n    \"c\"\n",
    "Warning: replacing unexpected <p> by <li>\n"
    "Warning: replacing unexpected <p> by <li>\n"
    "Warning: replacing unexpected <p> by <li>\n" },
  { "an mso-list style makes a list item",
    "<p style=\"MSO-LIST: l0\" class=\"MsoNormal\">a</p>",
    "<ul implicit>\n  <li implicit was=p>\n    \"a\"\n",
    "Warning: replacing unexpected <p> by <li>\n" },
  { "Code paragraphs join one pre with plain spaces",
    "<p class=\"Code\">a\xC2\xA0""b</p><p class=\"code\">c</p>",
    "<pre implicit>\n  \"a b\"\n  \"\n\"\n  \"c\"\n  \"\n\"\n", "" },
  { "paragraphs without top and bottom margins become one pre",
    "<p style=\"margin-top: 0; MARGIN-BOTTOM: 0\">a</p><p style=\"margin-top: 0;margin-bottom: 0\"><span>b</span></p><p>c</p>",
    "<pre implicit was=p>\n  \"a\"\n  \"\n\"\n  \"b\"\n<p>\n  \"c\"\n",
    "Warning: replacing unexpected <p> by <pre>\n" },
  { "spans, fonts and o:p give way to their content",
    "<p class=\"MsoNormal\" lang=\"EN\"><span style=\"x\">a<font>b</font></span><o:p>c</o:p><o:p></o:p></p>",
    "<p>\n  \"a\"\n  \"b\"\n  \"c\"\n", "" },
  { "comments, styles and Word links go",
    "<!--c--><style>s</style><link rel=\"File-List\" href=\"f\"/><link rel=\"stylesheet\" href=\"s\"/>x",
    "<link/ rel=\"stylesheet\" href=\"s\">\n\"x\"\n", "" },
  { "a block holding one space is replaced by it",
    "<div> </div><div>\xC2\xA0</div><div>  </div>",
    "\" \"\n\"\xC2\xA0\"\n<div>\n  \"  \"\n", "" },
  { "cell sizes go, other sizes and classes stay",
    "<table width=\"5\" x:num=\"1\"><tr height=\"2\"><td width=\"3\" v:shape=\"s\" class=\"Mso\" id=\"i\">x</td></tr></table><img width=\"4\" class>",
    "<table width=\"5\">\n  <tr>\n    <td id=\"i\">\n      \"x\"\n<img width=\"4\" class>\n", "" },
  { "a list after other content starts a new list",
    "<p class=\"MsoListBullet\">a</p>t<p class=\"MsoListBullet\">b</p>",
    "<ul implicit>\n  <li implicit was=p>\n    \"a\"\n\"t\"\n<ul implicit>\n  <li implicit was=p>\n    \"b\"\n",
    "Warning: replacing unexpected <p> by <li>\n"
    "Warning: replacing unexpected <p> by <li>\n" },
};
// clang-format on

TEST_F(WordTest, ConditionalSections) {
  // Inside a dropped block, elements go but texts directly in it stay. In the nested row the inner
  // endif closes only the inner block, so 3 stays while the element with 4 still goes, and the
  // element with 5 lies outside. For vml only the markers are removed. A block without an endif in
  // its own list ends where that list ends.
  for (const PassCase& c : kConditionalCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Node* body = buildBody(c.body);
    dropWordConditionals(*doc, &doc->root);
    EXPECT_EQ(dumpChildren(body), c.expected);
    EXPECT_EQ(takeMessages(), c.messages);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
}

TEST_F(WordTest, CleanWord2000Rules) {
  for (const PassCase& c : kWordCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Node* body = buildBody(c.body);
    // Without this attribute the pass would stop at the html element and leave the body untouched.
    appendNewAttr(*doc, htmlOf(*doc), "xmlns:o", "urn:o");
    cleanWord2000(*doc, &doc->root);
    EXPECT_EQ(dumpChildren(body), c.expected);
    // One warning for each p that is renamed; nodes that are only removed or unwrapped give none.
    EXPECT_EQ(takeMessages(), c.messages);
    EXPECT_EQ(htmlOf(*doc)->attrs, nullptr) << "html loses its attributes";
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
}

// A cleaned Word page keeps its character-set declaration, or its bytes are
// misread; every other meta goes.
TEST_F(WordTest, ContentTypeMetaIsKept) {
  buildDocument(
      "<html xmlns:o=\"urn:o\"><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>"
      "<meta name=\"ProgId\" content=\"Word.Document\"/><meta http-equiv=\"refresh\" content=\"1\"/></head>"
      "<body>x</body></html>");
  // The name is compared without regard to case, as the lower-case content-type shows. The refresh
  // meta also has an http-equiv, and it goes, so having one is not enough.
  cleanWord2000(*doc, &doc->root);
  EXPECT_EQ(dumpChildren(headOf(*doc)), "<meta/ http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n");
}

// With neither the namespace nor bare, both the span and the lang on html must survive. Bare alone
// is enough to make the pass go on.
TEST_F(WordTest, HtmlWithoutOfficeNamespaceStopsUnlessBare) {
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare ? "bare" : "not bare");
    TearDown();
    SetUp();
    set(OptionId::Bare, bare);
    Node* body = buildBody("<span>x</span>");
    appendNewAttr(*doc, htmlOf(*doc), "lang", "en");
    cleanWord2000(*doc, &doc->root);
    EXPECT_EQ(dumpChildren(body), bare ? "\"x\"\n" : "<span>\n  \"x\"\n");
    EXPECT_EQ(htmlOf(*doc)->attrs == nullptr, bare);
  }
}

// Either the namespace attribute or a generator meta naming Word is enough. The attribute name is
// case-sensitive, so xmlns:O does not count, while Generator may be written with a capital. A meta
// whose name and content have no values must simply not match.
TEST_F(WordTest, RecognisesWordPages) {
  struct Page {
    const char* markup;
    bool word;
  };
  const Page kPages[] = {
      {"<html xmlns:o=\"u\"><head></head></html>", true},
      {"<html><head><meta name=\"Generator\" content=\"microsoft Word 9\"/></head></html>", true},
      {"<html><head><meta name=\"generator\" content=\"Other\"/></head></html>", false},
      {"<html xmlns:O=\"u\"><head></head></html>", false},
      {"<html><head><meta name content/></head></html>", false},
  };
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.markup);
    TearDown();
    SetUp();
    buildDocument(page.markup);
    EXPECT_EQ(isWord2000Document(*doc), page.word);
  }
}

TEST_F(WordTest, PurgeWordAttributes) {
  // Gone are the Mso class, style, lang and the names that start with x: or v:, with or without a
  // value. height stays, as sizes go only from table parts, and X:keep stays because the prefix is
  // case-sensitive. The classes CODE and msoNormal differ in case from Word's own, so they are
  // kept.
  Node* body = buildBody(
      "<p class=\"MsoNormal\" style=\"s\" lang=\"en\" height=\"1\" x:str v:ext=\"e\" X:keep=\"k\" id=\"i\">a</p>"
      "<p class=\"CODE\">b</p><p class=\"msoNormal\">c</p>");
  // The purge handles one element for each call and does not go down into children or on to
  // siblings.
  for (Node* p = body->firstChild; p; p = p->next) purgeWordAttributes(*doc, p);
  EXPECT_EQ(dumpChildren(body),
            "<p height=\"1\" X:keep=\"k\" id=\"i\">\n  \"a\"\n<p class=\"CODE\">\n  \"b\"\n<p class=\"msoNormal\">\n  \"c\"\n");
}

// Long runs of list and Code paragraphs: each joins its container in constant time.
TEST_F(WordTest, LongListsStayLinear) {
  std::string markup;
  for (int i = 0; i < 20000; ++i) markup += "<p class=\"MsoListBullet\"><span>i</span></p>";
  for (int i = 0; i < 20000; ++i) markup += "<p class=\"Code\"><span>c</span></p>";
  Node* body = buildBody(markup);
  set(OptionId::ShowWarnings, 0);
  // Starts at the body and so never meets the html element, which here has no office namespace.
  cleanWord2000(*doc, body);
  ASSERT_NE(body->firstChild, nullptr);
  EXPECT_EQ(describe(body->firstChild), "<ul implicit>");
  EXPECT_EQ(describe(body->lastChild), "<pre implicit>");
  // Exactly two children: all 20000 list paragraphs share one ul and all 20000 Code paragraphs
  // share one pre.
  EXPECT_EQ(body->firstChild->next, body->lastChild);
  takeMessages();
}

// Dashes and quotes take three bytes each and become one, so the text shrinks in place in the
// tree. The low quotes are treated like the others.
TEST_F(WordTest, Typography) {
  const std::pair<const char*, const char*> kTexts[] = {
      {"a\xE2\x80\x93""b\xE2\x80\x94""c", "a-b-c"},
      {"\xE2\x80\x98q\xE2\x80\x99\xE2\x80\x9A", "'q''"},
      {"\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x80\x9E", "\"q\"\""},
      {"\xE2\x80\xA6 \xC2\xA0", "\xE2\x80\xA6 \xC2\xA0"},    // ellipsis and no-break space stay
      {"\xE2\x80", "\xE2\x80"},                              // cut-short sequence stays as it is
      {"\xFF\xE2\x80\x93", "\xFF-"},                         // a stray byte stays as it is
  };
  for (const auto& [input, expected] : kTexts) {
    SCOPED_TRACE(input);
    Node* body = buildBody("");
    // The text node is made by hand so that broken byte sequences reach the pass unchanged,
    // without going through the markup builder.
    appendChild(body, spanNode(NodeKind::TextNode, input));
    plainTypography(*doc, &doc->root);
    EXPECT_EQ(spanOf(body->firstChild), expected);
    // Reset after the row and not before it: the first row uses the document made by the test
    // framework, and the framework tears down the last one.
    TearDown();
    SetUp();
  }
}

TEST_F(WordTest, NoBreakSpacesInPreOnly) {
  Node* body = buildBody("<p>a\xC2\xA0""b</p><pre>c\xC2\xA0<b>d\xC2\xA0</b></pre>");
  // Reaches text at any depth inside pre, such as the b here, and leaves the p alone.
  noBreakSpacesToSpacesInPre(*doc, &doc->root);
  EXPECT_EQ(dumpChildren(body), "<p>\n  \"a\xC2\xA0""b\"\n<pre>\n  \"c \"\n  <b>\n    \"d \"\n");
  // The pass for the whole tree then changes the one no-break space that was left, in the p.
  noBreakSpacesToSpaces(*doc, &doc->root);
  EXPECT_EQ(spanOf(body->firstChild->firstChild), "a b");
}

}  // namespace
}  // namespace vexa::test
