// Which messages are shown (show-errors, show-warnings, quiet), the position
// prefix (line and column, or the gnu-emacs form), the level prefixes and the
// cut-off of the bounded buffers.

#include <gtest/gtest.h>

#include <string>

#include "report/report.h"
#include "unit/report/report_fixture.h"

namespace vexa::test {
namespace {

using M = MessageCode;

class ReportFilter : public ReportFixture {
 protected:
  // Must stand before p: members are initialised in declaration order, and p's initialiser uses
  // this array.
  char name[2] = "p";
  Node p = makeNode(NodeKind::StartTagNode, name, 3, 7);
};

// Exactly six errors already hide what follows, as more errors do; with or
// without show-warnings.
TEST_F(ReportFilter, SixErrorsAreShownThenNothingButEverythingIsCounted) {
  struct Case {
    std::uint32_t errors;
    bool showWarnings;
  };
  for (const Case c : {Case{8, true}, Case{6, true}, Case{6, false}}) {
    SCOPED_TRACE(testing::Message() << c.errors << " errors, show-warnings " << c.showWarnings);
    // The three cases share one document. Left at 8 from the first case, the error count would
    // already be past the limit and the second would print nothing.
    doc->errors = doc->warnings = doc->infoMessages = doc->optionErrors = doc->accessWarnings = 0;
    set(OptionId::ShowWarnings, c.showWarnings ? 1 : 0);
    // With 8 errors, six lines appear and two are only counted; with 6, all appear, and the
    // reports after the loop are the first to be held back.
    for (std::uint32_t i = 0; i < c.errors; ++i) reportTagFault(*doc, nullptr, &p, M::UnknownElement);
    // A warning, an info, a config and an accessibility report: none is printed after the sixth
    // error, yet each moves its counter to 1.
    reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
    reportGeneral(*doc, ReportLevel::Info, "info");
    reportBadOptionArgument(*doc, "wrap");
    reportAccessibilityProblem(*doc, &p, M::ImgMissingAlt);

    std::string six;
    for (int i = 0; i < 6; ++i) six += "line 3 column 7 - Error: <p> is not recognized!\n";
    EXPECT_EQ(output(), six);
    EXPECT_EQ(doc->errors, c.errors);
    EXPECT_EQ(doc->warnings, 1u);
    EXPECT_EQ(doc->infoMessages, 1u);
    EXPECT_EQ(doc->optionErrors, 1u);
    EXPECT_EQ(doc->accessWarnings, 1u);
  }
}

// The option holds back info, config and warning lines too, not just errors, while the counters
// move as usual.
TEST_F(ReportFilter, ShowErrorsZeroPrintsNoReportAtAll) {
  set(OptionId::ShowErrors, 0);
  reportGeneral(*doc, ReportLevel::Info, "info");
  reportUnknownOptionName(*doc, "x");
  reportTagFault(*doc, nullptr, &p, M::UnknownElement);
  reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(doc->errors, 1u);
  EXPECT_EQ(doc->warnings, 1u);
  EXPECT_EQ(doc->infoMessages, 1u);
  EXPECT_EQ(doc->optionErrors, 1u);
}

TEST_F(ReportFilter, ShowWarningsNoSilencesOnlyWarnings) {
  set(OptionId::ShowWarnings, 0);
  withLexer();
  NodeAttr attr;
  reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
  reportAttributeProblem(*doc, &p, &attr, M::UnknownAttribute);
  reportEntityProblem(*doc, M::BareAmpersand, "&");
  reportEncodingMismatch(*doc, M::EncodingMismatch, CharEncoding::Utf8);
  reportCharacterProblem(*doc, M::InvalidUtf8, 0xFFFD, false);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(doc->warnings, 5u);
  // 0x14 is 0x10 from the encoding mismatch plus 0x4 from the invalid UTF-8.
  EXPECT_EQ(doc->charProblems, 0x14u) << "problem bits are set whether or not the message shows";

  reportGeneral(*doc, ReportLevel::Info, "info");
  reportAccessibilityProblem(*doc, &p, M::ImgMissingAlt);
  reportUnknownOptionName(*doc, "x");
  reportTagFault(*doc, nullptr, &p, M::UnknownElement);
  EXPECT_EQ(output(),
            "Info: info\n"
            "line 3 column 7 - Access: [1.1.1.1]: <img> missing 'alt' text.\n"
            "Config: unknown option: x\n"
            "line 3 column 7 - Error: <p> is not recognized!\n");
}

// This code normally brings a second line at info level about the earlier element. Info lines show
// without show-warnings, as the test above has it, so the follow-up has to be dropped along with
// its warning, and it isn't counted either.
TEST_F(ReportFilter, ShowWarningsNoDropsThePreviouslyMentionedFollowUp) {
  set(OptionId::ShowWarnings, 0);
  char tableName[] = "table";
  Node table = makeNode(NodeKind::StartTagNode, tableName, 2, 1);
  reportTagProblem(*doc, &table, &p, M::NotAllowedInElement);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(doc->warnings, 1u);
  EXPECT_EQ(doc->infoMessages, 0u);
}

TEST_F(ReportFilter, QuietSilencesOnlyPlainText) {
  set(OptionId::Quiet, 1);
  writeMessageText(*doc, "advice %d\n", 1);
  reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
  // The advice text is missing while the warning stays. Reading output() here also empties it, so
  // the next check sees only what follows.
  EXPECT_EQ(output(), "line 3 column 7 - Warning: missing <!DOCTYPE> declaration\n");
  set(OptionId::Quiet, 0);
  writeMessageText(*doc, "advice %d\n", 2);
  EXPECT_EQ(output(), "advice 2\n") << "no prefix, no added line break, nothing counted";
  EXPECT_EQ(doc->warnings, 1u);
  EXPECT_EQ(doc->infoMessages, 0u);
}

TEST_F(ReportFilter, DiscardingAfterBadFormTurnsTheStatusToErrors) {
  // The same code counts as a warning while formProblems is 0; here it is raised to an error, and
  // the status becomes 2.
  doc->formProblems = 1;
  reportTagProblem(*doc, nullptr, &p, M::DiscardingUnexpected);
  EXPECT_EQ(documentStatus(*doc), 2);
}

// A position is printed only if line and column are both above 0. The file(line,column) form needs
// gnu-emacs and a file name together; with one of them missing the long form is used.
struct PositionCase {
  const char* name;
  bool gnuEmacs;
  const char* file;
  int line, column;
  const char* expected;
};

const PositionCase kPositionCases[] = {
  // name                               gnu    file         line col  expected
  {"line and column",                   false, nullptr,     12,  5,   "line 12 column 5 - Warning: x\n"},
  {"gnu-emacs with a file",             true,  "page.html", 12,  5,   "page.html(12,5) Warning: x\n"},
  {"gnu-emacs without a file",          true,  nullptr,     12,  5,   "line 12 column 5 - Warning: x\n"},
  {"file without gnu-emacs",            false, "page.html", 12,  5,   "line 12 column 5 - Warning: x\n"},
  {"line 0 has no position",            true,  "page.html", 0,   5,   "Warning: x\n"},
  {"column 0 has no position",          false, nullptr,     12,  0,   "Warning: x\n"},
  {"negative line has no position",     false, nullptr,     -1,  3,   "Warning: x\n"},
};

TEST_F(ReportFilter, PositionPrefixes) {
  for (const PositionCase& c : kPositionCases) {
    set(OptionId::GnuEmacs, c.gnuEmacs ? 1 : 0);
    // Set in every round, nullptr included, so that page.html from one row doesn't reach the next.
    setText(OptionId::GnuEmacsFile, c.file);
    reportMessage(*doc, ReportLevel::Warning, c.line, c.column, "%s", "x");
    EXPECT_EQ(output(), c.expected) << c.name;
  }
}

// Without a lexer and without a node there is no position to print. Once the lexer is there it
// stands in for an absent node, while a given node comes first and reportGeneral still prints
// none.
TEST_F(ReportFilter, InputPositionComesFromTheLexer) {
  reportAtInput(*doc, ReportLevel::Info, "no lexer");
  reportAtNode(*doc, nullptr, ReportLevel::Info, "no node, no lexer");
  withLexer();
  reportAtInput(*doc, ReportLevel::Info, "lexer");
  reportAtNode(*doc, nullptr, ReportLevel::Info, "no node");
  reportAtNode(*doc, &p, ReportLevel::Info, "node");
  reportGeneral(*doc, ReportLevel::Info, "general");
  EXPECT_EQ(output(),
            "Info: no lexer\n"
            "Info: no node, no lexer\n"
            "line 12 column 5 - Info: lexer\n"
            "line 12 column 5 - Info: no node\n"
            "line 3 column 7 - Info: node\n"
            "Info: general\n");
}

TEST_F(ReportFilter, LevelPrefixesAndCounters) {
  const struct {
    ReportLevel level;
    const char* expected;
  } rows[] = {
      {ReportLevel::Info, "Info: m\n"},       {ReportLevel::Warning, "Warning: m\n"},
      {ReportLevel::Config, "Config: m\n"},   {ReportLevel::Access, "Access: m\n"},
      {ReportLevel::Error, "Error: m\n"},     {ReportLevel::BadDocument, "Document: m\n"},
      {ReportLevel::Fatal, "panic: m\n"},     {static_cast<ReportLevel>(9), "m\n"},
  };
  for (const auto& r : rows) {
    reportGeneral(*doc, r.level, "m");
    EXPECT_EQ(output(), r.expected) << static_cast<int>(r.level);
  }
  // Eight reports, six counters, each at 1: Fatal and the unprefixed level 9 move none of these.
  EXPECT_EQ(doc->infoMessages, 1u);
  EXPECT_EQ(doc->warnings, 1u);
  EXPECT_EQ(doc->optionErrors, 1u);
  EXPECT_EQ(doc->accessWarnings, 1u);
  EXPECT_EQ(doc->errors, 1u);
  EXPECT_EQ(doc->docErrors, 1u);
}

// ---- Bounded buffers: arguments of any length and content -----------------

TEST_F(ReportFilter, TagDescriptionIsCutTo255Bytes) {
  std::string longName(300, 'a');
  Node node = makeNode(NodeKind::StartTagNode, longName.data(), 3, 7);
  reportTagProblem(*doc, nullptr, &node, M::DiscardingUnexpected);
  // Of the 255 bytes the opening bracket takes one and the name 254, so the closing bracket is
  // lost with the rest of the name. The line end still comes.
  EXPECT_EQ(output(), "line 3 column 7 - Warning: discarding unexpected <" + std::string(254, 'a') + "\n");
}

TEST_F(ReportFilter, AttributeDescriptionIsCutTo63Bytes) {
  std::string longName(100, 'b');
  Node node = makeNode(NodeKind::StartTagNode, longName.data(), 3, 7);
  char attrName[] = "id";
  NodeAttr attr;
  attr.name = attrName;
  reportAttributeProblem(*doc, &node, &attr, M::AttributeLacksValue);
  reportAttributeMissing(*doc, &node, "alt");
  // 1 + 62 bytes make 63. Only the description is cut here: the words after it follow complete.
  const std::string desc = "<" + std::string(62, 'b');
  EXPECT_EQ(output(), "line 3 column 7 - Warning: " + desc + " attribute \"id\" lacks value\n" +
                          "line 3 column 7 - Warning: " + desc + " lacks \"alt\" attribute\n");
}

TEST_F(ReportFilter, MessageTextIsCutTo2047Bytes) {
  std::string value(5000, 'v');
  char attrName[] = "title";
  NodeAttr attr;
  attr.name = attrName;
  attr.value = value.data();
  reportAttributeProblem(*doc, &p, &attr, M::BadAttributeValue);
  const std::string head = "<p> attribute \"title\" has invalid value \"";
  // The limit covers the message text without its position prefix. head is 41 bytes, so 2006 of
  // the 5000 v's fit and the closing quote is cut; the line end is added after the cut.
  EXPECT_EQ(output(), "line 3 column 7 - Warning: " + head + std::string(2047 - head.size(), 'v') + "\n");
}

TEST_F(ReportFilter, ArgumentsAreDataNeverFormats) {
  // The argument's %% must come out as two signs; a second pass through formatting would make it
  // one.
  reportEntityProblem(*doc, M::UnknownEntity, "%s%n%d%%");
  reportUnknownOptionName(*doc, "%s%n");
  char attrName[] = "%n%s";
  char attrValue[] = "%99999999d";
  NodeAttr attr;
  attr.name = attrName;
  attr.value = attrValue;
  reportAttributeProblem(*doc, &p, &attr, M::BadAttributeValue);
  EXPECT_EQ(output(),
            "Warning: unescaped & or unknown entity \"%s%n%d%%\"\n"
            "Config: unknown option: %s%n\n"
            "line 3 column 7 - Warning: <p> attribute \"%n%s\" has invalid value \"%99999999d\"\n");
}

TEST_F(ReportFilter, Utf8TextIsDecodedAndBadBytesBecomeReplacementCharacters) {
  char good[] = "\xc3\xa9t\xc3\xa9";
  // 0xff can't start a UTF-8 sequence, and 0xc3 starts one that the end of the name breaks off.
  // Each gives one U+FFFD, the bytes ef bf bd.
  char bad[] = "x\xff\xc3";
  Node g = makeNode(NodeKind::StartTagNode, good, 1, 1);
  Node b = makeNode(NodeKind::EndTagNode, bad, 1, 2);
  reportTagProblem(*doc, nullptr, &g, M::ProprietaryElement);
  reportTagProblem(*doc, nullptr, &b, M::DiscardingUnexpected);
  EXPECT_EQ(output(),
            "line 1 column 1 - Warning: <\xc3\xa9t\xc3\xa9> is not approved by W3C\n"
            "line 1 column 2 - Warning: discarding unexpected </x\xef\xbf\xbd\xef\xbf\xbd>\n");
}

TEST_F(ReportFilter, ByteStreamsGetTheTextsBytesUnchanged) {
  // The standard-error stream is ascii: a UTF-8 name must reach the terminal
  // as the same bytes, not as one truncated byte per decoded character.
  for (CharEncoding encoding : {CharEncoding::Ascii, CharEncoding::Latin1, CharEncoding::Raw}) {
    doc->errorOut->encoding = encoding;
    reportUnknownOptionName(*doc, "caf\xc3\xa9-\xe4\xb8\xad-\xff");
  }
  const std::string line = "Config: unknown option: caf\xc3\xa9-\xe4\xb8\xad-\xff\n";
  EXPECT_EQ(output(), line + line + line);
}

TEST_F(ReportFilter, LongGnuEmacsFileIsCutWithThePrefixBuffer) {
  set(OptionId::GnuEmacs, 1);
  const std::string longFile(1500, 'f');
  setText(OptionId::GnuEmacsFile, longFile.c_str());
  reportMessage(*doc, ReportLevel::Warning, 1, 1, "x");
  // All 1023 bytes go to the file name, so position and level are lost, but the message is not
  // part of that buffer and follows whole.
  EXPECT_EQ(output(), std::string(1023, 'f') + "x\n");
}

TEST_F(ReportFilter, WorkingBuffersComeFromTheDocumentAllocator) {
  const std::size_t before = allocator.allocations();
  reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
  EXPECT_GT(allocator.allocations(), before);
  // Taken after a shown report, so that the hidden one is measured alone and must leave this
  // figure as it was.
  const std::size_t live = allocator.live();
  set(OptionId::ShowErrors, 0);
  reportTagProblem(*doc, nullptr, &p, M::MissingDoctype);
  EXPECT_EQ(allocator.live(), live) << "freed also when the message is not shown";
}

}  // namespace
}  // namespace vexa::test
