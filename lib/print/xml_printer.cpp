// The nodes that are not elements or text (comments, DOCTYPE, processing
// instructions, the XML declaration, CDATA, marked sections, server blocks),
// for both tree printers, and the XML tree printer.
//
// Conventions:
// - Inside preformatted content (PreText) these nodes set no wrap point and
//   end no line of their own: the content's text must come out as it is.
// - The XML printer lays out elements by their content: element-only content
//   is indented, one child per line. Mixed content (an element with a text
//   child) and elements that preserve white space are written as they stand,
//   their whole subtree on the lines the text gives it, so that the text data
//   does not change.

#include <cstring>

#include "context/deep_call.h"
#include "lexer/tree.h"
#include "print/print_shared.h"
#include "print/tree_printer.h"

namespace vexa {

void printComment(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  if (!(mode & PreText)) markWrapPoint(doc, indent);
  addLineText(doc, "<!--");
  printText(doc, CommentText, 0, node);
  addLineText(doc, "--");
  addLineChar(doc, '>');
  if (node->linebreak && node->next) endLine(doc, indent);
}

static void printQuoted(Document& doc, const NodeAttr* attr) {
  const auto quote = static_cast<std::uint32_t>(attr->quote ? attr->quote : '"');
  addLineChar(doc, quote);
  printName(doc, attr->value, false);
  addLineChar(doc, quote);
}

void printDoctype(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  const bool pre = (mode & PreText) != 0;
  if (!pre) {
    markWrapPoint(doc, indent);
    endLineIfAny(doc, indent);
  }
  addLineText(doc, "<!DOCTYPE ");
  if (!pre) markWrapPoint(doc, indent);
  printName(doc, node->element, false);

  const NodeAttr* publicId = attrByName(node, "PUBLIC");
  const NodeAttr* systemId = attrByName(node, "SYSTEM");
  if (publicId && publicId->value) {
    addLineText(doc, " PUBLIC ");
    printQuoted(doc, publicId);
    if (systemId && systemId->value) {
      // The system identifier goes on a line of its own, indented to end
      // under the public one when that takes a small indent.
      const auto length = static_cast<std::int64_t>(std::strlen(systemId->value));
      const std::int64_t n = std::int64_t{doc.printer.lineLength} - length - 3;
      const std::uint32_t spaces = optionValue(doc, OptionId::IndentSpaces);
      const std::int64_t most = 2 * std::int64_t{spaces ? spaces : 2};
      const bool fits = n > 0 && n <= most && length + n + 2 < std::int64_t{wrapColumn(doc)};
      if (pre)
        addLineChar(doc, ' ');
      else
        endLineIfAny(doc, fits ? static_cast<std::uint32_t>(n) : 0);
      printQuoted(doc, systemId);
    }
  } else if (systemId && systemId->value) {
    addLineText(doc, " SYSTEM ");
    printQuoted(doc, systemId);
  }

  if (node->firstChild) {
    if (!pre) endLineIfAny(doc, indent);
    addLineChar(doc, '[');
    printText(doc, RawText, 0, node->firstChild);
    addLineChar(doc, ']');
  }
  if (!pre) markWrapPoint(doc, 0);
  addLineChar(doc, '>');
  if (!pre) endLineIfAny(doc, indent);
}

void printProcessingInstruction(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  const bool pre = (mode & PreText) != 0;
  if (!pre) markWrapPoint(doc, indent);
  addLineText(doc, "<?");
  printName(doc, node->element, false);
  printText(doc, RawText, indent, node);
  if (optionOn(doc, OptionId::OutputXml) || optionOn(doc, OptionId::OutputXhtml) || node->closed)
    addLineChar(doc, '?');
  addLineChar(doc, '>');
  if (!pre) endLineIfAny(doc, indent);
}

void printXmlDeclaration(Document& doc, std::uint32_t indent, Node* node) {
  markWrapPoint(doc, indent);
  const std::uint32_t saved = suspendWrap(doc);
  const std::uint32_t upper = optionValue(doc, OptionId::UppercaseAttributes);
  doc.options.value[+OptionId::UppercaseAttributes] = 0;
  addLineText(doc, "<?xml");
  for (const char* name : {"version", "encoding", "standalone"})
    if (NodeAttr* attr = attrByName(node, name)) printAttribute(doc, indent, node, attr);
  doc.options.value[+OptionId::UppercaseAttributes] = upper;
  // Always closed with "?>": the declaration's own text span is empty, so
  // nothing of the input can stand for the "?".
  addLineText(doc, "?>");
  resumeWrap(doc, saved);
  endLine(doc, indent);
}

void printCData(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  const bool pre = (mode & PreText) != 0;
  if (!optionOn(doc, OptionId::IndentCdata)) indent = 0;
  if (!pre) {
    endLineIfAny(doc, indent);
    // On a line of its own at that indent, also when the line had been ended
    // at another one.
    if (doc.printer.lineLength == 0) doc.printer.indents[0].spaces = static_cast<std::int32_t>(indent);
  }
  const std::uint32_t saved = suspendWrap(doc);
  addLineText(doc, "<![CDATA[");
  printText(doc, CommentText, indent, node);
  addLineText(doc, "]]>");
  if (!pre) endLineIfAny(doc, indent);
  resumeWrap(doc, saved);
}

// A server block or marked section: wrapping suspended on request, the text
// raw when it may wrap and comment-like when it may not.
static void printBlock(Document& doc, std::uint32_t indent, Node* node, bool noWrap, bool rawText, const char* open,
                       const char* close) {
  const std::uint32_t saved = suspendWrapIf(doc, noWrap);
  addLineText(doc, open);
  printText(doc, rawText ? RawText : CommentText, indent, node);
  addLineText(doc, close);
  resumeWrap(doc, saved);
}

void printAspBlock(Document& doc, std::uint32_t indent, Node* node) {
  const bool asp = optionOn(doc, OptionId::WrapAsp);
  printBlock(doc, indent, node, !asp || !optionOn(doc, OptionId::WrapJste), asp, "<%", "%>");
}

void printJsteBlock(Document& doc, std::uint32_t indent, Node* node) {
  printBlock(doc, indent, node, !optionOn(doc, OptionId::WrapAsp), optionOn(doc, OptionId::WrapJste), "<#", "#>");
}

void printPhpBlock(Document& doc, std::uint32_t indent, Node* node) {
  const bool php = optionOn(doc, OptionId::WrapPhp);
  printBlock(doc, indent, node, !php, php, "<?", "?>");
}

void printSection(Document& doc, std::uint32_t indent, Node* node) {
  const bool sections = optionOn(doc, OptionId::WrapSections);
  printBlock(doc, indent, node, !sections, sections, "<![", "]>");
}

// ---- The XML tree -------------------------------------------------------------

static void printXml(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node, bool asWritten);

static void printXmlChildren(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node, bool asWritten) {
  for (Node* child = node->firstChild; child; child = child->next)
    callDeep(doc, [&] { printXml(doc, mode, indent, child, asWritten); });
}

static bool hasTextChild(const Node* node) {
  for (const Node* child = node->firstChild; child; child = child->next)
    if (child->kind == NodeKind::TextNode) return true;
  return false;
}

static void printXmlElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node, bool asWritten) {
  if (modelIsEmpty(node) || node->kind == NodeKind::EmptyTagNode) {
    if (!asWritten) endLineIfAny(doc, indent);
    printStartTag(doc, mode, indent, node);
    return;
  }
  if (asWritten) {
    printStartTag(doc, mode, indent, node);
    printXmlChildren(doc, mode, 0, node, true);
    printEndTag(doc, node);
    return;
  }
  endLineIfAny(doc, indent);
  const bool preserve = preservesXmlSpace(doc, node);
  if (preserve || hasTextChild(node)) {
    // Written as it stands: no line breaks, indentation or wrap points are
    // added inside, and a preserving element is not wrapped either. Lines of
    // the text continue at column 0, so no blanks join the text.
    // The start tag leaves no wrap point behind it either: a later line end
    // would break there, inside the content.
    const std::uint32_t saved = suspendWrapIf(doc, preserve);
    printStartTag(doc, mode | PreText, indent, node);
    printXmlChildren(doc, mode | PreText, 0, node, true);
    printEndTag(doc, node);
    resumeWrap(doc, saved);
    return;
  }
  const std::uint32_t childIndent = indent + optionValue(doc, OptionId::IndentSpaces);
  printStartTag(doc, mode, indent, node);
  if (node->firstChild) endLine(doc, childIndent);
  printXmlChildren(doc, mode, childIndent, node, false);
  if (node->firstChild) endLineIfAny(doc, indent);
  printEndTag(doc, node);
}

