// The table parsers: table, its row groups, column groups and rows. Cells are
// block containers (parseBlock), captions inline ones (parseInline).
//
// Conventions:
// - A table opens a window of its own on the inline stack: inline elements
//   open outside it are not re-opened in its cells. The guard gives the outer
//   window back on every path out.
// - Content a table, row group or row cannot hold (text, inline and block
//   elements outside a cell) is exiled: reported and placed in front of the
//   table, and parsed there with exiledFromTable set, so that the parsers
//   below it hand the table's own end tags back.
#include "parser/content_parsers.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"

namespace vexa {

namespace {

// The table's inline window: the outer base comes back on every exit.
class TableWindow {
 public:
  explicit TableWindow(Lexer& lexer) : lexer_(lexer), saved_(lexer.inlineBase) { lexer_.inlineBase = lexer_.inlineDepth; }
  ~TableWindow() { lexer_.inlineBase = saved_; }
  TableWindow(const TableWindow&) = delete;
  TableWindow& operator=(const TableWindow&) = delete;

 private:
  Lexer& lexer_;
  int saved_;
};

// Saves a lexer flag and puts it back when the scope ends.
class SavedFlag {
 public:
  SavedFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~SavedFlag() { flag_ = saved_; }
  SavedFlag(const SavedFlag&) = delete;
  SavedFlag& operator=(const SavedFlag&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

static bool isStartOrEmpty(const Node* token) { return isElementKind(token); }

// Text, and inline or block elements, cannot stand between cells.
static bool isExiled(const Node* token) {
  return token->kind == NodeKind::TextNode || (isStartOrEmpty(token) && modelHas(token, Inline | Block));
}

// The table a row group's or row's content is exiled in front of: the
// nearest table at or above the element's parent, else that parent.
static Node* exileAnchor(Node* element) {
  Node* parent = element->parent;
  for (Node* up = parent; up; up = up->parent)
    if (hasTagId(up, TagTable)) return up;
  return parent;
}

// Places the token in front of the anchor and parses an element there.
static void exile(Document& doc, Node* element, Node* anchor, Node* token, bool clearBlocksExcluded) {
  Lexer& lexer = *doc.lexer;
  reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
  if (anchor && anchor->parent) {
    placeBefore(anchor, token);
  } else {
    appendChild(element, token);
  }
  if (token->kind == NodeKind::TextNode) return;
  SavedFlag exiled(lexer.exiledFromTable, true);
  SavedFlag blocks(lexer.blocksExcluded, clearBlocksExcluded ? false : lexer.blocksExcluded);
  parseChild(doc, token, LexerMode::SpaceIgnoring);
}

static void discardMisplacedForm(Document& doc, Node* element, Node* token) {
  noteMisplacedForm(doc);
  discardToken(doc, element, token);
}

static Node* impliedRow(Document& doc, Node* element) {
  Node* row = makeImpliedElement(doc, TagTr);
  reportTagProblem(doc, element, row, MessageCode::MissingStartTag);
  return row;
}

void parseTable(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  clearReinsertion(doc);
  TableWindow window(lexer);

  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token, false);
      return;
    }
    if (isStartOrEmpty(token) && (hasTagId(token, TagTd) || hasTagId(token, TagTh) || hasTagId(token, TagTable))) {
      pushBackToken(doc);
      appendAndParse(doc, element, impliedRow(doc, element), LexerMode::SpaceIgnoring);
      continue;
    }
    if (isExiled(token)) {
      exile(doc, element, element, token, false);
      continue;
    }
    if (isStartOrEmpty(token) && modelHas(token, HeadContent)) {
      relocateToHead(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode) {
      if (hasTagId(token, TagForm)) {
        discardMisplacedForm(doc, element, token);
      } else if (modelHas(token, TableContent | RowContent | Inline | Block)) {
        discardToken(doc, element, token);
      } else if (token->tag && isOpenTag(doc, static_cast<TagId>(token->tag->id))) {
        endElementBefore(doc, element, token);
        return;
      } else {
        discardToken(doc, element, token);
      }
      continue;
    }
    if (isStartOrEmpty(token) && !modelHas(token, TableContent)) {
      pushBackToken(doc);
      reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
      return;
    }
    if (isStartOrEmpty(token)) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    discardToken(doc, element, token);
  }
  reportMissingEnd(doc, element);
}

void parseRowGroup(Document& doc, Node* element, LexerMode /*mode*/) {
  if (modelHas(element, Empty)) return;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token, false);
      return;
    }
    if (isStartOrEmpty(token) && token->tag == element->tag) {
      pushBackToken(doc);
      return;
    }
    if (isEndTagOf(token, TagTable)) {
      pushBackToken(doc);
      return;
    }
    if (isStartOrEmpty(token) && (hasTagId(token, TagTd) || hasTagId(token, TagTh))) {
      pushBackToken(doc);
      appendAndParse(doc, element, impliedRow(doc, element), LexerMode::SpaceIgnoring);
      continue;
    }
    if (isExiled(token)) {
      exile(doc, element, exileAnchor(element), token, false);
      continue;
    }
    if (isStartOrEmpty(token) && modelHas(token, HeadContent)) {
      relocateToHead(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode) {
      if (hasTagId(token, TagForm)) {
        discardMisplacedForm(doc, element, token);
      } else if (!modelHas(token, Inline | Block) && !hasTagId(token, TagTr) && !hasTagId(token, TagTd) &&
                 !hasTagId(token, TagTh) && isOpenTag(doc, static_cast<TagId>(token->tag->id))) {
        pushBackToken(doc);
        return;
      } else {
        discardToken(doc, element, token);
      }
      continue;
    }
    if (isStartOrEmpty(token) && modelHas(token, RowGroup)) {
      pushBackToken(doc);
      return;
    }
    if (isStartTagOf(token, TagTr)) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    if (isStartOrEmpty(token)) {
      pushBackToken(doc);
      appendAndParse(doc, element, impliedRow(doc, element), LexerMode::SpaceIgnoring);
      continue;
    }
    discardToken(doc, element, token);
  }
}

