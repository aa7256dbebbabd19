#pragma once
// Accessibility checker state.

namespace vexa {

/// Per-document state of the accessibility checks; they are not built yet, so
/// the record is empty.
struct AccessState {};

}  // namespace vexa
