#pragma once
// Shared by the printer tests: the tree fixture (a document on a counting
// allocator, a lexer buffer the test fills, small tree builders) plus option
// setting and a save through an in-memory output stream that captures the
// exact bytes written.

#include <gtest/gtest.h>

#include <string>

#include "config/option_values.h"
#include "config/options.h"
#include "context/document.h"
#include "lexer/strings.h"
#include "print/print_shared.h"
#include "print/printer.h"
#include "print/tree_printer.h"
#include "streams/output_stream.h"
#include "unit/lexer/tree_fixture.h"

namespace vexa::test {

/// One option setting of a table row.
struct OptionSetting {
  OptionId id;
  std::uint32_t value;
};

class PrintTest : public TreeTest {
 public:
  void set(OptionId id, std::uint32_t value) { doc->options.value[+id] = value; }
  void set(std::initializer_list<OptionSetting> settings) {
    for (const OptionSetting& s : settings) set(s.id, s.value);
  }
  void setEncoding(CharEncoding out) { set(OptionId::OutputEncoding, +out); }

  /// Starts capturing: docOut becomes a stream over `output` in the output
  /// encoding, with line feeds kept as they are.
  void beginCapture() {
    output.clear();
    stream = createOutputStream(*doc, static_cast<CharEncoding>(optionValue(*doc, OptionId::OutputEncoding)), NewlineLf);
    stream->sink.data = &output;
    stream->sink.putByte = [](void* data, int byte) {
      static_cast<std::string*>(data)->push_back(static_cast<char>(byte));
    };
    doc->docOut = stream;
  }

  /// Ends the last line as a save does and returns the bytes written.
  std::string endCapture() {
    endLine(*doc, 0);
    doc->docOut = nullptr;
    freeOutputStream(*doc, stream);
    stream = nullptr;
    return output;
  }

  /// Saves the tree under the root with the entry point a save chooses.
  std::string printed() {
    beginCapture();
    if (optionOn(*doc, OptionId::OutputXml) && !optionOn(*doc, OptionId::OutputXhtml))
      printXmlNode(*doc, 0, 0, &doc->root);
    else if (optionValue(*doc, OptionId::ShowBodyOnly) == 1)
      printBodyOnly(*doc);
    else
      printNode(*doc, 0, 0, &doc->root);
    return endCapture();
  }

  /// The node appended under the root; returns it.
  Node* top(Node* node) {
    appendChild(&doc->root, node);
    return node;
  }

  /// Adds an attribute with the given quote (0 keeps the double quote).
  Node* attr(Node* node, const char* name, const char* value, int quote = '"') {
    NodeAttr* a = appendNewAttr(*doc, node, name, value);
    if (quote) a->quote = quote;
    return node;
  }

  /// A text node holding UTF-8 bytes as they are.
  Node* utf8(const char* bytes) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->start = lexer->size;
    appendRaw(bytes);
    node->end = lexer->size;
    return node;
  }

  /// A node of another kind spanning the text.
  Node* special(NodeKind kind, const char* bytes) {
    Node* node = utf8(bytes);
    node->kind = kind;
    return node;
  }

  /// An element of a name the dictionary may not know (its tag is looked up).
  Node* named(const char* name, NodeKind kind = NodeKind::StartTagNode) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = kind;
    node->element = dupString(*doc->allocator, name);
    node->tag = lookupTag(*doc, name);
    return node;
  }

  template <class... Children>
  Node* named(const char* name, Node* first, Children*... rest) {
    Node* node = named(name);
    for (Node* child : {first, rest...}) appendChild(node, child);
    return node;
  }

  std::string output;
  OutputStream* stream = nullptr;
};

/// Bytes shown with escapes for readable failures.
inline std::string visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace vexa::test
