// Whole-tree fix-ups that make the document agree with the chosen output:
// the character-set meta, xmlns on html, lang with xml:lang, name with id on
// anchors, the save-time simplifications, and the paragraph merge of bare
// Word pages.
//
// Every walk is a loop over parent and sibling links (each node before its
// children), so the depth of the tree costs no stack. A pass that removes the
// node it stands on continues with what followed it.
#include "clean/fixups.h"

#include <memory_resource>
#include <string>
#include <string_view>

#include "dict/attr_values.h"
#include "clean/presentation.h"
#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "report/report.h"
#include "streams/encodings.h"

namespace vexa {

static bool hasTag(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }

// What follows a node that is about to be removed, in a walk over the list
// whose parent is listParent.
static Node* nextAfterRemoval(Node* node, const Node* listParent) {
  if (node->next) return node->next;
  Node* parent = node->parent;
  return !parent || parent == listParent ? nullptr : nextAfterSubtree(parent, listParent);
}

static VersionSet chosenVersionOf(const Document& doc) { return doc.lexer ? doc.lexer->chosenVersion : 0; }

static bool allowedInChosenVersion(const Document& doc, const Node* element, AttrId id) {
  return (tagAttrVersions(element, id) & chosenVersionOf(doc)) != 0;
}

// ---- Character-set meta ------------------------------------------------------------

// The runtime's white space: space, tab, line feed, vertical tab, form feed, return.
static bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The content value with its first charset part naming the charset, or an
// empty text when it has no charset part.
static std::pmr::string withCharset(Document& doc, std::string_view content, const char* charset) {
  std::pmr::string out(&doc.memory);
  bool replaced = false;
  bool firstPart = true;
  while (!content.empty()) {
    const std::size_t semi = content.find(';');
    std::string_view part = content.substr(0, semi);
    content = semi == std::string_view::npos ? std::string_view() : content.substr(semi + 1);
    while (!part.empty() && isCSpace(part.front())) part.remove_prefix(1);
    if (!firstPart) out += "; ";
    firstPart = false;
    if (!replaced && part.size() >= 7 && compareFoldedN(part.data(), "charset", 7) == 0) {
      out += "charset=";
      out += charset;
      replaced = true;
    } else {
      out += part;
    }
  }
  if (!replaced) out.clear();
  return out;
}

void fixCharsetMeta(Document& doc, Node* head) {
  const char* charset = charsetName(optionValue(doc, OptionId::OutputEncoding));
  if (!charset) return;
  if (!hasTag(head, TagHead)) head = headOf(doc);
  if (!head) return;
  for (Node* node = head->firstChild; node; node = node->next) {
    if (!hasTag(node, TagMeta)) continue;
    const NodeAttr* httpEquiv = attrByName(node, "http-equiv");
    NodeAttr* content = attrByName(node, "content");
    if (!httpEquiv || !httpEquiv->value || compareFolded(httpEquiv->value, "Content-Type") != 0) continue;
    if (!content || !content->value) continue;
    std::pmr::string value = withCharset(doc, content->value, charset);
    if (value.empty()) continue;
    doc.allocator->free(content->value);
    content->value = dupString(*doc.allocator, value.c_str());
  }
}

// ---- Anchors, namespace and language ---------------------------------------------------

static bool sameValue(const NodeAttr* a, const NodeAttr* b) {
  if (!a->value || !b->value) return a->value == b->value;
  return compareExact(a->value, b->value) == 0;
}

static void fixAnchor(Document& doc, Node* node, bool anchorAsName, bool keepId) {
  NodeAttr* name = attrByName(node, "name");
  NodeAttr* id = attrByName(node, "id");
  if (!name && !id) return;
  if (name && !id) {
    if (keepId && allowedInChosenVersion(doc, node, AttrID)) {
      if (isPlainIdValue(name->value))
        id = putAttrValue(doc, node, "id", name->value);
      else
        reportAttributeProblem(doc, node, name, MessageCode::CannotCopyNameToId);
    }
    if (!anchorAsName && (id || !keepId)) dropAttr(doc, node, name);
  } else if (name && id) {
    if (!sameValue(name, id)) reportAttributeProblem(doc, node, name, MessageCode::IdNameMismatch);
    if (!keepId) dropAttr(doc, node, id);
    if (!anchorAsName) dropAttr(doc, node, name);
  } else {
    bool added = false;
    if (anchorAsName && allowedInChosenVersion(doc, node, AttrName)) {
      putAttrValue(doc, node, "name", id->value);
      added = true;
    }
    if (!keepId && (!anchorAsName || added)) dropAttr(doc, node, id);
  }
  if (!attrByName(node, "name") && !attrByName(node, "id")) unregisterAnchors(doc, node);
}

void fixAnchors(Document& doc, Node* first, bool anchorAsName, bool keepId) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (isElementKind(node) && isAnchorCarrier(node)) fixAnchor(doc, node, anchorAsName, keepId);
}

static constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";

void fixNamespace(Document& doc, bool xhtml) {
  Node* html = htmlOf(doc);
  if (!html) return;
  NodeAttr* xmlns = attrByName(html, "xmlns");
  if (!xhtml) {
    if (xmlns) dropAttr(doc, html, xmlns);
    return;
  }
  if (!xmlns || !xmlns->value || compareFolded(xmlns->value, kXhtmlNamespace) != 0)
    putAttrValue(doc, html, "xmlns", kXhtmlNamespace);
}

