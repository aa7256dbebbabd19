#pragma once
// The XML parser: builds the element tree of an XML input as written. Nothing
// is inferred, moved or renamed; end tags must match their start tags byte for
// byte.

#include "lexer/lexer_mode.h"

namespace vexa {

struct Document;
struct Node;

/// Parses the whole XML input into the document's root.
void parseXmlDocument(Document& doc);
/// Parses the content of one element up to its end tag or the end of input.
void parseXmlElement(Document& doc, Node* element, LexerMode mode);
/// The element's white space is kept as written: its own xml:space attribute
/// decides first, then its name (pre, script, style, the preformatted tags,
/// xsl:text). Not inherited.
bool xmlSpacePreserved(Document& doc, const Node* element);

}  // namespace vexa
