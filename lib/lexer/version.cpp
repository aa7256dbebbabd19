#include "lexer/version.h"

namespace vexa {

// Version detection is not built yet: the DOCTYPE, the generator meta element
// and the XML declaration are left as the parser made them.
void repairXhtmlDoctype(Document&) {}
void repairHtmlDoctype(Document&) {}
void ensureGeneratorMeta(Document&) {}
void ensureXmlDecl(Document&) {}

}  // namespace vexa
