// The token reader: text in each mode, tags, end tags, "<" that starts
// nothing, the constructs after "<!", the end of input and push-back.
#include "support/temp_file.h"
#include "token_fixture.h"

namespace vexa::test {
namespace {

// One row of the table. `tokens` is in the form readAll gives, joined by " | ", and `messages` is
// what takeMessages returns, with a newline after each message, so "" means that nothing may be
// reported.
struct ReadCase {
  const char* name;
  LexerMode mode;
  const char* input;
  const char* tokens;
  const char* messages;
};

constexpr LexerMode kMixed = LexerMode::MixedText;
constexpr LexerMode kIgnore = LexerMode::SpaceIgnoring;
constexpr LexerMode kPre = LexerMode::PreformattedText;
constexpr LexerMode kMarkupIgnoring = LexerMode::MarkupIgnoring;

// clang-format off
//  name                                   mode             input                   tokens                          messages
const ReadCase kReadCases[] = {
  { "white space runs collapse",            kMixed,          "a \t\n b",             "\"a b\"",                      "" },
  { "trailing space dropped at the end",    kMixed,          "abc ",                 "\"abc\"",                      "" },
  { "leading space dropped before a tag",   kIgnore,         "  \n<p>",              "<p>",                          "" },
  { "space-ignoring text then end tag",     kIgnore,         "  x  </p>",            "\"x \" | </p>",                "" },
  { "preformatted keeps white space",       kPre,            "a \t\n b",             "\"a       \n b\"",             "" },
  { "no-break space reads as space in pre", kPre,            "a\xc2\xa0" "b",        "\"a b\"",                      "" },
  { "no-break space kept in mixed text",    kMixed,          "a\xc2\xa0" "b",        "\"a\xc2\xa0" "b\"",            "" },
  { "tag names are lower-cased",            kMixed,          "<P>x</P>",             "<p> | \"x\" | </p>",           "" },
  { "line feed after a start tag dropped",  kMixed,          "<p>\nx",               "<p> | \"x\"",                  "" },
  { "pre keeps the line feed after p",      kPre,            "<p>\nx",               "<p> | \"\nx\"",                "" },
  { "pre drops the line feed after br",     kPre,            "<br>\nx",              "<br> | \"x\"",                 "" },
  { "end tag junk is ignored",              kMixed,          "</p junk>x",           "</p> | \"x\"",                 "" },
  { "a lone less-than is text",             kMixed,          "a < b",                "\"a < b\"",                    "" },
  { "less-than before a digit is text",     kMixed,          "a <3",                 "\"a <3\"",                     "" },
  { "less-than slash digit is text",        kMixed,          "a </3 b",              "\"a </3 b\"",                  "" },
  { "final less-than is kept as text",      kMixed,          "x<",                   "\"x<\"",                       "" },
  { "final less-than slash kept as text",   kMixed,          "x</",                  "\"x</\"",                      "" },
  { "unfinished end tag at the end",        kMixed,          "x</p",                 "\"x\"",                        "" },
  { "markup-ignoring keeps tags as text",   kMarkupIgnoring, "a <b> c</x>",          "\"a <b> c\" | </x>",           "" },
  { "unknown declaration vanishes",         kMixed,          "a<!foo bar>b",         "\"ab\"",                       "" },
  { "one hyphen after bang is dropped",     kMixed,          "a<!-x>b",              "\"ab\"",                       "Warning: adjacent hyphens within comment\n" },
  { "unknown element is an error",          kMixed,          "<foo>",                "<foo>",                        "Error: <foo> is not recognized!\n" },
  { "proprietary element is reported",      kMixed,          "<blink>",              "<blink>",                      "Warning: <blink> is not approved by W3C\n" },
  { "empty tag with slash",                 kMixed,          "<br/>",                "<br/>",                        "" },
};
// clang-format on

class ReadTokens : public TokenTest, public ::testing::WithParamInterface<ReadCase> {};

// The reading has to come first, because it produces the messages that takeMessages then returns
// and clears.
TEST_P(ReadTokens, GivesTheTokensAndMessages) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(readAll(c.input, c.mode), c.tokens);
  EXPECT_EQ(takeMessages(), c.messages);
}

// Each row becomes a test of its own, so a failure names the row.
INSTANTIATE_TEST_SUITE_P(Lexer, ReadTokens, ::testing::ValuesIn(kReadCases),
                         [](const auto& row) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so other characters become '_': "tag names are lower-cased"
                           // gives tag_names_are_lower_cased. Names must stay unique after this,
                           // so two rows may not differ in punctuation alone.
                           for (const char* p = row.param.name; *p; ++p)
                             name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

// The mapped input hands over runs of plain text in one piece; the tokens,
// positions and messages must be those of reading character by character.
TEST_F(TokenTest, MappedInputGivesTheSameTokensAsCharacterReads) {
  // Mixes plain runs with multi-byte characters, double spaces, a tab, an entity, a lone "<", a CR
  // LF pair and control characters, the places where the two ways of reading could drift apart.
  const std::string page =
      "  Caf\xc3\xa9 au  lait\n<p>one two\tthree &amp; <b>x</b> a < b</p>\r\n"
      "<pre> keep  this </pre>\x01 tail\xc2\x85 end \xe2\x82\xac<br>\n last words ";
  // Adds "@line:column" to each token, so the string comparison below covers positions as well.
  withPositions = true;
  for (LexerMode mode : {kMixed, kIgnore, kPre, kMarkupIgnoring}) {
    // The buffered read is the reference. Its messages are taken before the mapped read starts, so
    // the later takeMessages holds those of the mapped read alone.
    const std::string expected = readAll(page, mode);
    const std::string expectedMessages = takeMessages();
    // A new lexer keeps state of the first read out of the second. The fixture's `lexer` must
    // change together with doc->lexer, because readRest clears the token through it.
    releaseLexer(*doc);
    doc->lexer = lexer = makeLexer(*doc);
    TempFile file(page);
    openMappedInput(file.path());
    // `mapped` is set only when the stream was opened, so a failed mapping stops the test before
    // anything is read from a null input.
    ASSERT_TRUE(mapped);
    EXPECT_EQ(readRest(mode), expected) << "mode " << static_cast<int>(mode);
    EXPECT_EQ(takeMessages(), expectedMessages);
    closeInput();
    releaseLexer(*doc);
    doc->lexer = lexer = makeLexer(*doc);
  }
}

TEST_F(TokenTest, ProprietaryElementNarrowsToProprietaryVersions) {
  readAll("<blink>", kMixed);
  // The mask leaves the value unchanged only if no bit outside 0xe000 is set. Zero would pass too,
  // which is why the next check is needed.
  EXPECT_EQ(lexer->possibleVersions & 0xe000u, lexer->possibleVersions) << "only proprietary bits remain";
  EXPECT_NE(lexer->possibleVersions, 0u);
}

// Both tags are read with Clean on, but only <spacer> may appear in the messages. The whole of
// layoutProblems is compared, so <nobr> may not add a bit of its own either.
TEST_F(TokenTest, NobrUnderCleanIsNotReportedButSpacerSetsItsLayoutBit) {
  ASSERT_TRUE(setOption(doc, OptionId::Clean, 1));
  readAll("<nobr><spacer>", kMixed);
  EXPECT_EQ(takeMessages(), "Warning: <spacer> is not approved by W3C\n");
  EXPECT_EQ(doc->layoutProblems, 0x1u);
}

// With HTML input the table above turns "<P>" into "<p>"; here the capital has to survive in the
// start tag and the end tag alike.
TEST_F(TokenTest, XmlInputKeepsNameCase) {
  ASSERT_TRUE(setOption(doc, OptionId::InputXml, 1));
  EXPECT_EQ(readAll("<Item>x</Item>", kMixed), "<Item> | \"x\" | </Item>");
}

// Only HTML preformatted text reads a no-break space as a space; in XML it is data.
TEST_F(TokenTest, XmlInputKeepsNoBreakSpaceInPreformattedText) {
  ASSERT_TRUE(setOption(doc, OptionId::InputXml, 1));
  EXPECT_EQ(readAll("a\xc2\xa0" "b", kPre), "\"a\xc2\xa0" "b\"");
}

TEST_F(TokenTest, PositionsPointAtEachTokensStart) {
  openInput("ab\n  <p>\n</p>");
  struct Expected { int line, column; };
  // Lines and columns count from 1. The text starts at 1:1 and takes in the line feed and two
  // spaces, so <p> stands at 2:3. The line feed after <p> is dropped, so </p> at 3:1 is the third
  // token.
  const Expected expected[] = {{1, 1}, {2, 3}, {3, 1}};
  for (const Expected& e : expected) {
    Node* node = nextToken(*doc, kMixed);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->line, e.line) << token(node);
    EXPECT_EQ(node->column, e.column) << token(node);
    releaseNodes(*doc, node);
  }
  EXPECT_EQ(nextToken(*doc, kMixed), nullptr);
}

TEST_F(TokenTest, PushedBackTokenIsDeliveredAgain) {
  openInput("<p>x");
  Node* first = nextToken(*doc, kMixed);
  pushBackToken(*doc);
  // The same node comes back, not a copy, so it is released once, after the second delivery.
  EXPECT_EQ(nextToken(*doc, kMixed), first);
  releaseNodes(*doc, first);
  Node* text = nextToken(*doc, kMixed);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(token(text), "\"x\"");
  releaseNodes(*doc, text);
}

TEST_F(TokenTest, TextAfterATagIsWrittenWhereTheNameWas) {
  openInput("<span>t");
  Node* tag = nextToken(*doc, kMixed);
  Node* text = nextToken(*doc, kMixed);
  ASSERT_NE(text, nullptr);
  // `start` is an offset in the lexer buffer, not in the input: "t" is stored where "span" began.
  // A tag's name therefore can't be read back through its span once later text has arrived.
  EXPECT_EQ(text->start, tag->start);
  releaseNodes(*doc, tag);
  releaseNodes(*doc, text);
}

}  // namespace
}  // namespace vexa::test

