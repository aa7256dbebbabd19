#pragma once
// The XML parser: builds the tree of a well-formed XML input.

namespace vexa {

struct Document;

/// Parses the whole XML input into the document's root.
void parseXmlDocument(Document& doc);

}  // namespace vexa
