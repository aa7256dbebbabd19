#pragma once
// Shared pieces of the stream tests: a document whose diagnostics go to a
// temporary file that the test reads back, memory sinks, and byte helpers.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "context/document.h"
#include "context/sources.h"
#include "streams/input_stream.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa::test {

/// A document on a counting allocator whose messages are captured; checks on
/// destruction that everything allocated was freed.
class CapturedDocument {
 public:
  CapturedDocument() : doc_(createDocumentWithAllocator(allocator_)), file_(std::tmpfile()) {
    doc_->errorOut = openFileOutputStream(*doc_, file_, CharEncoding::Utf8, NewlineLf);
  }
  ~CapturedDocument() {
    releaseDocument(doc_);  // closes the capture file with its stream
    EXPECT_EQ(allocator_.live(), 0u) << "blocks leaked";
  }
  CapturedDocument(const CapturedDocument&) = delete;
  CapturedDocument& operator=(const CapturedDocument&) = delete;

  Document& doc() { return *doc_; }
  CountingAllocator& allocator() { return allocator_; }

  /// Everything written to the error stream so far.
  std::string messages() {
    std::fflush(file_);
    const long end = std::ftell(file_);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(file_);
    const std::size_t got = std::fread(text.data(), 1, text.size(), file_);
    text.resize(got);
    std::fseek(file_, 0, SEEK_END);
    return text;
  }

 private:
  CountingAllocator allocator_;
  Document* doc_;
  std::FILE* file_;
};

/// A sink that appends to a std::string.
inline void stringPutByte(void* data, int byte) {
  static_cast<std::string*>(data)->push_back(static_cast<char>(byte));
}
inline OutputSink stringSink(std::string& bytes) { return OutputSink{&bytes, stringPutByte}; }

/// Bytes written as a string literal with escapes, e.g. bytes("a\x93" "b").
inline std::string bytes(const char* s, std::size_t n) { return std::string(s, n); }

/// Code points as text for readable failures: "a U+201C \n".
inline std::string describe(const std::vector<int>& chars) {
  std::string out;
  char buf[16];
  for (int c : chars) {
    if (!out.empty()) out += ' ';
    if (c >= 33 && c < 127) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

}  // namespace vexa::test
