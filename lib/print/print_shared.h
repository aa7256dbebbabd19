#pragma once
// Inline fast paths of the line buffer for the printers' per-character loops,
// and the declarations the printer files share.

#include <cstdint>

#include "context/document.h"
#include "print/printer.h"

namespace vexa {

/// The wrap column; 0 in the option means lines are never wrapped.
inline std::uint32_t wrapColumn(const Document& doc) {
  const std::uint32_t wrap = optionValue(doc, OptionId::Wrap);
  return wrap ? wrap : 0xFFFFFFFFu;
}

/// The slow half of wrapIfFullAt: breaks, then gives an unset indent.
void wrapWhenFull(Document& doc, std::uint32_t indent);

/// WARNING: called before every character of a text; the common case is one
/// compare.
inline void wrapIfFullAtInline(Document& doc, std::uint32_t indent) {
  const PrettyPrinter& p = doc.printer;
  const std::int32_t spaces = p.indents[0].spaces;
  const std::uint32_t current = spaces < 0 ? 0u : static_cast<std::uint32_t>(spaces);
  if (current + p.lineLength >= wrapColumn(doc)) wrapWhenFull(doc, indent);
}

// ---- Shared by the tree printers --------------------------------------------

/// Appends one character, escaped for the mode and the output encoding.
void printChar(Document& doc, std::uint32_t ch, std::uint32_t mode);
/// Prints the text span of a node, ending lines at its line feeds.
void printText(Document& doc, std::uint32_t mode, std::uint32_t indent, const Node* node);
/// Blanks after the last line feed of comment or raw text, or -1.
int trailingBlankCount(const Document& doc, const Node* node, std::uint32_t mode);
/// Blanks at the position in comment or raw text, or -1.
int leadingBlankCount(const Document& doc, const Node* node, std::uint32_t position, std::uint32_t mode);
std::uint32_t skipIndentBlanks(std::uint32_t position, int count, std::uint32_t indent, std::uint32_t end);

/// A name or identifier: ASCII bytes as they are (upper-cased on request),
/// other characters decoded from UTF-8 and kept when the output encoding can
/// write them.
void printName(Document& doc, const char* name, bool upper);

/// Whether some element of this tag or of its ancestors is the head.
bool insideHead(const Node* node);
/// The white-space rule of XML elements: xml:space="preserve", the
/// preformatted elements and xsl:text.
bool preservesXmlSpace(Document& doc, const Node* node);

void printStartTag(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
void printEndTag(Document& doc, const Node* node);
void printAttribute(Document& doc, std::uint32_t indent, Node* node, NodeAttr* attr);

void printComment(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
void printDoctype(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
void printProcessingInstruction(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
void printXmlDeclaration(Document& doc, std::uint32_t indent, Node* node);
void printCData(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node);
void printSection(Document& doc, std::uint32_t indent, Node* node);
void printAspBlock(Document& doc, std::uint32_t indent, Node* node);
void printJsteBlock(Document& doc, std::uint32_t indent, Node* node);
void printPhpBlock(Document& doc, std::uint32_t indent, Node* node);

}  // namespace vexa
