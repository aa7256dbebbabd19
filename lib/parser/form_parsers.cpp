// The form field parsers: select and optgroup hold options, option and
// textarea hold text.
//
// A select or optgroup left open ends at an end tag of an element that is
// open around it (pushed back for that element, reported missing its end
// tag), and an optgroup also at </select>: an unclosed one never takes in the
// rest of the document.
#include "parser/content_parsers.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"

namespace vexa {

static bool isOpenAncestorEnd(const Document& doc, const Node* token) {
  return token->kind == NodeKind::EndTagNode && token->tag && isOpenTag(doc, static_cast<TagId>(token->tag->id));
}

void parseSelect(Document& doc, Node* element, LexerMode /*mode*/) {
  if (modelHas(element, Empty)) return;
  cancelReopening(doc);
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token);
      return;
    }
    if (token->kind == NodeKind::StartTagNode &&
        (hasTagId(token, TagOption) || hasTagId(token, TagOptgroup) || hasTagId(token, TagScript))) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    if (isOpenAncestorEnd(doc, token)) {
      endElementBefore(doc, element, token);
      return;
    }
    discardToken(doc, element, token);
  }
  reportMissingEnd(doc, element);
}

void parseOptGroup(Document& doc, Node* element, LexerMode /*mode*/) {
  if (modelHas(element, Empty)) return;
  cancelReopening(doc);
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token);
      return;
    }
    if (token->kind == NodeKind::StartTagNode && (hasTagId(token, TagOption) || hasTagId(token, TagOptgroup))) {
      if (hasTagId(token, TagOptgroup)) reportTagProblem(doc, element, token, MessageCode::CannotBeNested);
      appendAndParse(doc, element, token, LexerMode::MixedText);
      continue;
    }
    if (isEndTagOf(token, TagSelect) || isOpenAncestorEnd(doc, token)) {
      endElementBefore(doc, element, token);
      return;
    }
    discardToken(doc, element, token);
  }
}

void parseText(Document& doc, Node* element, LexerMode /*mode*/) {
  if (modelHas(element, Empty)) return;
  cancelReopening(doc);
  const LexerMode mode = hasTagId(element, TagTextarea) ? LexerMode::PreformattedText : LexerMode::MixedText;
  for (;;) {
    Node* token = nextToken(doc, mode);
    if (!token) {
      reportMissingEnd(doc, element);
      return;
    }
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token);
      return;
    }
    if (token->kind == NodeKind::TextNode) {
      if (isEmptyText(token)) {
        releaseNodes(doc, token);
      } else {
        appendChild(element, token);
      }
      continue;
    }
    // Inline markup (start or end tag) is dropped and its text kept.
    if (isTagToken(token) && modelHas(token, Inline) && !modelHas(token, FormField)) {
      discardToken(doc, element, token);
      continue;
    }
    // A block, the next field (such as the next option) or a stray end tag ends the element.
    endElementBefore(doc, element, token);
    return;
  }
}

}  // namespace vexa
