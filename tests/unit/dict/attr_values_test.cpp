// The attribute value checks: accepted and rejected values, their messages and
// the repairs made in place, one row per case.

#include <gtest/gtest.h>

#include <string>

#include "dict/attr_values.h"
#include "lexer/version.h"
#include "unit/dict/attr_fixture.h"

namespace vexa {
namespace {

using test::CaseOption;

// A typed null keeps an attribute without a value apart from one with an empty value. The two
// differ in the table: href without a value reports that it lacks one, while href="" is accepted
// with no message.
constexpr const char* kNoValue = nullptr;

// The rows below are filled in by position, so the order of these fields is the order of the
// table's columns. A field added in the middle shifts the columns after it in each row.
struct ValueCase {
  const char* name;
  // The same attribute and value can be judged differently by element: "0*" is accepted as the
  // width of TagCol but rejected on TagTd, and align "middle" passes on TagCaption but not on
  // TagP.
  TagId tag;
  // Has to be a name the attribute table knows and gives a check. Otherwise the assertions in the
  // loop end the test at that row.
  const char* attr;
  const char* value;  ///< kNoValue for an attribute written without one.
  // CaseOption bits joined with |. Combinations matter: kNoLowerLiterals alone leaves "CHECKED" as
  // written, but together with kXhtmlInput the value "Checked" still becomes "checked" and a
  // warning is reported.
  unsigned options;
  // A check may also supply a value where there was none: clear written without one ends as
  // "none".
  const char* after;  ///< The value after the check; kNoValue for none.
  // The whole text expected, in the order of reporting and with a newline after each message. An
  // empty string means the check must stay quiet, even if it repaired the value, as when "LEFT"
  // becomes "left" on an image.
  const char* messages;
};

// Joined to the literal that follows it by the preprocessor's string concatenation, so a row with
// two messages writes it twice. It is undefined again after the table to keep so short a macro
// from leaking into the tests.
#define W "Warning: "
// clang-format off
const ValueCase kValueCases[] = {
//  name                                    tag        attr        value                    options                   after                    messages
  // URLs
  { "space escaped, backslash converted",   TagA,      "href",     "a b\\x.html",           test::kDefaults,          "a%20b/x.html",          W "<a> converting backslash in URI to slash\n" W "<a> escaping malformed URI reference\n" },
  { "unescaped kept without fix-uri",       TagA,      "href",     "a b",                   test::kNoFixUri,          "a b",                   W "<a> improperly escaped URI reference\n" },
  { "javascript keeps its backslash",       TagA,      "href",     "javascript:alert('\\n')", test::kDefaults,        "javascript:alert('\\n')", W "<a> URI reference contains backslash. Typo?\n" },
  { "backslash kept without fix-backslash", TagA,      "href",     "a\\b",                  test::kNoFixBackslash,    "a\\b",                  W "<a> URI reference contains backslash. Typo?\n" },
  { "UTF-8 bytes escaped upper-case",       TagImg,    "src",      "\xc3\xa9.png",          test::kDefaults,          "%C3%A9.png",            W "<img> escaping malformed URI reference\n" },
  { "angle brackets and controls escaped",  TagA,      "href",     "<x>\x01\x7f",           test::kDefaults,          "%3Cx%3E%01%7F",         W "<a> escaping malformed URI reference\n" },
  { "invalid UTF-8 escaped byte by byte",   TagA,      "href",     "\xff\xfe",              test::kDefaults,          "%FF%FE",                W "<a> escaping malformed URI reference\n" },
  { "clean URL untouched",                  TagA,      "href",     "http://x/a?b=c#d",      test::kDefaults,          "http://x/a?b=c#d",      "" },
  { "empty URL accepted",                   TagA,      "href",     "",                      test::kDefaults,          "",                      "" },
  { "URL without value",                    TagA,      "href",     kNoValue,                test::kDefaults,          kNoValue,                W "<a> attribute \"href\" lacks value\n" },
  { "PHP template left alone",              TagA,      "href",     "<?php echo $u ?>",      test::kDefaults,          "<?php echo $u ?>",      "" },
  { "short PHP echo left alone",            TagA,      "href",     "<?= $u ?>",             test::kDefaults,          "<?= $u ?>",             "" },
  { "ASP template left alone",              TagA,      "href",     "<%= u %>",              test::kDefaults,          "<%= u %>",              "" },
  { "JSTE template left alone",             TagA,      "href",     "<@ u @>",               test::kDefaults,          "<@ u @>",               "" },
  { "template later in the value escaped",  TagA,      "href",     "x<?php ?>",             test::kDefaults,          "x%3C?php%20?%3E",       W "<a> escaping malformed URI reference\n" },
  { "action without value is quiet",        TagForm,   "action",   kNoValue,                test::kDefaults,          kNoValue,                "" },
  { "action is a URL",                      TagForm,   "action",   "a b",                   test::kDefaults,          "a%20b",                 W "<form> escaping malformed URI reference\n" },
  { "script attributes accept anything",    TagA,      "onclick",  "\x01 <\xff",            test::kDefaults,          "\x01 <\xff",            "" },
  // Ids
  { "id starting with a digit",             TagP,      "id",       "1abc",                  test::kDefaults,          "1abc",                  W "<p> attribute \"id\" has invalid value \"1abc\"\n" },
  { "XML id in XHTML input",                TagP,      "id",       "_a",                    test::kXhtmlInput,        "_a",                    W "<p> ID \"_a\" uses XML ID syntax\n" },
  { "XML id in HTML input",                 TagP,      "id",       "_a",                    test::kDefaults,          "_a",                    W "<p> attribute \"id\" has invalid value \"_a\"\n" },
  { "plain id with name characters",        TagP,      "id",       "a-b.c:d_9",             test::kDefaults,          "a-b.c:d_9",             "" },
  { "id of spaces",                         TagP,      "id",       "  ",                    test::kXhtmlInput,        "  ",                    W "<p> attribute \"id\" has invalid value \"  \"\n" },
  { "id without value",                     TagP,      "id",       kNoValue,                test::kDefaults,          kNoValue,                W "<p> attribute \"id\" lacks value\n" },
  // Names
  { "name on a non-carrier",                TagInput,  "name",     "a b",                   test::kOutputXml,         "a b",                   "" },
  { "name not an NMTOKEN for XML output",   TagA,      "name",     "a b",                   test::kOutputXml,         "a b",                   W "<a> attribute \"name\" has invalid value \"a b\"\n" },
  { "name is an NMTOKEN",                   TagA,      "name",     "-a.1",                  test::kOutputXml,         "-a.1",                  "" },
  { "name without value",                   TagInput,  "name",     kNoValue,                test::kDefaults,          kNoValue,                W "<input> attribute \"name\" lacks value\n" },
  // Booleans
  { "boolean lower-cased quietly",          TagInput,  "checked",  "CHECKED",               test::kDefaults,          "checked",               "" },
  { "boolean kept without lower-literals",  TagInput,  "checked",  "CHECKED",               test::kNoLowerLiterals,   "CHECKED",               "" },
  { "boolean upper case in XHTML",          TagInput,  "checked",  "Checked",               test::kXhtmlInput | test::kNoLowerLiterals, "checked", W "<input> attribute value \"Checked\" must be lower case for XHTML\n" },
  { "boolean without value is normal",      TagInput,  "checked",  kNoValue,                test::kDefaults,          kNoValue,                "" },
  // Alignment
  { "image align absmiddle",                TagImg,    "align",    "absmiddle",             test::kDefaults,          "absmiddle",             W "<img> proprietary attribute value \"absmiddle\"\n" },
  { "image align left",                     TagImg,    "align",    "LEFT",                  test::kDefaults,          "left",                  "" },
  { "image align center",                   TagImg,    "align",    "center",                test::kDefaults,          "center",                W "<img> attribute \"align\" has invalid value \"center\"\n" },
  { "paragraph align middle",               TagP,      "align",    "middle",                test::kDefaults,          "middle",                W "<p> attribute \"align\" has invalid value \"middle\"\n" },
  { "paragraph align CENTER",               TagP,      "align",    "CENTER",                test::kDefaults,          "center",                "" },
  { "char in a cell",                       TagTd,     "align",    "char",                  test::kDefaults,          "char",                  "" },
  { "char in a row",                        TagTr,     "align",    "char",                  test::kDefaults,          "char",                  "" },
  { "char in a paragraph",                  TagP,      "align",    "char",                  test::kDefaults,          "char",                  W "<p> attribute \"align\" has invalid value \"char\"\n" },
  { "caption align left to its own check",  TagCaption,"align",    "middle",                test::kDefaults,          "middle",                "" },
  { "align without value",                  TagP,      "align",    kNoValue,                test::kDefaults,          kNoValue,                W "<p> attribute \"align\" lacks value\n" },
  { "valign upper case in XHTML",           TagTd,     "valign",   "TOP",                   test::kXhtmlInput,        "top",                   W "<td> attribute value \"TOP\" must be lower case for XHTML\n" },
  { "valign left outside images",           TagTd,     "valign",   "left",                  test::kDefaults,          "left",                  W "<td> attribute \"valign\" has invalid value \"left\"\n" },
  { "valign baseline",                      TagTd,     "valign",   "baseline",              test::kDefaults,          "baseline",              "" },
  { "valign empty",                         TagTd,     "valign",   "",                      test::kDefaults,          "",                      W "<td> attribute \"valign\" has invalid value \"\"\n" },
  // Lengths
  { "length percent",                       TagTd,     "width",    "50%",                   test::kDefaults,          "50%",                   "" },
  { "length percent inside",                TagTd,     "width",    "5%0",                   test::kDefaults,          "5%0",                   "" },
  { "length with unit",                     TagTd,     "width",    "5px",                   test::kDefaults,          "5px",                   W "<td> attribute \"width\" has invalid value \"5px\"\n" },
  { "length starting with percent",         TagTd,     "width",    "%5",                    test::kDefaults,          "%5",                    W "<td> attribute \"width\" has invalid value \"%5\"\n" },
  { "length empty",                         TagTd,     "width",    "",                      test::kDefaults,          "",                      W "<td> attribute \"width\" has invalid value \"\"\n" },
  { "relative column width",                TagCol,    "width",    "0*",                    test::kDefaults,          "0*",                    "" },
  { "relative width elsewhere",             TagTd,     "width",    "0*",                    test::kDefaults,          "0*",                    W "<td> attribute \"width\" has invalid value \"0*\"\n" },
  { "length without value",                 TagTd,     "height",   kNoValue,                test::kDefaults,          kNoValue,                W "<td> attribute \"height\" lacks value\n" },
  // Numbers
  { "relative font size",                   TagFont,   "size",     "+1",                    test::kDefaults,          "+1",                    "" },
  { "signed span",                          TagTd,     "colspan",  "+1",                    test::kDefaults,          "+1",                    W "<td> attribute \"colspan\" has invalid value \"+1\"\n" },
  { "frameset rows are lists",              TagFrameset,"rows",    "20%,*",                 test::kDefaults,          "20%,*",                 "" },
  { "textarea rows are numbers",            TagTextarea,"rows",    "20%",                   test::kDefaults,          "20%",                   W "<textarea> attribute \"rows\" has invalid value \"20%\"\n" },
  { "empty number",                         TagTd,     "colspan",  "",                      test::kDefaults,          "",                      "" },
  { "number with a control",                TagTd,     "colspan",  "1\x02",                 test::kDefaults,          "1\x02",                 W "<td> attribute \"colspan\" has invalid value \"1\x02\"\n" },
  { "number without value",                 TagTd,     "rowspan",  kNoValue,                test::kDefaults,          kNoValue,                W "<td> attribute \"rowspan\" lacks value\n" },
  // Colours
  { "hex colour gets its #",                TagBody,   "bgcolor",  "ff0000",                test::kDefaults,          "#FF0000",               W "<body> attribute \"bgcolor\" had invalid value \"ff0000\" and has been replaced\n" },
  { "hex colour gets its name",             TagBody,   "bgcolor",  "ff0000",                test::kReplaceColor,      "red",                   W "<body> attribute \"bgcolor\" had invalid value \"ff0000\" and has been replaced\n" },
  { "named hex colour replaced",            TagBody,   "text",     "#c0c0c0",               test::kReplaceColor,      "silver",                "" },
  { "unnamed hex colour upper-cased",       TagBody,   "text",     "#abcdef",               test::kReplaceColor,      "#ABCDEF",               "" },
  { "colour name lower-cased",              TagFont,   "color",    "Red",                   test::kDefaults,          "red",                   "" },
  { "unknown colour name",                  TagFont,   "color",    "reddish",               test::kDefaults,          "reddish",               W "<font> attribute \"color\" has invalid value \"reddish\"\n" },
  { "short hex colour",                     TagFont,   "color",    "#FFF",                  test::kDefaults,          "#FFF",                  W "<font> attribute \"color\" has invalid value \"#FFF\"\n" },
  { "seven hex digits",                     TagFont,   "color",    "ff00001",               test::kDefaults,          "ff00001",               W "<font> attribute \"color\" has invalid value \"ff00001\"\n" },
  { "colour of spaces",                     TagFont,   "color",    "   ",                   test::kDefaults,          "   ",                   W "<font> attribute \"color\" has invalid value \"   \"\n" },
  { "colour without value",                 TagFont,   "color",    kNoValue,                test::kDefaults,          kNoValue,                W "<font> attribute \"color\" lacks value\n" },
  // Targets
  { "frame name target",                    TagA,      "target",   "main",                  test::kDefaults,          "main",                  "" },
  { "reserved target",                      TagA,      "target",   "_top",                  test::kDefaults,          "_top",                  "" },
  { "reserved target in capitals",          TagA,      "target",   "_BLANK",                test::kXhtmlInput,        "_BLANK",                "" },
  { "unknown reserved target",              TagA,      "target",   "_new",                  test::kDefaults,          "_new",                  W "<a> attribute \"target\" has invalid value \"_new\"\n" },
  { "target starting with a digit",         TagA,      "target",   "1",                     test::kDefaults,          "1",                     W "<a> attribute \"target\" has invalid value \"1\"\n" },
  { "target without value",                 TagA,      "target",   kNoValue,                test::kDefaults,          kNoValue,                W "<a> attribute \"target\" lacks value\n" },
  // Clear
  { "clear without value becomes none",     TagBr,     "clear",    kNoValue,                test::kDefaults,          "none",                  W "<br> attribute \"clear\" lacks value\n" },
  { "clear lower-cased",                    TagBr,     "clear",    "LEFT",                  test::kDefaults,          "left",                  "" },
  { "clear both",                           TagBr,     "clear",    "both",                  test::kDefaults,          "both",                  W "<br> attribute \"clear\" has invalid value \"both\"\n" },
  // Enumerations
  { "method lower-cased",                   TagForm,   "method",   "GET",                   test::kDefaults,          "get",                   "" },
  { "method put",                           TagForm,   "method",   "put",                   test::kDefaults,          "put",                   W "<form> attribute \"method\" has invalid value \"put\"\n" },
  { "method without value",                 TagForm,   "method",   kNoValue,                test::kDefaults,          kNoValue,                W "<form> attribute \"method\" lacks value\n" },
  { "shape poly",                           TagArea,   "shape",    "poly",                  test::kDefaults,          "poly",                  "" },
  { "shape square",                         TagArea,   "shape",    "square",                test::kDefaults,          "square",                W "<area> attribute \"shape\" has invalid value \"square\"\n" },
  { "scope colgroup",                       TagTh,     "scope",    "colgroup",              test::kDefaults,          "colgroup",              "" },
  { "scope table",                          TagTh,     "scope",    "table",                 test::kDefaults,          "table",                 W "<th> attribute \"scope\" has invalid value \"table\"\n" },
  { "valuetype ref",                        TagParam,  "valuetype","REF",                   test::kDefaults,          "ref",                   "" },
  { "valuetype empty",                      TagParam,  "valuetype","",                      test::kDefaults,          "",                      W "<param> attribute \"valuetype\" has invalid value \"\"\n" },
  { "scrolling auto",                       TagFrame,  "scrolling","auto",                  test::kDefaults,          "auto",                  "" },
  { "scrolling maybe",                      TagFrame,  "scrolling","maybe",                 test::kDefaults,          "maybe",                 W "<frame> attribute \"scrolling\" has invalid value \"maybe\"\n" },
  { "dir in capitals for XHTML",            TagP,      "dir",      "RTL",                   test::kXhtmlInput,        "rtl",                   W "<p> attribute value \"RTL\" must be lower case for XHTML\n" },
  { "dir sideways",                         TagP,      "dir",      "ttb",                   test::kDefaults,          "ttb",                   W "<p> attribute \"dir\" has invalid value \"ttb\"\n" },
  // Languages
  { "any language",                         TagP,      "lang",     "\xff\x01",              test::kDefaults,          "\xff\x01",              "" },
  { "empty language",                       TagP,      "lang",     "",                      test::kDefaults,          "",                      "" },
  { "language without value",               TagP,      "lang",     kNoValue,                test::kDefaults,          kNoValue,                W "<p> attribute \"lang\" lacks value\n" },
  { "hreflang without value",               TagA,      "hreflang", kNoValue,                test::kDefaults,          kNoValue,                W "<a> attribute \"hreflang\" lacks value\n" },
  { "language left to accessibility",       TagP,      "lang",     kNoValue,                test::kAccessibility,     kNoValue,                "" },
  { "xml:lang without value is quiet",      TagP,      "xml:lang", kNoValue,                test::kDefaults,          kNoValue,                "" },
  // Types
  { "ordered list upper-case roman",        TagOl,     "type",     "I",                     test::kXhtmlInput,        "I",                     "" },
  { "ordered list disc",                    TagOl,     "type",     "disc",                  test::kDefaults,          "disc",                  W "<ol> attribute \"type\" has invalid value \"disc\"\n" },
  { "ordered list without type",            TagOl,     "type",     kNoValue,                test::kDefaults,          kNoValue,                W "<ol> attribute \"type\" lacks value\n" },
  { "unordered list roman",                 TagUl,     "type",     "I",                     test::kDefaults,          "i",                     W "<ul> attribute \"type\" has invalid value \"i\"\n" },
  { "unordered list square",                TagUl,     "type",     "SQUARE",                test::kDefaults,          "square",                "" },
  { "list item letter kept",                TagLi,     "type",     "A",                     test::kDefaults,          "A",                     "" },
  { "list item bullet lower-cased",         TagLi,     "type",     "Circle",                test::kXhtmlInput,        "circle",                W "<li> attribute value \"Circle\" must be lower case for XHTML\n" },
  { "list item star",                       TagLi,     "type",     "star",                  test::kDefaults,          "star",                  W "<li> attribute \"type\" has invalid value \"star\"\n" },
  { "list item without type",               TagLi,     "type",     kNoValue,                test::kDefaults,          kNoValue,                W "<li> attribute \"type\" lacks value\n" },
  { "input type",                           TagInput,  "type",     "Hidden",                test::kDefaults,          "hidden",                "" },
  { "input type unknown",                   TagInput,  "type",     "date",                  test::kDefaults,          "date",                  W "<input> attribute \"type\" has invalid value \"date\"\n" },
  { "button type",                          TagButton, "type",     "image",                 test::kDefaults,          "image",                 W "<button> attribute \"type\" has invalid value \"image\"\n" },
  { "link type is free",                    TagLink,   "type",     "Text/CSS",              test::kDefaults,          "Text/CSS",              "" },
  { "script type without value is free",    TagScript, "type",     kNoValue,                test::kDefaults,          kNoValue,                "" },
};
// clang-format on
#undef W

// Adds nothing to the fixture. TEST_F takes its first argument both as the fixture class and as
// the suite name, so the subclass gives these tests a suite name of their own.
class ValueCheckTest : public test::AttrCheckTest {};

// Runs the whole table against one document. Options, messages and anchors therefore outlive a
// row, and the end of the loop body has to put them back before the next row starts.
TEST_F(ValueCheckTest, EachCheckAcceptsRejectsAndRepairsAsItShould) {
  for (const ValueCase& c : kValueCases) {
    // Adds the row's name to a failure reported inside this iteration. Without it a failed
    // expectation would only show the shared source line, not which row it came from.
    SCOPED_TRACE(c.name);
    // Has to come before the check runs, since the switches decide the outcome: "a b" in href
    // becomes "a%20b" by default but is kept, with another message, under kNoFixUri.
    apply(c.options);
    // Starts with no attributes so that the one added next is the sole entry and the head of the
    // list, which the pointer comparison after the check relies on.
    Node* node = tagWith(c.tag, {});
    // Added directly rather than through the text form of tagWith. That keeps the pointer at hand
    // and passes the value on as it stands, including null, with no splitting at '='.
    NodeAttr* attr = appendNewAttr(*doc, node, c.attr, c.value);
    // A misspelt or unknown attribute name would leave no definition to call through. ASSERT
    // leaves the whole test function, so the rows after a bad one are not run.
    ASSERT_NE(attr->def, nullptr);
    // A definition may exist without a check, as the "-" in the printed attribute table shows, and
    // calling through a null pointer would crash the test program.
    ASSERT_NE(attr->def->check, nullptr);
    // Called through the definition rather than by function name, so a row tests the table's
    // choice of check along with the check itself. For href "a b\x.html" the backslash turns into
    // a slash and the space into %20, giving "a%20b/x.html" and two messages, the one about the
    // backslash first.
    attr->def->check(*doc, node, attr);
    // Compares addresses, not contents: the entry must still be the head of the list. A check that
    // unlinked it, or put another attribute in front of it, would fail here even if the value
    // looked right.
    EXPECT_EQ(node->attrs, attr) << "a check never removes the attribute";
    // Tests the pointer, not the text. An expected "" takes the string comparison and needs a real
    // empty value, while kNoValue requires that the check left the value null.
    if (c.after)
      EXPECT_STREQ(attr->value, c.after);
    else
      EXPECT_EQ(attr->value, nullptr);
    // Compares the complete text, so an extra, missing or reordered message fails the row. Taking
    // the messages on each pass also matters for the next row, which lists only its own.
    EXPECT_EQ(takeMessages(), c.messages);
    // apply only switches options away from their defaults and has no branch that puts them back.
    // Without this, kNoFixUri from the second row would stay in force and later rows that expect
    // escaping would fail. The xhtmlInput flag needs no such step, because apply assigns it from
    // the mask for each row.
    resetOptionsToDefaults(*doc);
    // Values recur between rows, such as the id "_a" and the name "a b". Clearing the anchors
    // keeps whatever one row recorded from influencing the result of another.
    clearAnchors(*doc);
  }
}

// Covers a side effect that the table cannot express: escaping a URL sets bit 0x20 in the
// document's charProblems, whereas converting a backslash leaves the field alone.
TEST_F(ValueCheckTest, EscapingMarksTheCharacterProblem) {
  // With a single attribute on the element, the head of its list is the attribute to check, so
  // attrs can be passed on directly.
  Node* a = tagWith(TagA, {"href=a b"});
  vetUrl(*doc, a, a->attrs);
  // Only the one bit is looked at, so other bits would not disturb this expectation. The
  // comparison further down is stricter and requires the whole field to be zero.
  EXPECT_EQ(doc->charProblems & 0x20u, 0x20u);
  // The first URL has left its bit set. Without this reset the second half would see that old bit
  // and fail whatever the backslash did.
  doc->charProblems = 0;
  // The value is two characters, a backslash and an x. It contains nothing to escape, so only the
  // backslash conversion can apply to it.
  Node* b = tagWith(TagA, {"href=\\x"});
  vetUrl(*doc, b, b->attrs);
  EXPECT_EQ(doc->charProblems, 0u) << "a backslash alone is not an escaping problem";
  // The result is dropped on purpose: the wording of both messages is compared in the table, and
  // this test is about the flag only.
  takeMessages();
}

// The table covers the warning for a proprietary alignment, with "absmiddle" as its example. This
// test covers the other effect, on the versions the document may still be.
TEST_F(ValueCheckTest, ProprietaryAlignmentsMakeTheDocumentProprietary) {
  // Sets the low nineteen bits so that the field starts from a known, wide value. The equality
  // below then shows what the check did to it and not what the fixture happened to leave there.
  lexer->possibleVersions = 0x7ffff;
  Node* img = tagWith(TagImg, {"align=texttop"});
  vetAlign(*doc, img, img->attrs);
  // Full equality, not a bit test: a version outside the proprietary set that stayed possible
  // would fail here.
  EXPECT_EQ(lexer->possibleVersions, kProprietaryVersions);
  takeMessages();
}

// The two lookups are opposites and differ in the case they return. A name in any mixture of case,
// such as "Fuchsia", gives upper-case hex digits, and hex digits in lower case give a lower-case
// name. The colour rows of the table show the same forms, with "#c0c0c0" becoming "silver" under
// kReplaceColor.
TEST_F(ValueCheckTest, ColourNamesAndValuesBothWays) {
  EXPECT_STREQ(colourForName("Fuchsia"), "#FF00FF");
  EXPECT_STREQ(nameForColour("#ff00ff"), "fuchsia");
  // Neither lookup passes through a value already in the form it would return. Null means "not
  // found", so a caller has to test the result before using it as a string.
  EXPECT_EQ(colourForName("#FF00FF"), nullptr);
  EXPECT_EQ(nameForColour("fuchsia"), nullptr);
  // Null and empty input count as not found too, so a caller need not test for them before the
  // lookup.
  EXPECT_EQ(colourForName(nullptr), nullptr);
  EXPECT_EQ(nameForColour(""), nullptr);
}

// Pins down the plain form: an ASCII letter first, then letters, digits, '-', '_', '.' or ':'. The
// streamed value names the failing string, since each loop shares one expectation.
TEST_F(ValueCheckTest, PlainIdValues) {
  for (const char* yes : {"a", "Z9", "a-b_c.d:e"}) EXPECT_TRUE(isPlainIdValue(yes)) << yes;
  // Covers the ways to fail: nothing at all, a digit, underscore or hyphen in front, a space
  // inside, and non-ASCII bytes both inside and in front. "_a" is not plain even though the table
  // shows it accepted with a milder warning for XHTML input, so that allowance is made outside
  // this function.
  for (const char* no : {"", "1", "_a", "-a", "a b", "a\xc3\xa9", "\xc3\xa9"}) EXPECT_FALSE(isPlainIdValue(no)) << no;
  // A missing value is answered with false, so it does not have to be filtered out before the
  // call.
  EXPECT_FALSE(isPlainIdValue(nullptr));
}

// Every check, given every kind of awkward value on several elements, reports
// without crashing and without removing the attribute.
TEST_F(ValueCheckTest, AwkwardValuesNeverBreakACheck) {
  // Each value aims at a different assumption: no value, no characters, only blanks, control
  // characters, bytes that cannot begin a UTF-8 sequence, a two-byte sequence cut short, and an
  // encoded surrogate. The last three are a lone marker with no digits after it, for code that
  // looks past a leading '#', '+' or '%'.
  const char* const values[] = {nullptr, "", "   ", "\x01\x02\x1f", "\x80\xff\xfe", "\xc3", "\xed\xa0\x80", "#", "+", "%"};
  // Chosen because checks branch on the element. The table has examples: relative widths on
  // TagCol, lists of sizes on TagFrameset, "+1" as a size on TagFont, and bullets against
  // numbering on TagOl and TagLi.
  const TagId tags[] = {TagA, TagImg, TagTd, TagFont, TagOl, TagLi, TagCaption, TagFrameset, TagCol};
  // Walks the attribute table itself, so a newly added row is covered without touching this test.
  // Each attribute with a check gets 9 elements times 10 values, or 90 calls, including pairs that
  // make no sense in HTML, such as colspan on TagA.
  for (const AttrDef& def : kAttrs) {
    // Rows without a check are legal and have nothing to call.
    if (!def.check) continue;
    for (TagId tag : tags)
      for (const char* value : values) {
        // A fresh element per call keeps the attribute alone in its list. The elements pile up in
        // the fixture's owned list and are released together in TearDown, not inside the loop.
        Node* node = tagWith(tag, {});
        NodeAttr* attr = appendNewAttr(*doc, node, def.name, value);
        // Uses the definition from the loop instead of attr->def, so the check that runs is
        // certain to be the one of the row being visited.
        def.check(*doc, node, attr);
        // Only the list head is compared. Values and messages may change freely here, which is
        // also why options and anchors are not reset between calls.
        EXPECT_EQ(node->attrs, attr) << def.name;
      }
  }
  // Discards what all the calls reported, since the exact messages are a matter for the table.
  takeMessages();
}

// A value made up only of characters that need escaping is the case where the result grows most,
// so this exercises the sizing of the output as well as its content.
TEST_F(ValueCheckTest, AMegabyteValueIsEscapedInOnePass) {
  // 1 << 20 is 1,048,576 spaces.
  std::string value(1 << 20, ' ');
  Node* a = tagWith(TagA, {});
  // Passed directly, which spares building a second megabyte string in the name=value form that
  // tagWith takes.
  NodeAttr* attr = appendNewAttr(*doc, a, "href", value.c_str());
  vetUrl(*doc, a, attr);
  // Each space becomes the three characters %20, so 1,048,576 bytes grow to 3,145,728. A length
  // that differs would mean skipped, doubled or cut-off output, and the test stops there.
  ASSERT_EQ(std::string(attr->value).size(), 3u * value.size());
  // The first six characters are two escaped spaces. Together with the length this also shows that
  // the percent signs just written are not escaped again, which would give "%2520".
  EXPECT_EQ(std::string(attr->value).substr(0, 6), "%20%20");
  // One message for the whole value, not one for each of the million characters replaced.
  EXPECT_EQ(takeMessages(), "Warning: <a> escaping malformed URI reference\n");
}

}  // namespace
}  // namespace vexa