void parseColGroup(Document& doc, Node* element, LexerMode /*mode*/) {
  if (modelHas(element, Empty)) return;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (isOwnEndTag(element, token)) {
      closeElement(doc, element, token, false);
      return;
    }
    if (isEndTagOf(token, TagForm)) {
      discardMisplacedForm(doc, element, token);
      continue;
    }
    if (token->kind == NodeKind::EndTagNode && token->tag && isOpenTag(doc, static_cast<TagId>(token->tag->id))) {
      pushBackToken(doc);
      return;
    }
    if (token->kind == NodeKind::TextNode || (isStartOrEmpty(token) && !hasTagId(token, TagCol))) {
      pushBackToken(doc);
      return;
    }
    if (isStartOrEmpty(token)) {
      appendAndParse(doc, element, token, LexerMode::SpaceIgnoring);
      continue;
    }
    discardToken(doc, element, token);
  }
}

void parseRow(Document& doc, Node* element, LexerMode /*mode*/) {
  Lexer& lexer = *doc.lexer;
  if (modelHas(element, Empty)) return;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, element, token)) continue;
    if (placeMiscNode(element, token)) continue;
    if (token->tag == element->tag && isTagToken(token)) {
      if (token->kind == NodeKind::EndTagNode) {
        closeElement(doc, element, token, false);
      } else {
        pushBackToken(doc);
      }
      if (!element->firstChild) {
        Node* cell = makeImpliedElement(doc, TagTd);
        appendChild(element, cell);
        reportTagProblem(doc, element, cell, MessageCode::MissingStartTag);
      }
      return;
    }
    if (token->kind == NodeKind::EndTagNode) {
      const TagId id = static_cast<TagId>(token->tag->id);
      if ((modelHas(token, TableContent | HtmlStructure) || id == TagTable) && isOpenTag(doc, id)) {
        pushBackToken(doc);
        return;
      }
      if (id == TagForm) {
        discardMisplacedForm(doc, element, token);
        continue;
      }
      if (modelHas(token, Inline | Block) || id == TagTd || id == TagTh) {
        discardToken(doc, element, token);
        continue;
      }
    }
    if (isTagToken(token) && modelHas(token, RowGroup)) {
      pushBackToken(doc);
      return;
    }
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagForm)) {
      pushBackToken(doc);
      token = makeImpliedElement(doc, TagTd);
      reportTagProblem(doc, element, token, MessageCode::MissingStartTag);
    } else if (isExiled(token)) {
      exile(doc, element, exileAnchor(element), token, true);
      continue;
    } else if (isStartOrEmpty(token) && modelHas(token, HeadContent)) {
      relocateToHead(doc, element, token);
      continue;
    }
    if (isStartOrEmpty(token) && (hasTagId(token, TagTd) || hasTagId(token, TagTh))) {
      appendChild(element, token);
      {
        SavedFlag blocks(lexer.blocksExcluded, false);
        parseChild(doc, token, LexerMode::SpaceIgnoring);
      }
      // No inline element stays open from one cell to the next.
      popToBase(doc);
      continue;
    }
    if (isStartOrEmpty(token) && !hasTagId(token, TagTable)) {
      reportTagProblem(doc, element, token, MessageCode::NotAllowedInElement);
      releaseNodes(doc, token);
      continue;
    }
    discardToken(doc, element, token);
  }
}

}  // namespace vexa
