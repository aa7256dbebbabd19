#pragma once
// The accessibility checks run on the parsed tree when accessibility-check is
// above 0.

namespace vexa {

struct Document;

/// Runs the accessibility checks of the configured priority over the tree.
/// Not built yet: reports nothing and leaves the tree unchanged.
void runAccessibilityChecks(Document& doc);

}  // namespace vexa
