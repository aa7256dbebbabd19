#pragma once
// The HTML document parser: builds the tree under the root from the lexer's tokens.

namespace vexa {

struct Document;

/// Parses a whole HTML input into the document's root and finishes the tree.
void parseDocument(Document& doc);

}  // namespace vexa