static void fixElementLanguage(Document& doc, Node* node, bool xhtml, bool keepLang) {
  NodeAttr* lang = attrByName(node, "lang");
  NodeAttr* xmlLang = attrByName(node, "xml:lang");
  if (lang) {
    if (!xmlLang && xhtml && allowedInChosenVersion(doc, node, AttrXmlLang))
      putAttrValue(doc, node, "xml:lang", lang->value);
    if (!keepLang) dropAttr(doc, node, lang);
  } else if (xmlLang && keepLang && allowedInChosenVersion(doc, node, AttrLang)) {
    putAttrValue(doc, node, "lang", xmlLang->value);
  }
  if (xmlLang && !xhtml) dropAttr(doc, node, xmlLang);
}

void fixLanguage(Document& doc, Node* first, bool xhtml, bool keepLang) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (isElementKind(node)) fixElementLanguage(doc, node, xhtml, keepLang);
}

// ---- Save-time simplifications ----------------------------------------------------------

void cdataToText(Document&, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (node->kind == NodeKind::CDataNode) node->kind = NodeKind::TextNode;
}

void dropComments(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node;) {
    if (node->kind != NodeKind::CommentNode) {
      node = nextInWalk(node, listParent);
      continue;
    }
    Node* next = nextAfterRemoval(node, listParent);
    deleteNode(doc, node);
    node = next;
  }
}

void dropFontElements(Document& doc, Node* first) {
  if (!first) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node;) {
    if (!hasTag(node, TagFont)) {
      node = nextInWalk(node, listParent);
      continue;
    }
    // The walk goes on with the font's first child, so nested fonts go too.
    Node* afterEmpty = node->firstChild ? nullptr : nextAfterRemoval(node, listParent);
    Node* out = nullptr;
    stripElement(doc, node, out);
    node = afterEmpty ? afterEmpty : out;
  }
}

void wbrToSpace(Document& doc, Node* first) {
  if (!first || !doc.lexer) return;
  const Node* listParent = first->parent;
  for (Node* node = first; node;) {
    if (!hasTag(node, TagWbr) || !node->parent) {
      node = nextInWalk(node, listParent);
      continue;
    }
    Node* space = makeTextFromString(*doc.lexer, " ");
    placeAfter(node, space);
    unlinkNode(node);
    releaseNodes(doc, node);
    node = space;
  }
}

// ---- Word paragraphs under bare ------------------------------------------------------------

static bool isNoBreakSpaceAt(const char* text, std::uint32_t at, std::uint32_t end) {
  return at + 1 < end && static_cast<unsigned char>(text[at]) == 0xC2 && static_cast<unsigned char>(text[at + 1]) == 0xA0;
}

// Whether the paragraph has text content: the texts at the start of its first
// leaf, without white space and no-break spaces, are something other than the
// literal "&nbsp;". Only the first seven kept bytes matter for that.
static bool hasTextContent(const Lexer& lexer, const Node* paragraph) {
  if (!paragraph->firstChild) return false;
  const Node* leaf = paragraph->firstChild;
  while (leaf->firstChild) leaf = leaf->firstChild;
  if (leaf->kind != NodeKind::TextNode) return true;  // "NOT text content"
  char kept[8];
  std::size_t count = 0;
  for (const Node* text = leaf; text && text->kind == NodeKind::TextNode && count < sizeof kept; text = text->next) {
    for (std::uint32_t at = text->start; at < text->end && count < sizeof kept; ++at) {
      if (isNoBreakSpaceAt(lexer.text, at, text->end)) {
        ++at;
        continue;
      }
      if (isCSpace(lexer.text[at])) continue;
      kept[count++] = lexer.text[at];
    }
  }
  return count > 0 && std::string_view(kept, count) != "&nbsp;";
}

void mergeWordParagraphs(Document& doc, Node* first) {
  if (!optionOn(doc, OptionId::Bare) || !first || !doc.lexer) return;
  const Node* listParent = first->parent;
  std::size_t paragraphs = 0;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (hasTag(node, TagP)) ++paragraphs;
  if (paragraphs == 0) return;
  auto* content = static_cast<bool*>(doc.allocator->alloc(paragraphs * sizeof(bool)));
  if (!content) return;
  std::size_t index = 0;
  for (Node* node = first; node; node = nextInWalk(node, listParent))
    if (hasTag(node, TagP)) content[index++] = hasTextContent(*doc.lexer, node);

  index = 0;
  for (Node* node = first; node;) {
    if (!hasTag(node, TagP)) {
      node = nextInWalk(node, listParent);
      continue;
    }
    const std::size_t at = index++;
    if (!content[at]) {
      Node* next = nextAfterRemoval(node, listParent);
      deleteNode(doc, node);
      node = next;
      continue;
    }
    Node* previous = node->prev;
    if (at == 0 || !content[at - 1] || !hasTag(previous, TagP)) {
      node = nextInWalk(node, listParent);
      continue;
    }
    // The paragraph joins the one before it, after a line break.
    Node* lifted = nullptr;
    stripElement(doc, node, lifted);
    unlinkNode(lifted);
    appendChild(previous, makeImpliedElement(doc, TagBr));
    appendChild(previous, lifted);
    node = nextAfterSubtree(previous, listParent);
  }
  doc.allocator->free(content);
}

}  // namespace vexa
