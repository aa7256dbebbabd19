#pragma once
// A document whose message stream is a temporary file, read back as bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/option_values.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/node.h"
#include "streams/input_stream.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"

namespace vexa::test {

class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = createDocumentWithAllocator(allocator);
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // UTF-8 and bare line feeds, so the bytes read back are the message bytes.
    doc->errorOut = openFileOutputStream(*doc, file, CharEncoding::Utf8, NewlineLf);
    lexer.line = 12;
    lexer.column = 5;
  }

  void TearDown() override {
    doc->lexer = nullptr;
    doc->docIn = nullptr;
    releaseDocument(doc);  // closes the temporary file with its stream
    EXPECT_EQ(allocator.live(), 0u) << "everything allocated is freed";
  }

  /// What was written since the last call.
  std::string output() {
    std::fflush(file);
    std::fseek(file, static_cast<long>(consumed), SEEK_SET);
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    consumed += text.size();
    std::fseek(file, 0, SEEK_END);
    return text;
  }

  void withLexer() { doc->lexer = &lexer; }
  void set(OptionId id, std::uint32_t value) { doc->options.value[+id] = value; }
  void setText(OptionId id, const char* text) { setOptionText(*doc, id, text); }

  CountingAllocator allocator;
  Document* doc = nullptr;
  std::FILE* file = nullptr;
  Lexer lexer;
  std::size_t consumed = 0;
};

/// A node of the given kind and name at a position (the name must outlive it).
inline Node makeNode(NodeKind kind, char* name, int line, int column) {
  Node node;
  node.kind = kind;
  node.element = name;
  node.line = line;
  node.column = column;
  return node;
}

}  // namespace vexa::test
