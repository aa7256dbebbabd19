#pragma once
// The inline stack: the inline elements open at the current point of the
// parse, kept in the lexer so that elements cut off by a block can be opened
// again after it. The entries from inlineBase up to inlineDepth form the
// current window; only they are re-opened. Object elements and tables open a
// window of their own.
//
// Conventions:
// - Entries own copies of the element's name and attributes; popping releases them.
// - A font may stand on the stack several times, but never more than
//   kMaxIdenticalEntries times with the same attributes; every other tag at
//   most once. A block re-opens at most the innermost kMaxReopened entries of
//   the window. Both keep long runs of unclosed inline elements linear.
// - Pending re-opening (stackInsertAt, stackInsertNode) is delivered by
//   nextToken through nextReopenedElement.

namespace vexa {

struct Document;
struct Lexer;
struct Node;

/// Identical font entries (same attributes) the stack holds at most.
inline constexpr int kMaxIdenticalEntries = 3;
/// Entries of the window a block re-opens at most, the innermost ones.
inline constexpr int kMaxReopened = 64;

/// The node is an element the stack may hold: Inline and not ObjectLike.
bool isStackEligible(const Node* node);

/// Adds an entry for an eligible, written element (see the conventions).
void pushInline(Document& doc, const Node* element);
/// With an `a` node pops down to and including the innermost `a` entry; with
/// any other eligible node or none pops the top entry. Nodes that are not
/// eligible pop nothing.
void popInline(Document& doc, const Node* node);
/// Some entry (in any window) has the node's tag.
bool isOnStack(const Document& doc, const Node* node);
/// The stack is not empty and its top entry has the node's tag; a given
/// element must be eligible.
bool isTopOfStack(const Document& doc, const Node* element, const Node* node);
/// Re-opens the window in front of the node (which may be null); returns the
/// number of entries in the window (0 or less: nothing re-opened).
int reopenInline(Document& doc, Node* node);
/// Re-opens from the innermost window entry with the element's tag upward, in
/// front of the node; false when the window has no such entry.
bool reopenFrom(Document& doc, Node* node, const Node* element);
/// Mis-nested end tags: exchanges the innermost window entry with the
/// element's tag and the next entry below it with the node's tag. True when
/// the element's entry was found.
bool swapInlineEntries(Document& doc, const Node* element, const Node* node);
/// Cancels pending re-opening and the token saved to follow it.
void clearReinsertion(Document& doc);
/// Cancels pending re-opening only; the saved token still comes next.
void cancelReopening(Document& doc);
/// Pops every entry above the window's base.
void popToBase(Document& doc);

/// Re-opened elements (or the token saved to follow them) are still to be delivered.
bool hasPendingReinsertion(const Lexer& lexer);
/// The next re-opened element, a new implicit start tag copied from its stack
/// entry; once all are delivered, the saved token (which may be null).
[[nodiscard]] Node* nextReopenedElement(Document& doc);

}  // namespace vexa
