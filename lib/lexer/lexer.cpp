#include "lexer/lexer.h"

#include <cstring>

#include "context/document.h"
#include "lexer/tree.h"
#include "streams/utf.h"

namespace vexa {

Lexer* makeLexer(Document& doc) {
  void* block = doc.allocator->alloc(sizeof(Lexer));
  if (!block) return nullptr;
  auto* lexer = new (block) Lexer{};
  lexer->line = 1;
  lexer->column = 1;
  lexer->possibleVersions = kInitialPossibleVersions;
  lexer->document = &doc;
  lexer->allocator = doc.allocator;
  return lexer;
}

static void releaseStyleRules(Allocator& a, Lexer& lexer) {
  while (StyleRule* rule = lexer.styleRules) {
    lexer.styleRules = rule->next;
    a.free(rule->tag);
    a.free(rule->className);
    a.free(rule->properties);
    freeRecord(a, rule);
  }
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
  lexer.stackInsertAt = nullptr;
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

void appendByte(Lexer& lexer, std::uint8_t byte) {
  if (lexer.size + 2 >= lexer.capacity) {
    // Grown in 64 bits: a buffer past 4 GiB cannot be indexed by the spans.
    std::uint64_t capacity = lexer.capacity ? lexer.capacity : 8192;
    while (lexer.size + std::uint64_t{2} >= capacity) capacity *= 2;
    if (capacity > UINT32_MAX) lexer.allocator->panic("Out of memory!");
    auto* text = static_cast<char*>(lexer.allocator->realloc(lexer.text, capacity));
    std::memset(text + lexer.capacity, 0, capacity - lexer.capacity);
    lexer.text = text;
    lexer.capacity = static_cast<std::uint32_t>(capacity);
  }
  lexer.text[lexer.size++] = static_cast<char>(byte);
  lexer.text[lexer.size] = '\0';
}

void appendCodePoint(Lexer& lexer, std::uint32_t codePoint) {
  char bytes[8] = {};
  const char* end = encodeUtf8ToBytes(bytes, codePoint);
  for (const char* p = bytes; p < end; ++p) appendByte(lexer, static_cast<std::uint8_t>(*p));
}

void appendText(Lexer& lexer, const char* text) {
  if (!text) return;
  for (; *text; ++text) appendCodePoint(lexer, static_cast<unsigned char>(*text));
}

void replaceLastByte(Lexer& lexer, std::uint8_t byte) {
  if (lexer.size == 0) return;
  lexer.text[lexer.size - 1] = static_cast<char>(byte);
}

}  // namespace vexa
