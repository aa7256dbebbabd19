#pragma once
// The summary lines printed after a run and the advisory paragraphs about the
// kinds of problems met. Everything except the three document information
// lines goes through writeMessageText: uncounted and silenced by quiet.

namespace vexa {

struct Document;

/// The Info lines "Doctype given is ...", "Document content looks like ..."
/// and "No system identifier in emitted doctype", as they apply.
void reportDocumentInfo(Document& doc);
/// "No warnings or errors were found." or the count line.
void reportErrorSummary(Document& doc);
/// The two lines saying the document has errors that must be fixed first.
void reportNeedsFixing(Document& doc);
/// The banner the accessibility checker prints before its checks.
void printAccessBanner(Document& doc);

}  // namespace vexa
