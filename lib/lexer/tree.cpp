#include "lexer/tree.h"

#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"

namespace vexa {

// ---- Creating nodes ------------------------------------------------------

Node* allocNode(Allocator& a, const Lexer* lexer) {
  Document* doc = lexer ? lexer->document : nullptr;
  auto* node = doc && doc->allocator == &a ? takePooledNode(doc->nodePool, a) : newRecord<Node>(a);
  node->kind = NodeKind::TextNode;
  if (lexer) {
    node->line = lexer->line;
    node->column = lexer->column;
  }
  return node;
}

Node* textNodeFromToken(Lexer& lexer) {
  Node* node = allocNode(*lexer.allocator, &lexer);
  node->start = lexer.tokenStart;
  node->end = lexer.tokenEnd;
  return node;
}

Node* makeNewlineText(Lexer& lexer) {
  Node* node = allocNode(*lexer.allocator, &lexer);
  node->start = lexer.size;
  appendByte(lexer, '\n');
  node->end = lexer.size;
  return node;
}

Node* makeTextFromString(Lexer& lexer, const char* text) {
  Node* node = allocNode(*lexer.allocator, &lexer);
  node->start = lexer.size;
  appendText(lexer, text);
  node->end = lexer.size;
  return node;
}

static bool isTagTokenKind(NodeKind kind) {
  return kind == NodeKind::StartTagNode || kind == NodeKind::EndTagNode || kind == NodeKind::EmptyTagNode;
}

Node* makeTagToken(Document& doc, NodeKind kind) {
  Lexer* lexer = doc.lexer;
  Node* node = allocNode(*doc.allocator, lexer);
  node->kind = kind;
  if (lexer) {
    if (lexer->tokenEnd > lexer->tokenStart)
      node->element = dupPrefix(*doc.allocator, lexer->text + lexer->tokenStart, lexer->tokenEnd - lexer->tokenStart);
    node->start = node->end = lexer->tokenStart;
  }
  if (isTagTokenKind(kind)) assignTag(doc, node);
  return node;
}

Node* makeTokenOfKind(Document& doc, NodeKind kind) {
  Lexer* lexer = doc.lexer;
  Node* node = allocNode(*doc.allocator, lexer);
  node->kind = kind;
  if (lexer) {
    node->start = lexer->tokenStart;
    node->end = lexer->tokenEnd;
  }
  return node;
}

Node* makeImpliedElement(Document& doc, TagId id) {
  Node* node = makeTokenOfKind(doc, NodeKind::StartTagNode);
  node->tag = tagById(id);
  node->element = node->tag ? dupString(*doc.allocator, node->tag->name) : nullptr;
  node->implicit = true;
  return node;
}

Node* copyElementShallow(Document& doc, const Node* source) {
  Lexer* lexer = doc.lexer;
  Node* node = allocNode(*doc.allocator, lexer);
  if (lexer) node->start = node->end = lexer->size;
  if (source) {
    node->parent = source->parent;
    node->kind = source->kind;
    node->closed = source->closed;
    node->implicit = source->implicit;
    node->tag = source->tag;
    node->element = dupString(*doc.allocator, source->element);
    node->attrs = copyAttrList(doc, source->attrs);
  }
  return node;
}

// ---- Releasing -------------------------------------------------------------

// The walk flattens the tree as it goes: a node's children are spliced into
// the chain right after the node, then the node is freed and the walk goes on
// along `next`. Only `firstChild` and `next` are followed, so the depth of the
// tree costs nothing and every node is touched a bounded number of times.
void releaseNodes(Document& doc, Node* node) {
  Allocator& a = *doc.allocator;
  while (node) {
    if (Node* child = node->firstChild) {
      Node* last = child;
      while (last->next) last = last->next;
      last->next = node->next;
      node->next = child;
      node->firstChild = node->lastChild = nullptr;
    }
    Node* next = node->next;
    releaseAttrList(doc, node);
    a.free(node->element);
    node->element = nullptr;
    if (node->kind == NodeKind::RootNode) {
      // The root is part of the document: it is emptied, never freed. Its
      // lastChild is cleared along with firstChild so that no link is left
      // pointing at a freed node.
      node->firstChild = node->lastChild = node->next = nullptr;
    } else if (node->pooled) {
      givePooledNode(doc.nodePool, a, node);
    } else {
      freeRecord(a, node);
    }
    node = next;
  }
}

void releaseAttr(Document& doc, NodeAttr* attr) {
  if (!attr) return;
  releaseNodes(doc, attr->aspNode);
  releaseNodes(doc, attr->phpNode);
  doc.allocator->free(attr->name);
  doc.allocator->free(attr->value);
  freeRecord(*doc.allocator, attr);
}

void releaseAttrList(Document& doc, Node* node) {
  // Anchors registered for the element go with its id and name attributes,
  // so that no anchor is left pointing at an element that is freed.
  while (NodeAttr* attr = node->attrs) {
    node->attrs = attr->next;
    if (attr->def && (attr->def->id == AttrID || attr->def->id == AttrName)) unregisterAnchors(doc, node);
    releaseAttr(doc, attr);
  }
}

// ---- Attributes ------------------------------------------------------------

NodeAttr* allocAttr(Document& doc) { return newRecord<NodeAttr>(*doc.allocator); }

NodeAttr* makeAttr(Document& doc, const char* name, const char* value, int quote) {
  NodeAttr* attr = allocAttr(doc);
  attr->name = dupString(*doc.allocator, name);
  attr->value = dupString(*doc.allocator, value);
  attr->quote = quote;
  attr->def = attrDefByName(doc, attr->name);
  return attr;
}

void appendAttr(NodeAttr*& head, NodeAttr* attr) {
  NodeAttr** link = &head;
  while (*link) link = &(*link)->next;
  *link = attr;
}

void prependAttr(Node* node, NodeAttr* attr) {
  attr->next = node->attrs;
  node->attrs = attr;
}

void unlinkAttr(Node* node, NodeAttr* attr) {
  for (NodeAttr** link = &node->attrs; *link; link = &(*link)->next) {
    if (*link == attr) {
      *link = attr->next;
      attr->next = nullptr;
      return;
    }
  }
}

void dropAttr(Document& doc, Node* node, NodeAttr* attr) {
  unlinkAttr(node, attr);
  releaseAttr(doc, attr);
}

NodeAttr* attrById(const Node* node, AttrId id) {
  for (NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (attr->def && attr->def->id == id) return attr;
  return nullptr;
}

NodeAttr* attrByName(const Node* node, const char* name) {
  for (NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (attr->name && compareExact(attr->name, name) == 0) return attr;
  return nullptr;
}

NodeAttr* appendNewAttr(Document& doc, Node* node, const char* name, const char* value) {
  NodeAttr* attr = makeAttr(doc, name, value, '"');
  appendAttr(node->attrs, attr);
  return attr;
}

NodeAttr* putAttrValue(Document& doc, Node* node, const char* name, const char* value) {
  NodeAttr* attr = attrByName(node, name);
  if (!attr) return appendNewAttr(doc, node, name, value);
  // Copied before the old value is freed: the new value may be the old one.
  char* copy = dupString(*doc.allocator, value);
  doc.allocator->free(attr->value);
  attr->value = copy;
  return attr;
}

// A server block standing among the attributes keeps its text in the copy:
// the span still points into the same buffer.
static Node* copyServerNode(Document& doc, const Node* source) {
  if (!source) return nullptr;
  Node* copy = copyElementShallow(doc, source);
  copy->start = source->start;
  copy->end = source->end;
  return copy;
}

NodeAttr* copyAttrList(Document& doc, const NodeAttr* head) {
  NodeAttr* copy = nullptr;
  NodeAttr** tail = &copy;
  for (const NodeAttr* attr = head; attr; attr = attr->next) {
    NodeAttr* a = allocAttr(doc);
    a->def = attr->def;
    a->quote = attr->quote;
    a->name = dupString(*doc.allocator, attr->name);
    a->value = dupString(*doc.allocator, attr->value);
    a->aspNode = copyServerNode(doc, attr->aspNode);
    a->phpNode = copyServerNode(doc, attr->phpNode);
    *tail = a;
    tail = &a->next;
  }
  return copy;
}

// ---- Changing links ------------------------------------------------------

Node* unlinkNode(Node* node) {
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (Node* parent = node->parent) {
    if (parent->firstChild == node) parent->firstChild = node->next;
    if (parent->lastChild == node) parent->lastChild = node->prev;
  }
  node->parent = node->prev = node->next = nullptr;
  return node;
}

Node* deleteNode(Document& doc, Node* node) {
  if (!node) return nullptr;
  Node* next = node->next;
  unlinkNode(node);
  releaseNodes(doc, node);
  return next;
}

void prependChild(Node* element, Node* node) {
  node->parent = element;
  node->prev = nullptr;
  node->next = element->firstChild;
  if (element->firstChild) {
    element->firstChild->prev = node;
  } else {
    element->lastChild = node;
  }
  element->firstChild = node;
}

void appendChild(Node* element, Node* node) {
  node->parent = element;
  node->prev = element->lastChild;
  if (element->lastChild) {
    element->lastChild->next = node;
  } else {
    element->firstChild = node;
  }
  element->lastChild = node;
}

void placeBefore(Node* element, Node* node) {
  Node* parent = element->parent;
  node->parent = parent;
  node->next = element;
  node->prev = element->prev;
  element->prev = node;
  if (node->prev) node->prev->next = node;
  if (parent->firstChild == element) parent->firstChild = node;
}

void placeAfter(Node* element, Node* node) {
  Node* parent = element->parent;
  node->parent = parent;
  if (parent && parent->lastChild == element) {
    parent->lastChild = node;
  } else {
    node->next = element->next;
    if (node->next) node->next->prev = node;
  }
  element->next = node;
  node->prev = element;
}

void wrapNode(Node* newElement, Node* node) {
  Node* parent = node->parent;
  newElement->parent = parent;
  newElement->prev = node->prev;
  newElement->next = node->next;
  if (newElement->prev) newElement->prev->next = newElement;
  if (newElement->next) newElement->next->prev = newElement;
  if (parent->firstChild == node) parent->firstChild = newElement;
  if (parent->lastChild == node) parent->lastChild = newElement;
  newElement->firstChild = newElement->lastChild = node;
  node->parent = newElement;
  node->prev = node->next = nullptr;
}

// ---- Queries ---------------------------------------------------------------

Node* blockAncestor(const Node* node) {
  for (Node* up = node ? node->parent : nullptr; up; up = up->parent)
    if (!modelIsInline(up)) return up;
  return nullptr;
}

bool insideTag(const Node* node, TagId id) {
  for (const Node* up = node->parent; up; up = up->parent)
    if (up->tag && up->tag->id == id) return true;
  return false;
}

bool insidePreParsed(const Node* node) {
  // The preformatted-content parser is the one the pre row uses; declared pre
  // tags share it.
  const TagDef* pre = tagById(TagPre);
  const ContentParser preParser = pre ? pre->parser : nullptr;
  if (!preParser) return false;
  for (const Node* up = node->parent; up; up = up->parent)
    if (up->tag && up->tag->parser == preParser) return true;
  return false;
}

bool isSpaceOnlyText(const Lexer& lexer, const Node* node) {
  if (!isTextKind(node)) return false;
  if (node->end <= node->start) return true;
  return node->end - node->start == 1 && lexer.text[node->start] == ' ';
}

static Node* firstChildOfKind(Node* parent, NodeKind kind) {
  for (Node* child = parent ? parent->firstChild : nullptr; child; child = child->next)
    if (child->kind == kind) return child;
  return nullptr;
}

static Node* firstChildWithTag(Node* parent, TagId id) {
  for (Node* child = parent ? parent->firstChild : nullptr; child; child = child->next)
    if (child->tag && child->tag->id == id) return child;
  return nullptr;
}

Node* doctypeOf(Document& doc) { return firstChildOfKind(&doc.root, NodeKind::DoctypeNode); }
Node* xmlDeclOf(Document& doc) { return firstChildOfKind(&doc.root, NodeKind::XmlDeclNode); }
Node* htmlOf(Document& doc) { return firstChildWithTag(&doc.root, TagHtml); }
Node* headOf(Document& doc) { return firstChildWithTag(htmlOf(doc), TagHead); }
Node* titleOf(Document& doc) { return firstChildWithTag(headOf(doc), TagTitle); }

Node* bodyOf(Document& doc) {
  Node* html = htmlOf(doc);
  for (Node* child = html ? html->firstChild : nullptr; child; child = child->next) {
    if (!child->tag) continue;
    if (child->tag->id == TagBody) return child;
    if (child->tag->id == TagFrameset)
      return firstChildWithTag(firstChildWithTag(child, TagNoframes), TagBody);
  }
  return nullptr;
}

// The links of one node with its siblings and its parent.
static bool siblingLinksHold(const Node* node) {
  if (node->prev && node->prev->next != node) return false;
  if (node->next && (node->next == node || node->next->prev != node)) return false;
  if (const Node* parent = node->parent) {
    if (!node->prev && parent->firstChild != node) return false;
    if (!node->next && parent->lastChild != node) return false;
  }
  return true;
}

// Walks the subtree without recursion. A node without children must not
// claim a last child either. A child is entered only after its
// parent link has been checked, so climbing back up through `parent` retraces
// the path taken down. A first child must have no previous sibling, and the
// top node may not reappear below itself: together these keep a corrupt tree
// from sending the walk round a cycle.
bool verifyTreeLinks(const Node* node) {
  if (!node) return true;
  const Node* top = node;
  const Node* current = top;
  for (;;) {
    if (!siblingLinksHold(current)) return false;
    if (!current->firstChild && current->lastChild) return false;
    if (const Node* child = current->firstChild) {
      if (child == top || child->parent != current || child->prev) return false;
      current = child;
      continue;
    }
    // No children: move to the next sibling, climbing as long as there is none.
    for (;;) {
      if (current == top) return true;
      if (const Node* next = current->next) {
        if (next == top || next->parent != current->parent) return false;
        current = next;
        break;
      }
      current = current->parent;
    }
  }
}

}  // namespace vexa
