// The element attribute checks, the version queries and the check of one
// attribute: required attributes reported or supplied, proprietary attributes
// reported and dropped, and the document's versions narrowed.

#include <gtest/gtest.h>

#include <string>

#include "config/option_values.h"
#include "dict/attr_checks.h"
#include "lexer/version.h"
#include "unit/dict/attr_fixture.h"

namespace vexa {
namespace {

using test::CaseOption;

// Runs the attribute checks on single elements and compares what they leave: the attribute list as
// text, the warnings, the accessibility bits in the document and the versions still possible in
// the lexer. One loop builds an element from each table row, checks it and compares the outcome;
// the other tests call the checks and version queries directly. Options, anchors, bits, versions
// and collected messages outlive a single check, so they are reset where the next case depends on
// them.
struct ElementCase {
  const char* name;
  TagId tag;
  // A bare name has no value, name= has an empty one, and % stands for a server block. The column
  // of attributes afterwards uses the same notation, so "language" and "language=" stay distinct.
  std::initializer_list<const char*> attrs;
  unsigned options;
  const char* altText;  ///< alt-text, or null.
  const char* after;    ///< The attributes afterwards.
  const char* messages;
};

// Adjacent string literals are joined by the compiler, so W in front of a text gives the whole
// warning line, and a row that expects two warnings writes it twice. The macro ends with the
// table.
#define W "Warning: "
// clang-format off
const ElementCase kElementCases[] = {
//  name                                  tag         attributes                          options                 alt-text    after                                   messages
  { "img without alt",                    TagImg,     {"src=a.gif"},                      test::kDefaults,        nullptr,    "src=a.gif",                            W "<img> lacks \"alt\" attribute\n" },
  { "img gains the alt text",             TagImg,     {"src=a.gif"},                      test::kDefaults,        "picture",  "src=a.gif alt=picture",                W "<img> lacks \"alt\" attribute\n" },
  { "img alt left to accessibility",      TagImg,     {"src=a.gif"},                      test::kAccessibility,   nullptr,    "src=a.gif",                            "" },
  { "img with an empty alt",              TagImg,     {"src=a.gif", "alt"},               test::kDefaults,        nullptr,    "src=a.gif alt",                        "" },
  { "img without src",                    TagImg,     {"alt=x"},                          test::kDefaults,        nullptr,    "alt=x",                                W "<img> lacks \"src\" attribute\n" },
  { "img with datafld needs no src",      TagImg,     {"datafld=x", "alt=y"},             test::kDefaults,        nullptr,    "datafld=x alt=y",                      W "<img> proprietary attribute \"datafld\"\n" },
  { "server-side image map",              TagImg,     {"src=a", "alt=b", "ismap"},        test::kDefaults,        nullptr,    "src=a alt=b ismap",                    W "<img> should use client-side image map\n" },
  { "image map left to accessibility",    TagImg,     {"src=a", "alt=b", "ismap"},        test::kAccessibility,   nullptr,    "src=a alt=b ismap",                    "" },
  { "area without alt and href",          TagArea,    {},                                 test::kDefaults,        nullptr,    "",                                     W "<area> lacks \"alt\" attribute\n" W "<area> lacks \"href\" attribute\n" },
  { "area with nohref",                   TagArea,    {"alt=x", "nohref"},                test::kDefaults,        nullptr,    "alt=x nohref",                         "" },
  { "table without summary",              TagTable,   {},                                 test::kDefaults,        nullptr,    "",                                     W "<table> lacks \"summary\" attribute\n" },
  { "bare border for XML output",         TagTable,   {"border", "summary=s"},            test::kOutputXml,       nullptr,    "border=1 summary=s",                   "" },
  { "bare border for HTML output",        TagTable,   {"border", "summary=s"},            test::kDefaults,        nullptr,    "border summary=s",                     "" },
  { "table height is proprietary",        TagTable,   {"height=10", "summary=s"},         test::kDefaults,        nullptr,    "height=10 summary=s",                  W "<table> proprietary attribute \"height\"\n" },
  { "JavaScript language",                TagScript,  {"language=JavaScript1.2"},         test::kDefaults,        nullptr,    "language=JavaScript1.2 type=text/javascript", W "<script> inserting \"type\" attribute\n" },
  { "JScript language",                   TagScript,  {"language=jscript"},               test::kDefaults,        nullptr,    "language=jscript type=text/javascript", W "<script> inserting \"type\" attribute\n" },
  { "VBScript language",                  TagScript,  {"language=VBScript"},              test::kDefaults,        nullptr,    "language=VBScript type=text/vbscript", W "<script> inserting \"type\" attribute\n" },
  { "VBScript cut to ten bytes",          TagScript,  {"language=vbscriptxx"},            test::kDefaults,        nullptr,    "language=vbscriptxx",                  W "<script> lacks \"type\" attribute\n" },
  { "unknown language",                   TagScript,  {"language=tcl"},                   test::kDefaults,        nullptr,    "language=tcl",                         W "<script> lacks \"type\" attribute\n" },
  { "language without value",             TagScript,  {"language"},                       test::kDefaults,        nullptr,    "language",                             W "<script> lacks \"type\" attribute\n" },
  { "empty language",                     TagScript,  {"language="},                      test::kDefaults,        nullptr,    "language=",                            W "<script> lacks \"type\" attribute\n" },
  { "script without language",            TagScript,  {"src=a.js"},                       test::kDefaults,        nullptr,    "src=a.js type=text/javascript",        W "<script> inserting \"type\" attribute\n" },
  { "script with a type",                 TagScript,  {"type=x", "language=tcl"},         test::kDefaults,        nullptr,    "type=x language=tcl",                  "" },
  { "style with an empty type",           TagStyle,   {"type="},                          test::kDefaults,        nullptr,    "type=text/css",                        W "<style> inserting \"type\" attribute\n" },
  { "style without type",                 TagStyle,   {"media=all"},                      test::kDefaults,        nullptr,    "media=all type=text/css",              W "<style> inserting \"type\" attribute\n" },
  { "style sheet link",                   TagLink,    {"rel=StyleSheet", "href=a.css"},   test::kDefaults,        nullptr,    "rel=StyleSheet href=a.css type=text/css", W "<link> inserting \"type\" attribute\n" },
  { "other link",                         TagLink,    {"rel=next", "href=b"},             test::kDefaults,        nullptr,    "rel=next href=b",                      "" },
  { "form without action",                TagForm,    {"method=post"},                    test::kDefaults,        nullptr,    "method=post",                          W "<form> lacks \"action\" attribute\n" },
  { "meta without content",               TagMeta,    {"name=x"},                         test::kDefaults,        nullptr,    "name=x",                               W "<meta> lacks \"content\" attribute\n" },
  { "caption aligned in the middle",      TagCaption, {"align=middle"},                   test::kDefaults,        nullptr,    "align=middle",                         W "<caption> attribute \"align\" has invalid value \"middle\"\n" },
  { "html checks only its attributes",    TagHtml,    {"foo=1"},                          test::kDefaults,        nullptr,    "foo=1",                                W "<html> proprietary attribute \"foo\"\n" },
  // Every attribute of an element is checked, in order.
  { "unknown attributes dropped",         TagP,       {"foo=1", "class=x", "bar", "baz=2"}, test::kDropProprietary, nullptr,  "class=x",                              W "<p> proprietary attribute \"foo\"\n" W "<p> proprietary attribute \"bar\"\n" W "<p> proprietary attribute \"baz\"\n" },
  { "unknown attributes kept",            TagP,       {"foo=1", "class=x"},               test::kDefaults,        nullptr,    "foo=1 class=x",                        W "<p> proprietary attribute \"foo\"\n" },
  { "data attributes are standard",       TagP,       {"data-x=1"},                       test::kDropProprietary, nullptr,    "data-x=1",                             "" },
  { "known attribute off the list",       TagP,       {"bgcolor=red"},                    test::kDropProprietary, nullptr,    "",                                     W "<p> proprietary attribute \"bgcolor\"\n" },
  { "attributes of a proprietary element", TagBlink,  {"foo=1", "color=red"},             test::kDropProprietary, nullptr,    "foo=1 color=red",                      "" },
  { "server blocks are never dropped",    TagP,       {"%", "foo", "%"},                  test::kDropProprietary, nullptr,    "% %",                                  W "<p> proprietary attribute \"foo\"\n" },
  { "values checked as well",             TagTd,      {"width=5px", "nowrap"},            test::kDefaults,        nullptr,    "width=5px nowrap",                     W "<td> attribute \"width\" has invalid value \"5px\"\n" },
};
// clang-format on
#undef W

class ElementCheckTest : public test::AttrCheckTest {};

// Supplying an attribute does not silence the warning. An img with src=a.gif and the alt text
// picture ends as src=a.gif alt=picture and is still reported as lacking alt; a script with
// language=VBScript gains type=text/vbscript and a warning that says so. With an unknown language
// nothing is inserted, and the missing type is reported.
TEST_F(ElementCheckTest, EachElementGetsItsAttributesCheckedAndCompleted) {
  for (const ElementCase& c : kElementCases) {
    SCOPED_TRACE(c.name);
    apply(c.options);
    if (c.altText) setOptionText(*doc, OptionId::AltText, c.altText);
    Node* node = tagWith(c.tag, c.attrs);
    // An element whose dictionary entry names no check of its own falls back to the general one,
    // which goes through its whole attribute list.
    const AttrCheck check = node->tag->checkAttributes ? node->tag->checkAttributes : vetAllAttrs;
    check(*doc, node);
    EXPECT_EQ(attrsOf(node), c.after);
    EXPECT_EQ(takeMessages(), c.messages);
    // The rows share one document, so an option set for one row, such as dropping proprietary
    // attributes, would otherwise change the next. Anchors are cleared for the same reason: a name
    // registered by one row would be a duplicate in a later one.
    resetOptionsToDefaults(*doc);
    clearAnchors(*doc);
  }
}

// The missing attributes have a bit each, and the bits add up: img without alt sets 0x1, area
// without alt 0x2 and table without summary 0x4, so the field reads 0x1, 0x3 and 0x7 in turn.
TEST_F(ElementCheckTest, MissingAccessibilityAttributesSetTheirBits) {
  vetImgElement(*doc, tagWith(TagImg, {"src=a"}));
  EXPECT_EQ(doc->accessProblems, 0x1u);
  vetAreaElement(*doc, tagWith(TagArea, {"href=a"}));
  EXPECT_EQ(doc->accessProblems, 0x3u);
  vetTableElement(*doc, tagWith(TagTable, {}));
  EXPECT_EQ(doc->accessProblems, 0x7u);
  // Throws away the warnings of the first half, so that the empty comparison at the end speaks for
  // the second half alone. The bits are cleared by hand because the checks above only add to them.
  takeMessages();
  doc->accessProblems = 0;
  set(OptionId::AccessibilityCheck, 2);
  // With the accessibility check on, the same missing attributes must leave neither a bit nor a
  // warning.
  vetImgElement(*doc, tagWith(TagImg, {"src=a"}));
  vetAreaElement(*doc, tagWith(TagArea, {"href=a"}));
  vetTableElement(*doc, tagWith(TagTable, {}));
  EXPECT_EQ(doc->accessProblems, 0u);
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(ElementCheckTest, CaptionAlignmentNarrowsTheVersions) {
  struct Case {
    const char* align;
    VersionSet left;
  };
  const Case cases[] = {
      {"Left", 0x248 | kProprietaryVersions},
      {"right", 0x248 | kProprietaryVersions},
      {"TOP", 0x7fffc},
      {"bottom", 0x7fffc},
  };
  for (const Case& c : cases) {
    // Opens all nineteen bits again, since a check only takes versions away and the previous case
    // would limit this one.
    lexer->possibleVersions = 0x7ffff;
    const std::string attr = std::string("align=") + c.align;
    // Two limits apply, the attribute's and the value's. For Left, 0x248 lies wholly within 0x6da,
    // so 0x248 and the proprietary bits remain. For TOP, 0x7fffc and 0x6da have 0x6d8 in common,
    // so bit 0x2 goes as well.
    vetCaptionElement(*doc, tagWith(TagCaption, {attr.c_str()}));
    // align on caption is itself only transitional (0x6da), and narrows first.
    EXPECT_EQ(lexer->possibleVersions, c.left & (0x6da | kProprietaryVersions)) << c.align;
  }
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(ElementCheckTest, AttributesNarrowTheVersionsByTheirElement) {
  struct Case {
    const char* name;
    TagId tag;
    const char* attr;
    VersionSet left;
  };
  const Case cases[] = {
      {"font colour and face", TagFont, "color=red", 0x6d8 | kProprietaryVersions},
      {"lang on br", TagBr, "lang=en", 0x60000 | kProprietaryVersions},
      {"align on img", TagImg, "align=left", 0x6db | kProprietaryVersions},
      {"name on form", TagForm, "name=f", 0x606e0 | kProprietaryVersions},
      {"unknown name narrows nothing", TagP, "foo=1", 0x7ffff},
      {"data name narrows nothing", TagP, "data-x=1", 0x7ffff},
  };
  for (const Case& c : cases) {
    lexer->possibleVersions = 0x7ffff;
    // Each element is built with a second attribute, face=x, but only font keeps it. The others
    // lose it again before the check, so that their result depends on the one attribute of the
    // case; for font, color and face are both checked.
    Node* node = tagWith(c.tag, {c.attr, "face=x"});
    if (c.tag != TagFont) dropAttr(*doc, node, node->attrs->next);
    validateAttr(*doc, node, node->attrs);
    if (node->attrs && node->attrs->next) validateAttr(*doc, node, node->attrs->next);
    // An unknown name and a data- name leave 0x7ffff untouched, while lang on br cuts it down to
    // 0x60000 and the proprietary bits.
    EXPECT_EQ(lexer->possibleVersions, c.left) << c.name;
  }
  takeMessages();
}

TEST_F(ElementCheckTest, VersionsOfAnAttributeOnItsElement) {
  // One attribute of each kind: a data- name, an unknown name, one that p allows, a known one that
  // p lacks, and a server block. The pointers below follow this order, so the two must change
  // together.
  Node* p = tagWith(TagP, {"data-x", "foo", "class", "bgcolor", "%"});
  NodeAttr* data = p->attrs;
  NodeAttr* foo = data->next;
  NodeAttr* cls = foo->next;
  NodeAttr* bgcolor = cls->next;
  NodeAttr* server = bgcolor->next;
  EXPECT_EQ(attrVersionsIn(nullptr, p), 0u);
  EXPECT_EQ(attrVersionsIn(data, p), 0x60000u);
  EXPECT_EQ(attrVersionsIn(data, nullptr), 0x60000u) << "data- names need no element";
  EXPECT_EQ(attrVersionsIn(foo, p), 0u);
  EXPECT_EQ(attrVersionsIn(cls, p), 0x61ffcu);
  EXPECT_EQ(attrVersionsIn(bgcolor, p), kProprietaryVersions) << "a pair the list lacks";
  EXPECT_EQ(attrVersionsIn(cls, nullptr), kProprietaryVersions);
  EXPECT_EQ(attrVersionsIn(server, p), 0u);
  Node* blink = loose(TagBlink);
  EXPECT_EQ(attrVersionsIn(cls, blink), kProprietaryVersions) << "an element without a list";
  // Without a tag the node stands for an element the dictionary does not know. Class on it counts
  // as proprietary, just as on blink.
  Node* unknown = loose(TagP);
  unknown->tag = nullptr;
  EXPECT_EQ(attrVersionsIn(cls, unknown), kProprietaryVersions);

  // tagAttrVersions answers 0 where the element does not list the attribute, whereas
  // attrVersionsIn gives the proprietary versions for a known attribute: bgcolor on p is 0 here
  // and kProprietaryVersions above. Code that tests for zero cannot swap one for the other.
  EXPECT_EQ(tagAttrVersions(p, AttrClass), 0x61ffcu);
  EXPECT_EQ(tagAttrVersions(p, AttrBgcolor), 0u);
  EXPECT_EQ(tagAttrVersions(blink, AttrClass), 0u);
  EXPECT_EQ(tagAttrVersions(unknown, AttrClass), 0u);
  EXPECT_EQ(tagAttrVersions(nullptr, AttrClass), 0u);

  // On a standard element an unknown name or an unlisted known one is a vendor attribute, a data-
  // name is not. On a proprietary or unknown element, or with a null argument, the answer is
  // false. The element passed in decides, not the list the attribute hangs in: foo still belongs
  // to p when it is asked about on blink.
  EXPECT_FALSE(isVendorAttr(data, p));
  EXPECT_TRUE(isVendorAttr(foo, p));
  EXPECT_FALSE(isVendorAttr(cls, p));
  EXPECT_TRUE(isVendorAttr(bgcolor, p));
  EXPECT_FALSE(isVendorAttr(foo, blink)) << "anything goes on a proprietary element";
  EXPECT_FALSE(isVendorAttr(foo, unknown));
  EXPECT_FALSE(isVendorAttr(nullptr, p));
  EXPECT_FALSE(isVendorAttr(foo, nullptr));
}

TEST_F(ElementCheckTest, AHundredThousandProprietaryAttributesAreDroppedInOnePass) {
  set(OptionId::DropProprietaryAttributes, 1);
  Node* p = loose(TagP);
  // Points at the next pointer to fill, so each attribute goes on the end without a walk along the
  // list, which would make building it quadratic.
  NodeAttr** link = &p->attrs;
  for (int i = 0; i < 100000; ++i) {
    // Even positions are title and odd ones foo, so 50000 of each alternate and the last is a foo:
    // removal has to work between two survivors and at the tail.
    NodeAttr* attr = makeAttr(*doc, i % 2 ? "foo" : "title", "x", '"');
    *link = attr;
    link = &attr->next;
  }
  vetAllAttrs(*doc, p);
  std::size_t left = 0;
  // The repeated title attributes all survive, because this check does not merge duplicates.
  for (const NodeAttr* a = p->attrs; a; a = a->next, ++left) EXPECT_STREQ(a->name, "title");
  EXPECT_EQ(left, 50000u);
  captured.clear();
}

}  // namespace
}  // namespace vexa
