#pragma once
// Shared by the cleaning tests: the tree fixture plus a small builder that
// reads a compact markup into a tree (no parser involved), so a case is one
// line of input and one dump.
//
// Builder syntax: <name a="v" b> opens an element (a lone attribute has no
// value), </name> closes the innermost one, <name/> is an EmptyTagNode,
// <!--x--> a comment, <![x]> a marked section with text x, <[CDATA[x]]> is not
// supported. The attribute "implicit!" marks the element as inferred instead
// of being added. Anything else is text, as bytes.

#include <string>
#include <vector>

#include "unit/lexer/tree_fixture.h"
#include "vexa/vexa.h"

namespace vexa::test {

class CleanTest : public TreeTest {
 public:
  /// A node of the kind whose text span holds the text.
  Node* spanNode(NodeKind kind, const std::string& text) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = kind;
    node->start = lexer->size;
    appendBytes(*lexer, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint32_t>(text.size()));
    node->end = lexer->size;
    return node;
  }

  Node* namedElement(const std::string& name, NodeKind kind) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = kind;
    node->tag = lookupTag(*doc, name.c_str());
    node->element = dupString(*doc->allocator, name.c_str());
    return node;
  }

  /// Reads the markup and appends what it describes to the parent.
  void build(Node* parent, const std::string& markup) {
    std::vector<Node*> open{parent};
    std::size_t at = 0;
    while (at < markup.size()) {
      if (markup.compare(at, 4, "<!--") == 0) {
        const std::size_t end = markup.find("-->", at);
        appendChild(open.back(), spanNode(NodeKind::CommentNode, markup.substr(at + 4, end - at - 4)));
        at = end + 3;
      } else if (markup.compare(at, 3, "<![") == 0) {
        const std::size_t end = markup.find("]>", at);
        appendChild(open.back(), spanNode(NodeKind::SectionNode, markup.substr(at + 3, end - at - 3)));
        at = end + 2;
      } else if (markup.compare(at, 2, "</") == 0) {
        at = markup.find('>', at) + 1;
        open.pop_back();
      } else if (markup[at] == '<') {
        at = openTag(open, markup, at + 1);
      } else {
        const std::size_t end = markup.find('<', at);
        const std::string text = markup.substr(at, end == std::string::npos ? std::string::npos : end - at);
        appendChild(open.back(), spanNode(NodeKind::TextNode, text));
        at = end == std::string::npos ? markup.size() : end;
      }
    }
  }

  /// The whole document given as markup under the root.
  void buildDocument(const std::string& markup) { build(&doc->root, markup); }

  /// html > head, body with the markup in the body; returns the body.
  Node* buildBody(const std::string& markup) {
    Node* body = buildSkeleton();
    build(body, markup);
    return body;
  }

  void set(OptionId id, std::uint32_t value) { setOption(doc, id, value); }

 private:
  std::size_t openTag(std::vector<Node*>& open, const std::string& markup, std::size_t at) {
    std::size_t end = at;
    while (end < markup.size() && markup[end] != ' ' && markup[end] != '>' && markup[end] != '/') ++end;
    const std::string name = markup.substr(at, end - at);
    std::vector<std::pair<std::string, std::string>> attrs;
    std::vector<bool> valued;
    bool implicit = false;
    at = end;
    for (;;) {
      while (markup[at] == ' ') ++at;
      if (markup[at] == '>' || markup[at] == '/') break;
      std::size_t nameEnd = at;
      while (markup[nameEnd] != '=' && markup[nameEnd] != ' ' && markup[nameEnd] != '>' && markup[nameEnd] != '/')
        ++nameEnd;
      const std::string attrName = markup.substr(at, nameEnd - at);
      at = nameEnd;
      if (attrName == "implicit!") {
        implicit = true;
        continue;
      }
      if (markup[at] == '=') {
        const std::size_t valueEnd = markup.find('"', at + 2);
        attrs.emplace_back(attrName, markup.substr(at + 2, valueEnd - at - 2));
        valued.push_back(true);
        at = valueEnd + 1;
      } else {
        attrs.emplace_back(attrName, "");
        valued.push_back(false);
      }
    }
    const bool empty = markup[at] == '/';
    Node* node = namedElement(name, empty ? NodeKind::EmptyTagNode : NodeKind::StartTagNode);
    node->implicit = implicit;
    for (std::size_t i = 0; i < attrs.size(); ++i)
      appendNewAttr(*doc, node, attrs[i].first.c_str(), valued[i] ? attrs[i].second.c_str() : nullptr);
    appendChild(open.back(), node);
    if (!empty) open.push_back(node);
    return markup.find('>', at) + 1;
  }
};

}  // namespace vexa::test
