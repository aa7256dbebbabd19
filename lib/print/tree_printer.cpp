#include "print/tree_printer.h"

namespace vexa {

// The tree printers are not built yet: nothing of the tree is written.
void printNode(Document&, std::uint32_t, std::uint32_t, Node*) {}
void printBodyOnly(Document&) {}
void printXmlNode(Document&, std::uint32_t, std::uint32_t, Node*) {}

}  // namespace vexa
