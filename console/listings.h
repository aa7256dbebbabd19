#pragma once
// The listings the front end prints on request: help, XML help, configuration
// help, XML configuration listing, current configuration and version. Each
// writes to standard output; the caller then releases the document and exits 0.

#include <cstddef>

namespace vexa {

struct Document;

/// The command-line help: usage line, commands by category, closing notes.
void printHelp(const char* programName);
/// The command table as XML.
void printXmlHelp();
/// Every settable option with its type and allowable values.
void printConfigHelp(Document& doc);
/// Every settable option as XML, with its default, example, documentation and see-also names.
void printXmlConfig(Document& doc);
/// Every option with its current value (internal ones marked with "*").
void printCurrentConfig(Document& doc);
/// The release and build line(s).
void printVersion();

/// Column wrapping of the help listings: the length of the next piece of
/// `text` (at most `width` bytes), and in `next` the offset at which the rest
/// starts. A text of at most `width` bytes is the last piece; otherwise the
/// piece ends at the last space within the first width+1 bytes (position 0
/// excluded), which is skipped, or else after `width` bytes.
std::size_t cutColumnPiece(const char* text, std::size_t width, std::size_t& next);

}  // namespace vexa
