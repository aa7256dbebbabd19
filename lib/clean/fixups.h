#pragma once
// Whole-tree passes that make the document agree with the chosen output.

namespace vexa {

struct Document;
struct Node;

void fixCharsetMeta(Document& doc, Node* head);
void fixAnchors(Document& doc, Node* first, bool anchorAsName, bool keepId);
void fixNamespace(Document& doc, bool xhtml);
void fixLanguage(Document& doc, Node* first, bool xhtml, bool keepLang);
void cdataToText(Document& doc, Node* first);
void dropComments(Document& doc, Node* first);
void dropFontElements(Document& doc, Node* first);
void wbrToSpace(Document& doc, Node* first);
void mergeWordParagraphs(Document& doc, Node* first);

}  // namespace vexa
