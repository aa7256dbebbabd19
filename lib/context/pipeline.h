#pragma once
// The drivers of the processing pipeline that the public operations
// (parseFile, cleanAndRepair, runDiagnostics, saveToFile, saveToStdout) wrap.

namespace vexa {

struct Document;
struct InputStream;
struct OutputStream;

/// Parses a document from the stream into doc.root: adjusts and snapshots the
/// options, makes a fresh lexer, honours a byte-order mark, runs the HTML or XML
/// parser and checks the tree. Returns the document status.
[[nodiscard]] int parseStream(Document& doc, InputStream& in);

/// Runs the save-time passes and, when markup is on and the counts allow,
/// writes the tree to the stream; restores the options snapshot at the end.
/// Returns the document status.
[[nodiscard]] int saveStream(Document& doc, OutputStream& out);

/// Calls the allocator's panic when the tree under the node has broken links.
void checkTreeIntegrity(Document& doc);

}  // namespace vexa
