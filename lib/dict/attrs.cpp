#include "dict/attrs.h"

namespace vexa {

// The attribute dictionary keeps no per-document state yet: no cache, no anchors.
void resetAttrDictionary(Document&) {}
void releaseAttrDictionary(Document&) {}
void clearAnchors(Document&) {}

}  // namespace vexa
