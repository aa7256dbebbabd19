// What a document writes keeps its order: message lines for standard error
// wait in the document until flushOutput (or the end of a stage) hands them
// over, so a caller that flushes before it writes to the same file finds its
// own lines after them; and every way the process can end on a fatal error
// writes out what was waiting first.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "context/document.h"
#include "context/pipeline.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string tempPath(const char* stem) {
  return std::string("/tmp/vexa-order-") + stem + "-" + std::to_string(getpid());
}

TEST(OutputOrder, StandardErrorLinesWaitForFlushOutput) {
  Document* doc = createDocument();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(parseOptionByName(doc, "no-such-option", "1"));
  EXPECT_FALSE(parseOptionByName(doc, "other-option", "1"));
  std::fputs("[caller, too early]\n", stderr);
  flushOutput(doc);
  std::fputs("[caller]\n", stderr);
  flushOutput(doc);  // nothing left: nothing written twice
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[caller, too early]\n"
            "Config: unknown option: no-such-option\r\n"
            "Config: unknown option: other-option\r\n"
            "[caller]\n");
  flushOutput(nullptr);
  releaseDocument(doc);
}

TEST(OutputOrder, ReleaseAndStagesHandOverWhatWaits) {
  testing::internal::CaptureStderr();
  Document* doc = createDocument();
  EXPECT_FALSE(parseOptionByName(doc, "first", "1"));
  EXPECT_EQ(runDiagnostics(doc), 0);
  const std::string afterStage = testing::internal::GetCapturedStderr();
  EXPECT_EQ(afterStage.find("Config: unknown option: first\r\n"), 0u) << afterStage;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(parseOptionByName(doc, "second", "1"));
  releaseDocument(doc);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Config: unknown option: second\r\n");
}

// The document's own heap flushes in its panic; a caller's allocator does
// not know the document, so the integrity check flushes before calling it.
TEST(OutputOrderDeathTest, FatalErrorsComeAfterTheMessagesBeforeThem) {
  EXPECT_EXIT(
      {
        Document* doc = createDocument();
        (void)parseOptionByName(doc, "before-the-end", "1");
        doc->allocator->panic("Out of memory!");
      },
      testing::ExitedWithCode(2), "^Config: unknown option: before-the-end\r\nFatal error: Out of memory!\n$");
  EXPECT_EXIT(
      {
        test::CountingAllocator counting;
        Document* doc = createDocumentWithAllocator(counting);
        (void)parseOptionByName(doc, "before-the-end", "1");
        Node child;
        child.parent = &doc->root;  // the root does not list it: the links disagree
        doc->root.firstChild = doc->root.lastChild = &child;
        child.next = &child;
        checkTreeIntegrity(*doc);
      },
      testing::ExitedWithCode(2),
      "^Config: unknown option: before-the-end\r\nFatal error: \nPanic - tree has lost its integrity\n\n$");
}

// An error file keeps its messages when the process ends on a fatal error.
TEST(OutputOrderDeathTest, ErrorFileKeepsItsMessagesThroughThePanic) {
  const std::string errors = tempPath("errors");
  EXPECT_EXIT(
      {
        Document* doc = createDocument();
        if (!setErrorFile(doc, errors.c_str())) std::exit(1);
        (void)parseOptionByName(doc, "kept", "1");
        doc->allocator->panic("Out of memory!");
      },
      testing::ExitedWithCode(2), "^Fatal error: Out of memory!\n$");
  EXPECT_EQ(readFile(errors), "Config: unknown option: kept\r\n");
  std::remove(errors.c_str());
}

}  // namespace
}  // namespace vexa
