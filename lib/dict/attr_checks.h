#pragma once
// Attribute checks run on every element after the parse: vetAllAttrs for
// elements without a check of their own, and the element-specific checks the
// tag table names, each of which starts with vetAllAttrs.

namespace vexa {

struct Document;
struct Node;

void vetAllAttrs(Document& doc, Node* element);
void vetImgElement(Document& doc, Node* element);
void vetCaptionElement(Document& doc, Node* element);
void vetHtmlElement(Document& doc, Node* element);
void vetAreaElement(Document& doc, Node* element);
void vetTableElement(Document& doc, Node* element);
void vetScriptElement(Document& doc, Node* element);
void vetStyleElement(Document& doc, Node* element);
void vetLinkElement(Document& doc, Node* element);
void vetFormElement(Document& doc, Node* element);
void vetMetaElement(Document& doc, Node* element);

}  // namespace vexa
