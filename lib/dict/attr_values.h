#pragma once
// Attribute value checks: one per kind of value, named by the rows of the
// attribute table, and the XML name tests they and the lexer share.
//
// Every check takes the document, the element (or the DOCTYPE, for its system
// identifier) and the attribute, reports what is wrong with the value and
// repairs some values in place. A check never removes the attribute.

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

/// The UTF-8 text starts with an XML letter, "_" or ":" and goes on with XML
/// name characters. False for null.
bool isXmlName(const char* text);
/// Every character of the UTF-8 text is an XML name character. False for null,
/// true for the empty text.
bool isXmlNmtoken(const char* text);

/// The value of the first colour whose name equals the text, ignoring ASCII
/// case ("#RRGGBB"), or null.
const char* colourForName(const char* text);
/// The name of the first colour whose value equals the text, ignoring ASCII
/// case, or null.
const char* nameForColour(const char* text);

/// The first byte is an ASCII letter and every further byte a name character.
bool isPlainIdValue(const char* text);

void vetUrl(Document& doc, Node* element, NodeAttr* attr);
void vetAction(Document& doc, Node* element, NodeAttr* attr);
void vetScript(Document& doc, Node* element, NodeAttr* attr);
void vetName(Document& doc, Node* element, NodeAttr* attr);
void vetId(Document& doc, Node* element, NodeAttr* attr);
void vetBoolean(Document& doc, Node* element, NodeAttr* attr);
void vetAlign(Document& doc, Node* element, NodeAttr* attr);
void vetVAlign(Document& doc, Node* element, NodeAttr* attr);
void vetLength(Document& doc, Node* element, NodeAttr* attr);
void vetNumber(Document& doc, Node* element, NodeAttr* attr);
void vetColour(Document& doc, Node* element, NodeAttr* attr);
void vetTarget(Document& doc, Node* element, NodeAttr* attr);
void vetFormMethod(Document& doc, Node* element, NodeAttr* attr);
void vetClear(Document& doc, Node* element, NodeAttr* attr);
void vetShape(Document& doc, Node* element, NodeAttr* attr);
void vetScope(Document& doc, Node* element, NodeAttr* attr);
void vetValueType(Document& doc, Node* element, NodeAttr* attr);
void vetScrolling(Document& doc, Node* element, NodeAttr* attr);
void vetTextDirection(Document& doc, Node* element, NodeAttr* attr);
void vetLanguage(Document& doc, Node* element, NodeAttr* attr);
void vetTypeValue(Document& doc, Node* element, NodeAttr* attr);

}  // namespace vexa
