// Presentational markup to style rules.
//
// Conventions:
// - cleanNode walks the tree children first, each nested call through
//   callDeep, so a nesting of any depth is cleaned whole; the other walks here
//   are loops.
// - Property texts are built whole in a string over the document's memory and
//   handed to addStyleProperty; nothing is cut at a fixed size (a cut could
//   split a UTF-8 sequence).
// - The rules at a node restart on the node a rule names. Children lifted out
//   of a stripped element were cleaned already: only the rules see them in
//   their new place, so no subtree is walked twice.
#include "clean/presentation.h"

#include <iterator>
#include <memory_resource>
#include <string>

#include "context/deep_call.h"
#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

using PropertyText = std::pmr::string;

// ---- Element operations ----------------------------------------------------

void renameTagSilently(Document& doc, Node* node, TagId id) {
  node->tag = tagById(id);
  doc.allocator->free(node->element);
  node->element = node->tag ? dupString(*doc.allocator, node->tag->name) : nullptr;
}

void absorbOnlyChild(Document& doc, Node* node) {
  Node* child = node->firstChild;
  if (!child) return;
  unlinkNode(child);
  while (Node* grandchild = child->firstChild) {
    unlinkNode(grandchild);
    appendChild(node, grandchild);
  }
  releaseNodes(doc, child);
}

void stripElement(Document& doc, Node* node, Node*& next) {
  if (!node->firstChild) {
    next = deleteNode(doc, node);
    return;
  }
  next = node->firstChild;
  while (Node* child = node->firstChild) {
    unlinkNode(child);
    placeBefore(node, child);
  }
  unlinkNode(node);
  releaseNodes(doc, node);
}

static NodeAttr* firstValuedAttr(const Node* node, const char* name) {
  NodeAttr* attr = attrByName(node, name);
  return attr && attr->value ? attr : nullptr;
}

void styleToClass(Document& doc, Node* node) {
  NodeAttr* style = attrByName(node, "style");
  if (!style) return;
  if (!style->value) {
    dropAttr(doc, node, style);
    return;
  }
  const char* className = ruleClassFor(doc, node->element, style->value);
  if (NodeAttr* classAttr = attrByName(node, "class")) {
    mergeClassValue(doc, classAttr, className);
    dropAttr(doc, node, style);
    return;
  }
  doc.allocator->free(style->name);
  style->name = dupString(*doc.allocator, "class");
  style->def = attrDefByName(doc, style->name);
  doc.allocator->free(style->value);
  style->value = dupString(*doc.allocator, className);
}

void mergeClassAndStyle(Document& doc, const Node* from, Node* to) {
  if (const NodeAttr* fromClass = firstValuedAttr(from, "class")) {
    NodeAttr* toClass = attrByName(to, "class");
    if (toClass && toClass->value)
      mergeClassValue(doc, toClass, fromClass->value);
    else
      appendNewAttr(doc, to, "class", fromClass->value);
  }
  if (const NodeAttr* fromStyle = firstValuedAttr(from, "style")) {
    NodeAttr* toStyle = attrByName(to, "style");
    if (toStyle && toStyle->value) {
      char* merged = mergeProperties(doc, toStyle->value, fromStyle->value);
      doc.allocator->free(toStyle->value);
      toStyle->value = merged;
    } else {
      appendNewAttr(doc, to, "style", fromStyle->value);
    }
  }
}

// ---- Walks -------------------------------------------------------------------

Node* nextAfterSubtree(Node* node, const Node* listParent) {
  while (node) {
    if (node->next) return node->next;
    node = node->parent;
    if (node == listParent) return nullptr;
  }
  return nullptr;
}

Node* nextInWalk(Node* node, const Node* listParent) {
  return node->firstChild ? node->firstChild : nextAfterSubtree(node, listParent);
}

// ---- Tables --------------------------------------------------------------------

namespace {

struct PresentationRow {
  TagId tag;
  const char* property;
  bool decoration;
};

}  // namespace

