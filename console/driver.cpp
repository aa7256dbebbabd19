#include "driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "commands.h"
#include "vexa/vexa.h"

namespace vexa {

FrontEnd& frontEnd() {
  static FrontEnd state;
  return state;
}

// The front end's messages share their file with the library's: what the
// library still holds goes out first, so every line keeps its place.
static std::FILE* errorStreamOrStderr() {
  flushOutput(frontEnd().doc);
  std::FILE* stream = frontEnd().errorStream;
  return stream ? stream : stderr;
}

void errorMessage(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(errorStreamOrStderr(), format, args);
  va_end(args);
}

bool recordCommandWord(const char* word) {
  FrontEnd& fe = frontEnd();
  if (fe.recordCount == fe.recordCapacity) {
    std::size_t capacity = fe.recordCapacity ? fe.recordCapacity * 2 : 16;
    void* grown = std::realloc(fe.commandRecord, capacity * sizeof(char*));
    if (!grown) return false;
    fe.commandRecord = static_cast<char**>(grown);
    fe.recordCapacity = capacity;
  }
  char* copy = strdup(word);
  if (!copy) return false;
  fe.commandRecord[fe.recordCount++] = copy;
  return true;
}

void printCommandListing() {
  const FrontEnd& fe = frontEnd();
  if (fe.recordCount == 0) return;
  std::FILE* out = errorStreamOrStderr();
  std::fprintf(out, "Following %d commands ...\n", static_cast<int>(fe.recordCount));
  for (std::size_t i = 0; i < fe.recordCount; ++i) std::fprintf(out, "%s ", fe.commandRecord[i]);
  std::fprintf(out, "\n");
}

static void releaseFrontEnd() {
  FrontEnd& fe = frontEnd();
  releaseDocument(fe.doc);  // closes an error file, so nothing is written after this
  fe.doc = nullptr;
  fe.errorStream = stderr;
  std::free(fe.errorFileName);
  std::free(fe.inputFileName);
  fe.errorFileName = fe.inputFileName = nullptr;
  for (std::size_t i = 0; i < fe.recordCount; ++i) std::free(fe.commandRecord[i]);
  std::free(fe.commandRecord);
  fe.commandRecord = nullptr;
  fe.recordCount = fe.recordCapacity = 0;
}

void finishRun(int exitCode) {
  flushOutput(frontEnd().doc);
  std::fflush(stdout);
  releaseFrontEnd();
  std::exit(exitCode);
}

void abortRun() {
  printCommandListing();
  errorMessage("ERROR: ABORTING APPLICATION! Error Level 3!\n");
  finishRun(3);
}

void abortWith(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(errorStreamOrStderr(), format, args);
  va_end(args);
  abortRun();
}

// ---- Backups and write-back -----------------------------------------------

std::string backupNameFor(const char* fileName, const char* ending) {
  std::string name = fileName;
  std::size_t base = name.rfind('/');
  base = base == std::string::npos ? 0 : base + 1;
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= base) name.erase(dot);
  return name + ending;
}

static bool fileExists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0;
}

