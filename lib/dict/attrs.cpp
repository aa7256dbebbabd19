#include "dict/attrs.h"

namespace vexa {

// The attribute dictionary keeps no per-document state yet: no cache, no anchors.
void resetAttrDictionary(Document&) {}
void releaseAttrDictionary(Document&) {}
void clearAnchors(Document&) {}
// Attribute sorting is not built yet: attribute order is left as it is.
void sortTreeAttrs(Document&, Node*, unsigned) {}

}  // namespace vexa
