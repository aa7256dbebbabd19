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

}  // namespace vexa
