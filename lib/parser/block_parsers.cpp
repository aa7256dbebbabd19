// The block and inline content parsers. parseBlock builds containers (div,
// blockquote, li, dd, td, th, form, object, ...); parseInline builds inline
// elements and the blocks whose content is inline only (p, headings, dt,
// caption, ...).
//
// Conventions (beyond those of parser_support.h):
// - Both re-open the inline elements a block boundary cut off (the inline
//   stack); parseInline pushes written inline elements on the stack and pops
//   them at their end tag.
// - An object element opens a window of its own on the stack; the guard below
//   gives the outer window back on every path out of parseBlock.
// - Inside preformatted content (the mode received is PreformattedText)
//   nothing sheds edge spaces.
#include "parser/content_parsers.h"

#include "clean/style_rules.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"

namespace vexa {

namespace {

// Remembers the inline window of an object element and gives the outer one
// back when the parser leaves, whichever way it leaves.
class InlineWindow {
 public:
  InlineWindow(Lexer& lexer, bool open) : lexer_(lexer), open_(open), saved_(lexer.inlineBase) {
    if (open_) lexer_.inlineBase = lexer_.inlineDepth;
  }
  ~InlineWindow() {
    if (open_) lexer_.inlineBase = saved_;
  }
  InlineWindow(const InlineWindow&) = delete;
  InlineWindow& operator=(const InlineWindow&) = delete;

 private:
  Lexer& lexer_;
  bool open_;
  int saved_;
};

// Open-element counts a parser adds for blocks it moved its element into (a
// heading continued inside a div), taken back when the parser leaves.
class AddedOpenTags {
 public:
  explicit AddedOpenTags(Lexer& lexer) : lexer_(lexer) {}
  ~AddedOpenTags() {
    lexer_.openTags[TagCenter] -= centers_;
    lexer_.openTags[TagDiv] -= divs_;
  }
  AddedOpenTags(const AddedOpenTags&) = delete;
  AddedOpenTags& operator=(const AddedOpenTags&) = delete;

  /// A center or a div now encloses the element.
  void add(TagId id) {
    std::uint32_t& count = id == TagCenter ? centers_ : divs_;
    ++count;
    ++lexer_.openTags[id == TagCenter ? TagCenter : TagDiv];
  }

