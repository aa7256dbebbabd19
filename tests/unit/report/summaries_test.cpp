// The document information lines, the error summary in all its variants, the
// needs-fixing lines and the advisory paragraphs with their triggers. The
// paragraph texts are kept as test data in advice.txt.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "lexer/strings.h"
#include "report/report.h"
#include "report/summaries.h"
#include "unit/report/report_fixture.h"

namespace vexa::test {
namespace {

/// Blocks "@@ name\n<text>" of advice.txt, by name.
const std::map<std::string, std::string>& advice() {
  // Parsed once, on the first call, and then shared by the rows that ask for a block. A file that
  // can't be opened gives an empty map, which shows up as a failed lookup in block() and not here.
  static const std::map<std::string, std::string> blocks = [] {
    // Binary mode keeps the line feeds as they are, since the blocks are compared byte for byte
    // with the written messages.
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/unit/report/advice.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    // Each pass starts on a marker and ends on the next one, or at the end of the text, where
    // find() gives npos and stops the loop.
    while ((at = text.find("@@ ", at)) != std::string::npos) {
      const std::size_t nameEnd = text.find('\n', at);
      // The search starts on the line feed that ends the name, so a block with no text is still
      // closed by the marker right after it. The + 1 leaves the last line feed with the block. In
      // "@@ a\nX\n@@ b\n", nameEnd is 4 and next becomes 7, so "a" maps to the two characters
      // "X\n".
      std::size_t next = text.find("\n@@ ", nameEnd);
      next = next == std::string::npos ? text.size() : next + 1;
      out[text.substr(at + 3, nameEnd - at - 3)] = text.substr(nameEnd + 1, next - nameEnd - 1);
      at = next;
    }
    return out;
  }();
  return blocks;
}

// Gives a copy of a block, with its first "%s" replaced by word when one is passed; without a word
// the text comes back unchanged.
std::string block(const std::string& name, const char* word = nullptr) {
  auto it = advice().find(name);
  EXPECT_NE(it, advice().end()) << name;
  // EXPECT_NE records the failure but goes on, so this return keeps the end iterator from being
  // dereferenced. ASSERT_NE can't be used in a function that returns a value.
  if (it == advice().end()) return "";
  std::string text = it->second;
  if (word) {
    const auto slot = text.find("%s");
    if (slot != std::string::npos) text.replace(slot, 2, word);
  }
  return text;
}

// Expected directly after the "utf8" and the "utf16" block, so it appears twice when both are
// reported.
const std::string kUnicodeLine = "http://www.unicode.org/ and http://www.unicode.org/faq/utf_bom.html\n\n";
const std::string kUriLine = "http://www.w3.org/International/O-URL-and-ident.html\n\n";
// The text expected once after the access paragraphs. The rows pass true when the accessibility
// check option is non-zero, which adds the checklist address to the second line.
std::string closing(bool withChecks) {
  return std::string("For further advice on how to make your pages accessible\n") + "see http://www.w3.org/WAI/GL" +
         (withChecks ? " and http://www.w3.org/TR/WCAG10/full-checklist.html" : "") + ".\n" +
         ". You may also want to try\n" + "\"http://wave.webaim.org/\" which is a free Web-based\n" +
         "service for checking URLs for accessibility.\n\n";
}

class Summaries : public ReportFixture {};

// One row of counters and options with the exact summary expected from them.
struct SummaryCase {
  const char* name;
  std::uint32_t warnings, errors, showErrors;
  bool showWarnings;
  const char* expected;
};

// The suffix about messages not shown needs errors above the limit or hidden warnings that exist:
// 6 errors with a limit of 6 don't get it, 8 do, and 3 hidden warnings do. With both counts at
// zero the clean line is expected even if warnings are hidden. Only a count of exactly 1 takes the
// singular, so 0 reads "0 errors".
const SummaryCase kSummaryCases[] = {
  // name                                  W  E  show  warn   expected
  {"clean document",                       0, 0, 6,    true,  "No warnings or errors were found.\n\n"},
  {"one warning and no errors",            1, 0, 6,    true,  "1 warning, 0 errors were found!\n\n"},
  {"plural warnings and one error",        2, 1, 6,    true,  "2 warnings, 1 error were found!\n\n"},
  {"errors up to show-errors all shown",   0, 6, 6,    true,  "0 warnings, 6 errors were found!\n\n"},
  {"more errors than shown",               0, 8, 6,    true,  "0 warnings, 8 errors were found! Not all warnings/errors were shown.\n\n"},
  {"warnings hidden",                      3, 0, 6,    false, "3 warnings, 0 errors were found! Not all warnings/errors were shown.\n\n"},
  {"clean even with warnings hidden",      0, 0, 6,    false, "No warnings or errors were found.\n\n"},
};

// The rows share one document. That works because each row overwrites both counters and both
// options, and output() returns only what was written since its last call.
TEST_F(Summaries, ErrorSummaryVariants) {
  for (const SummaryCase& c : kSummaryCases) {
    doc->warnings = c.warnings;
    doc->errors = c.errors;
    set(OptionId::ShowErrors, c.showErrors);
    set(OptionId::ShowWarnings, c.showWarnings);
    reportErrorSummary(*doc);
    EXPECT_EQ(output(), c.expected) << c.name;
  }
}

// Reading the output after each call ties each text to its own function.
TEST_F(Summaries, NeedsFixingAndBanner) {
  reportNeedsFixing(*doc);
  EXPECT_EQ(output(),
            "This document has errors that must be fixed before\n"
            "using HTML Vexa to generate a vexaed up version.\n\n");
  printAccessBanner(*doc);
  EXPECT_EQ(output(), "\nAccessibility Checks: Version 0.1\n\n");
}

// The counters and bits are set to values that would produce text without Quiet, so the empty
// result can't come from having nothing to report. One read after the four calls is enough, as
// text from any of them would be in it.
TEST_F(Summaries, QuietPrintsNothingOfTheTexts) {
  set(OptionId::Quiet, 1);
  doc->errors = 1;
  doc->charProblems = 0x7f;
  doc->formProblems = 1;
  doc->accessProblems = 0xff;
  doc->layoutProblems = 0x1f;
  reportErrorSummary(*doc);
  reportNeedsFixing(*doc);
  printAccessBanner(*doc);
  reportGeneralInfo(doc);
  EXPECT_EQ(output(), "");
}

// The callback gets a new lexer and doctype node for its row and must link them into the document
// itself. A row that links no lexer tests a document without one.
struct InfoCase {
  const char* name;
  std::function<void(Document&, Lexer&, Node&)> setUp;
  const char* expected;
};

// The declared version is named while it is still among the possible ones: 0x800 & 0x800 is
// non-zero, so XHTML 1.1 wins over the chosen 0x100. 0x1000 & 0x200 is zero, so the chosen 0x200
// is named. 0x20 and 0x40 each have a name, but their union 0x60 has none and reads as
// proprietary. The system identifier note needs a doctype node, and is not expected for XHTML
// input or for 0x20000.
const InfoCase kInfoCases[] = {
  {"no lexer looks proprietary",
   [](Document&, Lexer&, Node&) {},
   "Info: Document content looks like HTML Proprietary\n"},
  {"version chosen for output",
   [](Document& d, Lexer& l, Node&) { d.lexer = &l; l.chosenVersion = 0x2; },
   "Info: Document content looks like HTML 3.2\n"},
  {"declared XHTML 1.1 that still fits",
   [](Document& d, Lexer& l, Node&) { d.lexer = &l; l.declaredVersion = 0x800; l.possibleVersions = 0x800; l.chosenVersion = 0x100; l.xhtmlInput = true; },
   "Info: Document content looks like XHTML 1.1\n"},
  {"declared XHTML Basic that no longer fits",
   [](Document& d, Lexer& l, Node&) { d.lexer = &l; l.declaredVersion = 0x1000; l.possibleVersions = 0x200; l.chosenVersion = 0x200; l.xhtmlInput = true; },
   "Info: Document content looks like XHTML 1.0 Transitional\n"},
  {"unnamed version set",
   [](Document& d, Lexer& l, Node&) { d.lexer = &l; l.chosenVersion = 0x60; },
   "Info: Document content looks like HTML Proprietary\n"},
  {"doctype without system identifier",
   [](Document& d, Lexer& l, Node& dt) { d.lexer = &l; l.chosenVersion = 0x20; d.root.firstChild = &dt; },
   "Info: Document content looks like HTML 4.01 Strict\nInfo: No system identifier in emitted doctype\n"},
  {"doctype with a system identifier",
   [](Document& d, Lexer& l, Node& dt) {
     // Static because the node keeps a pointer to the attribute, and reportDocumentInfo reads it
     // after this callback has returned.
     static char name[] = "SYSTEM";
     static char value[] = "http://www.w3.org/TR/html4/strict.dtd";
     static NodeAttr system;
     system.name = name;
     system.value = value;
     dt.attrs = &system;
     d.lexer = &l; l.chosenVersion = 0x20; d.root.firstChild = &dt; },
   "Info: Document content looks like HTML 4.01 Strict\n"},
  {"version without system identifier",
   [](Document& d, Lexer& l, Node& dt) { d.lexer = &l; l.chosenVersion = 0x20000; d.root.firstChild = &dt; },
   "Info: Document content looks like HTML5\n"},
  {"XHTML input needs no system identifier note",
   [](Document& d, Lexer& l, Node& dt) { d.lexer = &l; l.chosenVersion = 0x100; l.xhtmlInput = true; d.root.firstChild = &dt; },
   "Info: Document content looks like XHTML 1.0 Strict\n"},
  {"given doctype",
   [](Document& d, Lexer& l, Node&) { d.lexer = &l; l.chosenVersion = 0x40; d.givenDoctype = dupString(*d.allocator, "-//W3C//DTD HTML 4.01 Transitional//EN"); },
   "Info: Doctype given is \"-//W3C//DTD HTML 4.01 Transitional//EN\"\nInfo: Document content looks like HTML 4.01 Transitional\n"},
  {"XML input gives only the given doctype",
   [](Document& d, Lexer&, Node&) { d.options.value[+OptionId::InputXml] = 1; d.givenDoctype = dupString(*d.allocator, "x"); },
   "Info: Doctype given is \"x\"\n"},
};

TEST_F(Summaries, DocumentInfoLines) {
  for (const InfoCase& c : kInfoCases) {
    // Declared inside the loop so that no version, flag or attribute carries over from the row
    // before.
    Lexer lex;
    Node doctype;
    doctype.kind = NodeKind::DoctypeNode;
    doc->infoMessages = 0;
    c.setUp(*doc, lex, doctype);
    reportDocumentInfo(*doc);
    // This has to stay an EXPECT. A fatal assertion would return before the cleanup below and
    // leave the root pointing at a node that no longer exists when TearDown releases the document.
    EXPECT_EQ(output(), c.expected) << c.name;
    // Both links point at locals of this pass, so they are cut before those go out of scope.
    doc->lexer = nullptr;
    doc->root.firstChild = nullptr;
    // The rows take this string from the document's allocator. Without the free, the next row that
    // sets a doctype would overwrite the pointer and the live count checked in TearDown would not
    // reach zero.
    allocator.free(doc->givenDoctype);
    doc->givenDoctype = nullptr;
    // Undoes the XML row; left on, it would suppress the content line of any row placed after it.
    doc->options.value[+OptionId::InputXml] = 0;
  }
}

// Only the attribute's name is set here, no value, which shows that the name is enough to suppress
// the note. The same version 0x20 with a bare doctype does get the note in kInfoCases.
TEST_F(Summaries, SystemAttributeSilencesTheSystemIdentifierNote) {
  Lexer lex;
  lex.chosenVersion = 0x20;
  doc->lexer = &lex;
  char system[] = "SYSTEM";
  NodeAttr attr;
  attr.name = system;
  Node doctype;
  doctype.kind = NodeKind::DoctypeNode;
  doctype.attrs = &attr;
  doc->root.firstChild = &doctype;
  reportDocumentInfo(*doc);
  // TearDown resets the lexer pointer but not this one, so the local node must be unlinked before
  // the document is released.
  doc->root.firstChild = nullptr;
  EXPECT_EQ(output(), "Info: Document content looks like HTML 4.01 Strict\n");
  EXPECT_EQ(doc->infoMessages, 1u) << "the information lines are counted";
}

// One row of options and problem bits, with the paragraphs they should give.
struct AdviceCase {
  const char* name;
  std::uint32_t encoding;  // char-encoding value
  std::uint32_t accessCheck;
  std::uint32_t charBits, formBits, accessBits, layoutBits;
  // A function and not a string, so advice.txt is read while the test runs and not during static
  // initialisation, and a missing block is reported as a failure of that test.
  std::function<std::string()> expected;
};

// The encoding picks the word put into the vendor and C1 texts: 7 gives Windows-1252, while 3 and
// 4 fall back to "specified". Bit 0x10 of the access group counts only without 0x20, so 0x30 gives
// nothing, not even the closing text. Bit 0x80000000 drops the single access paragraphs:
// 0x80000001 would otherwise include the "alt" block, but only the closing text is expected.
const AdviceCase kAdviceCases[] = {
  // name                                   enc  acc  char  form access      layout
  {"vendor codes name Windows-1252",        7,   0,   0x1,  0,   0,          0,    [] { return block("vendor", "Windows-1252"); }},
  {"vendor codes name MacRoman",            6,   0,   0x1,  0,   0,          0,    [] { return block("vendor", "MacRoman"); }},
  {"C1 codes under win1252",                7,   0,   0x2,  0,   0,          0,    [] { return block("c1", "Windows-1252"); }},
  {"C1 references under utf8 are specified",4,   0,   0x40, 0,   0,          0,    [] { return block("c1", "specified"); }},
  {"C1 under ibm858 and latin0",            8,   0,   0x2,  0,   0,          0,    [] { return block("c1", "ibm858"); }},
  {"C1 under latin0",                       2,   0,   0x2,  0,   0,          0,    [] { return block("c1", "latin0"); }},
  {"invalid UTF-8",                         4,   0,   0x4,  0,   0,          0,    [] { return block("utf8") + kUnicodeLine; }},
  {"invalid UTF-16",                        4,   0,   0x8,  0,   0,          0,    [] { return block("utf16") + kUnicodeLine; }},
  {"URI escaping",                          4,   0,   0x20, 0,   0,          0,    [] { return block("uri") + kUriLine; }},
  {"encoding mismatch has no paragraph",    4,   0,   0x10, 0,   0,          0,    [] { return std::string(); }},
  {"every character paragraph in order",    3,   0,   0x7f, 0,   0,          0,    [] {
     // Seven bits give five paragraphs: 0x2 and 0x40 share one C1 text, and 0x10 has none.
     return block("vendor", "specified") + block("c1", "specified") + block("utf8") + kUnicodeLine + block("utf16") +
            kUnicodeLine + block("uri") + kUriLine; }},
  {"badly nested form",                     4,   0,   0,    1,   0,          0,    [] { return block("form"); }},
  {"table without summary",                 4,   0,   0,    0,   0x4,        0,    [] { return block("summary") + closing(false); }},
  {"img without alt",                       4,   0,   0,    0,   0x1,        0,    [] { return block("alt") + closing(false); }},
  {"server-side map",                       4,   0,   0,    0,   0x8,        0,    [] { return block("servermap") + closing(false); }},
  {"area without alt",                      4,   0,   0,    0,   0x2,        0,    [] { return block("areaalt") + closing(false); }},
  {"frameset without noframes",             4,   0,   0,    0,   0x10,       0,    [] { return block("frames") + closing(false); }},
  {"frameset with noframes says nothing",   4,   0,   0,    0,   0x30,       0,    [] { return std::string(); }},
  {"noframes alone says nothing",           4,   0,   0,    0,   0x20,       0,    [] { return std::string(); }},
  {"access paragraphs in order",            4,   0,   0,    0,   0x1f,       0,    [] {
     // The order is not that of the bits: 0x4 comes first, then 0x1, 0x8, 0x2 and 0x10. The
     // closing text follows once, not after each paragraph.
     return block("summary") + block("alt") + block("servermap") + block("areaalt") + block("frames") + closing(false); }},
  {"checker running replaces paragraphs",   4,   1,   0,    0,   0x80000001u,0,    [] { return closing(true); }},
  {"checker message alone gives closing",   4,   2,   0,    0,   0x80000000u,0,    [] { return closing(true); }},
  {"layer",                                 4,   0,   0,    0,   0,          0x2,  [] { return block("layer"); }},
  {"spacer",                                4,   0,   0,    0,   0,          0x1,  [] { return block("spacer"); }},
  {"font",                                  4,   0,   0,    0,   0,          0x8,  [] { return block("font"); }},
  {"nobr",                                  4,   0,   0,    0,   0,          0x4,  [] { return block("nobr"); }},
  {"colour attributes",                     4,   0,   0,    0,   0,          0x10, [] { return block("colors"); }},
  {"layout paragraphs in order",            4,   0,   0,    0,   0,          0x1f, [] {
     // Here too the order differs from the bits: 0x2, 0x1, 0x8, 0x4, 0x10.
     return block("layer") + block("spacer") + block("font") + block("nobr") + block("colors"); }},
  {"character, form, access, layout order", 7,   0,   0x1,  1,   0x1,        0x8,  [] {
     // The closing text belongs to the access group, so it comes before the layout paragraph and
     // not at the very end.
     return block("vendor", "Windows-1252") + block("form") + block("alt") + closing(false) + block("font"); }},
  {"nothing to say",                        4,   0,   0,    0,   0,          0,    [] { return std::string(); }},
};

TEST_F(Summaries, AdvisoryParagraphsAndTheirTriggers) {
  for (const AdviceCase& c : kAdviceCases) {
    set(OptionId::CharEncoding, c.encoding);
    set(OptionId::AccessibilityCheck, c.accessCheck);
    // All four groups are set in every row, because reportGeneralInfo can itself change
    // accessProblems and the document is reused.
    doc->charProblems = c.charBits;
    doc->formProblems = c.formBits;
    doc->accessProblems = c.accessBits;
    doc->layoutProblems = c.layoutBits;
    reportGeneralInfo(doc);
    EXPECT_EQ(output(), c.expected()) << c.name;
  }
}

// The call changes its input: 0x31 loses both frames bits and leaves 0x1, while 0x10 alone is
// kept. Code that reads accessProblems after the report sees the reduced value.
TEST_F(Summaries, FramesBitsAreClearedUnlessFramesetLacksNoframes) {
  doc->accessProblems = 0x30 | 0x1;
  reportGeneralInfo(doc);
  EXPECT_EQ(doc->accessProblems, 0x1u);
  doc->accessProblems = 0x10;
  reportGeneralInfo(doc);
  EXPECT_EQ(doc->accessProblems, 0x10u);
}

// There is nothing to compare; the test passes if the call returns. It needs no document, so it
// does without the fixture.
TEST(GeneralInfo, ToleratesNoDocument) { reportGeneralInfo(nullptr); }

}  // namespace
}  // namespace vexa::test
