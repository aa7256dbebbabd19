#include "print/printer.h"

namespace vexa {

// The printer owns no buffers yet.
void initPrinter(Document&) {}
void freePrinter(Document&) {}

}  // namespace vexa
