#pragma once
// Shared by the attribute check tests: elements built by hand with attributes
// written as in a tag, option switches, and the attribute list as text.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "config/option_values.h"
#include "dict/attrs.h"
#include "unit/lexer/tree_fixture.h"

namespace vexa::test {

/// Option switches a case may set; the others keep their defaults.
enum CaseOption : unsigned {
  kDefaults = 0,
  kXhtmlInput = 1u << 0,
  kNoFixUri = 1u << 1,
  kNoFixBackslash = 1u << 2,
  kReplaceColor = 1u << 3,
  kNoLowerLiterals = 1u << 4,
  kOutputXml = 1u << 5,
  kAccessibility = 1u << 6,
  kDropProprietary = 1u << 7,
};

class AttrCheckTest : public TreeTest {
 protected:
  void TearDown() override {
    for (Node* node : owned) releaseNodes(*doc, node);
    TreeTest::TearDown();
  }

  void set(OptionId id, std::uint32_t value) { doc->options.value[+id] = value; }

  void apply(unsigned options) {
    lexer->xhtmlInput = (options & kXhtmlInput) != 0;
    if (options & kNoFixUri) set(OptionId::FixUri, 0);
    if (options & kNoFixBackslash) set(OptionId::FixBackslash, 0);
    if (options & kReplaceColor) set(OptionId::ReplaceColor, 1);
    if (options & kNoLowerLiterals) set(OptionId::LowerLiterals, 0);
    if (options & kOutputXml) set(OptionId::OutputXml, 1);
    if (options & kAccessibility) set(OptionId::AccessibilityCheck, 1);
    if (options & kDropProprietary) set(OptionId::DropProprietaryAttributes, 1);
  }

  /// A loose element, freed by the fixture.
  Node* loose(TagId id) {
    Node* node = element(id);
    owned.push_back(node);
    return node;
  }

  /// An element whose attributes are written as in a tag: name=value, a bare
  /// name for no value, "%" for an entry that only carries a server block.
  Node* tagWith(TagId id, std::initializer_list<const char*> attrs) {
    Node* node = loose(id);
    for (const char* a : attrs) {
      const std::string s(a);
      if (s == "%") {
        appendAttr(node->attrs, allocAttr(*doc));
        continue;
      }
      const std::size_t eq = s.find('=');
      const std::string name = s.substr(0, eq);
      appendNewAttr(*doc, node, name.c_str(), eq == std::string::npos ? nullptr : s.c_str() + eq + 1);
    }
    return node;
  }

  static std::string attrsOf(const Node* node) {
    std::string out;
    for (const NodeAttr* a = node->attrs; a; a = a->next) {
      if (!out.empty()) out += " ";
      out += a->name ? a->name : "%";
      if (a->value) out += "=" + std::string(a->value);
    }
    return out;
  }

  std::vector<Node*> owned;
};

}  // namespace vexa::test