 private:
  Lexer& lexer_;
  std::uint32_t centers_ = 0;
  std::uint32_t divs_ = 0;
};

}  // namespace

static bool isStartOrEmpty(const Node* token) { return isElementKind(token); }
static bool isEndTag(const Node* token) { return token->kind == NodeKind::EndTagNode; }

// The token takes another built-in tag and its name.
static void retag(Document& doc, Node* token, TagId id) {
  token->tag = tagById(id);
  doc.allocator->free(token->element);
  token->element = dupString(*doc.allocator, token->tag->name);
}

static void shedUnlessPre(Document& doc, Node* element, bool insidePre) {
  if (!insidePre) shedEdgeSpaces(element, doc);
}

// An implied element whose next token is the same element as written: the
// written one is used instead. Only when nothing is pushed back.
static Node* preferWritten(Document& doc, Node* implied, LexerMode mode) {
  if (!implied->implicit || doc.lexer->pushed) return implied;
  Node* next = nextToken(doc, mode);
  if (next && isStartOrEmpty(next) && next->tag && next->tag == implied->tag) {
    releaseNodes(doc, implied);
    return next;
  }
  if (next) pushBackToken(doc);
  return implied;
}

static bool isTextDirectBlock(const Node* element) {
  return hasTagId(element, TagBlockquote) || hasTagId(element, TagBody) || hasTagId(element, TagForm) ||
         hasTagId(element, TagMap) || hasTagId(element, TagNoscript);
}

static bool parentParsedAsList(const Node* element) {
  return element->parent && element->parent->tag && element->parent->tag->parser == parseList;
}

// The head's parser is running, or the element was moved into the head (head
// content met in the body is parsed where it now stands). No walk up the tree:
// a body tag deep in a document must not cost its depth.
static bool insideHead(const Document& doc, const Node* element) {
  return isOpenTag(doc, TagHead) || hasTagId(element->parent, TagHead);
}

// ---- parseBlock ------------------------------------------------------------

void parseBlock(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  if (hasTagId(element, TagForm) && lexer.openTags[TagForm] > 1)
    reportTagProblem(doc, element, element, MessageCode::ShouldNotBeNested);

  const bool objectLike = modelHas(element, ObjectLike);
  InlineWindow window(lexer, objectLike);
  const bool mixedElement = modelHas(element, Mixed);
  if (!mixedElement) reopenInline(doc, nullptr);

  bool reopenPending = true;
  bool mixed = false;
  Node* token = nullptr;
  while ((token = nextToken(doc, mixed ? LexerMode::MixedText : LexerMode::SpaceIgnoring))) {
    if (discardUntagged(doc, element, token)) continue;

    // The element's own end tag (or the one it had before a rename).
    if (isEndTag(token) && token->tag &&
        (token->tag == element->tag || (element->originalTag && token->tag == element->originalTag))) {
      if (objectLike) popToBase(doc);
      closeElement(doc, element, token);
      return;
    }

    if (hasTagId(token, TagBody) && insideHead(doc, element)) {
      pushBackToken(doc);
      break;
    }
    if (hasTagId(token, TagHtml) || hasTagId(token, TagHead) || hasTagId(token, TagBody)) {
      if (isStartOrEmpty(token)) {
        discardToken(doc, element, token);
      } else {
        releaseNodes(doc, token);
      }
      continue;
    }

    if (isEndTag(token)) {
      if (hasTagId(token, TagBr)) {
        token->kind = NodeKind::StartTagNode;
      } else if (hasTagId(token, TagP)) {
        token->kind = NodeKind::EmptyTagNode;
        token->implicit = true;
      } else if (lexer.exiledFromTable && (modelHas(token, TableContent) || hasTagId(token, TagTable))) {
        // Content moved out of a table hands the table's tokens back.
        pushBackToken(doc);
        shedEdgeSpaces(element, doc);
        return;
      } else if (isOpenTag(doc, token->tag->id)) {
        pushBackToken(doc);
        break;
      }
    }

    if (token->kind == NodeKind::TextNode) {
      if (reopenPending) {
        reopenPending = false;
        if (!mixedElement && reopenInline(doc, token) > 0) continue;
      }
      appendChild(element, token);
      if (isTextDirectBlock(element)) narrowVersions(doc, ~VersionSet{0x124});
      mixed = true;
      continue;
    }

    if (placeMiscNode(element, token)) continue;

    if (hasTagId(token, TagParam)) {
      if (modelHas(element, ParamContainer) && isStartOrEmpty(token)) {
        appendChild(element, token);
      } else {
        discardToken(doc, element, token);
      }
      continue;
    }
    if (hasTagId(token, TagArea)) {
      if (hasTagId(element, TagMap) && isStartOrEmpty(token)) {
        appendChild(element, token);
      } else {
        discardToken(doc, element, token);
      }
      continue;
    }

    if (!modelHas(token, Inline)) {
      if (!isStartOrEmpty(token)) {
        if (isEndTagOf(token, TagForm)) noteMisplacedForm(doc);
        discardToken(doc, element, token);
        continue;
      }
      if (hasTagId(element, TagLi) && (hasTagId(token, TagFrame) || hasTagId(token, TagFrameset) ||
                                        hasTagId(token, TagOptgroup) || hasTagId(token, TagOption))) {
        discardToken(doc, element, token);
        continue;
      }
      if (hasTagId(element, TagTd) || hasTagId(element, TagTh)) {
        if (modelHas(token, HeadContent)) {
          relocateToHead(doc, element, token);
          continue;
        }
        if (modelHas(token, ListItem)) {
          pushBackToken(doc);
          token = makeImpliedElement(doc, TagUl);
          styleImpliedList(doc, token);
          lexer.blocksExcluded = true;
        } else if (modelHas(token, DefListItem)) {
          pushBackToken(doc);
          token = makeImpliedElement(doc, TagDl);
          lexer.blocksExcluded = true;
        } else if (!modelHas(token, Block)) {
          pushBackToken(doc);
          shedEdgeSpaces(element, doc);
          return;
        }
      } else if (!modelHas(token, Block)) {
        if (modelHas(token, HeadContent)) {
          relocateToHead(doc, element, token);
          continue;
        }
        Node* cell = element->parent;
        if (hasTagId(element, TagForm) && hasTagId(cell, TagTd) && cell->implicit &&
            (hasTagId(token, TagTd) || hasTagId(token, TagTh))) {
          // A form that was given a cell of its own: the next cell is dropped,
          // a header cell turns the implied one into a header.
          const bool header = hasTagId(token, TagTh);
          discardToken(doc, element, token);
          if (header) retag(doc, cell, TagTh);
          continue;
        }
        if (!modelHas(element, OptionalEnd) && !element->implicit)
          reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
        if (modelHas(token, ListItem)) {
          if (parentParsedAsList(element)) {
            shedEdgeSpaces(element, doc);
            return;
          }
          token = makeImpliedElement(doc, TagUl);
          styleImpliedList(doc, token);
        } else if (modelHas(token, DefListItem)) {
          if (hasTagId(element->parent, TagDl)) {
            shedEdgeSpaces(element, doc);
            return;
          }
          token = makeImpliedElement(doc, TagDl);
        } else if (modelHas(token, TableContent | RowContent)) {
          if (lexer.exiledFromTable) return;
          token = makeImpliedElement(doc, TagTable);
        } else {
          if (objectLike) popToBase(doc);
          shedEdgeSpaces(element, doc);
          return;
        }
      } else if (lexer.blocksExcluded) {
        if (!modelHas(element, OptionalEnd))
          reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
        shedEdgeSpaces(element, doc);
        return;
      }
    }

    if (isStartOrEmpty(token)) {
      if (modelHas(token, Inline)) {
        if (reopenPending && !token->implicit) {
          reopenPending = false;
          if (!mixedElement && reopenInline(doc, token) > 0) continue;
        }
        mixed = true;
      } else {
        reopenPending = true;
        mixed = false;
      }
      if (hasTagId(token, TagBr)) shedEdgeSpaces(element, doc);
      token = preferWritten(doc, token, mixed ? LexerMode::MixedText : LexerMode::SpaceIgnoring);
      appendChild(element, token);
      if (token->implicit) reportImplied(doc, element, token);
      // A container inferred for the pushed-back token that gives it straight
      // back would be inferred again for it forever: the token is dropped.
      const bool inferredFor = token->implicit && lexer.pushed;
      const std::uint64_t before = lexer.tokensDelivered;
      parseChild(doc, token, LexerMode::SpaceIgnoring);
      if (inferredFor && lexer.pushed && lexer.tokensDelivered == before + 1)
        discardToken(doc, element, nextToken(doc, LexerMode::SpaceIgnoring));
      continue;
    }

    if (isEndTag(token) && modelHas(token, Inline)) popInline(doc, token);
    discardToken(doc, element, token);
  }

  reportMissingEnd(doc, element);
  if (objectLike) popToBase(doc);
  shedEdgeSpaces(element, doc);
}

// ---- parseInline -----------------------------------------------------------

// Tags that may nest inside themselves without being taken for an end tag.
static bool mayNest(const Node* node) {
  return hasTagId(node, TagA) || hasTagId(node, TagBig) || hasTagId(node, TagFont) || hasTagId(node, TagQ) ||
         hasTagId(node, TagSmall) || hasTagId(node, TagSpan) || hasTagId(node, TagSub) || hasTagId(node, TagSup);
}

static bool endsWithSpace(const Lexer& lexer, const Node* text) {
  if (!text || text->kind != NodeKind::TextNode || text->end <= text->start) return false;
  const char last = lexer.text[text->end - 1];
  return last == ' ' || last == '\n';
}

// A font whose only child is an a: the a takes the font's place and the font
// goes inside it, holding what the a held.
static void hoistOnlyLink(Node* font) {
  Node* link = font->firstChild;
  if (!link || link != font->lastChild || !isElementKind(link) || !hasTagId(link, TagA)) return;
  unlinkNode(link);
  while (Node* child = link->firstChild) appendChild(font, unlinkNode(child));
  placeBefore(font, link);
  unlinkNode(font);
  appendChild(link, font);
}

// The heading or dt goes on in a copy of itself placed after the node.
static Node* continueInCopy(Document& doc, Node* element, Node* after) {
  Node* copy = copyElementShallow(doc, element);
  copy->parent = nullptr;
  placeAfter(after, copy);
  return copy;
}

void parseInline(Document& doc, Node* element, LexerMode mode) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  const bool mixedElement = modelHas(element, Mixed);
  if (!mixedElement) {
    if (modelHas(element, Block) || hasTagId(element, TagDt)) {
      reopenInline(doc, nullptr);
    } else if (modelHas(element, Inline)) {
      pushInline(doc, element);
    }
  }
  if (hasTagId(element, TagNobr)) doc.layoutProblems |= 0x4;
  if (hasTagId(element, TagFont)) doc.layoutProblems |= 0x8;

