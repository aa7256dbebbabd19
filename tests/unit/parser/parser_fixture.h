#pragma once
// Shared by the parser tests: parses a text through the real pipeline pieces
// (a document on a counting allocator, its options, a fresh lexer, an input
// stream over the text, parseStream and so parseDocument or parseXmlDocument)
// and shows the result as a compact tree dump (one node per line, two spaces
// per level, text in quotes, flags after) and the messages without their
// position prefix.
//
//   Node* body = parse("<p>a<b>c");            // the body, or null
//   EXPECT_EQ(dumpChildren(body), "<p>\n  \"a\"\n  ...");
//   EXPECT_EQ(takeMessages(), "Warning: missing </b>\n");
//
// takeMessages drops the two lines nearly every fragment produces ("missing
// <!DOCTYPE> declaration" and "inserting missing 'title' element") unless
// keepCommonLines is set; the tests of those lines set it.

#include <gtest/gtest.h>

#include <string>

#include "context/byte_buffer.h"
#include "context/document.h"
#include "context/pipeline.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "streams/input_stream.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa::test {

class ParserTest : public ::testing::Test {
 public:
  void SetUp() override {
    doc = createDocumentWithAllocator(alloc);
    errors.encoding = CharEncoding::Utf8;
    errors.newline = NewlineLf;
    errors.sink.data = &captured;
    errors.sink.putByte = [](void* data, int byte) {
      static_cast<std::string*>(data)->push_back(static_cast<char>(byte));
    };
    doc->errorOut = &errors;
    setOption(doc, OptionId::InputEncoding, static_cast<std::uint32_t>(CharEncoding::Utf8));
  }

  void TearDown() override {
    doc->errorOut = sharedErrorStream();
    releaseDocument(doc);
    EXPECT_EQ(alloc.live(), 0u) << "every allocation is freed with the document";
  }

  /// Sets an option before the parse.
  void option(OptionId id, std::uint32_t value) { setOption(doc, id, value); }

  /// Parses the input (as UTF-8) into the document; returns the body or null.
  Node* parse(const std::string& input) {
    source = input;
    ByteBuffer bytes;
    bytes.init(doc->allocator);
    bytes.attach(source.data(), static_cast<std::uint32_t>(source.size()));
    InputStream* in = openBufferInputStream(*doc, bytes, CharEncoding::Utf8);
    status = parseStream(*doc, *in);
    releaseInputStream(in);
    return bodyOf(*doc);
  }

  std::string spanOf(const Node* node) const {
    const Lexer* lexer = doc->lexer;
    if (!lexer || node->end <= node->start) return "";
    return std::string(lexer->text + node->start, node->end - node->start);
  }

  /// The node's line: "<name attrs flags>" for elements, the text in quotes,
  /// "</name>" for a stray end tag, or the kind.
  std::string describe(const Node* node) const {
    std::string line;
    switch (node->kind) {
      case NodeKind::TextNode: return "\"" + spanOf(node) + "\"";
      case NodeKind::StartTagNode:
      case NodeKind::EmptyTagNode:
        line = "<" + std::string(orNull(node->element));
        if (node->kind == NodeKind::EmptyTagNode) line += "/";
        break;
      case NodeKind::EndTagNode: line = "</" + std::string(orNull(node->element)); break;
      case NodeKind::CommentNode: return "comment \"" + spanOf(node) + "\"";
      case NodeKind::ProcInstrNode: return "pi " + std::string(orNull(node->element)) + " \"" + spanOf(node) + "\"";
      case NodeKind::CDataNode: return "cdata \"" + spanOf(node) + "\"";
      case NodeKind::DoctypeNode: line = "<!DOCTYPE " + std::string(orNull(node->element)); break;
      case NodeKind::XmlDeclNode: line = "<?xml"; break;
      default: line = "kind " + std::to_string(static_cast<int>(node->kind)); break;
    }
    for (const NodeAttr* a = node->attrs; a; a = a->next) {
      line += " " + std::string(orNull(a->name));
      if (a->value) line += "=\"" + std::string(a->value) + "\"";
    }
    if (node->implicit) line += " implicit";
    if (node->originalTag) line += std::string(" was=") + node->originalTag->name;
    return line + ">";
  }

  /// The node and its subtree, one node per line. A loop, so a deep tree can
  /// be dumped too.
  std::string dump(const Node* top, int depth = 0) const {
    std::string out;
    const Node* node = top;
    int level = depth;
    for (;;) {
      out += std::string(2 * level, ' ') + describe(node) + "\n";
      if (node->firstChild) {
        node = node->firstChild;
        ++level;
        continue;
      }
      while (node != top && !node->next) {
        node = node->parent;
        --level;
      }
      if (node == top) return out;
      node = node->next;
    }
  }

  /// The children of a node (null gives ""), each with its subtree.
  std::string dumpChildren(const Node* node) const {
    std::string out;
    for (const Node* child = node ? node->firstChild : nullptr; child; child = child->next) out += dump(child);
    return out;
  }

  /// The whole tree under the root.
  std::string dumpTree() const { return dumpChildren(&doc->root); }

  /// Captured messages without their position prefix, then cleared.
  std::string takeMessages() {
    std::string out;
    std::size_t pos = 0;
    while (pos < captured.size()) {
      std::size_t end = captured.find('\n', pos);
      if (end == std::string::npos) end = captured.size();
      std::string line = captured.substr(pos, end - pos);
      pos = end + 1;
      if (line.rfind("line ", 0) == 0) {
        const std::size_t dash = line.find(" - ");
        if (dash != std::string::npos) line = line.substr(dash + 3);
      }
      if (!keepCommonLines && (line == "Warning: missing <!DOCTYPE> declaration" ||
                               line == "Warning: inserting missing 'title' element"))
        continue;
      out += line + "\n";
    }
    captured.clear();
    return out;
  }

  CountingAllocator alloc;
  Document* doc = nullptr;
  OutputStream errors;
  std::string captured;
  std::string source;
  int status = 0;
  bool keepCommonLines = false;
};

}  // namespace vexa::test
