#include "print/printer.h"

namespace vexa {

// The line buffer is not built yet: no buffers to make or free, and no line
// to end (nothing of the tree is written).
void initPrinter(Document&) {}
void freePrinter(Document&) {}
void endLine(Document&, std::uint32_t) {}

}  // namespace vexa
