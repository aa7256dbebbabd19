// The lexer record: initial state, the text buffer, and what releasing it frees.
#include <functional>

#include "tree_fixture.h"

namespace vexa::test {
namespace {

TEST_F(TreeTest, NewLexerStartsAtLineOneWithEveryVersionPossible) {
  EXPECT_EQ(lexer->line, 1);
  EXPECT_EQ(lexer->column, 1);
  EXPECT_EQ(lexer->possibleVersions, 0x6ffffu);
  EXPECT_EQ(lexer->declaredVersion, 0u);
  EXPECT_EQ(lexer->chosenVersion, 0u);
  EXPECT_EQ(lexer->state, ReaderState::InText);
  EXPECT_EQ(lexer->document, doc);
  EXPECT_EQ(lexer->allocator, doc->allocator);
  EXPECT_EQ(lexer->text, nullptr);
  EXPECT_EQ(lexer->size, 0u);
  EXPECT_FALSE(lexer->pushed || lexer->pendingSpace || lexer->lastWasSpace);
}

TEST_F(TreeTest, BufferGrowsFrom8KiBByDoublingAndStaysTerminated) {
  appendByte(*lexer, 'a');
  EXPECT_EQ(lexer->capacity, 8192u);
  EXPECT_EQ(lexer->size, 1u);
  EXPECT_STREQ(lexer->text, "a");
  while (lexer->size < 8190) appendByte(*lexer, 'b');
  EXPECT_EQ(lexer->capacity, 8192u) << "room for the byte and its NUL";
  appendByte(*lexer, 'c');
  EXPECT_EQ(lexer->capacity, 16384u) << "grown once size + 2 reached the capacity";
  EXPECT_EQ(lexer->text[8190], 'c');
  EXPECT_EQ(lexer->text[lexer->size], '\0');
  for (std::uint32_t i = lexer->size + 1; i < lexer->capacity; ++i)
    ASSERT_EQ(lexer->text[i], '\0') << "the new part is zero-filled";
}

TEST_F(TreeTest, AppendingCodePointsAndText) {
  struct Case {
    const char* name;
    std::function<void(Lexer&)> append;
    const char* bytes;
  };
  const Case cases[] = {
      {"ASCII", [](Lexer& l) { appendCodePoint(l, 'x'); }, "x"},
      {"euro sign", [](Lexer& l) { appendCodePoint(l, 0x20AC); }, "\xE2\x82\xAC"},
      {"supplementary", [](Lexer& l) { appendCodePoint(l, 0x1F600); }, "\xF0\x9F\x98\x80"},
      {"noncharacter becomes U+FFFD", [](Lexer& l) { appendCodePoint(l, 0xFFFE); }, "\xEF\xBF\xBD"},
      {"out of range becomes U+FFFD", [](Lexer& l) { appendCodePoint(l, 0x110000); }, "\xEF\xBF\xBD"},
      {"text bytes are code points", [](Lexer& l) { appendText(l, "a\xFF"); }, "a\xC3\xBF"},
      {"null text appends nothing", [](Lexer& l) { appendText(l, nullptr); }, ""},
      {"replace the last byte", [](Lexer& l) { appendText(l, "ab"); replaceLastByte(l, 'c'); }, "ac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lexer->size = 0;
    if (lexer->text) lexer->text[0] = '\0';
    c.append(*lexer);
    EXPECT_EQ(std::string(lexer->text ? lexer->text : "", lexer->size), c.bytes);
  }
  lexer->size = 0;
  replaceLastByte(*lexer, 'z');  // empty buffer: nothing happens
  EXPECT_EQ(lexer->size, 0u);
}

// Which held tokens the lexer frees depends on whether one was pushed back.
TEST_F(TreeTest, ReleaseLexerFreesExactlyTheTokensItOwns) {
  struct Case {
    const char* name;
    bool pushed, inserted;
    bool freesToken, freesInserted;
  };
  const Case cases[] = {
      {"pushed-back token", true, false, true, false},
      {"pushed-back token and re-opened element", true, true, true, true},
      {"re-opened element delivered, text still held", false, true, true, false},
      {"nothing pushed back: the parser owns the token", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!doc->lexer) doc->lexer = lexer = makeLexer(*doc);
    Node* token = text("t");
    Node* inserted = c.inserted ? element(TagB) : nullptr;
    if (inserted) appendNewAttr(*doc, inserted, "class", "x");
    lexer->token = token;
    lexer->insertedToken = inserted;
    lexer->pushed = c.pushed;
    releaseLexer(*doc);
    EXPECT_EQ(doc->lexer, nullptr);
    lexer = nullptr;
    // Whatever the lexer did not free is the test's to free; a double free or
    // a leak shows in the allocation count checked at the end.
    if (!c.freesToken) releaseNodes(*doc, token);
    if (inserted && !c.freesInserted) releaseNodes(*doc, inserted);
  }
  releaseLexer(*doc);  // no lexer: nothing happens
  doc->lexer = lexer = makeLexer(*doc);
}

TEST_F(TreeTest, ReleaseLexerFreesInlineStackStyleRulesAndBuffer) {
  appendRaw("some text");
  lexer->inlineCapacity = 12;
  lexer->inlineStack = newArray<InlineEntry>(*doc->allocator, 12);
  for (const char* name : {"b", "i", "font"}) {
    InlineEntry& entry = lexer->inlineStack[lexer->inlineDepth++];
    entry.tag = lookupTag(*doc, name);
    entry.element = dupString(*doc->allocator, name);
    Node* source = element(TagFont);
    appendNewAttr(*doc, source, "color", "red");
    entry.attrs = copyAttrList(*doc, source->attrs);
    releaseNodes(*doc, source);
  }
  lexer->stackInsertAt = 1;
  for (int i = 0; i < 2; ++i) {
    auto* rule = newRecord<StyleRule>(*doc->allocator);
    rule->tag = dupString(*doc->allocator, "p");
    rule->className = dupString(*doc->allocator, "c1");
    rule->properties = dupString(*doc->allocator, "color: red");
    rule->next = lexer->styleRules;
    lexer->styleRules = rule;
  }
  releaseLexer(*doc);
  EXPECT_EQ(doc->lexer, nullptr);
  // TearDown checks that every block was given back.
}

}  // namespace
}  // namespace vexa::test