// clang-format off
inline constexpr PresentationRow kPresentation[] = {
//  tag        property                           decoration
  { TagB,      "font-weight: bold",               false },
  { TagI,      "font-style: italic",              false },
  { TagS,      "text-decoration: line-through",   true  },
  { TagStrike, "text-decoration: line-through",   true  },
  { TagU,      "text-decoration: underline",      true  },
};
// clang-format on
static_assert(std::size(kPresentation) == 5, "b, i, s, strike, u");
static_assert(kPresentation[2].decoration && !kPresentation[1].decoration, "only s, strike and u decorate");

// font-size values for a size beginning with a digit 0 to 6 (null: no property).
// clang-format off
inline constexpr const char* kAbsoluteSizes[] = { "60%", "70%", "80%", nullptr, "120%", "150%", "200%" };
inline constexpr const char* kSmallerSizes[]  = { "100%", "80%", "64%", "51%", "40%", "32%", "26%" };
inline constexpr const char* kLargerSizes[]   = { "100%", "120%", "144%", "172%", "207%", "248%", "298%" };
// clang-format on
static_assert(std::size(kAbsoluteSizes) == 7 && std::size(kSmallerSizes) == 7 && std::size(kLargerSizes) == 7,
              "sizes 0 to 6");

static const PresentationRow* presentationRow(const Node* node) {
  if (!node->tag) return nullptr;
  for (const PresentationRow& row : kPresentation)
    if (row.tag == node->tag->id) return &row;
  return nullptr;
}

static bool hasTag(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }

static bool isOnlyChild(const Node* node) {
  return node->parent && node->parent->firstChild == node && node->parent->lastChild == node;
}

static const Node* onlyChild(const Node* node) {
  return node->firstChild && node->firstChild == node->lastChild ? node->firstChild : nullptr;
}

// The elements whose formatting rule 6 takes over from an only child.
static bool passesBlockTest(const Node* node) {
  return modelHas(node, Block | ListItem | DefListItem | TableContent) && !hasTag(node, TagTable) &&
         !hasTag(node, TagTr) && !hasTag(node, TagLi);
}

static bool passesInlineTest(const Node* node) {
  return modelHas(node, Inline | RowContent) && !hasTag(node, TagFont);
}

// ---- Property texts ------------------------------------------------------------

static void addProperty(Document& doc, Node* node, const char* name, const char* value) {
  PropertyText text(&doc.memory);
  text += name;
  text += ": ";
  text += value;
  addStyleProperty(doc, node, text.c_str());
}

// The font-size value for a font size, or null when the size adds nothing.
static const char* fontSizeValue(const char* size) {
  const auto digit = [](char c) { return c >= '0' && c <= '6' ? c - '0' : -1; };
  if (digit(size[0]) >= 0) return kAbsoluteSizes[digit(size[0])];
  if (size[0] == '-') return digit(size[1]) >= 0 ? kSmallerSizes[digit(size[1])] : "smaller";
  return digit(size[1]) >= 0 ? kLargerSizes[digit(size[1])] : "larger";
}

static void fontSizeToProperty(Document& doc, Node* target, const char* size) {
  if (hasTag(target, TagP) && size[0] >= '4' && size[0] <= '6' && size[1] == '\0') {
    static constexpr TagId kHeadings[] = {TagH3, TagH2, TagH1};
    renameTagSilently(doc, target, kHeadings[size[0] - '4']);
    return;
  }
  if (const char* value = fontSizeValue(size)) addProperty(doc, target, "font-size", value);
}

// The font's face, colour and size as properties of the target.
static void fontAttrsToProperties(Document& doc, const Node* font, Node* target) {
  for (const NodeAttr* attr = font->attrs; attr; attr = attr->next) {
    if (!attr->name || !attr->value || !*attr->value) continue;
    if (compareExact(attr->name, "face") == 0)
      addProperty(doc, target, "font-family", attr->value);
    else if (compareExact(attr->name, "color") == 0)
      addProperty(doc, target, "color", attr->value);
    else if (compareExact(attr->name, "size") == 0)
      fontSizeToProperty(doc, target, attr->value);
  }
}

