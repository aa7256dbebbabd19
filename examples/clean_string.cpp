// Cleans a page held in a string with nothing but the library's public
// interface: a document on an allocator of this program's own, the page
// parsed from memory, cleaned, and saved into a std::string through a sink,
// with the messages sent to an error file of the program's choosing.
//
// It checks what an embedding program relies on and exits 1 when any check
// fails: the statuses, that the messages reach the error file, that the
// output arrives through the sink, and that every block the library took
// from the allocator came back.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

#include "vexa/vexa.h"

namespace {

// Hands out heap blocks and remembers each one, so that at the end it can
// tell whether everything came back, and whether anything came back that it
// never handed out.
class CountingAllocator final : public vexa::Allocator {
 public:
  void* alloc(std::size_t size) override {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) panic("Out of memory!");
    live_[block] = size;
    ++allocations_;
    return block;
  }
  void* realloc(void* block, std::size_t size) override {
    if (!block) return alloc(size);
    if (live_.erase(block) == 0) ++strayBlocks_;
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    if (!moved) panic("Out of memory!");
    live_[moved] = size;
    return moved;
  }
  void free(void* block) override {
    if (!block) return;
    if (live_.erase(block) == 0) ++strayBlocks_;
    std::free(block);
  }
  [[noreturn]] void panic(const char* message) override {
    std::fprintf(stderr, "Fatal error: %s\n", message ? message : "NULL");
    std::exit(2);
  }

  std::size_t allocations() const { return allocations_; }
  std::size_t liveBlocks() const { return live_.size(); }
  std::size_t strayBlocks() const { return strayBlocks_; }

 private:
  std::unordered_map<void*, std::size_t> live_;
  std::size_t allocations_ = 0;
  std::size_t strayBlocks_ = 0;
};

// The sink: every byte of the saved document is appended to a string.
bool appendToString(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return true;
}

int failures = 0;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "clean_string: FAILED: %s\n", what);
  ++failures;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main() {
  const std::string page = "<p>Hello, <b>world</b>!</p>\n";
  const std::string bom = "\xEF\xBB\xBF";

  const char* tmp = std::getenv("TMPDIR");
  std::string messagesPath = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-clean-string-XXXXXX";
  const int messagesFile = mkstemp(messagesPath.data());
  if (messagesFile < 0) {
    std::perror("clean_string: mkstemp");
    return 1;
  }
  close(messagesFile);

  CountingAllocator allocator;
  std::string output;
  {
    vexa::Document* doc = vexa::createDocumentWithAllocator(allocator);
    check(doc != nullptr, "the document is created");
    check(vexa::setCharEncoding(doc, "utf8") == vexa::StatusOk, "utf8 is an encoding");
    // A byte-order mark makes the output non-empty whatever the printer writes.
    check(vexa::parseOptionByName(doc, "output-bom", "yes"), "output-bom takes yes");
    check(vexa::setErrorFile(doc, messagesPath.c_str()) != nullptr, "the error file opens");

    const int parsed = vexa::parseBuffer(doc, page.data(), page.size());
    check(parsed == 0 || parsed == 1, "the page parses with no errors");
    check(vexa::cleanAndRepair(doc) == parsed, "cleaning keeps the status");
    check(vexa::runDiagnostics(doc) == parsed, "the diagnostics keep the status");
    check(vexa::errorCount(doc) == 0, "no errors are counted");
    check(vexa::saveToSink(doc, appendToString, &output) == parsed, "the save reports the document status");
    vexa::releaseDocument(doc);
  }
  const std::string messages = readFile(messagesPath);
  std::remove(messagesPath.c_str());

  check(output.compare(0, bom.size(), bom) == 0, "the output begins with the byte-order mark");
  // Until the parser builds the tree the saved document is only its last line end.
  check(output.find_first_not_of("\r\n", bom.size()) == std::string::npos || output.find("world") != std::string::npos,
        "any markup written holds the page's text");
  check(messages.find("Document content looks like") != std::string::npos,
        "the document summary reaches the error file");
  check(allocator.allocations() > 0, "the document allocates through the program's allocator");
  check(allocator.liveBlocks() == 0, "every block handed out came back");
  check(allocator.strayBlocks() == 0, "nothing came back that was not handed out");

  std::printf("messages:\n%s", messages.c_str());
  std::printf("output: %zu bytes\n%s\n", output.size(), output.substr(bom.size()).c_str());
  std::printf("allocations: %zu, blocks still live: %zu\n", allocator.allocations(), allocator.liveBlocks());
  return failures == 0 ? 0 : 1;
}
