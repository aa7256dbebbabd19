#include "parser/document_parser.h"

namespace vexa {

// The HTML parser is not built yet: the tree under the root stays empty.
void parseDocument(Document&) {}

}  // namespace vexa