static bool sameFile(const char* a, const char* b) {
  struct stat first {}, second {};
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

void makeBackup(const char* fileName) {
  std::string backup = backupNameFor(fileName, ".old");
  if (fileExists(backup.c_str())) {
    backup = backupNameFor(fileName, ".bak");
    // The input may itself be the ".bak" file (page.bak with a page.old
    // beside it): deleting the "older backup" would delete the input.
    if (sameFile(backup.c_str(), fileName)) return;
    if (fileExists(backup.c_str())) std::remove(backup.c_str());
  }
  (void)std::rename(fileName, backup.c_str());
}

// A new, empty file in the input's directory that nobody else uses; "" when
// none can be made. Its name is short, so that it fits wherever the input's
// own name fits, and it gets the permissions a fresh output file would get.
static std::string makeSiblingTemp(const char* fileName) {
  std::string dir = fileName;
  std::size_t slash = dir.rfind('/');
  dir.erase(slash == std::string::npos ? 0 : slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = dir + ".vexa-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

static void printCurrentDirectory() {
  char buf[4096];
  const char* cwd = getcwd(buf, sizeof buf) ? buf : "";
  errorMessage("Current Work Directory: [%s]\n", cwd);
}

// Writes the document back over the input file without ever losing it: the
// input is first moved to its backup name, the new document is written to a
// temporary file in the same directory, and only a complete file is renamed
// into place. Any failure leaves the old content under its name or its backup
// name and ends the run with a message.
static void writeBack(Document* doc, const char* fileName) {
  // A save that would write nothing must not replace the input by an empty file.
  if (errorCount(doc) > 0 && !getOption(doc, OptionId::ForceOutput)) return;
  makeBackup(fileName);
  std::string temp = makeSiblingTemp(fileName);
  if (temp.empty()) abortWith("ERROR: FILE %s COULD NOT BE WRITTEN BACK! (%d)\n", fileName, StatusNotFound);
  int status = saveToFile(doc, temp.c_str());
  if (status < 0) {
    std::remove(temp.c_str());
    abortWith("ERROR: FILE %s COULD NOT BE WRITTEN BACK! (%d)\n", fileName, status);
  }
  if (std::rename(temp.c_str(), fileName) != 0) {
    std::remove(temp.c_str());
    abortWith("ERROR: FILE %s COULD NOT BE WRITTEN BACK! (%d)\n", fileName, StatusNotFound);
  }
}

static void saveDocument(Document* doc) {
  const FrontEnd& fe = frontEnd();
  if (getOption(doc, OptionId::WriteBack)) {
    writeBack(doc, fe.inputFileName);
    return;
  }
  if (const char* text = getOptionText(doc, OptionId::OutputFile); text && *text) {
    // The save restores the options, which replaces their texts: keep a copy.
    const std::string name = text;
    const char* out = name.c_str();
    const int status = saveToFile(doc, out);
    if (status == StatusNotFound) {
      printCurrentDirectory();
      abortWith("ERROR: FILE %s COULD NOT BE CREATED! (%d)\n", out, StatusNotFound);
    }
    if (status < 0) abortWith("ERROR: FILE %s COULD NOT BE WRITTEN! (%d)\n", out, status);
    return;
  }
  const int status = saveToStdout(doc);
  if (status < 0) abortWith("ERROR: WRITING TO STANDARD OUTPUT FAILED! (%d)\n", status);
}

// ---- Configuration files --------------------------------------------------

// The per-user file: HOMEDRIVE, HOMEPATH and "\.vexarc" when both variables
// are set; otherwise $HOME/.vexarc, read only when it exists. Its result is
// ignored: a bad per-user file never stops the run.
static void loadUserConfig(Document* doc) {
  const char* drive = std::getenv("HOMEDRIVE");
  const char* path = drive ? std::getenv("HOMEPATH") : nullptr;
  if (drive && path) {
    std::string name = std::string(drive) + path + "\\.vexarc";
    (void)loadConfigFile(doc, name.c_str());
    return;
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) return;
  std::string name = std::string(home) + "/.vexarc";
  if (fileExists(name.c_str())) (void)loadConfigFile(doc, name.c_str());
}

static void loadEnvironmentConfig(Document* doc) {
  const char* path = std::getenv("HTML_VEXA");
  if (!path) return;
  int result = loadConfigFile(doc, path);
  if (result != 0) abortWith("ERROR: Loading config file \"%s\" failed, err = %d\n", path, result);
}

// ---- Main flow ------------------------------------------------------------

static void parseInput(Document* doc, const char* fileName) {
  int status = parseFile(doc, fileName);
  if (status >= 0) return;
  if (status == StatusNotFound) {
    printCurrentDirectory();
    abortWith("ERROR: FILE %s NOT FOUND! (%d)\n", fileName, status);
  }
  if (status == StatusNoMapping) abortWith("ERROR: FILE %s MAPPING FAILED! (%d)\n", fileName, status);
  abortWith("ERROR: FILE %s PARSE FAILED! (%d)\n", fileName, status);
}

void runFrontEnd(int argc, char** argv) {
  FrontEnd& fe = frontEnd();
  fe.errorStream = stderr;
  fe.programName = argc > 0 && argv[0] ? argv[0] : "vexa";
  fe.doc = createDocument();
  if (!fe.doc) {
    std::fprintf(stderr, "Fatal error: %s\n", "Out of memory!");
    std::exit(2);
  }
  Document* doc = fe.doc;

  loadUserConfig(doc);
  loadEnvironmentConfig(doc);
  processCommandLine(*doc, argc, argv);

  if (!fe.inputFileName) abortWith("ERROR: No input file located in command!\n");
  (void)parseOptionValue(doc, OptionId::GnuEmacsFile, fe.inputFileName);

  parseInput(doc, fe.inputFileName);
  int status = cleanAndRepair(doc);
  if (status >= 0) status = runDiagnostics(doc);

  bool allowed = status >= 0 && (status <= 1 || getOption(doc, OptionId::ForceOutput));
  if (allowed && getOption(doc, OptionId::Markup)) saveDocument(doc);

  int errors = errorCount(doc);
  int warnings = warningCount(doc);
  (void)accessWarningCount(doc);

  if (!getOption(doc, OptionId::Quiet)) {
    if (fe.errorStream == stderr && errors == 0) std::fputs("\n", errorStreamOrStderr());
    if (errors + warnings != 0) reportGeneralInfo(doc);
  }
  finishRun(errors > 0 ? 2 : warnings > 0 ? 1 : 0);
}

}  // namespace vexa
