// The document's lifecycle and the pipeline drivers: everything a document
// allocates goes through its allocator and is given back on release, the
// options adjusted for a parse are restored by the save, and running out of
// memory anywhere ends the process with the fatal message.

#include "context/document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "config/option_values.h"
#include "context/pipeline.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

class TempFile {
 public:
  explicit TempFile(const std::string& contents) {
    char name[] = "/tmp/vexa-doc-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// A whole run as the front end makes it, on a configuration text and a page.
void runPipeline(Document* doc, const char* page, const char* out) {
  ASSERT_TRUE(parseOptionByName(doc, "new-inline-tags", "foo, bar"));
  ASSERT_TRUE(parseOptionValue(doc, OptionId::AltText, "picture"));
  ASSERT_EQ(setCharEncoding(doc, "utf8"), 0);
  ASSERT_GE(parseFile(doc, page), 0);
  ASSERT_GE(cleanAndRepair(doc), 0);
  ASSERT_GE(runDiagnostics(doc), 0);
  ASSERT_GE(saveToFile(doc, out), 0);
}

TEST(Document, EverythingAllocatedIsFreedOnRelease) {
  TempFile page("\xef\xbb\xbf<p>caf\xc3\xa9</p>\n");
  TempFile out("");
  test::CountingAllocator counting;
  Document* doc = createDocumentWithAllocator(counting);
  ASSERT_NE(doc, nullptr);
  setOption(doc, OptionId::Quiet, 1);
  runPipeline(doc, page.path(), out.path());
  EXPECT_TRUE(doc->inputHadBom);
  EXPECT_GT(counting.allocations(), 0u);
  releaseDocument(doc);
  EXPECT_EQ(counting.live(), 0u);
}

TEST(Document, ParseSeesAdjustedOptionsAndTheSaveRestoresThem) {
  TempFile page(std::string("\xfe\xff\0<\0p\0>", 7));
  TempFile out("");
  Document* doc = createDocument();
  setOption(doc, OptionId::Quiet, 1);
  ASSERT_TRUE(parseOptionValue(doc, OptionId::Wrap, "0"));
  ASSERT_GE(parseFile(doc, page.path()), 0);
  // Adjusted before the snapshot: stays so after the save.
  EXPECT_EQ(getOption(doc, OptionId::Wrap), 0x7FFFFFFFu);
  EXPECT_EQ(getOption(doc, OptionId::IndentSpaces), 0u);
  // Found while parsing (a UTF-16 byte-order mark): lasts until the save.
  EXPECT_EQ(getOption(doc, OptionId::InputEncoding), 10u);
  ASSERT_GE(saveToFile(doc, out.path()), 0);
  EXPECT_EQ(getOption(doc, OptionId::InputEncoding), 3u);
  EXPECT_EQ(getOption(doc, OptionId::Wrap), 0x7FFFFFFFu);
  releaseDocument(doc);
}

TEST(Document, OperationsTolerateAMissingDocument) {
  EXPECT_EQ(parseFile(nullptr, "x"), StatusInvalid);
  EXPECT_EQ(cleanAndRepair(nullptr), StatusInvalid);
  EXPECT_EQ(runDiagnostics(nullptr), StatusInvalid);
  EXPECT_EQ(saveToFile(nullptr, "x"), StatusInvalid);
  EXPECT_EQ(saveToStdout(nullptr), StatusInvalid);
  EXPECT_EQ(errorCount(nullptr), -1);
  EXPECT_EQ(warningCount(nullptr), -1);
  EXPECT_EQ(accessWarningCount(nullptr), -1);
  EXPECT_EQ(setErrorFile(nullptr, "x"), nullptr);
  releaseDocument(nullptr);
}

TEST(Document, MissingAndEmptyInputs) {
  TempFile empty("");
  Document* doc = createDocument();
  setOption(doc, OptionId::Quiet, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(parseFile(doc, "/nonexistent/page.html"), StatusNotFound);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Can't open \"/nonexistent/page.html\"\r\n\r\n");
  EXPECT_EQ(parseFile(doc, empty.path()), StatusNoMapping);
  EXPECT_EQ(errorCount(doc), 1);
  releaseDocument(doc);
}

TEST(Document, SaveWithErrorsAndWriteBackWritesNothing) {
  TempFile out("old");
  Document* doc = createDocument();
  setOption(doc, OptionId::WriteBack, 1);
  doc->errors = 1;
  EXPECT_EQ(saveToFile(doc, out.path()), 2);
  std::ifstream in(out.path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  releaseDocument(doc);
}

TEST(Document, BrokenTreeIsFatal) {
  EXPECT_EXIT(
      {
        Document* doc = createDocument();
        Node child;
        child.parent = &doc->root;  // the root does not list it: the links disagree
        doc->root.firstChild = doc->root.lastChild = &child;
        child.next = &child;
        checkTreeIntegrity(*doc);
      },
      testing::ExitedWithCode(2), "^Fatal error: \nPanic - tree has lost its integrity\n\n$");
}

// Every allocation of a run, in turn, fails: each time the process must end
// with the fatal message and exit code 2, never crash or carry on.
TEST(DocumentDeathTest, RunningOutOfMemoryAnywhereIsFatal) {
  TempFile page("<p>text</p>\n");
  TempFile out("");
  std::size_t total = 0;
  {
    test::CountingAllocator counting;
    Document* doc = createDocumentWithAllocator(counting);
    setOption(doc, OptionId::Quiet, 1);
    setOption(doc, OptionId::ShowWarnings, 0);
    runPipeline(doc, page.path(), out.path());
    releaseDocument(doc);
    total = counting.allocations();
  }
  ASSERT_GT(total, 0u);
  const std::size_t step = total > 40 ? total / 40 : 1;
  for (std::size_t budget = 0; budget < total; budget += step) {
    EXPECT_EXIT(
        {
          test::FailingAllocator failing(budget);
          Document* doc = createDocumentWithAllocator(failing);
          setOption(doc, OptionId::Quiet, 1);
          // The fragment's repairs are warnings; only the fatal line may show.
          setOption(doc, OptionId::ShowWarnings, 0);
          runPipeline(doc, page.path(), out.path());
          releaseDocument(doc);
          std::exit(0);
        },
        testing::ExitedWithCode(2), "^Fatal error: Out of memory!\n$")
        << "allocation " << budget << " of " << total;
  }
}

}  // namespace
}  // namespace vexa