// The attribute is removed; with a value it becomes the property.
static void attrToProperty(Document& doc, Node* node, const char* attrName, const char* property, bool lower) {
  NodeAttr* attr = attrByName(node, attrName);
  if (!attr) return;
  unlinkAttr(node, attr);
  if (attr->value) {
    if (lower) lowerInPlace(attr->value);
    addProperty(doc, node, property, attr->value);
  }
  releaseAttr(doc, attr);
}

// ---- The rules at a node -------------------------------------------------------

namespace {

// What cleaning a node leaves in its place. `fresh`: the node has not been
// cleaned yet (the next sibling of an element deleted whole) and the caller
// cleans it in turn.
struct Cleaned {
  Node* node = nullptr;
  bool fresh = false;
};

}  // namespace

static Cleaned cleanNode(Document& doc, Node* node);
static Cleaned applyRules(Document& doc, Node* node);

// The element takes over the formatting of its only child element (a b, i, s,
// strike, u or font) and absorbs it.
static bool absorbFormattingChild(Document& doc, Node* node) {
  Node* child = node->firstChild;
  if (!child || child != node->lastChild || !isElementKind(child)) return false;
  if (const PresentationRow* row = presentationRow(child)) {
    mergeClassAndStyle(doc, child, node);
    addStyleProperty(doc, node, row->property);
    absorbOnlyChild(doc, node);
    return true;
  }
  if (hasTag(child, TagFont)) {
    mergeClassAndStyle(doc, child, node);
    fontAttrsToProperties(doc, child, node);
    absorbOnlyChild(doc, node);
    return true;
  }
  return false;
}

// A list whose only child is an implied li becomes a div indented by 2em.
static bool singleImpliedItem(Document& doc, Node* node) {
  if (!hasTag(node, TagDir) && !hasTag(node, TagUl) && !hasTag(node, TagOl)) return false;
  const Node* child = onlyChild(node);
  if (!child || !hasTag(child, TagLi) || !child->implicit) return false;
  renameTagSilently(doc, node, TagDiv);
  addStyleProperty(doc, node, "margin-left: 2em");
  absorbOnlyChild(doc, node);
  return true;
}

// ul > x > ul (or ol > x > ol): the inner list replaces the outer one and, after
// a list with items, joins that list's last item. Returns the inner list.
static Node* nestedList(Document& doc, Node* node) {
  if (!hasTag(node, TagUl) && !hasTag(node, TagOl)) return nullptr;
  Node* middle = node->firstChild;
  if (!middle || middle != node->lastChild || !isElementKind(middle)) return nullptr;
  Node* inner = middle->firstChild;
  if (!inner || inner != middle->lastChild || !hasTag(inner, node->tag->id)) return nullptr;
  unlinkNode(inner);
  placeBefore(node, inner);
  unlinkNode(node);
  releaseNodes(doc, node);
  Node* before = inner->prev;
  if ((hasTag(before, TagUl) || hasTag(before, TagOl)) && isContainerStartTag(before->lastChild)) {
    unlinkNode(inner);
    appendChild(before->lastChild, inner);
    callDeep(doc, [&] { applyRules(doc, inner); });
  }
  return inner;
}

// Two nested divs (or spans) become one, as merge-divs (merge-spans) asks.
static bool mergeNested(Document& doc, Node* node, TagId id, OptionId option) {
  const std::uint32_t mode = optionValue(doc, option);
  if (mode == 0 || !hasTag(node, id)) return false;
  Node* inner = node->firstChild;
  if (!inner || inner != node->lastChild || !hasTag(inner, id)) return false;
  const bool automatic = mode == 2;
  if (automatic && attrByName(node, "id") && attrByName(inner, "id")) return false;
  if (automatic) {
    for (NodeAttr* attr = inner->attrs; attr;) {
      NodeAttr* following = attr->next;
      const bool classOrStyle =
          attr->name && (compareExact(attr->name, "class") == 0 || compareExact(attr->name, "style") == 0);
      if (!classOrStyle) {
        unlinkAttr(inner, attr);
        for (NodeAttr* old = node->attrs; old;) {
          NodeAttr* oldNext = old->next;
          if (attrsMatch(old, attr)) dropAttr(doc, node, old);
          old = oldNext;
        }
        appendAttr(node->attrs, attr);
      }
      attr = following;
    }
  }
  mergeClassAndStyle(doc, inner, node);
  absorbOnlyChild(doc, node);
  return true;
}

