// The HTML document parser: reads what stands before the html element (XML
// declaration, DOCTYPE, comments, stray end tags), runs the html element's
// parser, and finishes the tree with the passes that need the whole of it.
//
// Every walk over the tree here is a loop that follows firstChild, next and
// parent, so the depth of the tree costs no stack.
#include "parser/document_parser.h"

#include "access/access.h"
#include "context/document.h"
#include "dict/attr_checks.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "parser/content_parsers.h"
#include "parser/parser_support.h"
#include "report/report.h"
#include "vexa/vexa.h"

namespace vexa {

static constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";

// ---- Walks -------------------------------------------------------------------

// The node after this one in document order (each node before its children)
// within the subtree of top, or null when the walk is done.
static Node* nextInPreorder(Node* node, const Node* top) {
  if (node->firstChild) return node->firstChild;
  while (node != top && !node->next) node = node->parent;
  return node == top ? nullptr : node->next;
}

// ---- Reading up to the html element ------------------------------------------

// An html start tag that names the XHTML namespace makes the output XHTML,
// unless HTML output was asked for.
static void noteXhtmlNamespace(Document& doc, Node* html) {
  const NodeAttr* xmlns = attrByName(html, "xmlns");
  if (!xmlns || !xmlns->value || compareFolded(xmlns->value, kXhtmlNamespace) != 0) return;
  doc.lexer->xhtmlInput = true;
  const bool htmlOut = optionOn(doc, OptionId::OutputHtml);
  setOption(&doc, OptionId::OutputXhtml, htmlOut ? 0 : 1);
  setOption(&doc, OptionId::OutputXml, htmlOut ? 0 : 1);
  if (!htmlOut) {
    setOption(&doc, OptionId::UppercaseTags, 0);
    setOption(&doc, OptionId::UppercaseAttributes, 0);
  }
}

// Reads tokens until the html element has been parsed or the input ends.
static void parseUpToHtml(Document& doc) {
  Node* root = &doc.root;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (token->kind == NodeKind::XmlDeclNode) {
      if (xmlDeclOf(doc)) {
        discardToken(doc, root, token);
        continue;
      }
      if (token->line != 1 || token->column != 1)
        reportTagProblem(doc, root, token, MessageCode::SpaceBeforeXmlDecl);
    }
    if (placeMiscNode(root, token)) continue;
    if (token->kind == NodeKind::DoctypeNode) {
      if (doctypeOf(doc)) {
        discardToken(doc, root, token);
      } else {
        appendChild(root, token);
      }
      continue;
    }
    if (token->kind == NodeKind::EndTagNode) {
      discardToken(doc, root, token);
      continue;
    }
    if (token->kind == NodeKind::XmlDeclNode) {
      // A second declaration that placeMiscNode refused.
      discardToken(doc, root, token);
      continue;
    }

    Node* html = token;
    if (isStartTagOf(token, TagHtml)) {
      noteXhtmlNamespace(doc, token);
      // <html/> still holds the document.
      token->kind = NodeKind::StartTagNode;
    } else {
      pushBackToken(doc);
      html = makeImpliedElement(doc, TagHtml);
    }
    if (!doctypeOf(doc)) reportTagProblem(doc, nullptr, nullptr, MessageCode::MissingDoctype);
    appendAndParse(doc, root, html, LexerMode::SpaceIgnoring);
    return;
  }
}

// ---- Finishing passes ----------------------------------------------------------

static void ensureTitle(Document& doc) {
  Node* head = headOf(doc);
  if (!head || titleOf(doc)) return;
  reportTagProblem(doc, head, nullptr, MessageCode::InsertingTitle);
  appendChild(head, makeImpliedElement(doc, TagTitle));
}

static void checkAllAttributes(Document& doc) {
  for (Node* node = doc.root.firstChild; node; node = nextInPreorder(node, &doc.root)) {
    if (!isElementKind(node)) continue;
    if (node->tag && node->tag->checkAttributes) {
      node->tag->checkAttributes(doc, node);
    } else {
      vetAllAttrs(doc, node);
    }
  }
}

static void replaceObsoleteElements(Document& doc) {
  for (Node* node = doc.root.firstChild; node; node = nextInPreorder(node, &doc.root)) {
    if (!isElementKind(node) || !node->tag) continue;
    switch (node->tag->id) {
      case TagDir:
      case TagMenu: renameElement(doc, node, TagUl, true, true); break;
      case TagXmp:
      case TagListing:
      case TagPlaintext: renameElement(doc, node, TagPre, true, true); break;
      default: break;
    }
  }
}

// ---- Edge spaces ---------------------------------------------------------------

static bool isPreParsedTag(const TagDef* tag) {
  const TagDef* pre = tagById(TagPre);
  return tag && pre && tag->parser == pre->parser;
}

static bool isElementNotInline(const Node* node) { return isElementKind(node) && !modelIsInline(node); }

static bool startsWithSpace(const Lexer& lexer, const Node* text) {
  return text->end > text->start && isSpaceChar(static_cast<unsigned char>(lexer.text[text->start]));
}

