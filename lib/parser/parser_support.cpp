/*
 * Settles what happens to a token or element at the points where parsers hand over to each other.
 * A rejected token is reported and then released, one that belongs to an ancestor is pushed back,
 * and a child is linked into the tree before its parser runs. parseImpliedFor also checks that the
 * child's parser made progress.
 */
#include "parser/parser_support.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "report/report.h"

namespace vexa {

void discardToken(Document& doc, Node* element, Node* token) {
  reportTagProblem(doc, element, token, MessageCode::DiscardingUnexpected);
  releaseNodes(doc, token);
}

bool discardUntagged(Document& doc, Node* element, Node* token) {
  if (!isTagToken(token) || token->tag) return false;
  discardToken(doc, element, token);
  return true;
}

// The end tag is released first, so callers cannot use it afterwards.
void closeElement(Document& doc, Node* element, Node* endTag, bool shed) {
  releaseNodes(doc, endTag);
  element->closed = true;
  if (shed) shedEdgeSpaces(element, doc);
}

void endElementBefore(Document& doc, Node* element, Node* token) {
  if (!modelHas(element, OptionalEnd) && !element->implicit)
    reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
  pushBackToken(doc);
  shedEdgeSpaces(element, doc);
}

void reportMissingEnd(Document& doc, Node* element) {
  if (!modelHas(element, OptionalEnd)) reportTagProblem(doc, element, element, MessageCode::MissingEndTag);
}

void reportImplied(Document& doc, Node* element, Node* implied) {
  reportTagProblem(doc, element, implied, MessageCode::InsertingImplicitTag);
}

void parseChild(Document& doc, Node* child, LexerMode mode) { runTagParser(doc, child, mode); }

void appendAndParse(Document& doc, Node* element, Node* child, LexerMode mode) {
  appendChild(element, child);
  runTagParser(doc, child, mode);
}

void parseImpliedFor(Document& doc, Node* element, Node* implied, LexerMode mode) {
  Lexer* lexer = doc.lexer;
  // Token and position are noted before the child's parser runs; comparing them afterwards shows
  // whether anything was read.
  Node* token = lexer && lexer->pushed ? lexer->token : nullptr;
  const int line = token ? lexer->line : 0;
  const int column = token ? lexer->column : 0;
  appendAndParse(doc, element, implied, mode);
  // Still pushed back, and no token read since: the parser never took it.
  if (!token || !lexer->pushed || lexer->token != token || lexer->insertedToken || lexer->line != line ||
      lexer->column != column)
    return;
  // Cleared before the token is released, so the lexer no longer marks a released node as pushed
  // back.
  lexer->pushed = false;
  discardToken(doc, implied, token);
}

bool isOpenTag(const Document& doc, TagId id) {
  // The range test comes before the lookup to keep the index inside openTags.
  return doc.lexer && id != TagUnknown && id < kTagRows && doc.lexer->openTags[id] != 0;
}

bool insidePreOpen(const Document& doc) { return doc.lexer && doc.lexer->openPreParsed != 0; }

}  // namespace vexa
