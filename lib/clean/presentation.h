#pragma once
// Presentational markup to style rules: the element operations the cleaning
// passes share (silent renames, absorbing an only child, stripping an element
// down to its content) and the class and style moves between elements. The
// pass itself, cleanPresentation, is declared with the property store in
// clean/style_rules.h.

#include "clean/style_rules.h"
#include "dict/tags.h"

namespace vexa {

struct Document;
struct Node;

/// Gives the node the built-in tag and a copy of its name; no message, and
/// originalTag stays as it was.
void renameTagSilently(Document& doc, Node* node, TagId id);
/// The node's only child is released; its children become the node's children.
void absorbOnlyChild(Document& doc, Node* node);
/// An element without children is deleted and `next` is its former next
/// sibling; otherwise its children take its place, `next` is its former first
/// child, and the element is released.
void stripElement(Document& doc, Node* node, Node*& next);
/// The node's style attribute becomes a generated class: the attribute itself
/// renamed class when the node has no class, else merged into the class
/// attribute. A style attribute without a value is dropped.
void styleToClass(Document& doc, Node* node);
/// Joins the from node's class value after the to node's classes and merges
/// its style value into the to node's style (the to node's properties win).
void mergeClassAndStyle(Document& doc, const Node* from, Node* to);

/// The next node of a walk over a sibling list and its descendants, each node
/// before its children: into the node's children first.
Node* nextInWalk(Node* node, const Node* listParent);
/// The same walk, skipping the node's children.
Node* nextAfterSubtree(Node* node, const Node* listParent);

}  // namespace vexa