// The lifted children of a stripped element: the rules only, each in its new
// place; the result is what the last of them became.
static Cleaned rulesOnLifted(Document& doc, Node* first, Node* last) {
  Cleaned result;
  for (Node* node = first; node;) {
    Node* following = node == last ? nullptr : node->next;
    callDeep(doc, [&] { result = applyRules(doc, node); });
    node = following;
  }
  return result;
}

static Cleaned stripAndContinue(Document& doc, Node* node) {
  Node* first = node->firstChild;
  Node* last = node->lastChild;
  Node* next = nullptr;
  stripElement(doc, node, next);
  if (!first) return {next, true};
  return rulesOnLifted(doc, first, last);
}

static Node* makeBreak(Document& doc) { return makeImpliedElement(doc, TagBr); }

// center with drop-font-tags: its content stays, followed by a br.
static Cleaned dropCenter(Document& doc, Node* node) {
  Node* br = makeBreak(doc);
  if (node->firstChild) {
    appendChild(node, br);
  } else if (node->next) {
    placeBefore(node->next, br);
  } else if (node->prev) {
    placeAfter(node->prev, br);
  } else {
    prependChild(node->parent, br);
  }
  return stripAndContinue(doc, node);
}

// Rule 6: block formatting attributes and an only formatting child.
static bool blockFormatting(Document& doc, Node* node) {
  if (hasTag(node, TagTable) || hasTag(node, TagTd) || hasTag(node, TagTh) || hasTag(node, TagTr))
    attrToProperty(doc, node, "bgcolor", "background-color", false);
  if (!passesBlockTest(node)) return false;
  if (!hasTag(node, TagCaption)) attrToProperty(doc, node, "align", "text-align", true);
  return absorbFormattingChild(doc, node);
}

static bool decoration(Document& doc, Node* node) {
  const PresentationRow* row = presentationRow(node);
  if (!row || !row->decoration) return false;
  if (isOnlyChild(node) && (passesBlockTest(node->parent) || passesInlineTest(node->parent))) return false;
  renameTagSilently(doc, node, TagSpan);
  addStyleProperty(doc, node, row->property);
  return true;
}

// A font left standing becomes a span styled by its attributes.
static void fontToSpan(Document& doc, Node* node) {
  fontAttrsToProperties(doc, node, node);
  for (NodeAttr* attr = node->attrs; attr;) {
    NodeAttr* following = attr->next;
    if (!attr->name || compareExact(attr->name, "style") != 0) dropAttr(doc, node, attr);
    attr = following;
  }
  renameTagSilently(doc, node, TagSpan);
}

static Cleaned applyRules(Document& doc, Node* node) {
  const bool dropFonts = optionOn(doc, OptionId::DropFontTags);
  while (isElementKind(node)) {
    if (singleImpliedItem(doc, node)) continue;
    if (Node* inner = nestedList(doc, node)) return {inner, false};
    if (hasTag(node, TagCenter)) {
      if (dropFonts) return dropCenter(doc, node);
      renameTagSilently(doc, node, TagDiv);
      addStyleProperty(doc, node, "text-align: center");
      continue;
    }
    if (mergeNested(doc, node, TagDiv, OptionId::MergeDivs)) continue;
    if (mergeNested(doc, node, TagSpan, OptionId::MergeSpans)) continue;
    if (blockFormatting(doc, node)) continue;
    if (passesInlineTest(node) && absorbFormattingChild(doc, node)) continue;
    if (decoration(doc, node)) continue;
    if (hasTag(node, TagFont)) {
      if (dropFonts) return stripAndContinue(doc, node);
      if (isOnlyChild(node) && passesBlockTest(node->parent)) break;
      fontToSpan(doc, node);
      continue;
    }
    break;
  }
  return {node, false};
}

