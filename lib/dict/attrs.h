#pragma once
// Attribute dictionary: per-document state (lookup cache, anchors).

namespace vexa {

struct Document;
struct Node;

/// Per-document attribute dictionary state. The attribute table and the anchor
/// list are not built yet, so there is no state to keep.
struct AttrDictionary {};

void resetAttrDictionary(Document& doc);
void releaseAttrDictionary(Document& doc);
/// Releases the list of anchors collected while parsing.
void clearAnchors(Document& doc);
/// Sorts the attributes of the node, its following siblings and all their
/// descendants in the given order (1 alpha).
void sortTreeAttrs(Document& doc, Node* node, unsigned order);

}  // namespace vexa
