/*
 * Runs the tree fixups directly on small documents built from markup, then compares the resulting
 * tree or attribute text with what is expected, and for the anchors the messages too. Table-driven
 * tests call TearDown and SetUp for each row, so that no row sees the tree, options or messages of
 * the one before. Inside a row the order matters: first a fresh document, then options and markup,
 * then the fixup, then the checks. The anchor and language tests also swap in their own tag rows,
 * because those fixups ask whether an attribute is allowed in the document's version.
 */
#include "clean/fixups.h"

#include <string>

#include "clean/word2000.h"
#include "clean_fixture.h"

namespace vexa::test {
namespace {

class FixupTest : public CleanTest {};

// The first parameter that starts with charset, in any letter case, is rewritten, and the list is
// joined again with a semicolon and one space. In the third row the tab goes, CHARSET=x becomes
// charset=utf-8 and the empty part after the last semicolon is dropped. A second charset stays as
// it was, and a value without one gains none.
TEST_F(FixupTest, CharsetMeta) {
  // content value -> after fixCharsetMeta with UTF-8 output
  const std::pair<const char*, const char*> kContents[] = {
      {"text/html; charset=iso-8859-1", "text/html; charset=utf-8"},
      {"text/html", "text/html"},
      {"text/html;\tCHARSET=x; q=1;", "text/html; charset=utf-8; q=1"},
      {"charset=a;charset=b", "charset=utf-8; charset=b"},
      {"text/html;  x ;charsetx", "text/html; x ; charset=utf-8"},
  };
  for (const auto& [content, expected] : kContents) {
    SCOPED_TRACE(content);
    // The new document has default options, so the encoding has to be set after SetUp, and node
    // pointers from the last row must not be used again.
    TearDown();
    SetUp();
    set(OptionId::OutputEncoding, static_cast<std::uint32_t>(CharEncoding::Utf8));
    buildSkeleton();
    build(headOf(*doc), std::string("<meta http-equiv=\"Content-type\" content=\"") + content + "\"/>");
    fixCharsetMeta(*doc, nullptr);
    EXPECT_EQ(attrByName(headOf(*doc)->lastChild, "content")->value, std::string(expected));
  }
}

// Raw has no charset name to write, so the first call must leave the value alone; the second call,
// with Latin1, changes it. The other meta has the same content but no http-equiv, so it stays in
// both. The skeleton fills the head's first place, which makes the two metas the second and the
// last child.
TEST_F(FixupTest, CharsetMetaNeedsACharsetNameAndContentType) {
  set(OptionId::OutputEncoding, static_cast<std::uint32_t>(CharEncoding::Raw));
  buildSkeleton();
  build(headOf(*doc), "<meta http-equiv=\"Content-Type\" content=\"charset=a\"/><meta name=\"x\" content=\"charset=a\"/>");
  fixCharsetMeta(*doc, headOf(*doc));
  EXPECT_EQ(attrByName(headOf(*doc)->firstChild->next, "content")->value, std::string("charset=a"));
  set(OptionId::OutputEncoding, static_cast<std::uint32_t>(CharEncoding::Latin1));
  fixCharsetMeta(*doc, headOf(*doc));
  EXPECT_EQ(attrByName(headOf(*doc)->firstChild->next, "content")->value, std::string("charset=iso-8859-1"));
  EXPECT_EQ(attrByName(headOf(*doc)->lastChild, "content")->value, std::string("charset=a"));
}

// An a whose tag row allows id and name in every version, so the version
// checks pass whatever the attribute tables hold.
class AnchorTest : public FixupTest {
 public:
  Node* anchor(const char* attrs) {
    Node* body = buildBody(std::string("<a ") + attrs + ">x</a>");
    Node* a = body->firstChild;
    // The row belongs to the fixture, so it stays valid through the TearDown and SetUp calls made
    // inside a test.
    a->tag = &anchorTag;
    return a;
  }
  // The masks cover bits 0 to 18. Version 0x4 shares a bit with 0x7ffff, so id and name are
  // allowed; 0x80000 is bit 19 and shares none. The AttrUnknown row ends the list.
  static constexpr struct AttrVersion kPairs[] = {{AttrID, 0x7ffff}, {AttrName, 0x7ffff}, {AttrUnknown, 0}};
  TagDef anchorTag{TagA, "a", 0x61fff, kPairs, 0x10, nullptr, nullptr, nullptr};

