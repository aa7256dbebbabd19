#pragma once
// The document tree: creating, copying and releasing nodes and attributes,
// the operations that change links, the small queries, and the repairs the
// parser and the cleaner share.
//
// Conventions:
// - Every record and string comes from the document's allocator; node and
//   attribute records are zero-filled. A node owns its element name, its
//   attributes and its children; an attribute owns its name, value and
//   server-block nodes.
// - A node's text is a span [start, end) of the lexer's buffer.
// - The link operations do not check their arguments: callers pass nodes that
//   are where each description says. verifyTreeLinks is the safety net.
// - Releasing and verifying walk the tree with loops, never with recursion, so
//   a very deeply nested input cannot exhaust the stack.

#include <cstdint>

#include "context/allocator.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/lexer_mode.h"
#include "lexer/node.h"

namespace vexa {

struct Document;
struct Lexer;

// ---- Creating nodes ------------------------------------------------------

/// A zero-filled TextNode; line and column from the lexer when one is given.
/// With the lexer of a document on this allocator, the record comes from
/// the document's node pool (context/node_pool.h).
[[nodiscard]] Node* allocNode(Allocator& a, const Lexer* lexer);
/// A TextNode spanning the lexer's current token (tokenStart to tokenEnd).
[[nodiscard]] Node* textNodeFromToken(Lexer& lexer);
/// A TextNode holding "\n", appended to the lexer's buffer.
[[nodiscard]] Node* makeNewlineText(Lexer& lexer);
/// A TextNode holding the text, appended to the buffer byte by byte as code points.
[[nodiscard]] Node* makeTextFromString(Lexer& lexer, const char* text);
/// A tag token of the kind named by the lexer's token span (null name for an
/// empty span), positioned at tokenStart; start, end and empty tags get their TagDef.
[[nodiscard]] Node* makeTagToken(Document& doc, NodeKind kind);
/// A node of the kind spanning the lexer's current token.
[[nodiscard]] Node* makeTokenOfKind(Document& doc, NodeKind kind);
/// An implicit StartTagNode for the built-in tag, spanning the current token.
[[nodiscard]] Node* makeImpliedElement(Document& doc, TagId id);
/// A new node positioned at the end of the lexer buffer; with a source, its
/// parent, kind, closed, implicit and tag, a copy of its name and a deep copy
/// of its attributes. Siblings, children, originalTag and position are not copied.
[[nodiscard]] Node* copyElementShallow(Document& doc, const Node* source);

// ---- Releasing -------------------------------------------------------------

/// Releases the node, each of its following siblings and all their
/// descendants. A RootNode is emptied (no children) instead of freed.
void releaseNodes(Document& doc, Node* node);
/// Releases the attribute's server-block nodes, name, value and record.
void releaseAttr(Document& doc, NodeAttr* attr);
/// Releases every attribute of the node, front to back.
void releaseAttrList(Document& doc, Node* node);

// ---- Attributes ------------------------------------------------------------

[[nodiscard]] NodeAttr* allocAttr(Document& doc);
/// Copies of name and value with the given quote, and the definition of the name.
[[nodiscard]] NodeAttr* makeAttr(Document& doc, const char* name, const char* value, int quote);
/// Appends at the end of the list, setting the head when the list is empty.
void appendAttr(NodeAttr*& head, NodeAttr* attr);
/// Puts the attribute first in the node's list.
void prependAttr(Node* node, NodeAttr* attr);
/// Takes the attribute out of the node's list without freeing it; nothing when absent.
void unlinkAttr(Node* node, NodeAttr* attr);
/// unlinkAttr, then releaseAttr.
void dropAttr(Document& doc, Node* node, NodeAttr* attr);
/// The first attribute whose definition has this id, or null.
NodeAttr* attrById(const Node* node, AttrId id);
/// The first attribute whose name equals the name byte for byte, or null.
NodeAttr* attrByName(const Node* node, const char* name);
/// A new double-quoted attribute with copies of name and value (null stays
/// null), appended at the end of the node's list.
NodeAttr* appendNewAttr(Document& doc, Node* node, const char* name, const char* value);
/// Replaces the value of the attribute with this name (by a copy, or null), or
/// appends a new attribute.
NodeAttr* putAttrValue(Document& doc, Node* node, const char* name, const char* value);
/// A deep copy of the list, in order.
[[nodiscard]] NodeAttr* copyAttrList(Document& doc, const NodeAttr* head);

// ---- Changing links ------------------------------------------------------

/// Takes the node out of its sibling list and parent; its children stay with it.
Node* unlinkNode(Node* node);
/// Unlinks and releases the node with its subtree; returns its former next
/// sibling (null for null).
Node* deleteNode(Document& doc, Node* node);
/// The node becomes the element's first child.
void prependChild(Node* element, Node* node);
/// The node becomes the element's last child. The node's own next must be null.
void appendChild(Node* element, Node* node);
/// The node takes the element's place, in front of it. The element must have a parent.
void placeBefore(Node* element, Node* node);
/// The node is placed right after the element, under the element's parent.
void placeAfter(Node* element, Node* node);
/// The new element takes the node's place and the node becomes its only child.
/// The node must have a parent.
void wrapNode(Node* newElement, Node* node);

// ---- Queries ---------------------------------------------------------------

// The small predicates run per node in every pass: they are inline.
inline bool isTextKind(const Node* node) { return node && node->kind == NodeKind::TextNode; }
/// StartTagNode or EmptyTagNode.
inline bool isElementKind(const Node* node) {
  return node && (node->kind == NodeKind::StartTagNode || node->kind == NodeKind::EmptyTagNode);
}
/// The node has a tag whose model has any of the bits.
inline bool modelHas(const Node* node, ContentModel bits) { return node && node->tag && (node->tag->model & bits) != 0; }
inline bool modelIsInline(const Node* node) { return modelHas(node, Inline); }
inline bool modelIsEmpty(const Node* node) { return modelHas(node, Empty); }
/// 1 to 6 for h1 to h6, else 0.
inline int headingRank(const Node* node) {
  if (!node || !node->tag) return 0;
  const TagId id = node->tag->id;
  return id >= TagH1 && id <= TagH6 ? static_cast<int>(id - TagH1) + 1 : 0;
}
inline bool isHeadingTag(const Node* node) { return headingRank(node) != 0; }
/// A StartTagNode without a tag or with a tag that is not Empty.
inline bool isContainerStartTag(const Node* node) {
  return node->kind == NodeKind::StartTagNode && (!node->tag || (node->tag->model & Empty) == 0);
}
/// The tag has UserDefined; true when the node or its tag is null.
inline bool hasUserTagFlag(const Node* node) {
  if (!node || !node->tag) return true;
  return (node->tag->model & UserDefined) != 0;
}
/// The nearest proper ancestor that is not inline (one without a tag counts
/// as not inline), or null.
Node* blockAncestor(const Node* node);
/// Some proper ancestor has this tag id.
bool insideTag(const Node* node, TagId id);
/// Some proper ancestor's content is parsed as preformatted text.
bool insidePreParsed(const Node* node);
/// A TextNode whose span is empty or the single byte " ".
bool isSpaceOnlyText(const Lexer& lexer, const Node* node);

/// First child of the root of kind DoctypeNode, or null.
Node* doctypeOf(Document& doc);
/// First child of the root of kind XmlDeclNode, or null.
Node* xmlDeclOf(Document& doc);
/// First child of the root whose tag is html, or null.
Node* htmlOf(Document& doc);
/// First child of htmlOf whose tag is head, or null.
Node* headOf(Document& doc);
/// First child of headOf whose tag is title, or null.
Node* titleOf(Document& doc);
/// The body: a body child of html, or for a frameset the first body of its
/// first noframes child; null when missing.
Node* bodyOf(Document& doc);

/// The link invariants for the node and all its descendants: prev and next
/// point back, the first and last children are the parent's firstChild and
/// lastChild, every child's parent is the node.
bool verifyTreeLinks(const Node* node);

// ---- Repairs shared by the parser and the cleaner ------------------------

/// Gives an element another built-in tag, keeping attributes and content;
/// reports the replacement. Sets originalTag, implicit and kind StartTagNode.
void renameElement(Document& doc, Node* node, TagId id, bool obsolete, bool unexpected);
/// Whether an empty node may be removed.
bool isPrunable(const Node* node, Document& doc);
/// Deletes the node when it is prunable (reporting "trimming empty" for
/// elements); returns the next node to look at.
Node* pruneEmptyNode(Document& doc, Node* node);
/// Prunes the sibling list starting at the node, children before their parent.
void pruneEmptyTree(Document& doc, Node* node);
/// Moves a space at the end of the element's last text child out of it.
void shedTrailingSpace(Document& doc, Node* element, Node* lastChild);
/// Moves a space at the start of the element's first text child in front of it.
void shedLeadingSpace(Document& doc, Node* element, Node* firstChild);
/// Both sheds, except for pre and elements inside preformatted content.
void shedEdgeSpaces(Node* element, Document& doc);
/// Places a node that may stand anywhere; true when placed.
bool placeMiscNode(Node* element, Node* node);
/// Adjusts the lexer's space flags for the element and runs its content parser.
void runTagParser(Document& doc, Node* node, LexerMode mode);
/// Handles a DOCTYPE token met inside the document.
void handleMisplacedDoctype(Document& doc, Node* element, Node* doctype);
/// Moves a head element found elsewhere to the head, or discards other tokens.
void relocateToHead(Document& doc, Node* element, Node* node);
/// Moves the node to the end of the body, when there is one.
void relocateToBody(Document& doc, Node* node);
/// Records that a form element was found badly nested.
void noteMisplacedForm(Document& doc);

}  // namespace vexa
