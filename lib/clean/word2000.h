#pragma once
// Word 2000, bare and emphasis cleanup. Each pass takes the document and the
// first node of a sibling list (the root for whole-tree passes).

namespace vexa {

struct Document;
struct Node;

void dropNestedEmphasis(Document& doc, Node* first);
void listsToIndents(Document& doc, Node* first);
void useLogicalEmphasis(Document& doc, Node* first);
bool isWord2000Document(Document& doc);
void dropWordConditionals(Document& doc, Node* first);
void cleanWord2000(Document& doc, Node* first);
void plainTypography(Document& doc, Node* first);
void noBreakSpacesToSpaces(Document& doc, Node* first);
void noBreakSpacesToSpacesInPre(Document& doc, Node* first);

/// Removes what Word adds to an element: Mso classes, style and lang, cell
/// sizes, and the x: and v: attributes.
void purgeWordAttributes(Document& doc, Node* element);
/// Cleans the element's children, puts them in its place and deletes it;
/// returns its former next sibling.
Node* replaceByCleanedChildren(Document& doc, Node* element);

}  // namespace vexa