static void printXml(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node, bool asWritten) {
  switch (node->kind) {
    case NodeKind::TextNode: printText(doc, mode, indent, node); return;
    case NodeKind::CommentNode:
      if (!asWritten) endLineIfAny(doc, indent);
      printComment(doc, mode, indent, node);
      return;
    case NodeKind::RootNode: printXmlChildren(doc, mode, indent, node, asWritten); return;
    case NodeKind::DoctypeNode: printDoctype(doc, mode, indent, node); return;
    case NodeKind::ProcInstrNode: printProcessingInstruction(doc, mode, indent, node); return;
    case NodeKind::XmlDeclNode: printXmlDeclaration(doc, indent, node); return;
    case NodeKind::CDataNode: printCData(doc, mode, indent, node); return;
    case NodeKind::SectionNode: printSection(doc, indent, node); return;
    case NodeKind::AspNode: printAspBlock(doc, indent, node); return;
    case NodeKind::JsteNode: printJsteBlock(doc, indent, node); return;
    case NodeKind::PhpNode: printPhpBlock(doc, indent, node); return;
    case NodeKind::StartTagNode:
    case NodeKind::EndTagNode:
    case NodeKind::EmptyTagNode: printXmlElement(doc, mode, indent, node, asWritten); return;
  }
}

void printXmlNode(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  if (!node) return;
  if (node->kind == NodeKind::RootNode) startSave(doc.printer);
  printXml(doc, mode, indent, node, false);
}

}  // namespace vexa