static bool dropsLeadingSpace(const Node* text) {
  const Node* parent = text->parent;
  const Node* prev = text->prev;
  if (!prev) {
    if (!modelIsInline(parent)) return true;
    return !parent->prev && parent->parent && !modelIsInline(parent->parent);
  }
  return hasTagId(prev, TagBr) || isElementNotInline(prev);
}

static bool dropsTrailingSpace(const Lexer& lexer, const Node* text) {
  const Node* parent = text->parent;
  const Node* next = text->next;
  if (!next) {
    if (!modelIsInline(parent)) return true;
    return isElementNotInline(parent->next);
  }
  if (hasTagId(next, TagBr) || isElementNotInline(next)) return true;
  return next->kind == NodeKind::TextNode && startsWithSpace(lexer, next);
}

// Trims one text; true when it became empty.
static bool trimEdgeSpaces(const Lexer& lexer, Node* text) {
  if (dropsLeadingSpace(text))
    while (text->start < text->end && isSpaceChar(static_cast<unsigned char>(lexer.text[text->start])))
      ++text->start;
  if (text->end > text->start && dropsTrailingSpace(lexer, text))
    while (text->end > text->start && isSpaceChar(static_cast<unsigned char>(lexer.text[text->end - 1])))
      --text->end;
  return text->end <= text->start;
}

// Removes white space at block edges from every text outside preformatted and
// script content. The walk counts the preformatted elements it is inside.
static void trimTextEdges(Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (!lexer) return;
  Node* top = &doc.root;
  Node* node = top->firstChild;
  int preDepth = 0;
  while (node) {
    if (node->kind == NodeKind::TextNode) {
      Node* parent = node->parent;
      Node* next = node->next;
      const bool raw = parent->tag && parent->tag->parser == parseScript;
      if (preDepth == 0 && !raw && trimEdgeSpaces(*lexer, node)) {
        unlinkNode(node);
        releaseNodes(doc, node);
      }
      if (next) {
        node = next;
        continue;
      }
      node = parent;
    } else if (node->firstChild) {
      if (isPreParsedTag(node->tag)) ++preDepth;
      node = node->firstChild;
      continue;
    } else if (node->next) {
      node = node->next;
      continue;
    } else {
      node = node->parent;
    }
    // Climbing: every node reached here was entered through its first child.
    for (;;) {
      if (node == top) return;
      if (isPreParsedTag(node->tag)) --preDepth;
      if (node->next) {
        node = node->next;
        break;
      }
      node = node->parent;
    }
  }
}

// ---- Enclosing text in paragraphs ------------------------------------------------

static bool isInlineOnly(const Node* node) {
  return isElementKind(node) && modelIsInline(node) && !modelHas(node, Block);
}

static bool startsParagraph(const Lexer& lexer, const Node* node) {
  if (node->kind == NodeKind::TextNode) return !isSpaceOnlyText(lexer, node);
  return isInlineOnly(node);
}

// Moves the node and the following siblings up to the first element that is
// not inline-only into an implied p placed before them; returns that element.
static Node* encloseRun(Document& doc, Node* first) {
  Node* p = makeImpliedElement(doc, TagP);
  placeBefore(first, p);
  Node* node = first;
  while (node && !(isElementKind(node) && !isInlineOnly(node))) {
    Node* next = node->next;
    unlinkNode(node);
    appendChild(p, node);
    node = next;
  }
  shedEdgeSpaces(p, doc);
  return node;
}

static void encloseBodyText(Document& doc) {
  Node* body = bodyOf(doc);
  if (!body || !doc.lexer) return;
  Node* node = body->firstChild;
  while (node) node = startsParagraph(*doc.lexer, node) ? encloseRun(doc, node) : node->next;
}

// Children before their parent: the enclosing changes only the children of
// the element visited, which are done by then.
static void encloseBlockText(Document& doc) {
  if (!doc.lexer) return;
  Node* top = &doc.root;
  Node* node = top->firstChild;
  if (!node) return;
  for (;;) {
    while (node->firstChild) node = node->firstChild;
    for (;;) {
      const TagId id = node->tag ? node->tag->id : TagUnknown;
      if ((id == TagForm || id == TagNoscript || id == TagBlockquote) && isElementKind(node) &&
          node->firstChild && startsParagraph(*doc.lexer, node->firstChild))
        encloseRun(doc, node->firstChild);
      if (node->next) {
        node = node->next;
        break;
      }
      node = node->parent;
      if (node == top) return;
    }
  }
}

// ---- The document ------------------------------------------------------------------

void parseDocument(Document& doc) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  lexer->parsing = true;
  parseUpToHtml(doc);

  if (optionValue(doc, OptionId::AccessibilityCheck) != 0) runAccessibilityChecks(doc);
  if (!htmlOf(doc)) appendAndParse(doc, &doc.root, makeImpliedElement(doc, TagHtml), LexerMode::SpaceIgnoring);
  lexer->parsing = false;

  ensureTitle(doc);
  checkAllAttributes(doc);
  replaceObsoleteElements(doc);
  pruneEmptyTree(doc, doc.root.firstChild);
  trimTextEdges(doc);
  if (optionOn(doc, OptionId::EncloseText)) encloseBodyText(doc);
  if (optionOn(doc, OptionId::EncloseBlockText)) encloseBlockText(doc);
}

}  // namespace vexa
