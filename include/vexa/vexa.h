#pragma once
// The library's interface for the command-line front end and embedding
// programs: document lifecycle, options, pipeline stages and counters. Every
// operation tolerates a null document as documented beside it. The option
// listings are in vexa/option_listing.h, the text helpers in vexa/text.h.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "vexa/allocator.h"
#include "vexa/option_id.h"

namespace vexa {

struct Document;

/// Status codes shared by the library operations.
enum Status : int {
  StatusOk = 0,
  StatusConfigNotOpened = -1,  ///< A configuration file cannot be opened.
  StatusNotFound = -2,         ///< A file cannot be opened for reading or created for writing.
  StatusWriteFailed = -5,      ///< Writing or closing an output file, standard output, a descriptor or a sink failed.
  StatusNoMapping = -12,       ///< The input file cannot be mapped (this includes an empty file).
  StatusInvalid = -22,         ///< No document, or an argument that is not valid.
};

/// A new document using the default allocator.
Document* createDocument();
Document* createDocumentWithAllocator(Allocator& allocator);
/// Releases everything the document owns, then the record. Null is ignored.
void releaseDocument(Document* doc);

/// "11 January 2012\nDEVELOPMENT VERSION, with HTML5 support".
const char* releaseDate();

/// Reads a configuration file in ascii: -22 without a document, -1 when it
/// cannot be opened, 1 when configuration messages were reported, else 0.
[[nodiscard]] int loadConfigFile(Document* doc, const char* path);
/// The same with an explicit encoding name.
[[nodiscard]] int readConfigFile(Document* doc, const char* path, const char* encodingName);
/// Sets the encoding triple from a name: 0, or -22 for an unknown name.
[[nodiscard]] int setCharEncoding(Document* doc, const char* name);

/// The integer value of an option; 0 without a document or for an id outside the table.
std::uint32_t getOption(const Document* doc, OptionId id);
/// The text of a String option, or null.
const char* getOptionText(const Document* doc, OptionId id);
/// Stores an integer value; false for an id outside the table.
bool setOption(Document* doc, OptionId id, std::uint32_t value);
/// Parses a value for one option with its value parser; true when accepted.
bool parseOptionValue(Document* doc, OptionId id, const char* text);
/// The same after looking the option up by name (ASCII case ignored).
bool parseOptionByName(Document* doc, const char* name, const char* text);

/// Opens the path for binary writing and makes it the diagnostic output.
/// Returns the open file, or null after reporting "Can't open".
std::FILE* setErrorFile(Document* doc, const char* path);

/// Message counters; -1 without a document.
int errorCount(const Document* doc);
int warningCount(const Document* doc);
int accessWarningCount(const Document* doc);

/// Hands what the library still holds for the document's outputs (message
/// lines gathered for standard error, the buffers of the error file and of a
/// save in progress) to their files, so that the caller may write to the
/// same files next and keep the order of what was printed. Null is ignored.
void flushOutput(Document* doc);

/// Prints the advisory texts shown after a run with problems.
void reportGeneralInfo(Document* doc);

/// The pipeline, in this order: parseFile, cleanAndRepair, runDiagnostics,
/// then saveToFile or saveToStdout. Each returns the document status (0 clean,
/// 1 warnings, 2 errors) or a negative Status.
[[nodiscard]] int parseFile(Document* doc, const char* path);
[[nodiscard]] int cleanAndRepair(Document* doc);
[[nodiscard]] int runDiagnostics(Document* doc);
[[nodiscard]] int saveToFile(Document* doc, const char* path);
[[nodiscard]] int saveToStdout(Document* doc);

/// parseFile on bytes in memory: the same parse, with the same status and
/// messages, as parseFile gives for a file holding these bytes. The bytes are
/// read during the call only. An empty range is an empty document, no failure.
/// -22 without a document, for null bytes with a non-zero length, and for
/// more than 4294967295 bytes.
[[nodiscard]] int parseBuffer(Document* doc, const char* bytes, std::size_t length);

/// Takes the next `length` bytes of a save; true when it took them all.
using SaveSink = bool (*)(void* context, const char* bytes, std::size_t length);
/// The save of saveToStdout into a caller's sink: the bytes are handed to
/// `sink` in order, in pieces of any size, with `context` as given. The
/// document status, -22 without a document or sink, or -5 when the sink did
/// not take every byte (it is not called again after it failed).
[[nodiscard]] int saveToSink(Document* doc, SaveSink sink, void* context);
/// The same save written to an open file descriptor, which stays open and
/// is not synced. When the parse captured the input's times (keep-time),
/// they are put on the descriptor's file after the last byte, as saveToFile
/// does. The document status, -22 without a document or for a negative
/// descriptor, or -5 when a write failed.
[[nodiscard]] int saveToFileDescriptor(Document* doc, int fd);

}  // namespace vexa
