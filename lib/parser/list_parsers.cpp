// The list parsers: ul, ol, dir and menu hold li items, dl holds dt and dd.
// Content that stands in a list without its item gets an implied item; the
// implied items of ul-like lists are styled so that they look as written.
//
// Every token an implied or continued item is given is consumed by it or
// discarded here: a list never offers the same token to its items twice.
#include "parser/content_parsers.h"

#include "clean/style_rules.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"

namespace vexa {

// An end tag of an element that is open inside the innermost body; ends at
// or above the body are not a list's business.
static bool isOpenInsideBody(Document& doc, const Node* token) {
  if (!token->tag) return false;
  const TagId id = static_cast<TagId>(token->tag->id);
  if (id == TagHtml || id == TagBody || id == TagFrameset || id == TagHead) return false;
  if (id == TagNoframes) {
    // In a frameset document the body itself stands in a noframes element.
    const Node* body = bodyOf(doc);
    const std::uint32_t above = body && hasTagId(body->parent, TagNoframes) ? 1 : 0;
    return doc.lexer->openTags[TagNoframes] > above;
  }
  return isOpenTag(doc, id);
}

// After an item was given the pushed-back token (`before` is the count of
// tokens delivered when it was pushed back): when the item read that one
// token and gave it back, it is discarded, so the list goes on with the next
// token instead of offering it to another item forever.
static void discardIfRefused(Document& doc, Node* list, std::uint64_t before) {
  Lexer& lexer = *doc.lexer;
  if (!lexer.pushed || lexer.tokensDelivered != before + 1) return;
  discardToken(doc, list, nextToken(doc, LexerMode::SpaceIgnoring));
}

static Node* lastItemStart(Node* list) {
  for (Node* child = list->lastChild; child; child = child->prev)
    if (child->kind == NodeKind::StartTagNode && hasTagId(child, TagLi)) return child;
  return nullptr;
}

void parseList(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  cancelReopening(doc);

  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token, false);
      return;
    }
    if (isStartTagOf(token, TagLi)) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    if (isElementKind(token) || token->kind == NodeKind::TextNode) {
      pushBackToken(doc);
      const std::uint64_t before = lexer.tokensDelivered;
      if (modelHas(token, Block) && lexer.blocksExcluded) {
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        return;
      }
      if (lexer.exiledFromTable && (modelHas(token, TableContent | RowGroup | RowContent) || hasTagId(token, TagTable)))
        return;
      Node* item = hasTagId(element, TagOl) ? lastItemStart(element) : nullptr;
      if (item) {
        // An ordered list goes on in its last item, keeping the numbering.
        reportTagProblem(doc, element, item, MessageCode::MissingStartTag);
        parseChild(doc, item, LexerMode::SpaceIgnoring);
      } else {
        item = makeImpliedElement(doc, TagLi);
        addStyleProperty(doc, item, modelHas(token, Block) ? "list-style: none; display: inline" : "list-style: none");
        reportTagProblem(doc, element, item, MessageCode::MissingStartTag);
        appendAndParse(doc, element, item, LexerMode::SpaceIgnoring);
      }
      discardIfRefused(doc, element, before);
      continue;
    }
    if (isEndTagOf(token, TagForm)) {
      noteMisplacedForm(doc);
      discardToken(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode && modelHas(token, Inline)) {
      popInline(doc, token);
      discardToken(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode && isOpenInsideBody(doc, token)) {
      reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
      pushBackToken(doc);
      return;
    }
    discardToken(doc, element, token);
  }
  reportMissingEnd(doc, element);
}

void parseDefList(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  cancelReopening(doc);

  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token, false);
      return;
    }
    if (token->kind == NodeKind::TextNode) {
      pushBackToken(doc);
      const std::uint64_t before = lexer.tokensDelivered;
      Node* term = makeImpliedElement(doc, TagDt);
      reportTagProblem(doc, element, term, MessageCode::MissingStartTag);
      appendAndParse(doc, element, term, LexerMode::SpaceIgnoring);
      discardIfRefused(doc, element, before);
      continue;
    }
    if (isEndTagOf(token, TagForm)) {
      noteMisplacedForm(doc);
      discardToken(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode) {
      if (isOpenInsideBody(doc, token)) {
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
        return;
      }
      discardToken(doc, element, token);
      continue;
    }
    if (isStartTagOf(token, TagCenter)) {
      // A center cannot stand in the list: it goes next to it, and the rest
      // of the list continues in a new one after it.
      if (element->firstChild) {
        placeAfter(element, token);
      } else {
        placeBefore(element, token);
      }
      lexer.blocksExcluded = false;
      --lexer.openTags[TagDl];
      parseChild(doc, token, LexerMode::SpaceIgnoring);
      ++lexer.openTags[TagDl];
      lexer.blocksExcluded = true;
      if (token->parent && token->parent->lastChild == token) {
        Node* rest = makeImpliedElement(doc, TagDl);
        placeAfter(token, rest);
        element = rest;
      }
      continue;
    }
    if (isStartTagOf(token, TagDd) || isStartTagOf(token, TagDt)) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    if (isTagToken(token)) {
      pushBackToken(doc);
      const std::uint64_t before = lexer.tokensDelivered;
      if (!modelHas(token, Block | Inline)) {
        reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
        return;
      }
      if (modelHas(token, Block) && !modelHas(token, Inline) && lexer.blocksExcluded) return;
      Node* definition = makeImpliedElement(doc, TagDd);
      reportTagProblem(doc, element, definition, MessageCode::MissingStartTag);
      appendAndParse(doc, element, definition, LexerMode::SpaceIgnoring);
      discardIfRefused(doc, element, before);
      continue;
    }
    discardToken(doc, element, token);
  }
  reportMissingEnd(doc, element);
}

}  // namespace vexa
