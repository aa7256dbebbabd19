#pragma once
// The front end's process-wide state and main flow: one document per process,
// one thread. Every exit path (normal end, listing exits, abort) releases the
// document, which closes an error file, after the front end's last message.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vexa {

struct Document;

/// State kept for the one run of the process. Texts are the front end's own
/// copies (malloc'ed, so a failed copy can be reported instead of thrown).
struct FrontEnd {
  Document* doc = nullptr;
  std::FILE* errorStream = nullptr;  ///< Standard error, or the error file once opened.
  char* errorFileName = nullptr;     ///< Name of the error file last asked for, or null.
  char* inputFileName = nullptr;     ///< The one input file, or null.
  const char* programName = "";      ///< The first command-line word.
  char** commandRecord = nullptr;    ///< Copies of every command word met, in order.
  std::size_t recordCount = 0;
  std::size_t recordCapacity = 0;
};

/// The process-wide front-end state.
FrontEnd& frontEnd();

/// Appends a copy of the word to the command record; false when no memory.
bool recordCommandWord(const char* word);

/// Prints "Following %d commands ..." and the recorded words to errorStream;
/// nothing when the record is empty.
void printCommandListing();

/// Writes a front-end message (printf-style) to errorStream.
[[gnu::format(printf, 1, 2)]] void errorMessage(const char* format, ...);

/// The abort path: command listing, abort message, release, exit code 3.
[[noreturn]] void abortRun();

/// errorMessage, then the abort path.
[[noreturn, gnu::format(printf, 1, 2)]] void abortWith(const char* format, ...);

/// Releases the document and the front end's copies and ends the process.
[[noreturn]] void finishRun(int exitCode);

/// The backup name for a file: the ending after the last "." of the file's
/// own name (never of a directory) replaced by `ending` (".old" or ".bak"),
/// or `ending` appended when that name has no ".".
std::string backupNameFor(const char* fileName, const char* ending);

/// What makeBackup did.
struct BackupResult {
  bool made = false;  ///< The file now has the backup name.
  std::string name;   ///< The backup name chosen; "" when it would be the file itself.
  int error = 0;      ///< errno of a failed rename, 0 when none was tried or it worked.
};

/// Moves the file to its ".old" name, or to its ".bak" name when the ".old"
/// file exists (the rename replaces an older ".bak"). Refuses when the ".bak"
/// name is the file itself (page.bak beside page.old).
BackupResult makeBackup(const char* fileName);

/// The main flow: configuration files, the command line, the pipeline and the
/// save; ends the process with the exit code.
[[noreturn]] void runFrontEnd(int argc, char** argv);

}  // namespace vexa
