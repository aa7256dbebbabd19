#pragma once
// Attribute dictionary: per-document state (lookup cache, anchors).

namespace vexa {

struct Document;

/// Per-document attribute dictionary state. The attribute table and the anchor
/// list are not built yet, so there is no state to keep.
struct AttrDictionary {};

void resetAttrDictionary(Document& doc);
void releaseAttrDictionary(Document& doc);
/// Releases the list of anchors collected while parsing.
void clearAnchors(Document& doc);

}  // namespace vexa
