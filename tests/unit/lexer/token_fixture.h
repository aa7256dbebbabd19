#pragma once
// Reading tokens from a text: the tree fixture's document with an input
// stream over the text, and a one-line description per token.

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "context/byte_buffer.h"
#include "context/mapped_source.h"
#include "lexer/token_reader.h"
#include "streams/input_stream.h"
#include "tree_fixture.h"

namespace vexa::test {

class TokenTest : public TreeTest {
 public:
  void TearDown() override {
    closeInput();
    TreeTest::TearDown();
  }

  /// Makes the text the document's input, read as UTF-8.
  void openInput(const std::string& input) {
    closeInput();
    source = input;
    bytes.init(doc->allocator);
    bytes.attach(source.data(), static_cast<std::uint32_t>(source.size()));
    doc->docIn = openBufferInputStream(*doc, bytes, CharEncoding::Utf8);
  }

  /// Makes the file the document's input, read through the memory mapping
  /// (where runs of plain text are taken in one piece), as UTF-8.
  void openMappedInput(const char* path) {
    closeInput();
    doc->docIn = openMappedInputStream(*doc, open(path, O_RDONLY), CharEncoding::Utf8);
    mapped = doc->docIn != nullptr;
  }

  void closeInput() {
    if (!doc || !doc->docIn) return;
    if (mapped) releaseMappedSource(doc->docIn->source, true);
    mapped = false;
    releaseInputStream(doc->docIn);
    doc->docIn = nullptr;
  }

  /// One token: text in quotes, tags as written with their attributes, "</p>" for end tags.
  std::string token(const Node* node) const {
    switch (node->kind) {
      case NodeKind::EndTagNode: return "</" + std::string(orNull(node->element)) + ">";
      case NodeKind::ProcInstrNode:
        return "pi " + std::string(node->element ? node->element : "-") + " \"" + spanOf(node) + "\"" +
               (node->closed ? " closed" : "");
      case NodeKind::CDataNode: return "cdata \"" + spanOf(node) + "\"";
      case NodeKind::SectionNode: return "section \"" + spanOf(node) + "\"";
      case NodeKind::JsteNode: return "jste \"" + spanOf(node) + "\"";
      case NodeKind::PhpNode: return "php \"" + spanOf(node) + "\"";
      case NodeKind::DoctypeNode: {
        std::string out = "<!DOCTYPE " + std::string(orNull(node->element));
        for (const NodeAttr* a = node->attrs; a; a = a->next)
          out += " " + std::string(orNull(a->name)) + "=" + static_cast<char>(a->quote) + orNull(a->value) +
                 static_cast<char>(a->quote);
        for (const Node* child = node->firstChild; child; child = child->next) out += " [" + spanOf(child) + "]";
        return out + ">";
      }
      case NodeKind::CommentNode: return describe(node) + (node->linebreak ? " linebreak" : "");
      default: return describe(node);
    }
  }

  /// Every token of the input in the mode, separated by " | "; each token is
  /// released after it is read.
  std::string readAll(const std::string& input, LexerMode mode) {
    openInput(input);
    return readRest(mode);
  }

  /// Every remaining token of the open input, as readAll gives them.
  std::string readRest(LexerMode mode) {
    std::string out;
    for (int guard = 0; guard < 10000; ++guard) {
      Node* node = nextToken(*doc, mode);
      if (!node) break;
      if (!out.empty()) out += " | ";
      out += token(node);
      if (withPositions) out += "@" + std::to_string(node->line) + ":" + std::to_string(node->column);
      releaseNodes(*doc, node);
      lexer->token = nullptr;
    }
    return out;
  }

  std::string source;
  ByteBuffer bytes;
  bool mapped = false;
  bool withPositions = false;  ///< readRest adds "@line:column" to each token
};

}  // namespace vexa::test
