#pragma once
// Markup tree output (HTML and XHTML) and XML tree output.

#include <cstdint>

namespace vexa {

struct Document;
struct Node;

/// Writes the node and its subtree as HTML or XHTML.
void printNode(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
/// Writes only the content of the body element.
void printBodyOnly(Document& doc);
/// Writes the node and its subtree as XML.
void printXmlNode(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);

}  // namespace vexa
