#pragma once
// Presentational markup to style rules, and the style-property machinery the
// parser and the other cleaning passes share: property lists merged into an
// element's style attribute, and the store of generated class rules.

namespace vexa {

struct Document;
struct Node;

/// Replaces presentational elements and attributes by style rules and classes.
void cleanPresentation(Document& doc);

/// The merge of two property texts ("name: value; ..."): sorted by name, each
/// name once, the existing text's value winning. The result is an allocated
/// copy owned by the caller.
[[nodiscard]] char* mergeProperties(Document& doc, const char* existing, const char* added);
/// Adds the properties to the node's style attribute (merged with its value),
/// or gives the node one.
void addStyleProperty(Document& doc, Node* node, const char* properties);
/// The class of the rule for this element name and property text, made (with
/// a new class name) when the store has none. Owned by the store.
const char* ruleClassFor(Document& doc, const char* element, const char* properties);
/// Adds the class of the rule for the node's name and the properties to the
/// node's class attribute, or gives the node one.
void addStyleRule(Document& doc, Node* node, const char* properties);

/// With decorate-inferred-ul, styles a list the parser inferred: as a class
/// rule with clean, else in its style attribute.
void styleImpliedList(Document& doc, Node* node);

}  // namespace vexa
