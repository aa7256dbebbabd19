#pragma once
// The open elements: the elements whose content parsers are running, kept by
// runTagParser in the lexer, innermost last. They answer the parsers' ancestor
// questions (is an element with this tag open, is the content preformatted) in
// constant time, so a deeply nested document stays linear.
//
// The chain follows the parsers, which is the tree's ancestor line except where
// a parser moves its element: a parser that does so (the pre split around a
// block, the heading continued inside a block) corrects the chain itself.

namespace vexa {

struct Document;
struct Node;
struct TagDef;

/// The element's content parser starts: it becomes the innermost open element.
void enterOpenElement(Document& doc, Node* element);
/// The innermost open element's parser ends.
void leaveOpenElement(Document& doc);

/// Some open element has the tag (built-in tags by id, declared tags by entry).
bool isTagOpen(const Document& doc, const TagDef* tag);
/// An open element has the tag and stands inside the innermost open body.
bool isTagOpenInsideBody(const Document& doc, const TagDef* tag);
/// Some open element other than the innermost one has the tag id.
bool isOpenAbove(const Document& doc, unsigned id);
/// Some open element whose content is preformatted encloses the element, which
/// is the innermost open element or a node placed in it; for other nodes the
/// tree is asked.
bool insidePreformatted(const Document& doc, const Node* element);
/// The parser is running for no element (the parse has not started or is over).
bool noElementOpen(const Document& doc);

}  // namespace vexa
