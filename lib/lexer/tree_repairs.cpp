// Repairs of the tree shared by the parser and the cleaner: renaming,
// pruning empty elements, moving edge spaces out of inline elements, and
// placing tokens that may stand anywhere or belong elsewhere. Each repair
// reports what it changed through the typed report operations.
#include "lexer/tree.h"

#include <cassert>

#include "context/deep_call.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "report/report.h"

namespace vexa {

static bool hasTagId(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }

void renameElement(Document& doc, Node* node, TagId id, bool obsolete, bool unexpected) {
  // The implied element only stands for the new name in the message.
  Node* replacement = makeImpliedElement(doc, id);
  if (obsolete) {
    reportElementNote(doc, node, replacement, MessageCode::ObsoleteElementReplaced);
  } else if (unexpected) {
    reportTagProblem(doc, node, replacement, MessageCode::UnexpectedElementReplaced);
  } else {
    reportElementReplacement(doc, node, replacement, MessageCode::ElementReplaced);
  }
  releaseNodes(doc, replacement);

  node->originalTag = node->tag;
  node->tag = tagById(id);
  node->kind = NodeKind::StartTagNode;
  node->implicit = true;
  doc.allocator->free(node->element);
  node->element = node->tag ? dupString(*doc.allocator, node->tag->name) : nullptr;
}

// ---- Pruning ---------------------------------------------------------------

bool isPrunable(const Node* node, Document& doc) {
  if (node->kind == NodeKind::TextNode) return true;  // callers offer only empty text
  if (node->firstChild) return false;
  const TagDef* tag = node->tag;
  if (!tag) return false;
  if ((tag->model & Block) && node->attrs) return false;
  if (tag->id == TagA && node->attrs) return false;
  if (tag->id == TagP && !optionOn(doc, OptionId::DropEmptyParas)) return false;
  if (tag->model & (RowContent | Empty)) return false;
  if (tag->id == TagApplet || tag->id == TagObject) return false;
  if (tag->id == TagScript && attrByName(node, "src")) return false;
  if (tag->id == TagTitle || tag->id == TagIframe || tag->id == TagTextarea) return false;
  if (attrByName(node, "id") || attrByName(node, "name") || attrByName(node, "datafld")) return false;
  if (tag->id == TagUnknown || tag->id == TagBody || tag->id == TagColgroup) return false;
  return true;
}

Node* pruneEmptyNode(Document& doc, Node* node) {
  if (!isPrunable(node, doc)) return node->next;
  if (node->kind != NodeKind::TextNode) reportElementReplacement(doc, node, node, MessageCode::TrimmingEmpty);
  return deleteNode(doc, node);
}

// One node of the post-order walk, after its children were pruned: empty
// elements and empty texts are offered to pruneEmptyNode. Returns the next
// sibling to visit.
static Node* pruneOne(Document& doc, Node* node) {
  if (isElementKind(node) || (node->kind == NodeKind::TextNode && node->start >= node->end))
    return pruneEmptyNode(doc, node);
  return node->next;
}

// Children before their parent, so an element emptied by pruning is pruned in
// turn. The walk is a loop: descend to the first leaf, prune along the sibling
// list, and climb to the parent when a list is done.
void pruneEmptyTree(Document& doc, Node* node) {
  if (!node) return;
  const Node* listParent = node->parent;
  for (;;) {
    while (node->firstChild) node = node->firstChild;
    for (;;) {
      Node* parent = node->parent;
      Node* next = pruneOne(doc, node);
      if (next) {
        node = next;
        break;
      }
      if (parent == listParent) return;
      node = parent;
    }
  }
}

// ---- Edge spaces -----------------------------------------------------------

// Inline elements other than form fields hand their edge spaces to their
// surroundings; every other element just loses them.
static bool movesSpacesOut(const Node* element) {
  return element->tag && (element->tag->model & Inline) && !(element->tag->model & FormField);
}

static bool isNonEmptyText(const Node* node) { return isTextKind(node) && node->end > node->start; }

void shedTrailingSpace(Document& doc, Node* element, Node* lastChild) {
  Lexer* lexer = doc.lexer;
  if (!lexer || !isNonEmptyText(lastChild) || lexer->text[lastChild->end - 1] != ' ') return;
  --lastChild->end;
  if (movesSpacesOut(element)) lexer->pendingSpace = true;
}

// The text that follows a tag is written where the tag's name was, so the
// byte at a preceding text's end, and at the element's start, is the first
// byte of the element's first text: the space being moved.
void shedLeadingSpace(Document& doc, Node* element, Node* firstChild) {
  Lexer* lexer = doc.lexer;
  if (!lexer || !isNonEmptyText(firstChild) || lexer->text[firstChild->start] != ' ') return;
  if (movesSpacesOut(element)) {
    Node* prev = element->prev;
    if (isTextKind(prev)) {
      if (!(prev->end > 0 && lexer->text[prev->end - 1] == ' ')) {
        lexer->text[prev->end] = ' ';
        ++prev->end;
      }
      ++element->start;
    } else {
      Node* space = allocNode(*doc.allocator, lexer);
      space->start = element->start;
      space->end = element->start + 1;
      lexer->text[element->start] = ' ';
      ++element->start;
      placeBefore(element, space);
    }
  }
  ++firstChild->start;
}

static bool isPreParsed(const TagDef* tag) {
  const TagDef* pre = tagById(TagPre);
  return tag && pre && pre->parser && tag->parser == pre->parser;
}

// While a parse runs, the element being finished and its ancestors are the
// open elements, which the lexer counts: the test costs the same at any depth.
static bool keepsEdgeSpaces(Document& doc, const Node* element) {
  if (hasTagId(element, TagPre)) return true;
  const Lexer* lexer = doc.lexer;
  if (lexer && lexer->parsing) return lexer->openPreParsed > (isPreParsed(element->tag) ? 1u : 0u);
  return insidePreParsed(element);
}

void shedEdgeSpaces(Node* element, Document& doc) {
  if (keepsEdgeSpaces(doc, element)) return;
  if (isTextKind(element->firstChild)) shedLeadingSpace(doc, element, element->firstChild);
  if (isTextKind(element->lastChild)) shedTrailingSpace(doc, element, element->lastChild);
}

// ---- Placing tokens ----------------------------------------------------------

// A declared empty tag: Empty, no built-in id, and proprietary versions.
static bool isDeclaredEmptyTag(const Node* node) {
  const TagDef* tag = node->tag;
  return tag && (tag->model & Empty) && tag->id == TagUnknown && (tag->versions & kProprietaryVersions);
}

bool placeMiscNode(Node* element, Node* node) {
  switch (node->kind) {
    case NodeKind::CommentNode:
    case NodeKind::ProcInstrNode:
    case NodeKind::CDataNode:
    case NodeKind::SectionNode:
    case NodeKind::AspNode:
    case NodeKind::JsteNode:
    case NodeKind::PhpNode:
      appendChild(element, node);
      return true;
    case NodeKind::XmlDeclNode: {
      Node* root = element;
      while (root->parent) root = root->parent;
      if (root->firstChild && root->firstChild->kind == NodeKind::XmlDeclNode) return false;
      prependChild(root, node);
      return true;
    }
    default:
      break;
  }
  if (isElementKind(node) && isDeclaredEmptyTag(node)) {
    appendChild(element, node);
    return true;
  }
  return false;
}

void runTagParser(Document& doc, Node* node, LexerMode mode) {
  const TagDef* tag = node->tag;
  if (!tag) return;
  Lexer* lexer = doc.lexer;
  if (tag->model & Empty) {
    if (lexer) lexer->lastWasSpace = false;
    if (!tag->parser) return;
  } else if (!(tag->model & Inline)) {
    if (lexer) lexer->pendingSpace = false;
  }
  if (!tag->parser || node->kind == NodeKind::EmptyTagNode) return;
  // The one place where a parser enters a child's parser: the nested call goes
  // through callDeep so that any depth of nesting is parsed whole, and the
  // open-element counts are kept here for the parsers' ancestor tests.
  const bool pre = isPreParsed(tag);
  const std::uint32_t id = tag->id < kTagRows ? static_cast<std::uint32_t>(tag->id) : 0u;
  if (lexer) {
    lexer->openPreParsed += pre ? 1 : 0;
    ++lexer->openTags[id];
  }
  callDeep(doc, [&] { tag->parser(doc, node, mode); });
  if (lexer) {
    lexer->openPreParsed -= pre ? 1 : 0;
    --lexer->openTags[id];
  }
}

void handleMisplacedDoctype(Document& doc, Node* element, Node* doctype) {
  if (doctypeOf(doc)) {
    reportTagProblem(doc, element, doctype, MessageCode::DiscardingUnexpected);
    releaseNodes(doc, doctype);
    return;
  }
  reportTagProblem(doc, element, doctype, MessageCode::DoctypeAfterElements);
  Node* html = element;
  while (html && !hasTagId(html, TagHtml)) html = html->parent;
  assert(html && html->parent && "handleMisplacedDoctype: the element is not inside html");
  placeBefore(html, doctype);
}

void relocateToHead(Document& doc, Node* element, Node* node) {
  unlinkNode(node);
  if (!isElementKind(node)) {
    reportTagProblem(doc, element, node, MessageCode::DiscardingUnexpected);
    releaseNodes(doc, node);
    return;
  }
  reportTagProblem(doc, element, node, MessageCode::NotAllowedInElement);
  Node* head = headOf(doc);
  assert(head && "relocateToHead: the document has no head");
  appendChild(head, node);
  if (node->tag && node->tag->parser) runTagParser(doc, node, LexerMode::SpaceIgnoring);
}

void relocateToBody(Document& doc, Node* node) {
  Node* body = bodyOf(doc);
  if (!body) return;
  unlinkNode(node);
  appendChild(body, node);
}

void noteMisplacedForm(Document& doc) { doc.formProblems = 1; }

}  // namespace vexa
