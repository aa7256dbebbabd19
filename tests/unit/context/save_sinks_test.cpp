// saveToSink and saveToFileDescriptor: the same bytes as saveToFile, the
// document status on success, StatusWriteFailed whenever a byte could not be
// written, and the options restored either way.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "context/document.h"
#include "support/temp_file.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

bool appendTo(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return true;
}

// A sink that refuses everything and counts how often it was asked.
bool refuse(void* context, const char*, std::size_t) {
  ++*static_cast<int*>(context);
  return false;
}

// A parsed document whose save writes a byte-order mark in the encoding.
Document* markedDocument(Allocator& allocator, const char* outputEncoding) {
  Document* doc = createDocumentWithAllocator(allocator);
  setOption(doc, OptionId::Quiet, 1);
  EXPECT_TRUE(parseOptionByName(doc, "output-encoding", outputEncoding));
  EXPECT_TRUE(parseOptionByName(doc, "output-bom", "yes"));
  EXPECT_GE(parseBuffer(doc, "<p>x</p>", 8), 0);
  return doc;
}

struct SameBytesCase {
  const char* outputEncoding;
  std::string expected;  ///< What every save writes (the printer adds nothing yet beyond the mark).
};

// clang-format off
const SameBytesCase kSameBytesCases[] = {
//  output-encoding  the mark
  { "utf8",          "\xEF\xBB\xBF" },
  { "utf16le",       "\xFF\xFE" },
  { "utf16be",       "\xFE\xFF" },
  { "utf16",         "\xFE\xFF" },
  { "latin1",        "" },
};
// clang-format on

TEST(SaveSinks, WriteWhatSaveToFileWrites) {
  for (const SameBytesCase& c : kSameBytesCases) {
    SCOPED_TRACE(c.outputEncoding);
    test::CountingAllocator allocator;
    Document* doc = markedDocument(allocator, c.outputEncoding);
    const int status = errorCount(doc) ? 2 : warningCount(doc) ? 1 : 0;

    test::TempFile file, descriptorFile;
    EXPECT_EQ(saveToFile(doc, file.path()), status);
    std::string sunk;
    EXPECT_EQ(saveToSink(doc, appendTo, &sunk), status);
    const int fd = open(descriptorFile.path(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(saveToFileDescriptor(doc, fd), status);
    close(fd);

    const std::string written = file.contents();
    EXPECT_EQ(written.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(sunk, written);
    EXPECT_EQ(descriptorFile.contents(), written);
    releaseDocument(doc);
    EXPECT_EQ(allocator.live(), 0u);
  }
}

TEST(SaveSinks, AFailedWriteIsReportedAsSuch) {
  test::CountingAllocator allocator;
  Document* doc = markedDocument(allocator, "utf8");
  ASSERT_TRUE(parseOptionByName(doc, "input-encoding", "utf8"));

  int asked = 0;
  EXPECT_EQ(saveToSink(doc, refuse, &asked), StatusWriteFailed);
  EXPECT_EQ(asked, 1);

  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(saveToFileDescriptor(doc, full), StatusWriteFailed);
  close(full);

  test::TempFile readOnly;
  const int reading = open(readOnly.path(), O_RDONLY);
  ASSERT_GE(reading, 0);
  EXPECT_EQ(saveToFileDescriptor(doc, reading), StatusWriteFailed);
  close(reading);

  // The save still restored the options of the last parse.
  EXPECT_EQ(getOption(doc, OptionId::InputEncoding), 3u);  // latin1, as before the words above
  releaseDocument(doc);
  EXPECT_EQ(allocator.live(), 0u);
}

// Nothing to write is no failed write: markup off writes no byte at all.
TEST(SaveSinks, NothingWrittenIsNoFailure) {
  test::CountingAllocator allocator;
  Document* doc = markedDocument(allocator, "utf8");
  ASSERT_TRUE(setOption(doc, OptionId::Markup, 0));
  int asked = 0;
  // The result is the document's status (the fragment's repairs are
  // warnings), never a failed write.
  EXPECT_GE(saveToSink(doc, refuse, &asked), 0);
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(setOption(doc, OptionId::Markup, 0));  // the save restored it
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_GE(saveToFileDescriptor(doc, full), 0);
  close(full);
  releaseDocument(doc);
}

TEST(SaveSinks, RefuseMissingTargets) {
  std::string sunk;
  EXPECT_EQ(saveToSink(nullptr, appendTo, &sunk), StatusInvalid);
  EXPECT_EQ(saveToFileDescriptor(nullptr, 1), StatusInvalid);
  Document* doc = createDocument();
  EXPECT_EQ(saveToSink(doc, nullptr, &sunk), StatusInvalid);
  EXPECT_EQ(saveToFileDescriptor(doc, -1), StatusInvalid);
  releaseDocument(doc);
}

// keep-time: the input's times go on the file behind the descriptor, as a
// save to a named file puts them on that file.
TEST(SaveSinks, TheDescriptorsFileKeepsTheInputsTimes) {
  test::TempFile page("<p>x</p>"), output;
  const struct timespec old[2] = {{1000000000, 0}, {1100000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, page.path(), old, 0), 0);
  Document* doc = createDocument();
  setOption(doc, OptionId::Quiet, 1);
  setOption(doc, OptionId::KeepTime, 1);
  ASSERT_GE(parseFile(doc, page.path()), 0);
  const int fd = open(output.path(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  EXPECT_GE(saveToFileDescriptor(doc, fd), 0);
  close(fd);
  struct stat st;
  ASSERT_EQ(stat(output.path(), &st), 0);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
  EXPECT_EQ(doc->keepAccessTime, 0);
  releaseDocument(doc);
}

}  // namespace
}  // namespace vexa
