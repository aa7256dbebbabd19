#pragma once
// The message catalogue: (code, format text) pairs searched front to back;
// the first pair with a code gives its text.

#include <cstddef>

#include "report/report.h"

namespace vexa {

struct MessageText {
  MessageCode code;
  const char* format;  ///< printf format; null only in the closing empty row.
};

/// All pairs, in table order, followed by one empty row (code 0, no text).
extern const MessageText kMessageTexts[];
/// Pairs before the empty row.
extern const std::size_t kMessageTextCount;

}  // namespace vexa
