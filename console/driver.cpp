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

// Flushes the stream; the errno of a write that failed on it, now or
// earlier, or 0 when every write went through.
static int flushFailure(std::FILE* stream) {
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stream)) return 0;
  return !flushed && error ? error : EIO;
}

// A listing on standard output or messages in the error file that did not
// all reach their file must not pass for a finished run: they are reported
// on standard error and the run ends through the abort path. During an abort
// only the error file is reported (standard output failures of a save are
// reported by the save).
static void checkWrittenOutputs(int exitCode) {
  FrontEnd& fe = frontEnd();
  if (fe.errorStream && fe.errorStream != stderr) {
    if (int error = flushFailure(fe.errorStream)) {
      const char* name = fe.errorFileName ? fe.errorFileName : "";
      fe.errorStream = stderr;
      std::fprintf(stderr, "ERROR: FILE %s COULD NOT BE WRITTEN! (%d)\n", name, StatusWriteFailed);
      std::fprintf(stderr, "ERROR: %s: %s\n", name, std::strerror(error));
      if (exitCode != 3) abortRun();
      return;
    }
  }
  if (exitCode == 3) return;
  if (int error = flushFailure(stdout)) {
    errorMessage("ERROR: WRITING TO STANDARD OUTPUT FAILED! (%d)\n", StatusWriteFailed);
    errorMessage("ERROR: %s: %s\n", "standard output", std::strerror(error));
    abortRun();
  }
}

void finishRun(int exitCode) {
  // The library's waiting messages reach the error file before its writes are checked.
  flushOutput(frontEnd().doc);
  checkWrittenOutputs(exitCode);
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

BackupResult makeBackup(const char* fileName) {
  BackupResult result;
  std::string backup = backupNameFor(fileName, ".old");
  if (fileExists(backup.c_str())) {
    backup = backupNameFor(fileName, ".bak");
    // The input may itself be the ".bak" file (page.bak with a page.old
    // beside it): there is no name left to keep it under.
    if (sameFile(backup.c_str(), fileName)) return result;
  }
  result.name = backup;
  // The rename replaces an older ".bak" in one step: nothing is deleted
  // before the input is safe under its new name.
  if (std::rename(fileName, backup.c_str()) != 0) {
    result.error = errno;
    return result;
  }
  result.made = true;
  return result;
}

// The file a write-back replaces: the input itself, or the file a symbolic
// link points to, so that the link stays a link and its target is updated.
// "" (with errno set) when a link cannot be resolved.
static std::string writeBackTarget(const char* fileName) {
  struct stat info {};
  if (lstat(fileName, &info) != 0 || !S_ISLNK(info.st_mode)) return fileName;
  char* resolved = realpath(fileName, nullptr);
  if (!resolved) return {};
  std::string target = resolved;
  std::free(resolved);
  return target;
}

// The write-back failed before the input was moved, or after it was moved
// back: the input still holds its content under its own name.
[[noreturn]] static void writeBackFailed(const char* fileName, int status, const std::string& failed, int error) {
  errorMessage("ERROR: FILE %s COULD NOT BE WRITTEN BACK! (%d)\n", fileName, status);
  errorMessage("ERROR: %s: %s\n", failed.c_str(), std::strerror(error ? error : EIO));
  abortRun();
}

namespace {
// A temporary file beside the one a write-back replaces, open for writing.
struct TempFile {
  std::string name;  ///< Its path, or the last name tried when none could be made.
  int fd = -1;       ///< Open descriptor, -1 when none could be made (errno in `error`).
  int error = 0;
};
}  // namespace

// A new, private file in the target's directory that nobody else uses. Its
// name is short, so that it fits wherever the target's own name fits.
static TempFile makeSiblingTemp(const std::string& target) {
  std::string dir = target;
  std::size_t slash = dir.rfind('/');
  dir.erase(slash == std::string::npos ? 0 : slash + 1);
  TempFile temp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp.name = dir + ".vexa-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    temp.fd = open(temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (temp.fd >= 0) return temp;
    temp.error = errno;
    if (temp.error != EEXIST) break;
  }
  return temp;
}

// Gives the new file the input's permission bits, and its owner and group
// where this process may set them (a lack of permission is not a failure).
static bool copyOwnerAndMode(int fd, const struct stat& input) {
  if (fchown(fd, input.st_uid, input.st_gid) != 0) {
    if (errno != EPERM && errno != EACCES) return false;
    if (fchown(fd, static_cast<uid_t>(-1), input.st_gid) != 0 && errno != EPERM && errno != EACCES) return false;
  }
  return fchmod(fd, input.st_mode & 07777) == 0;
}

// Writes the new document completely to the temporary file and syncs it;
// the errno of the failing step, 0 on success.
static int writeTemp(Document* doc, const TempFile& temp, const struct stat& input) {
  if (!copyOwnerAndMode(temp.fd, input)) return errno;
  errno = 0;
  if (saveToFileDescriptor(doc, temp.fd) < 0) return errno ? errno : EIO;
  if (fsync(temp.fd) != 0) return errno;
  return 0;
}

// Writes the document back over the input file without ever losing it: the
// new document is written completely to a temporary file beside the input and
// synced, then the input is moved to its backup name, then the temporary file
// takes the input's name. Any failure removes the temporary file, leaves the
// input's content under its own name and ends the run with a message.
static void writeBack(Document* doc, const char* fileName) {
  // A save that would write nothing must not replace the input by an empty file.
  if (errorCount(doc) > 0 && !getOption(doc, OptionId::ForceOutput)) return;
  const std::string target = writeBackTarget(fileName);
  struct stat input {};
  if (target.empty() || stat(target.c_str(), &input) != 0)
    writeBackFailed(fileName, StatusNotFound, target.empty() ? fileName : target, errno);

  TempFile temp = makeSiblingTemp(target);
  if (temp.fd < 0) writeBackFailed(fileName, StatusNotFound, temp.name, temp.error);
  int error = writeTemp(doc, temp, input);
  if (close(temp.fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    std::remove(temp.name.c_str());
    writeBackFailed(fileName, StatusWriteFailed, temp.name, error);
  }

  const BackupResult backup = makeBackup(target.c_str());
  if (!backup.made) {
    std::remove(temp.name.c_str());
    errorMessage("ERROR: FILE %s COULD NOT BE BACKED UP!\n", fileName);
    if (backup.error != 0) errorMessage("ERROR: %s: %s\n", backup.name.c_str(), std::strerror(backup.error));
    abortRun();
  }
  if (std::rename(temp.name.c_str(), target.c_str()) != 0) {
    error = errno;
    (void)std::rename(backup.name.c_str(), target.c_str());
    std::remove(temp.name.c_str());
    writeBackFailed(fileName, StatusWriteFailed, target, error);
  }
}

static void printCurrentDirectory() {
  char buf[4096];
  const char* cwd = getcwd(buf, sizeof buf) ? buf : "";
  errorMessage("Current Work Directory: [%s]\n", cwd);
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
