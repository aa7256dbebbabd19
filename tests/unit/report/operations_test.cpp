// Each typed report operation: the line it writes (position, level, text),
// the counter it moves and the problem bits it sets.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/report.h"
#include "unit/report/report_fixture.h"

namespace vexa::test {
namespace {

/// The nodes and values a row reports about.
struct Scene {
  // Writable arrays, not literals, because nodes and attributes take char*. Their sizes include
  // the closing zero: the 5 letters of table need 6. They stand before the nodes that use them, as
  // members are initialised in declaration order.
  char pName[2] = "p";
  char tableName[6] = "table";
  char bName[2] = "b";
  char href[5] = "href";
  char hrefValue[4] = "x y";
  // Each node has a position of its own, so the one in the expected line tells which node the
  // operation chose: 3 and 7 for p, 2 and 1 for table, 4 and 9 for endB, 5 and 2 for text.
  Node p = makeNode(NodeKind::StartTagNode, pName, 3, 7);         // N
  Node table = makeNode(NodeKind::StartTagNode, tableName, 2, 1); // E
  Node endB = makeNode(NodeKind::EndTagNode, bName, 4, 9);
  // Has no element name, so its description can only come from its kind: plain text.
  Node text = makeNode(NodeKind::TextNode, nullptr, 5, 2);
  NodeAttr attr;
  // Idle until a row stores its address in docIn. Two rows do so: one encoding mismatch, and the
  // end of file in attributes, whose position then comes from here, 20 and 3, although a node and
  // the lexer are at hand.
  InputStream in;
  Scene() {
    // attr points into this very object. A copied Scene would still refer to the arrays of the one
    // it was copied from, so the test makes one in place and passes it by reference.
    attr.name = href;
    attr.value = hrefValue;
    in.encoding = CharEncoding::Latin1;
    in.line = 20;
    in.column = 3;
  }
};

// The field order is relied on twice: countsOf and the constants below fill it by position. All
// fields have the same type, so swapping two would still compile and count reports under the wrong
// level.
struct Counts {
  std::uint32_t errors = 0, warnings = 0, info = 0, config = 0, access = 0;
  // Lets EXPECT_EQ compare all five at once, so a row also fails if a counter it doesn't mention
  // moves.
  bool operator==(const Counts&) const = default;
};

Counts countsOf(const Document& d) {
  // docErrors is not among them, so a row can't see it move.
  return {d.errors, d.warnings, d.infoMessages, d.optionErrors, d.accessWarnings};
}

// Found by GoogleTest because it is in the namespace of Counts. A mismatch then reads as E0 W1 I0
// C0 A0 in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "E" << c.errors << " W" << c.warnings << " I" << c.info << " C" << c.config << " A" << c.access;
}

constexpr Counts kNone{};
// Named by the counter that moves: W one warning, E one error, C one config report, A one
// accessibility report.
constexpr Counts kW{0, 1, 0, 0, 0};
constexpr Counts kE{1, 0, 0, 0, 0};
constexpr Counts kC{0, 0, 0, 1, 0};
constexpr Counts kA{0, 0, 0, 0, 1};
// For codes whose warning is followed by a "previously mentioned" line at info level; both lines
// count.
constexpr Counts kWI{0, 1, 1, 0, 0};

using M = MessageCode;

// A row leaves out the bit masks it expects to be 0. They are filled by position, so a row with
// only access bits has to give charBits first, as in kW, 0, 0x8.
struct OperationCase {
  const char* name;
  // Gets the document with a lexer attached and a new Scene. A row may change either before
  // reporting, for example by setting docIn or formProblems, because nothing is shared between
  // rows.
  std::function<void(Document&, Scene&)> report;
  // Empty for a code the operation doesn't handle; together with kNone this says that the call
  // writes nothing and moves none of the five counters.
  const char* expected;
  Counts counts;
  // Compared as a whole with doc->charProblems, so extra bits fail too. The rows show one bit per
  // code: 0x1, 0x2, 0x4, 0x8, 0x10 and 0x40.
  std::uint32_t charBits = 0;
  // ImgMissingAlt sets the top bit, which is why the type has to be unsigned: 0x80000000 doesn't
  // fit a signed 32-bit integer.
  std::uint32_t accessBits = 0;
};

// The lexer stands at line 12, column 5; the input stream at line 20, column 3.
const OperationCase kOperationCases[] = {
  // name                                   report                                                                                         expected line(s), counts
  {"file open failure at error level",      [](Document& d, Scene&) { reportFileOpenFailure(d, "in.html", ReportLevel::Error); },        "Error: Can't open \"in.html\"\n\n", kE},
  {"file open failure at config level",     [](Document& d, Scene&) { reportFileOpenFailure(d, "x.cfg", ReportLevel::Config); },         "Config: Can't open \"x.cfg\"\n\n", kC},
  {"unknown option name",                   [](Document& d, Scene&) { reportUnknownOptionName(d, "wrapp"); },                            "Config: unknown option: wrapp\n", kC},
  {"bad option argument",                   [](Document& d, Scene&) { reportBadOptionArgument(d, "wrap"); },                             "Config: missing or malformed argument for option: wrap\n", kC},
  {"encoding mismatch names both charsets", [](Document& d, Scene& s) { d.docIn = &s.in; reportEncodingMismatch(d, M::EncodingMismatch, CharEncoding::Utf16be); },
                                            "line 12 column 5 - Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-16)\n", kW, 0x10},
  {"encoding mismatch without a stream",    [](Document& d, Scene&) { reportEncodingMismatch(d, M::EncodingMismatch, CharEncoding::Utf8); },
                                            "line 12 column 5 - Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-8)\n", kW, 0x10},
  {"encoding mismatch ignores other codes", [](Document& d, Scene&) { reportEncodingMismatch(d, M::InvalidUtf8, CharEncoding::Utf8); }, "", kNone},
  {"vendor character code in decimal",      [](Document& d, Scene&) { reportCharacterProblem(d, M::VendorCharacterCode, 128, false); }, "line 12 column 5 - Warning: replacing invalid character code 128\n", kW, 0x1},
  {"invalid character code discarded",      [](Document& d, Scene&) { reportCharacterProblem(d, M::InvalidCharacterCode, 150, true); }, "line 12 column 5 - Warning: discarding invalid character code 150\n", kW, 0x2},
  {"invalid UTF-8 in U+ form",              [](Document& d, Scene&) { reportCharacterProblem(d, M::InvalidUtf8, 0xD800, false); },      "line 12 column 5 - Warning: replacing invalid UTF-8 bytes (char. code U+D800)\n", kW, 0x4},
  {"invalid UTF-16 with four digits",       [](Document& d, Scene&) { reportCharacterProblem(d, M::InvalidUtf16, 0, true); },           "line 12 column 5 - Warning: discarding invalid UTF-16 surrogate pair (char. code U+0000)\n", kW, 0x8},
  {"U+ form grows past four digits",        [](Document& d, Scene&) { reportCharacterProblem(d, M::InvalidUtf8, 0x10FFFF, false); },    "line 12 column 5 - Warning: replacing invalid UTF-8 bytes (char. code U+10FFFF)\n", kW, 0x4},
  {"invalid numeric reference in decimal",  [](Document& d, Scene&) { reportCharacterProblem(d, M::InvalidNumericReference, 130, false); }, "line 12 column 5 - Warning: replacing invalid numeric character reference 130\n", kW, 0x40},
  {"character problem ignores other codes", [](Document& d, Scene&) { reportCharacterProblem(d, M::EncodingMismatch, 1, false); },  "", kNone},
  {"entity lacking semicolon",              [](Document& d, Scene&) { reportEntityProblem(d, M::EntityLacksSemicolon, "&amp"); },       "line 12 column 5 - Warning: entity \"&amp\" doesn't end in ';'\n", kW},
  {"absent entity text shows NULL",         [](Document& d, Scene&) { reportEntityProblem(d, M::UnknownEntity, nullptr); },             "line 12 column 5 - Warning: unescaped & or unknown entity \"NULL\"\n", kW},
  {"entity message without argument",       [](Document& d, Scene&) { reportEntityProblem(d, M::BareAmpersand, "&"); },                 "line 12 column 5 - Warning: unescaped & which should be written as &amp;\n", kW},
  {"entity problem ignores other codes",    [](Document& d, Scene&) { reportEntityProblem(d, M::MissingEndTag, "x"); },                 "", kNone},
  {"attribute name and value",              [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, M::BadAttributeValue); },
                                            "line 3 column 7 - Warning: <p> attribute \"href\" has invalid value \"x y\"\n", kW},
  {"attribute value before name",           [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, M::RepeatedAttributeDropped); },
                                            "line 3 column 7 - Warning: <p> dropping value \"x y\" for repeated attribute \"href\"\n", kW},
  {"attribute value only",                  [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, M::DuplicateAnchor); },
                                            "line 3 column 7 - Warning: <p> anchor \"x y\" already defined\n", kW},
  {"absent attribute shows NULL",           [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, nullptr, M::InvalidAttributeName); },
                                            "line 3 column 7 - Warning: <p> attribute name \"NULL\" (value=\"NULL\") is invalid\n", kW},
  {"client-side map sets its access bit",   [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, M::UseClientSideMap); },
                                            "line 3 column 7 - Warning: <p> should use client-side image map\n", kW, 0, 0x8},
  {"end of file in attributes at stream",   [](Document& d, Scene& s) { d.docIn = &s.in; reportAttributeProblem(d, &s.p, &s.attr, M::EndOfFileInAttributes); },
                                            "line 20 column 3 - Warning: <p> end of file while parsing attributes\n", kW},
  {"attribute without node at input",       [](Document& d, Scene& s) { reportAttributeProblem(d, nullptr, &s.attr, M::AttributeLacksValue); },
                                            "line 12 column 5 - Warning:  attribute \"href\" lacks value\n", kW},
  {"whitespace in URI",                     [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, M::WhitespaceInUri); },
                                            "line 3 column 7 - Warning: <p> discarding whitespace in URI reference\n", kW},
  {"attribute problem ignores 67 and 86",   [](Document& d, Scene& s) { reportAttributeProblem(d, &s.p, &s.attr, static_cast<M>(67));
                                                                          // Two calls in one row: the empty text and kNone
                                                                          // hold only if both codes are ignored.
                                                                          reportAttributeProblem(d, &s.p, &s.attr, M::MissingAttribute); }, "", kNone},
  {"missing attribute",                     [](Document& d, Scene& s) { reportAttributeMissing(d, &s.p, "alt"); },                       "line 3 column 7 - Warning: <p> lacks \"alt\" attribute\n", kW},
  {"missing attribute without name",        [](Document& d, Scene& s) { reportAttributeMissing(d, &s.p, nullptr); },                     "line 3 column 7 - Warning: <p> lacks \"NULL\" attribute\n", kW},
  {"accessibility message",                 [](Document& d, Scene& s) { reportAccessibilityProblem(d, &s.p, M::ImgMissingAlt); },
                                            "line 3 column 7 - Access: [1.1.1.1]: <img> missing 'alt' text.\n", kA, 0, 0x80000000u},
  {"accessibility ignores gaps and others", [](Document& d, Scene& s) { reportAccessibilityProblem(d, &s.p, static_cast<M>(1006));
                                                                          // MissingEndTag is a code that reportTagProblem
                                                                          // handles, yet it must not come out as an
                                                                          // accessibility message.
                                                                          reportAccessibilityProblem(d, &s.p, M::MissingEndTag); }, "", kNone},
  {"element note at the element",           [](Document& d, Scene& s) { reportElementNote(d, &s.table, &s.endB, M::NestedEmphasis); },   "line 2 column 1 - Warning: nested emphasis </b>\n", kW},
  {"element note at the node without one",  [](Document& d, Scene& s) { reportElementNote(d, nullptr, &s.p, M::NestedQuotation); },    "line 3 column 7 - Warning: nested q elements, possible typo.\n", kW},
  {"obsolete element replaced",             [](Document& d, Scene& s) { reportElementNote(d, &s.table, &s.p, M::ObsoleteElementReplaced); }, "line 2 column 1 - Warning: replacing obsolete element <table> by <p>\n", kW},
  {"start tag meant as end tag, nested",    [](Document& d, Scene& s) { reportElementNote(d, &s.table, &s.p, M::StartTagMeantAsEndTagNested); }, "line 2 column 1 - Warning: <p> is probably intended as </p>\n", kW},
  {"element note ignores other codes",      [](Document& d, Scene& s) { reportElementNote(d, &s.table, &s.p, M::MissingEndTag); },       "", kNone},
  {"trimming empty element",                [](Document& d, Scene& s) { reportElementReplacement(d, &s.table, &s.p, M::TrimmingEmpty); }, "line 2 column 1 - Warning: trimming empty <table>\n", kW},
  {"element replaced",                      [](Document& d, Scene& s) { reportElementReplacement(d, &s.table, &s.p, M::ElementReplaced); }, "line 2 column 1 - Warning: replacing <table> by <p>\n", kW},
  {"replacement ignores other codes",       [](Document& d, Scene& s) { reportElementReplacement(d, &s.table, &s.p, M::ObsoleteElementReplaced); }, "", kNone},
  {"missing end tag at the element",        [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.p, M::MissingEndTag); },        "line 2 column 1 - Warning: missing </table>\n", kW},
  {"missing end tag before a node",         [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.endB, M::MissingEndTagBefore); }, "line 2 column 1 - Warning: missing </table> before </b>\n", kW},
  {"discarding unexpected at the node",     [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.endB, M::DiscardingUnexpected); }, "line 4 column 9 - Warning: discarding unexpected </b>\n", kW},
  {"discarding after bad form is an error", [](Document& d, Scene& s) { d.formProblems = 1; reportTagProblem(d, &s.table, &s.endB, M::DiscardingUnexpected); },
                                            "line 4 column 9 - Error: discarding unexpected </b>\n", kE},
  {"unexpected replaced by end tag",        [](Document& d, Scene& s) { reportTagProblem(d, nullptr, &s.p, M::UnexpectedReplacedByEndTag); }, "line 3 column 7 - Warning: replacing unexpected p by </p>\n", kW},
  {"not allowed, mentioned at element",     [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.p, M::NotAllowedInElement); },
                                            "line 3 column 7 - Warning: <p> isn't allowed in <table> elements\nline 2 column 1 - Info: <table> previously mentioned\n", kWI},
  {"too many, mentioned at node",           [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.p, M::TooManyElementsIn); },
                                            "line 3 column 7 - Warning: too many p elements in <table>\nline 3 column 7 - Info: <table> previously mentioned\n", kWI},
  {"unexpected end tag in, as warning",     [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.endB, M::UnexpectedEndTagIn); },
                                            "line 4 column 9 - Warning: unexpected </b> in <table>\nline 4 column 9 - Info: <table> previously mentioned\n", kWI},
  {"plain text description",                [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.text, M::UsingBrInstead); },   "line 5 column 2 - Warning: using <br> in place of plain text\n", kW},
  {"proprietary element",                   [](Document& d, Scene& s) { reportTagProblem(d, nullptr, &s.p, M::ProprietaryElement); },   "line 3 column 7 - Warning: <p> is not approved by W3C\n", kW},
  {"end of file without element at input",  [](Document& d, Scene& s) { reportTagProblem(d, nullptr, &s.p, M::UnexpectedEndOfFile); },  "line 12 column 5 - Warning: unexpected end of file \n", kW},
  {"missing doctype",                       [](Document& d, Scene& s) { reportTagProblem(d, nullptr, &s.p, M::MissingDoctype); },       "line 3 column 7 - Warning: missing <!DOCTYPE> declaration\n", kW},
  {"unexpected end tag replaced",           [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.p, M::UnexpectedEndTagReplaced); }, "line 2 column 1 - Warning: replacing unexpected </p> by </table>\n", kW},
  {"tag problem ignores fault-only codes",  [](Document& d, Scene& s) { reportTagProblem(d, &s.table, &s.p, M::UnknownElement);
                                                                          // Both codes belong to other operations,
                                                                          // reportTagFault and reportElementNote, which have
                                                                          // rows of their own, so a wrong pairing stays
                                                                          // silent. UnexpectedEndTagIn, by contrast, is taken
                                                                          // by both reportTagProblem and reportTagFault, as a
                                                                          // warning in one and an error in the other.
                                                                          reportTagProblem(d, &s.table, &s.p, M::NestedEmphasis); }, "", kNone},
  {"unknown element is an error",           [](Document& d, Scene& s) { reportTagFault(d, &s.table, &s.p, M::UnknownElement); },         "line 3 column 7 - Error: <p> is not recognized!\n", kE},
  {"missing quote mark at the element",     [](Document& d, Scene& s) { reportTagFault(d, &s.table, &s.p, M::MissingQuoteMark); },       "line 2 column 1 - Error: missing quote mark for attribute value\n", kE},
  {"unexpected end tag fault",              [](Document& d, Scene& s) { reportTagFault(d, &s.table, &s.endB, M::UnexpectedEndTag); },    "line 4 column 9 - Error: unexpected </b>\n", kE},
  {"unexpected end tag in, fault",          [](Document& d, Scene& s) { reportTagFault(d, &s.table, &s.endB, M::UnexpectedEndTagIn); },  "line 4 column 9 - Error: unexpected </b> in <table>\n", kE},
  {"tag fault ignores other codes",         [](Document& d, Scene& s) { reportTagFault(d, &s.table, &s.p, M::MissingEndTag); },          "", kNone},
};

