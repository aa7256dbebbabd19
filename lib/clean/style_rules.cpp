#include "clean/style_rules.h"

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "context/allocator.h"
#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
namespace vexa {


// ---- Property lists ---------------------------------------------------------

namespace {

struct Property {
  std::string_view name;
  std::string_view value;
};

using PropertyList = std::pmr::vector<Property>;

}  // namespace

static int compareNames(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A name the list holds already keeps its value.
static void insertProperty(PropertyList& list, Property property) {
  auto at = list.begin();
  for (; at != list.end(); ++at) {
    const int order = compareNames(at->name, property.name);
    if (order == 0) return;
    if (order > 0) break;
  }
  list.insert(at, property);
}

// "name: value" parts split at ";"; spaces before the name and after the ":"
// are skipped; a part without ":" ends the text.
static void parseProperties(PropertyList& list, const char* text) {
  if (!text) return;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    std::string_view part = rest.substr(0, semi);
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view value = part.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    insertProperty(list, {part.substr(0, colon), value});
  }
}

char* mergeProperties(Document& doc, const char* existing, const char* added) {
  PropertyList list(&doc.memory);
  parseProperties(list, existing);
  parseProperties(list, added);
  std::pmr::string out(&doc.memory);
  for (const Property& property : list) {
    if (!out.empty()) out += "; ";
    out += property.name;
    if (!property.value.empty()) {
      out += ": ";
      out += property.value;
    }
  }
  return dupString(*doc.allocator, out.c_str());
}

void addStyleProperty(Document& doc, Node* node, const char* properties) {
  NodeAttr* style = attrByName(node, "style");
  if (!style) {
    appendNewAttr(doc, node, "style", properties);
    return;
  }
  if (!style->value) {
    style->value = dupString(*doc.allocator, properties);
    return;
  }
  char* merged = mergeProperties(doc, style->value, properties);
  doc.allocator->free(style->value);
  style->value = merged;
}

// ---- The rule store -----------------------------------------------------------

static bool equalText(const char* a, const char* b) { return a && b ? compareExact(a, b) == 0 : a == b; }

// The store is indexed by (tag, properties) in an open addressing table so that
// a lookup costs the same however many rules there are. The table answers what
// a search of the store, newest first, would: where the store holds equal rules
// (only when they were put there by other means), the newest is indexed.

static std::uint64_t hashText(std::uint64_t h, const char* text) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  if (!text) return (h ^ 0x100u) * kPrime;
  for (const char* p = text; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * kPrime;
  return (h ^ 0x101u) * kPrime;
}

static std::uint64_t ruleHash(const char* tag, const char* properties) {
  return hashText(hashText(14695981039346656037ull, tag), properties);
}

// The slot holding the rule for (tag, properties), or the empty slot where it belongs.
static StyleRule** findSlot(Lexer& lexer, const char* tag, const char* properties) {
  const std::uint32_t mask = lexer.styleRuleSlotCount - 1;
  for (std::uint64_t i = ruleHash(tag, properties);; ++i) {
    StyleRule** slot = &lexer.styleRuleSlots[i & mask];
    if (!*slot || (equalText((*slot)->tag, tag) && equalText((*slot)->properties, properties))) return slot;
  }
}

// Rebuilds the table for the whole store with room for `wanted` rules.
static void rebuildRuleIndex(Document& doc, Lexer& lexer, std::uint32_t wanted) {
  std::uint32_t count = 16;
  while (count / 2 < wanted) count *= 2;
  if (lexer.styleRuleSlots) doc.allocator->free(lexer.styleRuleSlots);
  lexer.styleRuleSlots = newArray<StyleRule*>(*doc.allocator, count);
  lexer.styleRuleSlotCount = count;
  lexer.styleRulesIndexed = 0;
  for (StyleRule* rule = lexer.styleRules; rule; rule = rule->next) {
    StyleRule** slot = findSlot(lexer, rule->tag, rule->properties);
    if (*slot) continue;  // a newer equal rule comes first
    *slot = rule;
    ++lexer.styleRulesIndexed;
  }
  lexer.styleRuleIndexHead = lexer.styleRules;
}

const char* ruleClassFor(Document& doc, const char* element, const char* properties) {
  Lexer& lexer = *doc.lexer;
  if (!lexer.styleRuleSlots || lexer.styleRuleIndexHead != lexer.styleRules) {
    std::uint32_t rules = 0;
    for (const StyleRule* rule = lexer.styleRules; rule; rule = rule->next) ++rules;
    rebuildRuleIndex(doc, lexer, rules + 1);
  }
  if (StyleRule* found = *findSlot(lexer, element, properties)) return found->className;

  const char* prefix = optionText(doc, OptionId::CssPrefix);
  if (!prefix || !*prefix) prefix = "c";
  char name[512];
  formatInto(name, sizeof name, "%s%u", prefix, ++doc.styleClassCounter);

  auto* rule = newRecord<StyleRule>(*doc.allocator);
  rule->tag = dupString(*doc.allocator, element);
  rule->className = dupString(*doc.allocator, name);
  rule->properties = dupString(*doc.allocator, properties);
  rule->next = lexer.styleRules;
  lexer.styleRules = rule;

  if ((lexer.styleRulesIndexed + 1) * 2 > lexer.styleRuleSlotCount) {
    rebuildRuleIndex(doc, lexer, lexer.styleRulesIndexed + 1);
  } else {
    *findSlot(lexer, rule->tag, rule->properties) = rule;
    ++lexer.styleRulesIndexed;
    lexer.styleRuleIndexHead = rule;
  }
  return rule->className;
}

void addStyleRule(Document& doc, Node* node, const char* properties) {
  const char* className = ruleClassFor(doc, node->element, properties);
  if (NodeAttr* classAttr = attrByName(node, "class")) {
    mergeClassValue(doc, classAttr, className);
  } else {
    appendNewAttr(doc, node, "class", className);
  }
}

void styleImpliedList(Document& doc, Node* node) {
  if (!optionOn(doc, OptionId::DecorateInferredUl)) return;
  static constexpr const char* kProperties =
      "padding-left: 2ex; margin-left: 0ex; margin-top: 0ex; margin-bottom: 0ex";
  if (optionOn(doc, OptionId::Clean)) {
    addStyleRule(doc, node, kProperties);
  } else {
    addStyleProperty(doc, node, kProperties);
  }
}

}  // namespace vexa
