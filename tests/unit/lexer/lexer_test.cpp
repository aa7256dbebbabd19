// The lexer record: initial state, the text buffer, the position it takes
// from the input stream, and what releasing it frees.
#include <functional>

#include "context/byte_buffer.h"
#include "context/pipeline.h"
#include "streams/input_stream.h"
#include "streams/utf.h"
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

// The inline forms of appendCodePoint give exactly the encoder's bytes, for
// every code point and for the values that have no UTF-8 form.
TEST_F(TreeTest, AppendCodePointWritesTheEncodersBytesForEveryValue) {
  std::string expected;
  auto check = [&](std::uint32_t cp) {
    char bytes[8];
    expected.append(bytes, encodeUtf8ToBytes(bytes, cp));
    appendCodePoint(*lexer, cp);
  };
  for (std::uint32_t cp = 0; cp <= 0x110001; ++cp) check(cp);
  for (std::uint32_t cp : {0x1FFFFFu, 0x3FFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) check(cp);
  ASSERT_EQ(lexer->size, expected.size());
  EXPECT_TRUE(std::string(lexer->text, lexer->size) == expected);
  EXPECT_EQ(lexer->text[lexer->size], '\0');
}

// Appending many bytes at once reaches the capacity and the bytes that one
// appendByte per byte would.
TEST_F(TreeTest, AppendBytesGrowsLikeOneByteAtATime) {
  const struct {
    std::uint32_t before, count;
  } cases[] = {{0, 1}, {0, 8190}, {0, 8191}, {8189, 1}, {8190, 1}, {8000, 500}, {5, 40000}, {100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.count));
    Lexer* byBytes = makeLexer(*doc);
    Lexer* atOnce = makeLexer(*doc);
    const std::string chunk(c.count, 'k');
    for (std::uint32_t i = 0; i < c.before; ++i) {
      appendByte(*byBytes, 'a');
      appendByte(*atOnce, 'a');
    }
    for (char ch : chunk) appendByte(*byBytes, static_cast<std::uint8_t>(ch));
    appendBytes(*atOnce, reinterpret_cast<const std::uint8_t*>(chunk.data()), c.count);
    EXPECT_EQ(atOnce->capacity, byBytes->capacity);
    ASSERT_EQ(atOnce->size, byBytes->size);
    if (atOnce->size) {
      EXPECT_EQ(std::string(atOnce->text, atOnce->size + 1), std::string(byBytes->text, byBytes->size + 1));
    }
    for (Lexer* l : {byBytes, atOnce}) {
      doc->allocator->free(l->text);
      freeRecord(*doc->allocator, l);
    }
  }
}

// A parse hands the stream's position to its lexer only while it runs: the
// stream may be released before the lexer, or the lexer before the stream.
TEST_F(TreeTest, ParseLeavesNoPositionHookOnTheStream) {
  const std::string input = "<p>x\x93</p>";
  ByteBuffer buffer;
  buffer.init(doc->allocator);
  buffer.attach(input.data(), static_cast<std::uint32_t>(input.size()));
  InputStream* in = openBufferInputStream(*doc, buffer, CharEncoding::Latin1);
  EXPECT_GE(parseStream(*doc, *in), 0);
  lexer = doc->lexer;
  ASSERT_NE(lexer, nullptr);
  EXPECT_EQ(in->positionHook, nullptr);
  EXPECT_EQ(in->positionContext, nullptr);
  lexer->line = 40;
  lexer->column = 2;
  while (readChar(*in) != -1) {
  }
  EXPECT_EQ(lexer->line, 40) << "the stream no longer moves the lexer";
  EXPECT_EQ(lexer->column, 2);
  releaseInputStream(in);
}

// While attached, the stream's position at an input warning becomes the
// lexer's, and stays so afterwards.
TEST_F(TreeTest, AttachedLexerTakesTheStreamPositionAtInputWarnings) {
  const std::string input = "ab\ncd\x93" "ef";
  ByteBuffer buffer;
  buffer.init(doc->allocator);
  buffer.attach(input.data(), static_cast<std::uint32_t>(input.size()));
  InputStream* in = openBufferInputStream(*doc, buffer, CharEncoding::Latin1);
  attachLexerToStream(*lexer, *in);
  while (readChar(*in) != -1) {
  }
  EXPECT_EQ(lexer->line, 2);
  EXPECT_EQ(lexer->column, 3);
  EXPECT_EQ(captured, "line 2 column 3 - Warning: replacing invalid character code 147\n");
  detachLexerFromStream(*in);
  releaseInputStream(in);
}

// Which held tokens the lexer frees depends on whether one was pushed back.
TEST_F(TreeTest, ReleaseLexerFreesExactlyTheTokensItOwns) {
  struct Case {
    const char* name;
    bool pushed, inserted;
    bool freesToken, freesInserted;
    bool insertedIsToken = false;  // the re-opened element itself was pushed back
  };
  const Case cases[] = {
      {"pushed-back token", true, false, true, false},
      {"pushed-back token and re-opened element", true, true, true, true},
      {"pushed-back re-opened element is freed once", true, true, true, true, true},
      {"re-opened element delivered, text still held", false, true, true, false},
      {"nothing pushed back: the parser owns the token", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!doc->lexer) doc->lexer = lexer = makeLexer(*doc);
    Node* inserted = c.inserted ? element(TagB) : nullptr;
    Node* token = c.insertedIsToken ? inserted : text("t");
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
