// What Word 2000 writes when it saves HTML, taken out again: conditional
// sections, Mso classes and styles, o:p elements, list and "Code" paragraphs
// turned into real lists and pre; and the typography passes of bare and
// ascii-chars.
//
// Conventions:
// - cleanWord2000 recurses once per level of the tree, each nested call
//   through callDeep; every other walk here is a loop.
// - Texts are rewritten in place in the lexer buffer: each replacement is no
//   longer than the bytes it replaces, so the write position never passes the
//   read position, and bytes that are not replaced (malformed UTF-8 included)
//   stay exactly as they were.
#include "clean/word2000.h"

#include <cstring>

#include "clean/presentation.h"
#include "context/deep_call.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "parser/content_parsers.h"

namespace vexa {

static bool hasTag(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }

static const char* valueOf(const Node* node, const char* name) {
  const NodeAttr* attr = attrByName(node, name);
  return attr ? attr->value : nullptr;
}

static bool valueIsFolded(const Node* node, const char* name, const char* text) {
  const char* value = valueOf(node, name);
  return value && compareFolded(value, text) == 0;
}

static bool valueHasFolded(const Node* node, const char* name, const char* text) {
  const char* value = valueOf(node, name);
  return value && findFolded(value, text) != nullptr;
}

// The node's text span begins with the prefix.
static bool spanBeginsWith(const Lexer& lexer, const Node* node, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  return node->end > node->start && node->end - node->start >= length &&
         std::memcmp(lexer.text + node->start, prefix, length) == 0;
}

// A TextNode holding the one character, appended to the buffer.
static Node* makeCharText(Lexer& lexer, std::uint32_t codePoint) {
  Node* node = allocNode(*lexer.allocator, &lexer);
  node->start = lexer.size;
  appendCodePoint(lexer, codePoint);
  node->end = lexer.size;
  return node;
}

// ---- Recognising a Word page -------------------------------------------------

bool isWord2000Document(Document& doc) {
  const Node* html = htmlOf(doc);
  if (!html) return false;
  if (attrByName(html, "xmlns:o")) return true;
  const Node* head = headOf(doc);
  for (const Node* node = head ? head->firstChild : nullptr; node; node = node->next) {
    if (hasTag(node, TagMeta) && valueIsFolded(node, "name", "generator") &&
        valueHasFolded(node, "content", "Microsoft"))
      return true;
  }
  return false;
}

// ---- Conditional sections --------------------------------------------------------

// Drops the conditional block the section opens: every node but texts up to
// the matching endif, nested blocks included. Returns the node after the
// block, or null when the block runs to the end of its list.
static Node* dropConditionalBlock(Document& doc, Node* section, bool inCell) {
  Lexer& lexer = *doc.lexer;
  int depth = 0;
  for (Node* node = section; node;) {
    // An empty Word table cell keeps a visible space.
    if (inCell && spanBeginsWith(lexer, node, "if !supportEmptyParas")) placeBefore(node, makeCharText(lexer, 0xA0));
    Node* next = node->next;
    if (node->kind == NodeKind::SectionNode && spanBeginsWith(lexer, node, "endif")) {
      deleteNode(doc, node);
      if (--depth <= 0) return next;
    } else if (node->kind == NodeKind::SectionNode && spanBeginsWith(lexer, node, "if")) {
      ++depth;
      deleteNode(doc, node);
    } else if (node->kind != NodeKind::TextNode) {
      deleteNode(doc, node);
    }
    node = next;
  }
  return nullptr;
}

static int cellsAround(const Node* node) {
  int cells = 0;
  for (const Node* up = node ? node->parent : nullptr; up; up = up->parent)
    if (hasTag(up, TagTd)) ++cells;
  return cells;
}

// The walk keeps count of the td elements it is inside, so asking whether a
// section lies in a cell costs nothing however deep it is.
void dropWordConditionals(Document& doc, Node* first) {
  if (!first || !doc.lexer) return;
  const Lexer& lexer = *doc.lexer;
  const Node* listParent = first->parent;
  int cells = cellsAround(first);
  // The next node after the node's subtree, leaving the cells climbed out of.
  const auto climb = [&](Node* parent) -> Node* {
    for (Node* up = parent; up && up != listParent; up = up->parent) {
      if (hasTag(up, TagTd)) --cells;
      if (up->next) return up->next;
    }
    return nullptr;
  };
  for (Node* node = first; node;) {
    if (node->kind == NodeKind::SectionNode) {
      Node* parent = node->parent;
      Node* next;
      if (!spanBeginsWith(lexer, node, "if") || spanBeginsWith(lexer, node, "if !vml"))
        next = deleteNode(doc, node);
      else
        next = dropConditionalBlock(doc, node, cells > 0);
      node = next ? next : (parent == listParent ? nullptr : climb(parent));
      continue;
    }
    if (node->firstChild) {
      if (hasTag(node, TagTd)) ++cells;
      node = node->firstChild;
      continue;
    }
    node = node->next ? node->next : (node->parent == listParent ? nullptr : climb(node->parent));
  }
}

// ---- Word attributes and elements --------------------------------------------------

static bool isWordAttr(const Node* element, const NodeAttr* attr) {
  const char* name = attr->name;
  if (!name) return false;
  if (compareExact(name, "class") == 0) {
    if (!attr->value) return false;
    return compareFolded(attr->value, "Code") != 0 && compareExactN(attr->value, "Mso", 3) == 0;
  }
  if (compareExact(name, "style") == 0 || compareExact(name, "lang") == 0) return true;
  const bool cellSize = compareExact(name, "height") == 0 || compareExact(name, "width") == 0;
  if (cellSize && (hasTag(element, TagTd) || hasTag(element, TagTh) || hasTag(element, TagTr))) return true;
  return compareExactN(name, "x:", 2) == 0 || compareExactN(name, "v:", 2) == 0;
}

void purgeWordAttributes(Document& doc, Node* element) {
  for (NodeAttr* attr = element->attrs; attr;) {
    NodeAttr* following = attr->next;
    if (isWordAttr(element, attr)) dropAttr(doc, element, attr);
    attr = following;
  }
}

static void cleanChildren(Document& doc, Node* element) {
  if (!element->firstChild) return;
  callDeep(doc, [&] { cleanWord2000(doc, element->firstChild); });
}

Node* replaceByCleanedChildren(Document& doc, Node* element) {
  cleanChildren(doc, element);
  Node* next = element->next;
  while (Node* child = element->firstChild) {
    unlinkNode(child);
    placeBefore(element, child);
  }
  deleteNode(doc, element);
  return next;
}

// A paragraph Word wrote for preformatted text.
static bool isPreParagraph(const Node* node) {
  return hasTag(node, TagP) && valueHasFolded(node, "style", "margin-top: 0") &&
         valueHasFolded(node, "style", "margin-bottom: 0");
}

static bool isListParagraph(const Node* node) {
  return hasTag(node, TagP) && (valueIsFolded(node, "class", "MsoListBullet") ||
                                valueIsFolded(node, "class", "MsoListNumber") ||
                                valueHasFolded(node, "style", "mso-list:"));
}

// A Block element holding only one space or one no-break space.
static bool holdsOneSpace(const Lexer& lexer, const Node* node) {
  if (!modelHas(node, Block)) return false;
  const Node* child = node->firstChild;
  if (!child || child != node->lastChild || child->kind != NodeKind::TextNode) return false;
  const std::uint32_t length = child->end > child->start ? child->end - child->start : 0;
  const char* text = lexer.text + child->start;
  return (length == 1 && text[0] == ' ') || (length == 2 && std::memcmp(text, "\xC2\xA0", 2) == 0);
}

static bool isDroppedByWord(const Node* node) {
  if (node->kind == NodeKind::CommentNode || hasTag(node, TagStyle)) return true;
  // The character-set declaration stays: without it a browser misreads the bytes.
  if (hasTag(node, TagMeta)) return !valueIsFolded(node, "http-equiv", "Content-Type");
  return hasTag(node, TagLink) && (valueIsFolded(node, "rel", "File-List") || valueIsFolded(node, "rel", "Edit-Time-Data"));
}

// Consecutive preformatted paragraphs become one pre, joined by newlines.
// Returns the first following node that is not such a paragraph.
static Node* preParagraphsToPre(Document& doc, Node* node) {
  renameElement(doc, node, TagPre, false, true);
  purgeWordAttributes(doc, node);
  cleanChildren(doc, node);
  Node* next = node->next;
  while (isPreParagraph(next)) {
    Node* following = next->next;
    unlinkNode(next);
    appendChild(node, makeNewlineText(*doc.lexer));
    appendChild(node, next);
    replaceByCleanedChildren(doc, next);
    next = following;
  }
  return next;
}

// A list paragraph becomes an item of the current list (a new one when the
// current container is missing or of the other kind). Returns the node after
// the list.
static Node* listParagraphToItem(Document& doc, Node* node, Node*& container) {
  const TagId listTag = valueIsFolded(node, "class", "MsoListNumber") ? TagOl : TagUl;
  renameElement(doc, node, TagLi, false, true);
  if (!hasTag(container, listTag)) {
    container = makeImpliedElement(doc, listTag);
    placeBefore(node, container);
  }
  purgeWordAttributes(doc, node);
  cleanChildren(doc, node);
  unlinkNode(node);
  appendChild(container, node);
  // The list's earlier items were cleaned when they joined; only the new one
  // is cleaned again, so a long list costs linear time.
  purgeWordAttributes(doc, container);
  callDeep(doc, [&] { cleanWord2000(doc, node); });
  return container->next;
}

// A "Code" paragraph joins the current pre (a new one when there is none),
// followed by a newline. Returns the node after the pre.
static Node* codeParagraphToPre(Document& doc, Node* node, Node*& container) {
  noBreakSpacesToSpaces(doc, node->firstChild);
  if (!hasTag(container, TagPre)) {
    container = makeImpliedElement(doc, TagPre);
    placeBefore(node, container);
  }
  Node* before = container->lastChild;
  unlinkNode(node);
  appendChild(container, node);
  replaceByCleanedChildren(doc, node);
  appendChild(container, makeNewlineText(*doc.lexer));
  purgeWordAttributes(doc, container);
  Node* added = before ? before->next : container->firstChild;
  callDeep(doc, [&] { cleanWord2000(doc, added); });
  return container->next;
}

void cleanWord2000(Document& doc, Node* first) {
  if (!doc.lexer) return;
  const Lexer& lexer = *doc.lexer;
  const bool bare = optionOn(doc, OptionId::Bare);
  Node* container = nullptr;
  for (Node* node = first; node;) {
    if (hasTag(node, TagHtml)) {
      if (!attrByName(node, "xmlns:o") && !bare) return;
      releaseAttrList(doc, node);
    } else if (isPreParagraph(node)) {
      node = preParagraphsToPre(doc, node);
      continue;
    } else if (holdsOneSpace(lexer, node)) {
      node = replaceByCleanedChildren(doc, node);
      continue;
    } else if (isDroppedByWord(node)) {
      node = deleteNode(doc, node);
      continue;
    } else if (hasTag(node, TagSpan) || hasTag(node, TagFont)) {
      node = replaceByCleanedChildren(doc, node);
      continue;
    } else if (isElementKind(node) && node->element && compareExact(node->element, "o:p") == 0) {
      Node* out = nullptr;
      stripElement(doc, node, out);
      node = out;
      continue;
    } else if (hasTag(node, TagP) && !node->firstChild) {
      node = pruneEmptyNode(doc, node);
      continue;
    } else if (isListParagraph(node)) {
      node = listParagraphToItem(doc, node, container);
      continue;
    } else if (hasTag(node, TagP) && valueIsFolded(node, "class", "Code")) {
      node = codeParagraphToPre(doc, node, container);
      continue;
    }
    container = nullptr;
    if (isElementKind(node)) purgeWordAttributes(doc, node);
    cleanChildren(doc, node);
    node = node->next;
  }
}

// ---- Typography ------------------------------------------------------------------------

namespace {

enum RewriteBits : unsigned {
  RewriteNoBreakSpaces = 1,
  RewriteTypography = 2,
};

}  // namespace

// The plain character for the typographic one encoded E2 80 x, or 0.
static char plainFor(std::uint8_t last) {
  switch (last) {
    case 0x93: case 0x94: return '-';              // en and em dash
    case 0x98: case 0x99: case 0x9A: return '\'';  // single quotes
    case 0x9C: case 0x9D: case 0x9E: return '"';   // double quotes
    default: return 0;
  }
}

static void rewriteText(Lexer& lexer, Node* node, unsigned what) {
  if (node->end <= node->start) return;
  auto* text = reinterpret_cast<std::uint8_t*>(lexer.text);
  std::uint32_t read = node->start, write = node->start;
  const std::uint32_t end = node->end;
  while (read < end) {
    const std::uint8_t byte = text[read];
    if ((what & RewriteNoBreakSpaces) && byte == 0xC2 && read + 1 < end && text[read + 1] == 0xA0) {
      text[write++] = ' ';
      read += 2;
      continue;
    }
    if ((what & RewriteTypography) && byte == 0xE2 && read + 2 < end && text[read + 1] == 0x80) {
      if (const char plain = plainFor(text[read + 2])) {
        text[write++] = static_cast<std::uint8_t>(plain);
        read += 3;
        continue;
      }
    }
    text[write++] = text[read++];
  }
  node->end = write;
}

static void rewriteTexts(Document& doc, Node* first, unsigned what) {
  if (!first || !doc.lexer) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (node->kind == NodeKind::TextNode) rewriteText(*doc.lexer, node, what);
}

void plainTypography(Document& doc, Node* first) { rewriteTexts(doc, first, RewriteTypography); }

void noBreakSpacesToSpaces(Document& doc, Node* first) { rewriteTexts(doc, first, RewriteNoBreakSpaces); }

void noBreakSpacesToSpacesInPre(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node;) {
    if (isElementKind(node) && node->tag && node->tag->parser == parsePre) {
      noBreakSpacesToSpaces(doc, node->firstChild);
      node = nextAfterSubtree(node, listParent);
    } else {
      node = nextInWalk(node, listParent);
    }
  }
}

}  // namespace vexa