namespace vexa::test {
namespace {

// Puts an entry for the tag on the inline stack, as the parser does for an
// open inline element.
static void pushEntry(Document& doc, TagId id) {
  Lexer& lexer = *doc.lexer;
  // Makes room for one more entry: the capacity goes from 0 to 12, then 24, 48 and so on.
  if (lexer.inlineDepth + 1 > lexer.inlineCapacity) {
    lexer.inlineCapacity = lexer.inlineCapacity ? 2 * lexer.inlineCapacity : 12;
    lexer.inlineStack = static_cast<InlineEntry*>(
        doc.allocator->realloc(lexer.inlineStack, sizeof(InlineEntry) * static_cast<unsigned>(lexer.inlineCapacity)));
  }
  InlineEntry& entry = lexer.inlineStack[lexer.inlineDepth++];
  // Memory from realloc is not initialized, so the entry is reset before its fields are set.
  entry = InlineEntry{};
  entry.tag = tagById(id);
  // The name is a copy from the document's allocator, so it counts among the allocations that
  // TearDown expects to be freed.
  entry.element = dupString(*doc.allocator, entry.tag->name);
}

// The next tokens, up to four, each released unless it is `keep`.
static std::string nextTokens(TokenTest& t, Node* keep) {
  std::string seen;
  // The limit ends the loop even if re-opening never stopped giving tokens.
  for (int i = 0; i < 4; ++i) {
    Node* node = nextToken(*t.doc, LexerMode::MixedText);
    if (!node) break;
    seen += t.token(node) + " ";
    // The caller still holds `keep` and releases it; releasing it here as well would free it
    // twice.
    if (node != keep) releaseNodes(*t.doc, node);
  }
  return seen;
}

TEST_F(TokenTest, PushedBackTextComesAfterTheReopenedElements) {
  openInput("x<p>");
  pushEntry(*doc, TagB);
  pushEntry(*doc, TagI);
  // Entries on the stack don't cause re-opening by themselves: the first token is still "x".
  // Setting stackInsertAt to 0 below starts it from the bottom entry, so <b> comes before <i>, and
  // the pushed-back text has to wait for both.
  Node* text = nextToken(*doc, kMixed);
  ASSERT_EQ(token(text), "\"x\"");
  pushBackToken(*doc);
  lexer->stackInsertAt = 0;  // re-opening with no saved token
  EXPECT_EQ(nextTokens(*this, text), "<b implicit> <i implicit> \"x\" <p> ");
  releaseNodes(*doc, text);
}

TEST_F(TokenTest, SavedTokenFollowsTheReopenedElements) {
  openInput("x<p>");
  pushEntry(*doc, TagB);
  Node* text = nextToken(*doc, kMixed);
  lexer->stackInsertAt = 0;  // re-opening in front of the text just read
  // Here nothing is pushed back; the text is delivered again because it is the saved node.
  lexer->stackInsertNode = text;
  EXPECT_EQ(nextTokens(*this, text), "<b implicit> \"x\" <p> ");
  releaseNodes(*doc, text);
}

}  // namespace
}  // namespace vexa::test
