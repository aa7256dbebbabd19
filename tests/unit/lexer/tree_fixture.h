#pragma once
// Shared by the tree tests: a document on a counting allocator whose messages
// are captured, a lexer whose buffer the test fills, builders for small trees
// and a compact dump of a tree (one node per line, two spaces per level, text
// in quotes, flags after).

#include <gtest/gtest.h>

#include <string>

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"

namespace vexa::test {

class TreeTest : public ::testing::Test {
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
    doc->lexer = makeLexer(*doc);
    lexer = doc->lexer;
  }

  void TearDown() override {
    doc->errorOut = sharedErrorStream();
    releaseDocument(doc);
    EXPECT_EQ(alloc.live(), 0u) << "every allocation is freed with the document";
  }

  /// Appends bytes to the lexer buffer as they are.
  void appendRaw(const char* bytes) {
    for (; *bytes; ++bytes) appendByte(*lexer, static_cast<std::uint8_t>(*bytes));
  }

  /// A text node whose span holds the text, appended to the buffer.
  Node* text(const char* s) { return makeTextFromString(*lexer, s); }

  /// A written (not implied) element of a built-in tag.
  Node* element(TagId id, NodeKind kind = NodeKind::StartTagNode) {
    Node* node = makeImpliedElement(*doc, id);
    node->implicit = false;
    node->kind = kind;
    return node;
  }

  /// An element holding the given children, in order.
  template <class... Children>
  Node* element(TagId id, Node* first, Children*... rest) {
    Node* node = element(id);
    for (Node* child : {first, rest...}) appendChild(node, child);
    return node;
  }

  /// Builds html > (head > title, body) under the root and returns the body.
  Node* buildSkeleton() {
    Node* html = element(TagHtml, element(TagHead, element(TagTitle)), element(TagBody));
    appendChild(&doc->root, html);
    return html->lastChild;
  }

  std::string spanOf(const Node* node) const {
    return node->end > node->start ? std::string(lexer->text + node->start, node->end - node->start) : "";
  }

  /// The node's line: "<name flags>" for elements, the text in quotes, or the kind.
  std::string describe(const Node* node) const {
    std::string line;
    switch (node->kind) {
      case NodeKind::TextNode: return "\"" + spanOf(node) + "\"";
      case NodeKind::StartTagNode:
      case NodeKind::EmptyTagNode:
        line = "<" + std::string(orNull(node->element));
        if (node->kind == NodeKind::EmptyTagNode) line += "/";
        break;
      case NodeKind::CommentNode: return "comment \"" + spanOf(node) + "\"";
      case NodeKind::DoctypeNode: line = "<!DOCTYPE"; break;
      case NodeKind::XmlDeclNode: line = "<?xml"; break;
      case NodeKind::AspNode: return "asp \"" + spanOf(node) + "\"";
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

  /// The node and its subtree, one node per line.
  std::string dump(const Node* node, int depth = 0) const {
    std::string out = std::string(2 * depth, ' ') + describe(node) + "\n";
    for (const Node* child = node->firstChild; child; child = child->next) out += dump(child, depth + 1);
    return out;
  }

  /// The children of a node, each with its subtree.
  std::string dumpChildren(const Node* node) const {
    std::string out;
    for (const Node* child = node->firstChild; child; child = child->next) out += dump(child);
    return out;
  }

  /// Captured messages without their position prefix, then cleared.
  std::string takeMessages() {
    std::string out;
    std::size_t pos = 0;
    while (pos < captured.size()) {
      std::size_t end = captured.find('\n', pos);
      if (end == std::string::npos) end = captured.size();
      std::string line = captured.substr(pos, end - pos);
      if (line.rfind("line ", 0) == 0) {
        const std::size_t dash = line.find(" - ");
        if (dash != std::string::npos) line = line.substr(dash + 3);
      }
      out += line + "\n";
      pos = end + 1;
    }
    captured.clear();
    return out;
  }

  CountingAllocator alloc;
  Document* doc = nullptr;
  Lexer* lexer = nullptr;
  OutputStream errors;
  std::string captured;
};

}  // namespace vexa::test
