#pragma once
// The inline stack: the inline elements open at the current point of the
// parse, kept in the lexer so that elements cut off by a block can be opened
// again after it. This file holds the part the token reader uses: delivering
// the re-opened elements in front of the token that follows them.

namespace vexa {

struct Document;
struct Lexer;
struct Node;

/// Re-opened elements (or the token saved to follow them) are still to be delivered.
bool hasPendingReinsertion(const Lexer& lexer);
/// The next re-opened element, a new implicit start tag copied from its stack
/// entry; once all are delivered, the saved token (which may be null).
[[nodiscard]] Node* nextReopenedElement(Document& doc);

}  // namespace vexa
