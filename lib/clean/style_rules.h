#pragma once
// Presentational markup to style rules.

namespace vexa {

struct Document;

/// Replaces presentational elements and attributes by style rules and classes.
void cleanPresentation(Document& doc);

}  // namespace vexa