static Cleaned cleanNode(Document& doc, Node* node) {
  for (Node* child = node->firstChild; child;) {
    Node* after = child->next;
    Cleaned result;
    callDeep(doc, [&] { result = cleanNode(doc, child); });
    if (!result.node) break;
    if (result.fresh) {
      child = result.node;
      continue;
    }
    // A nested list may have moved into an earlier list: go on after its old place.
    child = result.node->parent == node ? result.node->next : after;
  }
  return applyRules(doc, node);
}

// ---- The style element -----------------------------------------------------------

static bool hasBodyColours(const Node* body) {
  static constexpr const char* kNames[] = {"background", "bgcolor", "text", "link", "vlink", "alink"};
  for (const char* name : kNames)
    if (attrByName(body, name)) return true;
  return false;
}

static void appendBodyBlock(Document& doc, Node* body, PropertyText& text) {
  static constexpr const char* kBodyLines[][3] = {
      {"background", "  background-image: url(", ");\n"},
      {"bgcolor", "  background-color: ", ";\n"},
      {"text", "  color: ", ";\n"},
  };
  if (!attrByName(body, "background") && !attrByName(body, "bgcolor") && !attrByName(body, "text")) return;
  text += " body {\n";
  for (const auto& line : kBodyLines) {
    NodeAttr* attr = attrByName(body, line[0]);
    if (!attr) continue;
    text += line[1];
    text += attr->value ? attr->value : "";
    text += line[2];
    dropAttr(doc, body, attr);
  }
  text += " }\n";
}

static void appendLinkColours(Document& doc, Node* body, PropertyText& text) {
  static constexpr const char* kLinks[][2] = {{"link", " :link"}, {"vlink", " :visited"}, {"alink", " :active"}};
  for (const auto& link : kLinks) {
    NodeAttr* attr = attrByName(body, link[0]);
    if (!attr) continue;
    if (attr->value) {
      text += link[1];
      text += " { color: ";
      text += attr->value;
      text += " }\n";
    }
    dropAttr(doc, body, attr);
  }
}

static void addStyleElement(Document& doc) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  Node* body = bodyOf(doc);
  if (!lexer->styleRules) {
    if (!body || !hasBodyColours(body)) return;
    doc.layoutProblems |= 0x10;
  }
  PropertyText text(&doc.memory);
  if (body) {
    appendBodyBlock(doc, body, text);
    appendLinkColours(doc, body, text);
  }
  for (const StyleRule* rule = lexer->styleRules; rule; rule = rule->next) {
    text += " ";
    text += orNull(rule->tag);
    text += ".";
    text += orNull(rule->className);
    text += " {";
    text += orNull(rule->properties);
    text += "}\n";
  }
  Node* style = makeImpliedElement(doc, TagStyle);
  appendNewAttr(doc, style, "type", "text/css");
  Node* content = allocNode(*doc.allocator, lexer);
  content->start = lexer->size;
  appendBytes(*lexer, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint32_t>(text.size()));
  content->end = lexer->size;
  appendChild(style, content);
  if (Node* head = headOf(doc)) {
    appendChild(head, style);
  } else {
    releaseNodes(doc, style);
  }
}

// Every node's style becomes a class, children before their parent.
static void stylesToClasses(Document& doc) {
  Node* node = &doc.root;
  while (node->firstChild) node = node->firstChild;
  for (;;) {
    if (isElementKind(node)) styleToClass(doc, node);
    if (node == &doc.root) return;
    if (node->next) {
      node = node->next;
      while (node->firstChild) node = node->firstChild;
    } else {
      node = node->parent;
    }
  }
}

void cleanPresentation(Document& doc) {
  cleanNode(doc, &doc.root);
  if (!optionOn(doc, OptionId::Clean)) return;
  stylesToClasses(doc);
  addStyleElement(doc);
}

}  // namespace vexa
