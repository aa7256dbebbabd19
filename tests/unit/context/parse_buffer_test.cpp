// parseBuffer: bytes in memory go through the same parse as the same bytes in
// a file, with the same status, counts, messages and encoding found, and
// nothing of the caller's bytes is kept or freed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "context/document.h"
#include "support/temp_file.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

// What a parse leaves behind that a caller can see.
struct ParseResult {
  int status = 0;
  int errors = 0;
  int warnings = 0;
  std::uint32_t inputEncoding = 0;
  bool hadBom = false;
  std::string messages;  ///< The error file after the parse and the diagnostics.
  std::string saved;     ///< What a save to a sink then writes.
};

bool appendTo(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return true;
}

// One run on a fresh document; `parse` is parseFile or parseBuffer on the bytes.
template <class Parse>
ParseResult run(const char* inputEncoding, Allocator& allocator, Parse parse) {
  test::TempFile messages;
  ParseResult r;
  Document* doc = createDocumentWithAllocator(allocator);
  EXPECT_TRUE(parseOptionByName(doc, "input-encoding", inputEncoding));
  EXPECT_TRUE(parseOptionByName(doc, "output-encoding", "utf8"));
  EXPECT_NE(setErrorFile(doc, messages.path()), nullptr);
  r.status = parse(doc);
  r.errors = errorCount(doc);
  r.warnings = warningCount(doc);
  r.inputEncoding = getOption(doc, OptionId::InputEncoding);
  r.hadBom = doc->inputHadBom;
  EXPECT_GE(runDiagnostics(doc), 0);
  EXPECT_GE(saveToSink(doc, appendTo, &r.saved), 0);
  releaseDocument(doc);
  r.messages = messages.contents();
  return r;
}

struct SameParseCase {
  const char* name;
  std::string bytes;
  const char* inputEncoding;
};

// clang-format off
const SameParseCase kSameParseCases[] = {
//  name                                  bytes                                          input-encoding
  { "plain markup",                       "<p>text</p>\n",                               "latin1" },
  { "UTF-8 byte-order mark",              "\xEF\xBB\xBF<p>caf\xC3\xA9</p>",              "latin1" },
  { "UTF-8 mark against UTF-16",          "\xEF\xBB\xBF<p>x</p>",                        "utf16" },
  { "UTF-16LE mark",                      std::string("\xFF\xFE<\0p\0>\0", 8),           "utf8" },
  { "UTF-16BE mark against UTF-16LE",     std::string("\xFE\xFF\0<\0p\0>", 8),           "utf16le" },
  { "a mark and nothing else",            "\xEF\xBB\xBF",                                "ascii" },
  { "the start of a mark given back",     "\xEF\xBB",                                    "utf8" },
  { "one byte",                           "\xFE",                                        "utf16" },
};
// clang-format on

TEST(ParseBuffer, GivesWhatParseFileGivesOnTheSameBytes) {
  for (const SameParseCase& c : kSameParseCases) {
    SCOPED_TRACE(c.name);
    test::TempFile page(c.bytes);
    test::CountingAllocator fromFile, fromMemory;
    const ParseResult file = run(c.inputEncoding, fromFile, [&](Document* doc) { return parseFile(doc, page.path()); });
    const ParseResult memory = run(c.inputEncoding, fromMemory,
                                   [&](Document* doc) { return parseBuffer(doc, c.bytes.data(), c.bytes.size()); });
    EXPECT_EQ(memory.status, file.status);
    EXPECT_EQ(memory.errors, file.errors);
    EXPECT_EQ(memory.warnings, file.warnings);
    EXPECT_EQ(memory.inputEncoding, file.inputEncoding);
    EXPECT_EQ(memory.hadBom, file.hadBom);
    EXPECT_EQ(memory.messages, file.messages);
    EXPECT_EQ(memory.saved, file.saved);
    EXPECT_EQ(fromMemory.live(), 0u);
  }
}

// The cases above must show something: a mark found, a mismatch reported.
TEST(ParseBuffer, FindsTheMarkAndReportsTheMismatch) {
  const std::string bytes = "\xEF\xBB\xBF<p>x</p>";
  test::CountingAllocator allocator;
  const ParseResult r = run("utf16", allocator, [&](Document* doc) { return parseBuffer(doc, bytes.data(), bytes.size()); });
  EXPECT_TRUE(r.hadBom);
  EXPECT_EQ(r.inputEncoding, 4u);  // utf8
  EXPECT_NE(r.messages.find("line 1 column 1 - Warning: specified input encoding (utf-16) does not match actual "
                            "input encoding (utf-8)"),
            std::string::npos)
      << r.messages;
  // output-bom auto after a marked input; the page is parsed into a whole
  // document and printed (no cleaning step, so no DOCTYPE is added)
  EXPECT_EQ(r.saved,
            "\xEF\xBB\xBF<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n"
            "</html>\r\n");
}

TEST(ParseBuffer, RefusesWhatIsNotAByteRange) {
  const char byte = '<';
  Document* doc = createDocument();
  setOption(doc, OptionId::Quiet, 1);
  EXPECT_EQ(parseBuffer(nullptr, &byte, 1), StatusInvalid);
  EXPECT_EQ(parseBuffer(doc, nullptr, 1), StatusInvalid);
  // Longer than a buffer can present: refused before a byte is read.
  EXPECT_EQ(parseBuffer(doc, &byte, std::size_t{UINT32_MAX} + 1), StatusInvalid);
  // An empty range is an empty document, not a failure (no file to map): it
  // gets the html skeleton, whose inserted title is a warning.
  EXPECT_EQ(parseBuffer(doc, nullptr, 0), 1);
  EXPECT_EQ(parseBuffer(doc, &byte, 0), 1);
  EXPECT_NE(doc->root.firstChild, nullptr);
  releaseDocument(doc);
}

// A parse from memory has no file whose times keep-time could put back.
TEST(ParseBuffer, ForgetsTimesCapturedFromAFile) {
  test::TempFile page("<p>x</p>");
  Document* doc = createDocument();
  setOption(doc, OptionId::KeepTime, 1);
  ASSERT_GE(parseFile(doc, page.path()), 0);
  ASSERT_NE(doc->keepModifyTime, 0);
  ASSERT_GE(parseBuffer(doc, "<p>y</p>", 8), 0);
  EXPECT_EQ(doc->keepAccessTime, 0);
  EXPECT_EQ(doc->keepModifyTime, 0);
  releaseDocument(doc);
}

}  // namespace
}  // namespace vexa
