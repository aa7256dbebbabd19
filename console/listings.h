#pragma once
// The listings the front end prints on request: help, XML help, configuration
// help, XML configuration listing, current configuration and version. Each
// writes to standard output; the caller then releases the document and exits 0.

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

}  // namespace vexa
