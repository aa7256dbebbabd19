// The preformatted text parser: pre and the obsolete or declared tags read
// like it.
//
// Inside preformatted content nothing sheds edge spaces; only a block-level
// element splits a pre, which then goes on in a new implied pre after it.
#include "parser/content_parsers.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"

namespace vexa {

// The content of a pre split around a block: while the block is parsed it
// stands after the pre, not inside it.
static void parseOutsidePre(Document& doc, Node* pre, Node* block) {
  Lexer& lexer = *doc.lexer;
  const std::uint32_t id = pre->tag->id < kTagRows ? static_cast<std::uint32_t>(pre->tag->id) : 0u;
  --lexer.openPreParsed;
  --lexer.openTags[id];
  parseChild(doc, block, LexerMode::SpaceIgnoring);
  ++lexer.openPreParsed;
  ++lexer.openTags[id];
}

static bool isAncestorEndForPre(const Document& doc, const Node* token) {
  if (token->kind != NodeKind::EndTagNode || !token->tag) return false;
  const TagId id = static_cast<TagId>(token->tag->id);
  return id != TagBody && id != TagHtml && isOpenTag(doc, id);
}

void parsePre(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  reopenInline(doc, nullptr);
  for (;;) {
    Node* token = nextToken(doc, LexerMode::PreformattedText);
    if (!token) {
      reportMissingEnd(doc, element);
      return;
    }
    if (discardUntagged(doc, element, token)) continue;
    if (lexer.exiledFromTable && token->kind == NodeKind::EndTagNode &&
        (modelHas(token, TableContent) || hasTagId(token, TagTable))) {
      // Moved out of a table: the table's own end tags go back to it.
      pushBackToken(doc);
      shedEdgeSpaces(element, doc);
      return;
    }
    if (isOwnEndTag(element, token) || isAncestorEndForPre(doc, token)) {
      if (isOwnEndTag(element, token)) {
        releaseNodes(doc, token);
      } else {
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
      }
      element->closed = true;
      shedEdgeSpaces(element, doc);
      return;
    }
    if (token->kind == NodeKind::TextNode) {
      appendChild(element, token);
      continue;
    }
    if (placeMiscNode(element, token)) continue;
    if (!isElementKind(token)) {
      discardToken(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagP)) {
      reportTagProblem(doc, element, token, MessageCode::UsingBrInstead);
      shedEdgeSpaces(element, doc);
      renameElement(doc, token, TagBr, false, false);
      releaseAttrList(doc, token);
      appendChild(element, token);
      continue;
    }
    if ((modelHas(token, Inline) && !hasTagId(token, TagParam)) || modelHas(token, UserDefined)) {
      if (hasTagId(token, TagBr)) shedEdgeSpaces(element, doc);
      appendAndParse(doc, element, token, LexerMode::PreformattedText);
      continue;
    }
    if (modelHas(token, TableContent | RowContent) || hasTagId(token, TagTable)) {
      if (!lexer.exiledFromTable) reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
      pushBackToken(doc);
      shedEdgeSpaces(element, doc);
      return;
    }
    if (hasTagId(token, TagHtml) || hasTagId(token, TagHead) || hasTagId(token, TagBody)) {
      discardToken(doc, element, token);
      continue;
    }
    if (modelHas(token, HeadContent) && !modelHas(token, Block)) {
      relocateToHead(doc, element, token);
      continue;
    }
    if (!modelHas(token, Block)) {
      // Not a block (a list item, a frame, a field): it cannot stand in the
      // pre and ends it.
      reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
      pushBackToken(doc);
      shedEdgeSpaces(element, doc);
      return;
    }
    // A block splits the pre: it follows the pre, and the rest of the
    // content goes into a new pre after it.
    reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
    shedEdgeSpaces(element, doc);
    placeAfter(element, token);
    parseOutsidePre(doc, element, token);
    Node* rest = makeImpliedElement(doc, TagPre);
    if (!token->parent) {
      releaseNodes(doc, rest);
      return;
    }
    placeAfter(token, rest);
    reportImplied(doc, element, rest);
    element = rest;
  }
}

}  // namespace vexa
