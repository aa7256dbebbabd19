#include "clean/word2000.h"

namespace vexa {

// These passes are not built yet; each leaves the tree as it is.
void dropNestedEmphasis(Document&, Node*) {}
void listsToIndents(Document&, Node*) {}
void useLogicalEmphasis(Document&, Node*) {}
bool isWord2000Document(Document&) { return false; }
void dropWordConditionals(Document&, Node*) {}
void cleanWord2000(Document&, Node*) {}
void plainTypography(Document&, Node*) {}
void noBreakSpacesToSpaces(Document&, Node*) {}
void noBreakSpacesToSpacesInPre(Document&, Node*) {}

}  // namespace vexa
