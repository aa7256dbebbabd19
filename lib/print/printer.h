#pragma once
// Pretty printer state: line buffer and indentation.

#include <cstdint>

namespace vexa {

struct Document;

/// Line buffer and indentation state. The line buffer is not built yet, so
/// there is nothing to keep.
struct PrettyPrinter {};

void initPrinter(Document& doc);
void freePrinter(Document& doc);
/// Ends the current output line at the given indent, writing a line break even
/// when the line is empty.
void endLine(Document& doc, std::uint32_t indent);

}  // namespace vexa
