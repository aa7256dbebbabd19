/*
 * Checks how presentational markup such as center, font, b, align and bgcolor is turned into style
 * properties, or into classes with a style element in the head when clean is on. The main table
 * sends a body through cleanPresentation under a few flags and compares both the body's dump and
 * the style text. Smaller tests then cover font sizes, headings, class prefixes and body colours.
 * The rest put on load: long values, deep nesting, and at the end the whole cleanAndRepair
 * pipeline on a very deep tree. Options must be set after SetUp and before the pass runs.
 */
#include "support/deep_levels.h"
#include "clean/presentation.h"

#include <string>

#include "clean/fixups.h"
#include "clean/word2000.h"
#include "clean_fixture.h"
#include "config/option_values.h"
#include "context/pipeline.h"

namespace vexa::test {
namespace {

// Bits that a row can combine. Merging of divs has three states, so it takes two bits: MergeYes
// gives option value 1, MergeNo gives 0, and neither gives 2, which the rows call auto.
enum Flags : unsigned {
  Clean = 1,
  DropFonts = 2,
  MergeYes = 4,
  MergeNo = 8,
};

struct PresentationCase {
  const char* name;
  // Zero means no clean, fonts not dropped and div merging on auto, so properties end up in style
  // attributes and not in classes.
  unsigned flags;
  // Several rows put a second element behind the one under test. They show that the walk goes on
  // properly after a node was removed or merged: behind an empty center, the p that follows must
  // still have its own center handled.
  const char* body;      // markup in the body
  // Merged properties appear sorted by name. A div with align Center around a b gives one div with
  // font-weight before text-align, and the align value in lower case. When two nested spans both
  // set color, the outer value stays and only the inner margin is added.
  const char* expected;  // dump of the body's children
  // Compared whole, with the leading space and the newline of each rule. In the row with two p and
  // a div, div.c2 is listed above p.c1 although the p got its class first.
  const char* style;     // text of the style element in the head, or null for none
};

// clang-format off
const PresentationCase kCases[] = {
  { "center becomes a div with a class", Clean,
    "<center>x</center>",
    "<div class=\"c1\">\n  \"x\"\n",
    " div.c1 {text-align: center}\n" },
  { "center without clean keeps its style", 0,
    "<center>x</center>",
    "<div style=\"text-align: center\">\n  \"x\"\n", nullptr },
  { "center with drop-font-tags leaves its content and a br", DropFonts,
    "<center>x</center>",
    "\"x\"\n<br implicit>\n", nullptr },
  { "an empty center with drop-font-tags becomes a br", DropFonts,
    "<p>a</p><center></center><p>b</p>",
    "<p>\n  \"a\"\n<br implicit>\n<p>\n  \"b\"\n", nullptr },
  { "the sibling after an empty center is cleaned whole", DropFonts,
    "<center></center><p><center>y</center></p>",
    "<br implicit>\n<p>\n  \"y\"\n  <br implicit>\n", nullptr },
  { "the sibling after an empty font is cleaned whole", DropFonts,
    "<font></font><p><font>y</font></p>",
    "<p>\n  \"y\"\n", nullptr },
  { "font size 6 in a p makes an h1", Clean,
    "<p><font size=\"6\">x</font></p>",
    "<h1>\n  \"x\"\n", nullptr },
  { "font size 3 adds nothing, colour stays", Clean,
    "<font size=\"3\" color=\"red\">x</font>",
    "<span class=\"c1\">\n  \"x\"\n",
    " span.c1 {color: red}\n" },
  { "div absorbs b; align lower-cased and sorted", 0,
    "<div align=\"Center\"><b>x</b></div>",
    "<div style=\"font-weight: bold; text-align: center\">\n  \"x\"\n", nullptr },
  { "cell colour becomes a property, align stays", 0,
    "<table><tr><td bgcolor=\"#fff\" align=\"left\"><b>x</b></td></tr></table>",
    "<table>\n  <tr>\n    <td align=\"left\" style=\"background-color: #fff; font-weight: bold\">\n      \"x\"\n", nullptr },
  { "caption keeps its align", 0,
    "<table><caption align=\"top\"><i>x</i></caption></table>",
    "<table>\n  <caption align=\"top\" style=\"font-style: italic\">\n    \"x\"\n", nullptr },
  { "two p with one style share a class, a div gets its own", Clean,
    "<p style=\"color: red\">a</p><p style=\"color: red\">b</p><div style=\"color: red\">c</div>",
    "<p class=\"c1\">\n  \"a\"\n<p class=\"c1\">\n  \"b\"\n<div class=\"c2\">\n  \"c\"\n",
    " div.c2 {color: red}\n p.c1 {color: red}\n" },
  { "a style joins an existing class", Clean,
    "<p class=\"k\" style=\"color: red\">a</p>",
    "<p class=\"k c1\">\n  \"a\"\n",
    " p.c1 {color: red}\n" },
  { "nested divs with two ids stay apart under auto", 0,
    "<div id=\"a\"><div id=\"b\">x</div></div>",
    "<div id=\"a\">\n  <div id=\"b\">\n    \"x\"\n", nullptr },
  { "nested divs merge under yes and the inner id goes", MergeYes,
    "<div id=\"a\"><div id=\"b\">x</div></div>",
    "<div id=\"a\">\n  \"x\"\n", nullptr },
  { "under auto the inner div's attributes move out", 0,
    "<div class=\"o\" title=\"t\"><div id=\"b\" title=\"u\" class=\"i\" style=\"color: red\">x</div></div>",
    "<div class=\"o i\" id=\"b\" title=\"u\" style=\"color: red\">\n  \"x\"\n", nullptr },
  { "nested divs stay apart under no", MergeNo,
    "<div><div>x</div></div>",
    "<div>\n  <div>\n    \"x\"\n", nullptr },
  { "nested spans merge, the outer properties win", 0,
    "<span style=\"color: red\"><span style=\"color: blue; margin: 0\">x</span></span>",
    "<span style=\"color: red; margin: 0\">\n  \"x\"\n", nullptr },
  { "u among other content becomes a span", 0,
    "<p>a<u>b</u></p>",
    "<p>\n  \"a\"\n  <span style=\"text-decoration: underline\">\n    \"b\"\n", nullptr },
  { "u alone in a p is taken over by the p", 0,
    "<p><u>b</u></p>",
    "<p style=\"text-decoration: underline\">\n  \"b\"\n", nullptr },
  { "an inline element absorbs a formatting child", 0,
    "<a href=\"h\"><i>x</i></a>",
    "<a href=\"h\" style=\"font-style: italic\">\n  \"x\"\n", nullptr },
  { "a font in an inline element is a span first", 0,
    "<a href=\"h\"><font face=\"Arial\" color=\"red\">x</font></a>",
    "<a href=\"h\">\n  <span style=\"color: red; font-family: Arial\">\n    \"x\"\n", nullptr },
  { "a list with one inferred item becomes an indented div", 0,
    "<ul><li implicit!>x</li></ul>",
    "<div style=\"margin-left: 2em\">\n  \"x\"\n", nullptr },
  { "a nested list joins the list before it; what follows is still cleaned", 0,
    "<ul><li>a</li></ul><ul><li><ul><li>b</li></ul></li></ul><p><center>z</center></p>",
    "<ul>\n  <li>\n    \"a\"\n    <ul>\n      <li>\n        \"b\"\n"
    "<p>\n  <div style=\"text-align: center\">\n    \"z\"\n", nullptr },
  { "nested fonts with drop-font-tags leave the text", DropFonts,
    "<p>a<font color=\"red\"><font size=\"2\">b</font>c</font>d</p>",
    "<p>\n  \"a\"\n  \"b\"\n  \"c\"\n  \"d\"\n", nullptr },
  { "valueless and empty attributes convert to nothing", 0,
    "<font size color=\"\" face>x</font><div align>y</div>",
    "<span>\n  \"x\"\n<div>\n  \"y\"\n", nullptr },
  { "a style with no colon merges without harm", 0,
    "<span style=\"junk\"><span style=\"color: red\">x</span></span>",
    "<span style=\"color: red\">\n  \"x\"\n", nullptr },
};
// clang-format on

class PresentationTest : public CleanTest {
 public:
  // The style element's text, or null when the head has none.
  const Node* styleElement() {
    // Looks only at the head's direct children and gives the first style element found.
    for (const Node* node = headOf(*doc)->firstChild; node; node = node->next)
      if (node->tag && node->tag->id == TagStyle) return node;
    return nullptr;
  }
};

TEST_F(PresentationTest, RulesTable) {
  for (const PresentationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh document also starts the class numbers again, which is why the rows can expect c1,
    // and it removes any style element made by the row before.
    TearDown();
    SetUp();
    set(OptionId::Clean, (c.flags & Clean) != 0);
    set(OptionId::DropFontTags, (c.flags & DropFonts) != 0);
    set(OptionId::MergeDivs, (c.flags & MergeYes) ? 1 : (c.flags & MergeNo) ? 0 : 2);
    Node* body = buildBody(c.body);
    cleanPresentation(*doc);
    EXPECT_EQ(dumpChildren(body), c.expected);
    const Node* style = styleElement();
    // Null is a check of its own: the pass must not leave an empty style element behind when no
    // rule was made.
    if (!c.style) {
      EXPECT_EQ(style, nullptr);
      continue;
    }
    // An assertion that stops the test, since the lines below read through the pointer.
    ASSERT_NE(style, nullptr);
    // The element is marked implicit because the pass made it; the markup of the rows has none.
    EXPECT_EQ(describe(style), "<style type=\"text/css\" implicit>");
    ASSERT_NE(style->firstChild, nullptr);
    EXPECT_EQ(spanOf(style->firstChild), c.style);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
}

// A plain digit picks a fixed percentage, and only the first digit counts, so 10 gives 70%. A
// signed size multiplies by 1.2 for each step up and 0.8 for each step down: +2 is 1.2 x 1.2 =
// 144%, and -6 is 0.8 to the sixth power, about 0.262, written as 26%. Out of range, as with 7 or
// +9, the result is larger; a minus with no digit gives smaller. Size 3 adds no property.
TEST_F(PresentationTest, FontSizes) {
  // size value -> style of the span it gives ("" for none)
  const std::pair<const char*, const char*> kSizes[] = {
      {"0", "font-size: 60%"},   {"2", "font-size: 80%"},     {"3", ""},
      {"6", "font-size: 200%"},  {"10", "font-size: 70%"},    {"+2", "font-size: 144%"},
      {"+0", "font-size: 100%"}, {"-1", "font-size: 80%"},    {"-6", "font-size: 26%"},
      {"-x", "font-size: smaller"}, {"7", "font-size: larger"}, {"+9", "font-size: larger"},
  };
  for (const auto& [size, style] : kSizes) {
    SCOPED_TRACE(size);
    TearDown();
    SetUp();
    Node* body = buildBody(std::string("<font size=\"") + size + "\">x</font>");
    cleanPresentation(*doc);
    // With no property the font still becomes a span, but one without a style attribute, not with
    // an empty one.
    const std::string expected = *style ? std::string("<span style=\"") + style + "\">" : "<span>";
    EXPECT_EQ(describe(body->firstChild), expected);
  }
}

// A font that is the only child of a p can turn the p into a heading: 6, 5 and 4 give h1, h2 and
// h3. A relative size never does this; +4 stays a p with 1.2 to the fourth power, about 2.07, as
// 207%.
TEST_F(PresentationTest, SizeOnAParagraphNamesAHeading) {
  const std::pair<const char*, const char*> kSizes[] = {
      {"6", "<h1>"}, {"5", "<h2>"}, {"4", "<h3>"}, {"+4", "<p style=\"font-size: 207%\">"}};
  for (const auto& [size, expected] : kSizes) {
    SCOPED_TRACE(size);
    TearDown();
    SetUp();
    Node* body = buildBody(std::string("<p><font size=\"") + size + "\">x</font></p>");
    cleanPresentation(*doc);
    EXPECT_EQ(describe(body->firstChild), expected);
    EXPECT_EQ(takeMessages(), "") << "renamed without a message";
  }
}

TEST_F(PresentationTest, CssPrefixNamesTheClasses) {
  set(OptionId::Clean, 1);
  // Sets the stored text directly, so the class is x1 with no hyphen. Going through
  // parseOptionValue would add one.
  setOptionText(*doc, OptionId::CssPrefix, "x");
  Node* body = buildBody("<center>a</center><u>b</u>");
  cleanPresentation(*doc);
  // The number counts on across element names: the div takes 1 and the span takes 2.
  EXPECT_EQ(dumpChildren(body), "<div class=\"x1\">\n  \"a\"\n<span class=\"x2\">\n  \"b\"\n");
}

TEST_F(PresentationTest, BodyColoursMakeTheStyleElement) {
  set(OptionId::Clean, 1);
  Node* body = buildBody("x");
  // buildBody takes only the content of the body, so attributes of the body itself are added
  // afterwards.
  appendNewAttr(*doc, body, "bgcolor", "#fff");
  cleanPresentation(*doc);
  ASSERT_NE(styleElement(), nullptr);
  EXPECT_EQ(spanOf(styleElement()->firstChild), " body {\n  background-color: #fff;\n }\n");
  EXPECT_EQ(describe(body), "<body>");
  // This page has a colour but no class rule, which is the case that sets this bit. The mask keeps
  // the check free of the other bits.
  EXPECT_EQ(doc->layoutProblems & 0x10, 0x10u);
}

TEST_F(PresentationTest, BodyAndLinkColoursComeBeforeTheRules) {
  set(OptionId::Clean, 1);
  Node* body = buildBody("<center>x</center>");
  // Each attribute's value is its own name, so the expected text shows which attribute fed which
  // property. They are added out of order on purpose: the output order is fixed and does not
  // follow the attributes.
  for (const char* name : {"link", "text", "alink", "background", "vlink"}) appendNewAttr(*doc, body, name, name);
  // A valueless bgcolor still writes its property, with nothing between the colon and the
  // semicolon.
  appendNewAttr(*doc, body, "bgcolor", nullptr);
  cleanPresentation(*doc);
  ASSERT_NE(styleElement(), nullptr);
  EXPECT_EQ(spanOf(styleElement()->firstChild),
            " body {\n  background-image: url(background);\n  background-color: ;\n  color: text;\n }\n"
            " :link { color: link }\n :visited { color: vlink }\n :active { color: alink }\n"
            " div.c1 {text-align: center}\n");
  // All six attributes are gone from the body, the valueless one included.
  EXPECT_EQ(body->attrs, nullptr);
  EXPECT_EQ(doc->layoutProblems & 0x10, 0u) << "only a page without rules is advised";
}

TEST_F(PresentationTest, NoStyleElementWithoutRulesOrColours) {
  set(OptionId::Clean, 1);
  buildBody("<p>x</p>");
  cleanPresentation(*doc);
  // Clean alone is not enough to create the element; it takes a rule or a body colour.
  EXPECT_EQ(styleElement(), nullptr);
  EXPECT_EQ(doc->layoutProblems, 0u);
}

// Property values are built whole: a long face or colour with multi-byte
// characters beyond any small buffer keeps every byte.
TEST_F(PresentationTest, LongValuesAreNeverCut) {
  std::string face;
  for (int i = 0; i < 200; ++i) face += "\xC3\xA9";  // 400 bytes of é
  std::string colour(300, 'c');
  std::string align(200, 'R');
  // Three routes in one document: font attributes that end up on a span, align on a p, and bgcolor
  // on a table. Each builds its property text from a value of 200 bytes or more.
  Node* body = buildBody("<font face=\"" + face + "\" color=\"" + colour + "\">x</font><p align=\"" + align +
                         "\">y</p><table bgcolor=\"" + colour + "\"></table>");
  cleanPresentation(*doc);
  // color comes first although face was written first, because the properties are sorted by name.
  EXPECT_EQ(describe(body->firstChild), "<span style=\"color: " + colour + "; font-family: " + face + "\">");
  EXPECT_EQ(describe(body->firstChild->next), "<p style=\"text-align: " + std::string(200, 'r') + "\">");
  EXPECT_EQ(describe(body->lastChild), "<table style=\"background-color: " + colour + "\">");
}

// Thousands of nested fonts and spans, and megabyte styles, in linear time.
TEST_F(PresentationTest, DeepFontsAndSpansCollapse) {
  set(OptionId::Clean, 1);
  Node* body = buildSkeleton();
  Node* at = body;
  // Even levels are spans with a style and odd ones are fonts with a color, 10000 of each, and all
  // of them mean the same property. Each level is hung under the one before by hand, so no markup
  // of that depth has to be parsed.
  for (int i = 0; i < 20000; ++i) {
    Node* font = element(i % 2 ? TagFont : TagSpan);
    appendNewAttr(*doc, font, i % 2 ? "color" : "style", i % 2 ? "red" : "color: red");
    appendChild(at, font);
    at = font;
  }
  appendChild(at, text("x"));
  cleanPresentation(*doc);
  // All levels fold into the outermost span, and since the merged style stays one color property,
  // a single class is enough.
  EXPECT_EQ(dumpChildren(body), "<span class=\"c1\">\n  \"x\"\n");
}

TEST_F(PresentationTest, MegabyteStyleValues) {
  set(OptionId::Clean, 1);
  // 1 shifted left by 20 is 1048576, so the value has that many digits after the property name.
  const std::string big = "margin: " + std::string(1 << 20, '1');
  // Text without a colon holds no property, so merging it must add nothing while still being read
  // to its end.
  const std::string noColon(1 << 20, 'z');
  Node* body = buildBody("<span style=\"" + big + "\"><span style=\"" + noColon + "\">x</span></span>");
  cleanPresentation(*doc);
  ASSERT_NE(body->firstChild, nullptr);
  EXPECT_EQ(describe(body->firstChild), "<span class=\"c1\">");
  // The rule holds exactly the outer style, every digit of it, and nothing from the inner one.
  EXPECT_EQ(spanOf(styleElement()->firstChild), " span.c1 {" + big + "}\n");
}

TEST_F(PresentationTest, StripElementAndAbsorb) {
  Node* body = buildBody("<b>1<i>2</i>3</b><u></u>4");
  Node* next = nullptr;
  // The element is replaced by its children, and next is set to where a walk should go on: the
  // first child moved up, here the text 1.
  stripElement(*doc, body->firstChild, next);
  EXPECT_EQ(spanOf(next), "1");
  EXPECT_EQ(dumpChildren(body), "\"1\"\n<i>\n  \"2\"\n\"3\"\n<u>\n\"4\"\n");
  // After the first call the body holds 1, i, 3, u and 4, so three steps from the first child
  // reach the empty u.
  stripElement(*doc, body->firstChild->next->next->next, next);
  EXPECT_EQ(spanOf(next), "4") << "an empty element gives its next sibling";
  // The only child of the i is a text, so there is no element whose style could be taken over.
  absorbOnlyChild(*doc, body->firstChild->next);
  EXPECT_EQ(dumpChildren(body), "\"1\"\n<i>\n\"3\"\n\"4\"\n") << "a text child takes nothing with it";
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

// One million levels with clean, word-2000 and bare: every pass of the
// pipeline goes down and comes back.
TEST_F(PresentationTest, MillionLevelsAreCleanedWhole) {
  set(OptionId::Clean, 1);
  set(OptionId::Word2000, 1);
  set(OptionId::Bare, 1);
  set(OptionId::OutputEncoding, static_cast<std::uint32_t>(CharEncoding::Utf8));
  Node* body = buildSkeleton();
  // The attribute that marks a page as Word's, so that the Word pass has work to do on this tree
  // as well.
  appendNewAttr(*doc, htmlOf(*doc), "xmlns:o", "urn:o");
  // Mixes block, inline and font elements so that the merging, renaming and stripping steps all
  // meet each other at depth.
  constexpr TagId kCycle[] = {TagDiv, TagSpan, TagB, TagFont, TagCenter, TagI, TagB, TagP, TagU, TagBlockquote};
  Node* at = body;
  // The depth comes from deepLevels, and the checks below do not depend on its being exactly a
  // million.
  constexpr int kLevels = deepLevels(1000000);
  for (int i = 0; i < kLevels; ++i) {
    Node* node = element(kCycle[i % 10]);
    // 7 and 10 share no factor, so over 70 levels each entry of the cycle gets the Word style
    // once.
    if (i % 7 == 0) appendNewAttr(*doc, node, "style", "mso-x: 1");
    appendChild(at, node);
    // The text goes in before the next level is added. The nested element is therefore the last
    // child, and following lastChild leads to the bottom.
    if (i % 1000 == 0) appendChild(node, text("\xE2\x80\x9Cq\xE2\x80\x9D"));
    at = node;
  }
  appendChild(at, text("end"));
  EXPECT_GE(cleanAndRepair(doc), 0);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
  // The walk down is a loop, as recursion at this depth could use up the stack. Finding the text
  // end shows that nothing below some level was lost.
  const Node* deepest = body;
  while (deepest->lastChild) deepest = deepest->lastChild;
  EXPECT_EQ(spanOf(deepest), "end");
  // These passes are called once more directly, on the tree that is left; what counts is that each
  // of them returns.
  plainTypography(*doc, &doc->root);
  noBreakSpacesToSpaces(*doc, &doc->root);
  dropFontElements(*doc, &doc->root);
  takeMessages();
}

}  // namespace
}  // namespace vexa::test