  void SetUp() override {
    // The base must run first: it provides the lexer that the next line writes to.
    FixupTest::SetUp();
    lexer->chosenVersion = 0x4;
  }
};

struct AnchorCase {
  const char* name;
  const char* attrs;
  // When false, name is removed once the element has an id, even one with another value. When no
  // id can be made from it, as with 1x, which starts with a digit, name stays, so the link target
  // is not lost.
  bool anchorAsName;
  const char* expected;
  const char* messages;
};

// clang-format off
const AnchorCase kAnchorCases[] = {
  { "name becomes id",                    "name=\"x\"",           false, "<a id=\"x\">",           "" },
  { "with anchor-as-name both stay",      "name=\"x\"",           true,  "<a name=\"x\" id=\"x\">", "" },
  { "a name that is no ID stays",         "name=\"1x\"",          false, "<a name=\"1x\">",
    "Warning: <a> cannot copy name attribute to id\n" },
  { "a valueless name stays",             "name",                 false, "<a name>",
    "Warning: <a> cannot copy name attribute to id\n" },
  { "different values are reported",      "name=\"a\" id=\"b\"",  false, "<a id=\"b\">",
    "Warning: <a> id and name attribute value mismatch\n" },
  { "equal values keep both as asked",    "name=\"a\" id=\"a\"",  true,  "<a name=\"a\" id=\"a\">", "" },
  { "id gains a name with anchor-as-name", "id=\"b\"",            true,  "<a id=\"b\" name=\"b\">", "" },
  { "id alone stays alone",               "id=\"b\"",             false, "<a id=\"b\">",           "" },
};
// clang-format on

TEST_F(AnchorTest, NameAndId) {
  for (const AnchorCase& c : kAnchorCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Node* a = anchor(c.attrs);
    fixAnchors(*doc, &doc->root, c.anchorAsName, true);
    EXPECT_EQ(describe(a), c.expected);
    EXPECT_EQ(takeMessages(), c.messages);
  }
}

TEST_F(AnchorTest, NothingAddedWhereTheVersionForbidsIt) {
  // Replaces the 0x4 from SetUp with a bit outside both masks: no id may be added, so name has to
  // stay although anchor-as-name is off.
  lexer->chosenVersion = 0x80000;
  Node* a = anchor("name=\"x\"");
  fixAnchors(*doc, &doc->root, false, true);
  EXPECT_EQ(describe(a), "<a name=\"x\">");
}

// For XHTML a missing or foreign xmlns becomes the XHTML one, while a value that differs only in
// letter case is kept as written. Without XHTML the attribute is removed.
TEST_F(FixupTest, Namespace) {
  struct Case {
    const char* given;  // null: no xmlns
    bool xhtml;
    const char* expected;
  };
  const Case kCases[] = {
      {nullptr, true, "<html xmlns=\"http://www.w3.org/1999/xhtml\">"},
      {"HTTP://WWW.W3.ORG/1999/XHTML", true, "<html xmlns=\"HTTP://WWW.W3.ORG/1999/XHTML\">"},
      {"urn:other", true, "<html xmlns=\"http://www.w3.org/1999/xhtml\">"},
      {"HTTP://WWW.W3.ORG/1999/XHTML", false, "<html>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.given ? c.given : "none");
    TearDown();
    SetUp();
    buildSkeleton();
    if (c.given) appendNewAttr(*doc, htmlOf(*doc), "xmlns", c.given);
    fixNamespace(*doc, c.xhtml);
    EXPECT_EQ(describe(htmlOf(*doc)), c.expected);
  }
}

class LanguageTest : public FixupTest {
 public:
  static constexpr struct AttrVersion kPairs[] = {{AttrLang, 0x7ffff}, {AttrXmlLang, 0x7ffff}, {AttrUnknown, 0}};
  TagDef paragraphTag{TagP, "p", 0x61fff, kPairs, 0x8008, nullptr, nullptr, nullptr};
  Node* paragraph(const char* attrs) {
    Node* body = buildBody(std::string("<p ") + attrs + ">x</p>");
    body->firstChild->tag = &paragraphTag;
    // Has to be set before fixLanguage runs; bit 0x4 lies in both masks above, so lang and
    // xml:lang are both allowed.
    lexer->chosenVersion = 0x4;
    return body->firstChild;
  }
};

// XHTML output wants both attributes: the missing one is copied from the other and goes last.
// Other output keeps only lang, so a lone xml:lang is turned into it. Two values that differ are
// both left as they are.
TEST_F(LanguageTest, LangAndXmlLang) {
  struct Case {
    const char* attrs;
    bool xhtml;
    const char* expected;
  };
  const Case kCases[] = {
      {"lang=\"en\"", true, "<p lang=\"en\" xml:lang=\"en\">"},
      {"lang=\"en\"", false, "<p lang=\"en\">"},
      {"xml:lang=\"fr\"", false, "<p lang=\"fr\">"},
      {"xml:lang=\"fr\"", true, "<p xml:lang=\"fr\" lang=\"fr\">"},
      {"lang=\"en\" xml:lang=\"fr\"", true, "<p lang=\"en\" xml:lang=\"fr\">"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.attrs);
    TearDown();
    SetUp();
    Node* p = paragraph(c.attrs);
    fixLanguage(*doc, &doc->root, c.xhtml, true);
    EXPECT_EQ(describe(p), c.expected);
  }
}

TEST_F(FixupTest, SaveTimeSimplifications) {
  Node* body = buildBody("<pre>a<!--c--></pre><!--d--><font>1<font>2</font><font></font></font>a<wbr/>b<!--e-->");
  // Added by hand as the last child, so its text shows that cdataToText turns the section into
  // plain text with the angle brackets kept.
  Node* cdata = spanNode(NodeKind::CDataNode, "<x>");
  appendChild(body, cdata);
  cdataToText(*doc, &doc->root);
  dropComments(*doc, &doc->root);
  dropFontElements(*doc, &doc->root);
  wbrToSpace(*doc, &doc->root);
  // Font content moves up in place, the empty font vanishes, and the wbr becomes a text of one
  // space. Neighbouring texts are not joined, hence separate entries for 1, 2 and a.
  EXPECT_EQ(dumpChildren(body), "<pre>\n  \"a\"\n\"1\"\n\"2\"\n\"a\"\n\" \"\n\"b\"\n\"<x>\"\n");
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(FixupTest, WordParagraphsMergeUnderBare) {
  // Paragraphs in a row merge with a br between them, and a blank one ends the run and disappears.
  // So one and two merge, the no-break space splits, three and the ampersand paragraph merge, the
  // next blank splits again, and the y paragraph stands alone. The empty paragraph at the end goes
  // too.
  const char* const kMarkup =
      "<p>one</p><p>two</p><p>\xC2\xA0</p><p>three</p><p>&amp;<b>x</b></p><p> &nbsp; </p><p><b>y</b>z</p><p></p>";
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare ? "bare" : "not bare");
    TearDown();
    SetUp();
    set(OptionId::Bare, bare);
    Node* body = buildBody(kMarkup);
    // A dump taken before the call, since without bare the pass must leave the tree exactly as it
    // was.
    const std::string before = dumpChildren(body);
    mergeWordParagraphs(*doc, &doc->root);
    if (!bare) {
      EXPECT_EQ(dumpChildren(body), before);
      continue;
    }
    EXPECT_EQ(dumpChildren(body),
              "<p>\n  \"one\"\n  <br implicit>\n  \"two\"\n"
              "<p>\n  \"three\"\n  <br implicit>\n  \"&amp;\"\n<b>\n  \"x\"\n"
              "<p>\n  <b>\n    \"y\"\n  \"z\"\n");
  }
}

}  // namespace
}  // namespace vexa::test
