#pragma once
// Tag dictionary: the known elements and the user-declared tags.

#include <cstdint>

namespace vexa {

struct TagDef;

/// Per-document tag dictionary state: lookup cache and declared tags.
struct TagDictionary {
  TagDef* declaredTags = nullptr;
};

}  // namespace vexa
