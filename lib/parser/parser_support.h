#pragma once
// What every content parser does the same way: the token tests, discarding a
// token, closing an element at its end tag, ending it before a token that
// belongs to an ancestor, reporting a missing end tag, running a child's
// parser, and the constant-time tests against the open elements.
//
// Conventions every content parser follows:
// - A parser reads tokens with nextToken in the mode it chooses. A token it
//   keeps is appended to its element (or to the element's proper place); a
//   token it rejects is released right after the report that goes with it
//   (discardToken).
// - Every token is first offered to discardUntagged, then to placeMiscNode:
//   an element with no tag definition (an unknown name, which the lexer has
//   already reported) is discarded before any rule of the parser looks at it,
//   so no rule can infer an element for it and see it again forever.
// - The element's own end tag closes it (closeElement). A token that belongs
//   to an ancestor ends the element (endElementBefore): the ancestor's parser
//   sees it again. The end of the input inside the element is reported by
//   reportMissingEnd.
// - A child element is appended first and then parsed with runTagParser (or
//   parseChild), which makes the nested call through callDeep: nesting of any
//   depth is parsed whole. Parsers never call a child's parser directly.
// - Ancestor tests during the parse use the open-element counts the lexer
//   keeps (isOpenTag, insidePreOpen), never a walk up the tree.

#include "dict/tags.h"
#include "lexer/lexer_mode.h"
#include "lexer/node.h"

namespace vexa {

struct Document;

// ---- Token tests -------------------------------------------------------------

/// A start, end or self-closing tag token.
inline bool isTagToken(const Node* token) {
  return token && (token->kind == NodeKind::StartTagNode || token->kind == NodeKind::EndTagNode ||
                   token->kind == NodeKind::EmptyTagNode);
}
/// The node has a built-in tag with this id.
inline bool hasTagId(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }
/// A start or self-closing tag with this tag id.
inline bool isStartTagOf(const Node* token, TagId id) {
  return token && (token->kind == NodeKind::StartTagNode || token->kind == NodeKind::EmptyTagNode) &&
         hasTagId(token, id);
}
/// An end tag with this tag id.
inline bool isEndTagOf(const Node* token, TagId id) {
  return token && token->kind == NodeKind::EndTagNode && hasTagId(token, id);
}
/// An end tag whose tag is the element's tag.
inline bool isOwnEndTag(const Node* element, const Node* token) {
  return token && token->kind == NodeKind::EndTagNode && token->tag && token->tag == element->tag;
}
/// A TextNode whose span is empty.
inline bool isEmptyText(const Node* node) { return node && node->kind == NodeKind::TextNode && node->end <= node->start; }

// ---- The shared conventions --------------------------------------------------

/// Reports "discarding unexpected %s" for the token (an error once the document
/// has a badly nested form) and releases it.
void discardToken(Document& doc, Node* element, Node* token);
/// A tag token without a tag definition is discarded ("discarding unexpected
/// %s"); true when that happened and the parser goes on with the next token.
/// Tested before the parser's own rules.
bool discardUntagged(Document& doc, Node* element, Node* token);
/// The element's own end tag: releases the token, sets closed and, unless
/// told not to, sheds the element's edge spaces.
void closeElement(Document& doc, Node* element, Node* endTag, bool shed = true);
/// The token belongs to an ancestor: reports "missing </%s> before %s" unless
/// the element's end tag is optional or the element was inferred, pushes the
/// token back and sheds the element's edge spaces.
void endElementBefore(Document& doc, Node* element, Node* token);
/// The input ended inside the element: "missing </%s>" unless its end tag is
/// optional.
void reportMissingEnd(Document& doc, Node* element);
/// "inserting implicit <%s>" for an inferred element.
void reportImplied(Document& doc, Node* element, Node* implied);
/// Runs the child's content parser (runTagParser) in the mode.
void parseChild(Document& doc, Node* child, LexerMode mode);
/// Appends the child to the element and runs its parser in the mode.
void appendAndParse(Document& doc, Node* element, Node* child, LexerMode mode);
/// Appends an element inferred for the token just pushed back and runs its
/// parser. When the parser returns without having read that token again, the
/// token is discarded ("discarding unexpected %s"): an inferred element always
/// moves the parse on, so a token can never make one inferred after another.
void parseImpliedFor(Document& doc, Node* element, Node* implied, LexerMode mode);

// ---- Open elements -------------------------------------------------------------

/// An element with this built-in tag id is being parsed (an open ancestor of
/// the current point). Constant time.
bool isOpenTag(const Document& doc, TagId id);
/// Some open element's content is read as preformatted text. Constant time.
bool insidePreOpen(const Document& doc);

}  // namespace vexa
