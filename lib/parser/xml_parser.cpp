#include "parser/xml_parser.h"

namespace vexa {

// The XML parser is not built yet: the tree under the root stays empty.
void parseXmlDocument(Document&) {}

}  // namespace vexa
