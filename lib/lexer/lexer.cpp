/*
 * Creates and frees the lexer record, keeps its line and column in step with the input stream, and
 * enlarges the text buffer behind the inline appends. A lexer from makeLexer must be stored in
 * doc.lexer by the caller, since releaseLexer and syncLexerPosition find it there. Positions
 * arrive by direct copy or through the stream's hook, which carries the lexer as its context.
 */
#include "lexer/lexer.h"

#include <cstring>

#include "context/document.h"
#include "lexer/tree.h"
#include "streams/input_stream.h"
#include "streams/utf.h"

namespace vexa {

Lexer* makeLexer(Document& doc) {
  auto* lexer = newRecord<Lexer>(*doc.allocator);
  if (!lexer) return nullptr;
  lexer->line = 1;
  lexer->column = 1;
  lexer->possibleVersions = kInitialPossibleVersions;
  lexer->document = &doc;
  lexer->allocator = doc.allocator;
  return lexer;
}

// The slot table only borrows the rules, so they are freed once through the list and then just the
// table's array goes.
static void releaseStyleRules(Allocator& a, Lexer& lexer) {
  while (StyleRule* rule = lexer.styleRules) {
    lexer.styleRules = rule->next;
    a.free(rule->tag);
    a.free(rule->className);
    a.free(rule->properties);
    freeRecord(a, rule);
  }
  if (lexer.styleRuleSlots) a.free(lexer.styleRuleSlots);
  lexer.styleRuleSlots = nullptr;
  lexer.styleRuleSlotCount = 0;
  lexer.styleRulesIndexed = 0;
  lexer.styleRuleIndexHead = nullptr;
}

static void releaseAttrChain(Document& doc, NodeAttr* attr) {
  while (attr) {
    NodeAttr* next = attr->next;
    releaseAttr(doc, attr);
    attr = next;
  }
}

static void releaseInlineStack(Document& doc, Lexer& lexer) {
  while (lexer.inlineDepth > 0) {
    InlineEntry& entry = lexer.inlineStack[--lexer.inlineDepth];
    doc.allocator->free(entry.element);
    releaseAttrChain(doc, entry.attrs);
    entry = InlineEntry{};
  }
  doc.allocator->free(lexer.inlineStack);
  doc.allocator->free(lexer.inlineBuckets);
  lexer.inlineStack = nullptr;
  lexer.inlineBuckets = nullptr;
  lexer.inlineCapacity = 0;
  lexer.inlineBase = 0;
  lexer.stackInsertAt = -1;
  lexer.stackInsertNode = nullptr;
}

void releaseLexer(Document& doc) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  Allocator& a = *doc.allocator;
  releaseStyleRules(a, *lexer);

  // A pushed-back token (and the re-opened element delivered in front of it)
  // still belongs to the lexer; every other token belongs to the parser.
  if (lexer->pushed) {
    // Both fields may name the same node; the comparison keeps it from being released twice.
    if (lexer->insertedToken != lexer->token) releaseNodes(doc, lexer->insertedToken);
    releaseNodes(doc, lexer->token);
  } else if (lexer->insertedToken) {
    releaseNodes(doc, lexer->token);
  }
  lexer->token = lexer->insertedToken = nullptr;

  releaseInlineStack(doc, *lexer);
  a.free(lexer->text);
  freeRecord(a, lexer);
  doc.lexer = nullptr;
}

void syncLexerPosition(Document& doc) {
  if (!doc.lexer || !doc.docIn) return;
  doc.lexer->line = doc.docIn->line;
  doc.lexer->column = doc.docIn->column;
}

static void takeStreamPosition(void* context, int line, int column) {
  auto* lexer = static_cast<Lexer*>(context);
  lexer->line = line;
  lexer->column = column;
}

void attachLexerToStream(Lexer& lexer, InputStream& in) { setPositionHook(in, takeStreamPosition, &lexer); }

void detachLexerFromStream(InputStream& in) { setPositionHook(in, nullptr, nullptr); }

void growText(Lexer& lexer, std::uint32_t extra) {
  // Grown in 64 bits: a buffer past 4 GiB cannot be indexed by the spans.
  const std::uint64_t needed = std::uint64_t{lexer.size} + extra + 1;
  std::uint64_t capacity = lexer.capacity ? lexer.capacity : 8192;
  // Equality still grows, matching the test in appendByte: at size 8190 with capacity 8192, one
  // extra byte needs 8192, so the capacity becomes 16384.
  if (needed < lexer.capacity) return;
  while (needed >= capacity) capacity *= 2;
  // Capacities are 8192 times a power of two, so 2 GiB is the largest that passes; the next
  // doubling gives 4 GiB, one more than 32 bits hold.
  if (capacity > UINT32_MAX) lexer.allocator->panic("Out of memory!");
  // The block may move, so pointers into the old text go stale while offsets such as tokenStart
  // stay valid.
  auto* text = static_cast<char*>(lexer.allocator->realloc(lexer.text, capacity));
  std::memset(text + lexer.capacity, 0, capacity - lexer.capacity);
  lexer.text = text;
  lexer.capacity = static_cast<std::uint32_t>(capacity);
}

void appendLongCodePoint(Lexer& lexer, std::uint32_t codePoint) {
  char bytes[8] = {};
  const char* end = encodeUtf8ToBytes(bytes, codePoint);
  appendBytes(lexer, reinterpret_cast<const std::uint8_t*>(bytes), static_cast<std::uint32_t>(end - bytes));
}

void appendText(Lexer& lexer, const char* text) {
  if (!text) return;
  // The unsigned cast stops a negative char from widening into a huge code point: byte E9 is
  // appended as C3 A9.
  for (; *text; ++text) appendCodePoint(lexer, static_cast<unsigned char>(*text));
}

// Changes one byte and not the size, so it suits only a last character that is ASCII, as when
// readComment turns a hyphen into "=".
void replaceLastByte(Lexer& lexer, std::uint8_t byte) {
  if (lexer.size == 0) return;
  lexer.text[lexer.size - 1] = static_cast<char>(byte);
}

}  // namespace vexa
