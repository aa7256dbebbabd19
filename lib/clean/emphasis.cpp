// Emphasis and indentation passes that run on every document: nested b and i
// dropped, inferred one-item lists turned into indents, and (with
// logical-emphasis) i and b renamed em and strong.
//
// Every walk is a loop over parent and sibling links, so the depth of the
// tree costs no stack.
#include <cstdio>

#include "clean/presentation.h"
#include "clean/word2000.h"
#include "context/document.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "parser/content_parsers.h"

namespace vexa {

static bool hasTag(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }

static bool isNestedEmphasis(const Node* node) {
  return (hasTag(node, TagB) && hasTag(node->parent, TagB)) || (hasTag(node, TagI) && hasTag(node->parent, TagI));
}

void dropNestedEmphasis(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node;) {
    if (!isNestedEmphasis(node)) {
      node = nextInWalk(node, listParent);
      continue;
    }
    Node* parent = node->parent;
    Node* out = nullptr;
    stripElement(doc, node, out);
    // An empty element at the end of its list leaves the walk to climb.
    if (!out) out = parent == listParent ? nullptr : nextAfterSubtree(parent, listParent);
    node = out;
  }
}

void useLogicalEmphasis(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node; node = nextInWalk(node, listParent)) {
    if (hasTag(node, TagI))
      renameTagSilently(doc, node, TagEm);
    else if (hasTag(node, TagB))
      renameTagSilently(doc, node, TagStrong);
  }
}

static bool isListParsed(const Node* node) { return node->tag && node->tag->parser == parseList; }

static bool isImpliedBlockquote(const Node* node) { return hasTag(node, TagBlockquote) && node->implicit; }

// A list holding one inferred element becomes an inferred blockquote.
static void listToBlockquote(Document& doc, Node* node) {
  if (!isElementKind(node) || !isListParsed(node)) return;
  const Node* child = node->firstChild;
  if (!child || child != node->lastChild || !child->implicit) return;
  absorbOnlyChild(doc, node);
  renameTagSilently(doc, node, TagBlockquote);
  node->implicit = true;
}

// An inferred blockquote takes in its chain of single inferred blockquotes and
// becomes a div indented by 2em a level.
static void blockquoteToIndent(Document& doc, Node* node) {
  int levels = 1;
  for (;;) {
    const Node* child = node->firstChild;
    if (!child || child != node->lastChild || !isImpliedBlockquote(child)) break;
    absorbOnlyChild(doc, node);
    ++levels;
  }
  renameTagSilently(doc, node, TagDiv);
  char property[32];
  formatInto(property, sizeof property, "margin-left: %dem", 2 * levels);
  addStyleProperty(doc, node, property);
}

void listsToIndents(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  // Children before their parent.
  Node* node = first;
  while (node->firstChild) node = node->firstChild;
  for (;;) {
    Node* parent = node->parent;
    Node* following = node->next;
    listToBlockquote(doc, node);
    if (following) {
      node = following;
      while (node->firstChild) node = node->firstChild;
    } else if (parent && parent != listParent) {
      node = parent;
    } else {
      break;
    }
  }
  // Then from the top: the chain is taken in before the content is walked.
  for (node = first; node; node = nextInWalk(node, listParent))
    if (isImpliedBlockquote(node)) blockquoteToIndent(doc, node);
}

}  // namespace vexa