  const bool insidePre = mode == LexerMode::PreformattedText;
  const LexerMode readMode = insidePre ? LexerMode::PreformattedText : LexerMode::MixedText;
  AddedOpenTags added(lexer);

  for (;;) {
    Node* token = nextToken(doc, readMode);
    if (!token) {
      reportMissingEnd(doc, element);
      return;
    }
    if (discardUntagged(doc, element, token)) continue;

    if (isOwnEndTag(element, token)) {
      if (modelHas(element, Inline)) popInline(doc, token);
      releaseNodes(doc, token);
      shedUnlessPre(doc, element, insidePre);
      if (hasTagId(element, TagFont)) hoistOnlyLink(element);
      element->closed = true;
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    if (isStartTagOf(token, TagQ) && isOnStack(doc, token))
      reportElementNote(doc, element, token, MessageCode::NestedQuotation);

    if (token->kind == NodeKind::StartTagNode && token->tag == element->tag && isOnStack(doc, token) &&
        !token->implicit && !element->implicit && modelHas(token, Inline) && !mayNest(token)) {
      if (element->lastChild && !token->attrs && element->lastChild->kind == NodeKind::TextNode &&
          !endsWithSpace(lexer, element->lastChild)) {
        reportElementNote(doc, element, token, MessageCode::StartTagMeantAsEndTagNested);
        token->kind = NodeKind::EndTagNode;
        pushBackToken(doc);
        continue;
      }
      if (!(token->attrs && element->attrs)) reportElementNote(doc, element, token, MessageCode::NestedEmphasis);
    }

    if (token->kind == NodeKind::TextNode) {
      if (isEmptyText(token)) {
        releaseNodes(doc, token);
      } else {
        appendChild(element, token);
      }
      continue;
    }
    if (placeMiscNode(element, token)) continue;

    if (hasTagId(token, TagHtml)) {
      if (isStartOrEmpty(token)) {
        discardToken(doc, element, token);
        continue;
      }
      pushBackToken(doc);
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    if (isStartTagOf(token, TagP) && token->kind == NodeKind::StartTagNode &&
        (insidePre || hasTagId(element, TagDt) || isOpenTag(doc, TagDt))) {
      retag(doc, token, TagBr);
      shedUnlessPre(doc, element, insidePre);
      appendChild(element, token);
      continue;
    }
    if (isStartTagOf(token, TagP) && token->kind == NodeKind::StartTagNode && hasTagId(element, TagAddress)) {
      narrowVersions(doc, ~VersionSet{0x124});
      appendAndParse(doc, element, token, mode);
      continue;
    }

    if (isEndTagOf(token, TagBr)) {
      token->kind = NodeKind::StartTagNode;
    } else if (isEndTagOf(token, TagP) && !isOpenTag(doc, TagP)) {
      renameElement(doc, token, TagBr, false, false);
      shedUnlessPre(doc, element, insidePre);
      appendChild(element, token);
      appendChild(element, makeImpliedElement(doc, TagBr));
      continue;
    }

    if (isEndTag(token) && modelHas(element, Inline) && modelHas(token, Inline) && !hasTagId(token, TagA) &&
        !modelHas(token, ObjectLike) && token->tag != element->tag) {
      if (!hasTagId(element, TagA) && isOnStack(doc, element) && isOnStack(doc, token) &&
          swapInlineEntries(doc, element, token)) {
        reportTagProblem(doc, element, token, MessageCode::UnexpectedEndTagReplaced);
        pushBackToken(doc);
        reopenFrom(doc, nullptr, element);
        shedUnlessPre(doc, element, insidePre);
        return;
      }
      popInline(doc, element);
      if (hasTagId(element, TagA)) {
        discardToken(doc, element, token);
        continue;
      }
      reportTagProblem(doc, element, token, MessageCode::UnexpectedReplacedByEndTag);
      releaseNodes(doc, token);
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    if (lexer.exiledFromTable && isEndTag(token) && (modelHas(token, TableContent) || hasTagId(token, TagTable))) {
      pushBackToken(doc);
      shedEdgeSpaces(element, doc);
      return;
    }

    if (modelHas(token, Heading) && modelHas(element, Heading)) {
      if (token->tag == element->tag) {
        reportTagProblem(doc, element, token, MessageCode::UnexpectedReplacedByEndTag);
        releaseNodes(doc, token);
      } else {
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
      }
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    if (hasTagId(token, TagA) && !token->implicit && (hasTagId(element, TagA) || isOpenTag(doc, TagA))) {
      if (token->attrs || isEndTag(token)) {
        pushBackToken(doc);
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
        shedUnlessPre(doc, element, insidePre);
        return;
      }
      token->kind = NodeKind::EndTagNode;
      reportTagProblem(doc, element, token, MessageCode::StartTagMeantAsEndTag);
      pushBackToken(doc);
      continue;
    }

    if (modelHas(element, Heading) && (hasTagId(token, TagCenter) || hasTagId(token, TagDiv))) {
      if (isStartOrEmpty(token)) {
        reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
        if (element->firstChild) {
          placeAfter(element, token);
          shedUnlessPre(doc, element, insidePre);
          Node* copy = copyElementShallow(doc, element);
          copy->parent = nullptr;
          appendChild(token, copy);
          element = copy;
        } else {
          wrapNode(token, element);
        }
        added.add(static_cast<TagId>(token->tag->id));
        continue;
      }
      // The end tag of an enclosing block ends the heading; any other is stray.
      if (!isOpenTag(doc, token->tag->id)) {
        discardToken(doc, element, token);
        continue;
      }
    }
    if (modelHas(element, Heading) && hasTagId(token, TagHr)) {
      if (isStartOrEmpty(token)) {
        reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
        if (element->firstChild) {
          placeAfter(element, token);
          element = continueInCopy(doc, element, token);
        } else {
          placeBefore(element, token);
        }
      } else {
        discardToken(doc, element, token);
      }
      continue;
    }

    if (hasTagId(element, TagDt) && isStartTagOf(token, TagHr)) {
      reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
      Node* dd = makeImpliedElement(doc, TagDd);
      appendChild(dd, token);
      if (element->firstChild) {
        placeAfter(element, dd);
        shedUnlessPre(doc, element, insidePre);
        element = continueInCopy(doc, element, dd);
      } else {
        placeBefore(element, dd);
      }
      continue;
    }

    if (isEndTag(token) && token->tag != element->tag && isOpenTag(doc, token->tag->id)) {
      if (!modelHas(element, OptionalEnd) && !element->implicit)
        reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
      if (isTopOfStack(doc, element, token)) popInline(doc, element);
      pushBackToken(doc);
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    if (isStartOrEmpty(token) && (modelHas(token, Inline) || mixedElement)) {
      if (token->implicit) reportImplied(doc, element, token);
      if (hasTagId(token, TagBr)) shedUnlessPre(doc, element, insidePre);
      appendAndParse(doc, element, token, mode);
      continue;
    }

    if (isStartOrEmpty(token)) {
      if (!modelHas(element, OptionalEnd)) reportTagProblem(doc, element, token, MessageCode::MissingEndTagBefore);
      if (modelHas(token, HeadContent) && !modelHas(token, Block)) {
        relocateToHead(doc, element, token);
        continue;
      }
      // A block ends the inline element.
      if (hasTagId(element, TagA)) {
        if (!modelHas(token, Heading)) {
          popInline(doc, element);
        } else if (!element->firstChild) {
          pushBackToken(doc);
          deleteNode(doc, element);
          return;
        }
      }
      pushBackToken(doc);
      shedUnlessPre(doc, element, insidePre);
      return;
    }

    discardToken(doc, element, token);
  }
}

}  // namespace vexa
