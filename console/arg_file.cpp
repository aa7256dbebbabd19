#include "arg_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands.h"
#include "driver.h"

namespace vexa {

// Bytes are taken as unsigned here: bytes of 128 and above are ordinary word
// bytes, so UTF-8 file names and values survive.
static unsigned byteAt(const char* data, std::size_t i) { return static_cast<unsigned char>(data[i]); }

// A line ends at any byte below 32 except tab.
static bool endsLine(unsigned c) { return c < 32 && c != '\t'; }

static std::size_t skipComment(const char* data, std::size_t size, std::size_t i) {
  while (i < size && !endsLine(byteAt(data, i))) ++i;
  return i;
}

// Turns one token into its word(s).
static void addToken(std::string token, std::vector<std::string>& words) {
  if (token[0] == '"') {
    token.erase(0, 1);
    std::size_t last = token.rfind('"');
    if (last != std::string::npos) token.erase(last);
    words.push_back(std::move(token));
    return;
  }
  std::size_t space = token[0] == '-' ? token.find(' ') : std::string::npos;
  if (space == std::string::npos) {
    words.push_back(std::move(token));
    return;
  }
  std::size_t rest = space + 1;
  while (rest < token.size() && static_cast<unsigned char>(token[rest]) <= 32) ++rest;
  words.push_back(token.substr(0, space));
  words.push_back(token.substr(rest));
}

bool splitArgumentWords(const char* data, std::size_t size, std::vector<std::string>& words,
                        std::size_t maxWords) {
  std::size_t i = 0;
  while (i < size) {
    unsigned c = byteAt(data, i);
    if (c <= 32) {
      ++i;
      continue;
    }
    if (c == ';') {
      i = skipComment(data, size, i);
      continue;
    }
    std::size_t start = i;
    while (i < size && !endsLine(byteAt(data, i)) && byteAt(data, i) != ';') ++i;
    std::size_t end = i;
    while (end > start && byteAt(data, end - 1) <= 32) --end;
    addToken(std::string(data + start, end - start), words);
    if (words.size() > maxWords) return false;
    if (i < size && byteAt(data, i) == ';') i = skipComment(data, size, i);
  }
  return true;
}

// The argument files being read, innermost last: a file that is already open
// would make the words repeat without end.
namespace {
struct OpenFile {
  dev_t device;
  ino_t inode;
};
}  // namespace

static constexpr std::size_t kMaxArgumentFileNesting = 64;
static OpenFile gOpenFiles[kMaxArgumentFileNesting];
static std::size_t gOpenCount = 0;

// Files that each name the next one twice stay under the nesting limit but
// double the work at every level; the whole expansion of one run has a budget.
static std::size_t gFilesRead = 0;
static std::size_t gWordsRead = 0;

static void printCwd() {
  char buf[4096];
  const char* cwd = getcwd(buf, sizeof buf) ? buf : "";
  std::printf("CWD: [%s]\n", cwd);
}

void readArgumentFile(Document& doc, const char* path) {
  struct stat info {};
  if (stat(path, &info) != 0) {
    errorMessage("ERROR: stat of input file \"%s\" failed!\n", path);
    printCwd();
    abortRun();
  }
  if (info.st_size <= 0) return;
  for (std::size_t k = 0; k < gOpenCount; ++k)
    if (gOpenFiles[k].device == info.st_dev && gOpenFiles[k].inode == info.st_ino)
      abortWith("ERROR: Argument file \"%s\" names itself!\n", path);
  if (gOpenCount == kMaxArgumentFileNesting) abortWith("ERROR: Argument files nested too deeply at \"%s\"!\n", path);
  if (++gFilesRead > kMaxArgumentFilesRead) abortWith("ERROR: Argument files expand too far at \"%s\"!\n", path);

  auto size = static_cast<std::size_t>(info.st_size);
  char* data = static_cast<char*>(std::malloc(size));
  if (!data) abortWith("ERROR: memory allocation for input file \"%s\" failed!\n", path);
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::free(data);
    abortWith("ERROR: Opening input file \"%s\" failed!\n", path);
  }
  std::size_t got = std::fread(data, 1, size, file);
  std::fclose(file);
  if (got != size) {
    std::free(data);
    abortWith("ERROR: Full read of input file \"%s\" failed!\n", path);
  }

  std::vector<std::string> words;
  bool fits = splitArgumentWords(data, size, words);
  std::free(data);
  if (!fits)
    abortWith("ERROR: TOO MANY ARGUMENTS IN file \"%s\" failed!\nRECOMPILE increasing VEXA_MAX_ARGS!\n", path);
  gWordsRead += words.size();
  if (gWordsRead > kMaxArgumentFileWordsInAll)
    abortWith("ERROR: Argument files expand too far at \"%s\"!\n", path);

  std::vector<const char*> list;
  list.reserve(words.size() + 1);
  list.push_back(frontEnd().programName);
  for (const auto& w : words) list.push_back(w.c_str());

  gOpenFiles[gOpenCount++] = {info.st_dev, info.st_ino};
  processCommandLine(doc, static_cast<int>(list.size()), list.data());
  --gOpenCount;
}

}  // namespace vexa
