#include "parser/inline_stack.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"

namespace vexa {

bool hasPendingReinsertion(const Lexer& lexer) {
  return lexer.stackInsertAt >= 0 || lexer.stackInsertNode != nullptr;
}

Node* nextReopenedElement(Document& doc) {
  Lexer& lexer = *doc.lexer;
  if (lexer.stackInsertAt < 0) {
    Node* saved = lexer.stackInsertNode;
    lexer.stackInsertNode = nullptr;
    return saved;
  }
  if (!lexer.stackInsertNode) syncLexerPosition(doc);
  const InlineEntry& entry = lexer.inlineStack[lexer.stackInsertAt];
  Node* node = allocNode(*doc.allocator, &lexer);
  node->kind = NodeKind::StartTagNode;
  node->implicit = true;
  node->start = lexer.tokenStart;
  node->end = lexer.tokenEnd;
  node->element = dupString(*doc.allocator, entry.element);
  node->tag = entry.tag;
  node->attrs = copyAttrList(doc, entry.attrs);
  ++lexer.stackInsertAt;
  if (lexer.stackInsertAt >= lexer.inlineDepth) lexer.stackInsertAt = -1;
  return node;
}

}  // namespace vexa