// Each row becomes a test with a fixture and document of its own, so counters and problem bits
// start anew and no row has to reset them.
class ReportOperations : public ReportFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ReportOperations, WritesItsLineAndCountsItsLevel) {
  const OperationCase& c = GetParam();
  withLexer();
  Scene scene;
  c.report(*doc, scene);
  // The whole output, so a second line, such as the "previously mentioned" one, has to be in the
  // row as well.
  EXPECT_EQ(output(), c.expected);
  EXPECT_EQ(countsOf(*doc), c.counts);
  // Checked in every row, so an operation that sets a bit without being expected to is caught by
  // the default 0.
  EXPECT_EQ(doc->charProblems, c.charBits);
  EXPECT_EQ(doc->accessProblems, c.accessBits);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReportOperations, ::testing::ValuesIn(kOperationCases),
                         [](const auto& row) {
                           std::string name;
                           // GoogleTest takes only letters, digits and underscores in a test name,
                           // so everything else turns into an underscore: "invalid UTF-8 in U+
                           // form" gives invalid_UTF_8_in_U__form. Names must also be unique after
                           // this, so two rows may not differ in punctuation alone.
                           for (const char* p = row.param.name; *p; ++p)
                             name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

TEST(DescribeNode, GivesTheShortDescriptionOfEachKind) {
  // A writable array because the element field is a char*. Rows whose text doesn't use the name
  // still get td, to show that it isn't printed for doctypes, text and XML declarations.
  char name[] = "td";
  struct Row {
    NodeKind kind;
    char* element;
    const char* expected;
  };
  // A comment node falls outside the tag kinds: it gives the bare name, or an empty text if there
  // is none. A start tag without a name still gets its brackets. Self-closed tags are described
  // just like start tags.
  const Row rows[] = {
      {NodeKind::StartTagNode, name, "<td>"},       {NodeKind::EmptyTagNode, name, "<td>"},
      {NodeKind::EndTagNode, name, "</td>"},        {NodeKind::DoctypeNode, name, "<!DOCTYPE>"},
      {NodeKind::TextNode, name, "plain text"},     {NodeKind::XmlDeclNode, name, "XML declaration"},
      {NodeKind::CommentNode, name, "td"},          {NodeKind::CommentNode, nullptr, ""},
      {NodeKind::StartTagNode, nullptr, "<>"},
  };
  for (const Row& r : rows) {
    Node node = makeNode(r.kind, r.element, 1, 1);
    char buffer[64];
    // The size is passed along with the buffer; 64 is ample, since the longest text expected is
    // "XML declaration", 15 characters and the closing zero.
    describeNode(&node, buffer, sizeof buffer);
    // Compares characters, not addresses. The kind is printed as a number to find the row, though
    // the comment and start tag kinds have two rows each.
    EXPECT_STREQ(buffer, r.expected) << static_cast<int>(r.kind);
  }
  // Filled beforehand, so that the empty result proves describeNode wrote a closing zero and
  // didn't just leave the buffer alone.
  char buffer[8] = "junk";
  describeNode(nullptr, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "") << "an absent node has an empty description";
}

}  // namespace
}  // namespace vexa::test
