#pragma once
// Pretty printer state: line buffer and indentation.

namespace vexa {

struct Document;

/// Line buffer and indentation state. The printer is not built yet, so there
/// is nothing to keep.
struct PrettyPrinter {};

void initPrinter(Document& doc);
void freePrinter(Document& doc);

}  // namespace vexa
