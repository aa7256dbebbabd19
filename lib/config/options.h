#pragma once
// Per-document option values. The option table itself is in option_table.h.

#include <cstdint>

#include "vexa/option_id.h"

namespace vexa {

/// One slot per OptionId: an integer for Integer and Boolean options, a text
/// (owned, allocated with the document's allocator, or null) for String options.
struct OptionValues {
  std::uint32_t value[kOptionCount] = {};
  char* text[kOptionCount] = {};
};

}  // namespace vexa
