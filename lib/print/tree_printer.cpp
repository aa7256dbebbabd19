// Markup tree output: the tree as HTML or XHTML. The walk decides where lines
// end and how deep they are indented; the line buffer keeps the lines and
// printChar writes the characters.
//
// Conventions:
// - Every nested element is printed through callDeep, so the depth of the
//   tree costs no stack beyond the current segment.
// - The walk carries the print mode bits, the indent in blanks and the node.
// - An element written self-closed whose element is not empty (`<x/>` for a
//   container) is printed with an end tag in every output: HTML has no
//   self-closing containers, and a `<script/>` left open would swallow the
//   rest of the page.

#include "print/tree_printer.h"

#include <cstring>

#include "context/deep_call.h"
#include "dict/attrs.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "parser/content_parsers.h"
#include "print/print_shared.h"
#include "streams/utf.h"

namespace vexa {

namespace {

/// Values of the indent option.
enum IndentValue : std::uint32_t { IndentNo = 0, IndentYes = 1, IndentAuto = 2 };

}  // namespace

// False for a null node and for an element without a tag entry, so callers can pass node->prev,
// node->lastChild or a parent link unchecked.
static bool tagIs(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }
static std::uint32_t indentMode(const Document& doc) { return optionValue(doc, OptionId::Indent); }
static std::uint32_t indentSpaces(const Document& doc) { return optionValue(doc, OptionId::IndentSpaces); }
static bool xmlOrXhtmlOutput(const Document& doc) {
  return optionOn(doc, OptionId::OutputXml) || optionOn(doc, OptionId::OutputXhtml);
}

// The parser stored in the tag entry decides, so each tag parsed by parsePre gets this layout, and
// textarea is added by id. The node itself must not be null.
static bool isPreformatted(const Node* node) {
  return (node->tag && node->tag->parser == parsePre) || tagIs(node, TagTextarea);
}

static bool hasTextChild(const Node* node) {
  for (const Node* child = node->firstChild; child; child = child->next)
    if (child->kind == NodeKind::TextNode) return true;
  return false;
}

// The closure holds its arguments by reference, which works because they outlive the call to
// callDeep.
static void printChild(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* child) {
  callDeep(doc, [&] { printNode(doc, mode, indent, child); });
}

// The next link is read after the child has been printed, so printing a child must leave it linked
// in its list.
static void printChildren(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  for (Node* child = node->firstChild; child; child = child->next) printChild(doc, mode, indent, child);
}

// The climb starts at the node itself, so the head element counts as inside the head.
bool insideHead(const Node* node) {
  for (const Node* up = node; up; up = up->parent)
    if (tagIs(up, TagHead)) return true;
  return false;
}

// An xml:space attribute settles the answer in both directions: a pre element with
// xml:space="default" gives false, as does the attribute without a value. Only without the
// attribute do the element's name and parser count.
bool preservesXmlSpace(Document& doc, const Node* node) {
  if (const NodeAttr* space = attrByName(node, "xml:space"))
    return space->value && compareFolded(space->value, "preserve") == 0;
  if (!node->element) return false;
  if (tagIs(node, TagPre) || tagIs(node, TagScript) || tagIs(node, TagStyle)) return true;
  if (parserOfName(doc, node) == parsePre) return true;
  return compareFolded(node->element, "xsl:text") == 0;
}

// ---- Layout decisions -------------------------------------------------------

static bool someChildIsBlock(const Node* node) {
  for (const Node* child = node->firstChild; child; child = child->next)
    if (modelHas(child, Block)) return true;
  return false;
}

// Decides whether the content of an element goes on lines of its own, one step deeper. The order
// of the tests matters: the exceptions for the automatic setting come first, and the model tests
// below them serve both "yes" and "auto".
static bool indentsContent(const Document& doc, const Node* node) {
  const std::uint32_t indent = indentMode(doc);
  if (indent == IndentNo) return false;
  if (tagIs(node, TagTextarea)) return false;
  if (indent == IndentAuto) {
    // For these elements a block child decides alone. With "auto", such an element holding only
    // text stays on one line, while one that also holds a block child is indented.
    if (node->firstChild && modelHas(node, NoIndent)) return someChildIsBlock(node);
    if (modelHas(node, Heading)) return false;
    if (tagIs(node, TagHtml) || tagIs(node, TagP) || tagIs(node, TagTitle)) return false;
    if (tagIs(node, TagDiv) && tagIs(node->lastChild, TagImg)) return false;
  }
  // This stands before the inline test because an element can carry both model bits. It also
  // answers true for an element with no children.
  if (modelHas(node, FormField | ObjectLike)) return true;
  if (tagIs(node, TagMap)) return true;
  if (modelHas(node, Inline)) return false;
  // An empty block keeps its start and end tag together, as there is no content to indent.
  return node->firstChild != nullptr;
}

// The text of a node is the range from start up to but not including end in the lexer's buffer, so
// the last character is at end - 1. An empty range gives false and never reads the byte before it.
static bool textEndsWithSpace(const Document& doc, const Node* text) {
  if (!doc.lexer || !doc.lexer->text || text->end <= text->start) return false;
  const char last = doc.lexer->text[text->end - 1];
  return last == ' ' || last == '\n';
}

// Climbs until a previous sibling or a non-inline ancestor settles the matter. In `<p>a <b><i>x`,
// i has no previous sibling, b has the text "a " before it, and the answer is true. In `<p><b>x`
// the climb ends at p, and the start of a block counts as standing after space. A node that is not
// inline gives true at once.
static bool climbFollowsSpace(const Document& doc, const Node* node, bool empty) {
  const PrettyPrinter& p = doc.printer;
  for (const Node* cur = node; cur && modelIsInline(cur); cur = cur->parent) {
    // The climb from an element answered before goes on as it went then.
    if (!empty && cur == p.spaceAnswerNode && cur != node) return p.spaceAnswer;
    if (const Node* prev = cur->prev) {
      if (prev->kind == NodeKind::TextNode) return textEndsWithSpace(doc, prev);
      // Among siblings that are not text, only a br counts as space, since it starts a new line in
      // the page.
      return tagIs(prev, TagBr);
    }
    // An empty element that comes first in its block gives false, where an element with content
    // would give true.
    if (empty && !modelIsInline(cur->parent)) return false;
  }
  return true;
}

// Whether the node stands after white space, looking out through the inline
// elements that hold it. The last answer is remembered, so that a long chain
// of nested inline elements is climbed once, not once per element.
static bool followsSpace(Document& doc, const Node* node) {
  // Answers for empty elements are not remembered: they follow the extra rule in climbFollowsSpace
  // and would be wrong for an element with content that climbs through the same ancestors.
  const bool empty = modelIsEmpty(node);
  const bool answer = climbFollowsSpace(doc, node, empty);
  if (!empty) {
    doc.printer.spaceAnswerNode = node;
    doc.printer.spaceAnswer = answer;
  }
  return answer;
}

// ---- Tags and attributes ----------------------------------------------------

static void printAttrValue(Document& doc, std::uint32_t indent, const char* value, int quote, bool wrappable,
                           bool trackStrings) {
  // Writes the equals sign, the quotes and the value between them. Wrap points are set only at
  // blanks of a wrappable value; the value start and string start positions tell the line buffer
  // where the value and a script literal inside it began.
  PrettyPrinter& p = doc.printer;
  std::uint32_t mode = ValueText;
  if (!wrappable) mode |= PreText;
  // Server code in a value ("<%", "<@", "<?php", the short "<?=") goes out
  // unescaped, as it was written.
  if (value && value[0] == '<' && (value[1] == '%' || value[1] == '@' || value[1] == '?')) mode |= RawText;
  // A quote of 0 means none was recorded for the attribute.
  if (quote == 0) quote = '"';

  addLineChar(p, '=');
  if (!xmlOrXhtmlOutput(doc) && !optionOn(doc, OptionId::NoEqualWrap)) {
    // In HTML output the line may break between the equals sign and the opening quote, unless
    // NoEqualWrap forbids it.
    markWrapPoint(doc, indent);
    wrapIfFullAt(doc, indent);
  }
  addLineChar(p, static_cast<std::uint32_t>(quote));

  if (value) {
    const std::uint32_t wrap = wrapColumn(doc);
    const bool quoteMarks = optionOn(doc, OptionId::QuoteMarks);
    const bool literals = trackStrings && optionOn(doc, OptionId::WrapScriptLiterals);
    const std::int32_t valueStart = setValueStart(doc);
    // A negative position means that the loop is outside a string literal; toggleStringStart
    // switches this at each inner quote.
    std::int32_t stringStart = clearStringStart(doc);
    for (const char* s = value; *s; ++s) {
      // Without the cast to unsigned char, bytes above 127 could turn into huge values, and the
      // comparisons below would no longer describe the byte.
      std::uint32_t ch = static_cast<unsigned char>(*s);
      if (wrappable) {
        if (ch == ' ') markWrapPointInValue(doc, indent, valueStart, stringStart);
        // The test runs before the character is added. With an indent of 4 and a wrap column of
        // 68, a line of 64 characters is broken if it has a wrap point.
        if (p.wrapPoint > 0 && currentIndent(doc) + p.lineLength >= wrap) breakInValue(doc);
      }
      // The delimiting quote must be escaped whatever QuoteMarks says, or it would end the value
      // early: `say "hi"` in double quotes becomes `say &quot;hi&quot;`.
      if (ch == static_cast<std::uint32_t>(quote)) {
        addLineText(doc, quote == '"' ? "&quot;" : "&#39;");
      } else if (ch == '"') {
        if (quoteMarks)
          addLineText(doc, "&quot;");
        else
          addLineChar(p, ch);
        // Only the quote that does not delimit the value can open or close a script literal here.
        // In onclick="f('a b')" the two single quotes switch the tracking on and off.
        if (quote == '\'' && literals) stringStart = toggleStringStart(doc);
      } else if (ch == '\'') {
        if (quoteMarks)
          addLineText(doc, "&#39;");
        else
          addLineChar(p, ch);
        if (quote == '"' && literals) stringStart = toggleStringStart(doc);
      } else {
        if (ch > 127) {
          int extra = 0;
          // The decoder reports how many bytes follow the lead byte. They are skipped here, and
          // the loop's own step passes the lead byte, so a three-byte character moves s by 3 in
          // all.
          ch = decodeUtf8FromBytes(s, &extra);
          s += extra;
        }
        // A line end inside a script literal, or with LiteralAttributes on, continues at column 0,
        // because blanks of indentation would become part of the value.
        if (ch == '\n')
          endLine(doc, stringStart >= 0 || optionOn(doc, OptionId::LiteralAttributes) ? 0 : indent);
        else if (ch >= 0x20 && ch < 0x7F && ch != '<' && ch != '>' && ch != '&')
          addLineChar(p, ch);  // what printChar does with them in a value (the quotes are handled above)
        else
          printChar(doc, ch, mode);
      }
    }
    // Both positions belong to the line buffer and must be cleared, or later text would still be
    // treated as part of this value.
    clearValueStart(doc);
    clearStringStart(doc);
  }
  addLineChar(p, static_cast<std::uint32_t>(quote));
}

// How far the second and later attributes are indented beyond the tag.
static std::uint32_t attributeIndent(const Document& doc, const Node* node) {
  // A node without an element name offers no width to align to, so the plain indent step is used.
  if (!node->element) return indentSpaces(doc);
  // An inline element in an indented parent is aligned by the name of its enclosing block instead
  // of its own: for an a element inside td the result is 2 + 2 = 4.
  if (modelIsInline(node) && indentsContent(doc, node->parent ? node->parent : node)) {
    const Node* block = blockAncestor(node);
    if (!block || !block->element) return indentSpaces(doc);
    return static_cast<std::uint32_t>(std::strlen(block->element)) + 2;
  }
  // The 2 stands for the opening bracket and the blank after the name. For table this gives 5 + 2
  // = 7, the offset of the first attribute in `<table border`.
  return static_cast<std::uint32_t>(std::strlen(node->element)) + 2;
}

// Script attributes are tested first, so WrapAttributes has no effect on them. An attribute
// without a definition is kept unbroken, as are alt, content and value, where a line break could
// alter the text itself.
static bool isWrappableAttr(Document& doc, const NodeAttr* attr) {
  if (xmlOrXhtmlOutput(doc) || !attr->def) return false;
  if (isScriptAttr(doc, attr->name)) return optionOn(doc, OptionId::WrapScriptLiterals);
  const AttrId id = attr->def->id;
  if (id == AttrAlt || id == AttrContent || id == AttrValue) return false;
  return optionOn(doc, OptionId::WrapAttributes);
}

void printAttribute(Document& doc, std::uint32_t indent, Node* node, NodeAttr* attr) {
  PrettyPrinter& p = doc.printer;
  // Only indented attributes need the offset; finding it climbs the tree.
  const bool indentAttributes = optionOn(doc, OptionId::IndentAttributes);
  const std::uint32_t extra = indentAttributes ? attributeIndent(doc, node) : 0;
  const bool first = attr == node->attrs;
  // The first attribute stays on the line of the tag name. The indent is a local copy, so the
  // offset does not add up from one attribute to the next.
  if (indentAttributes && isElementKind(node) && !first) {
    indent += extra;
    endLineIfAny(doc, indent);
  }
  wrapIfFullAt(doc, indent);
  const bool wrappable = isWrappableAttr(doc, attr);

  // The first attribute skips markWrapPoint, so no wrap point is set between it and the tag name.
  // For later ones a refused wrap point ends the line instead. The separating blank is written
  // only on a line that already holds text, since a line end separates just as well.
  if (!first && !markWrapPoint(doc, indent))
    endLine(doc, indent + extra);
  else if (p.lineLength > 0)
    addLineChar(p, ' ');

  printName(doc, attr->name, optionOn(doc, OptionId::UppercaseAttributes));
  wrapIfFullAt(doc, indent);

  const bool trackStrings = isEventAttr(attr);
  // An attribute without a value is written by output kind. XML needs a value, so `checked`
  // becomes `checked="checked"` and a non-boolean attribute gets an empty one. Otherwise a boolean
  // attribute, or one on an element with the user tag flag, stays a bare name.
  if (attr->value) {
    printAttrValue(doc, indent, attr->value, attr->quote, wrappable, trackStrings);
  } else if (optionOn(doc, OptionId::OutputXml)) {
    printAttrValue(doc, indent, isBooleanAttr(attr) ? attr->name : "", attr->quote, false, trackStrings);
  } else if (!isBooleanAttr(attr) && !hasUserTagFlag(node)) {
    printAttrValue(doc, indent, "", attr->quote, true, trackStrings);
  } else {
    markWrapPoint(doc, indent);
  }
}

static void printAttributes(Document& doc, std::uint32_t indent, Node* node) {
  // This changes the tree, not just the output. It must run before the loop so that the new
  // attribute is printed with the others, and the test for an existing xml:space keeps a second
  // printing from adding it again.
  if (optionOn(doc, OptionId::OutputXml) && optionOn(doc, OptionId::AddXmlSpace) && node->element &&
      !attrByName(node, "xml:space") && preservesXmlSpace(doc, node))
    appendNewAttr(doc, node, "xml:space", "preserve");
  for (NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    // An entry without a name stands for server code inside the tag, held in a node of its own.
    if (attr->name) {
      printAttribute(doc, indent, node, attr);
    } else if (attr->aspNode) {
      addLineChar(doc.printer, ' ');
      printAspBlock(doc, indent, attr->aspNode);
    } else if (attr->phpNode) {
      addLineChar(doc.printer, ' ');
      printPhpBlock(doc, indent, attr->phpNode);
    }
  }
}

// Writes the tag and then decides whether the line may end or wrap after it. A line end behind a
// tag shows up as a blank in the page, so breaks there depend on the mode and on followsSpace.
void printStartTag(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  PrettyPrinter& p = doc.printer;
  addLineChar(p, '<');
  if (node->kind == NodeKind::EndTagNode) addLineChar(p, '/');
  printName(doc, node->element, optionOn(doc, OptionId::UppercaseTags));
  printAttributes(doc, indent, node);
  if (xmlOrXhtmlOutput(doc) && (node->kind == NodeKind::EmptyTagNode || modelIsEmpty(node))) addLineText(doc, " /");
  addLineChar(p, '>');

  if (node->kind == NodeKind::EmptyTagNode && !optionOn(doc, OptionId::OutputXhtml)) return;
  // In preformatted content a line end after the tag would become part of the text.
  if (mode & PreText) return;
  wrapIfFullAt(doc, indent);
  if (indent + p.lineLength >= wrapColumn(doc)) {
    // A line that reached the wrap column is still left long when ending it would add a blank: in
    // `foo<b>bar` a line end after the tag would show "foo bar". followsSpace is false there, so
    // the line runs on.
    if ((mode & NoBreak) || tagIs(node, TagBr) || followsSpace(doc, node)) endLineIfAny(doc, indent);
    return;
  }
  if (mode & NoBreak) return;
  if (modelIsInline(node) && !tagIs(node, TagBr)) return;
  // For an element that is not inline followsSpace is true at once, so the call can only hold back
  // the wrap point after a br.
  if (followsSpace(doc, node)) p.wrapPoint = p.lineLength;
}

void printEndTag(Document& doc, const Node* node) {
  addLineText(doc, "</");
  printName(doc, node->element, optionOn(doc, OptionId::UppercaseTags));
  addLineChar(doc.printer, '>');
}

// ---- Elements -------------------------------------------------------------------

static void printEmptyElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  // An element that is not inline starts on a fresh line; an inline one such as an image stays in
  // the running text.
  if (!modelIsInline(node)) endLineIfAny(doc, indent);
  const bool br = tagIs(node, TagBr);
  const bool hr = tagIs(node, TagHr);
  // In a run of br elements only the first gets the line end before it, as the others follow a br
  // that already ended the line.
  if (br && node->prev && !tagIs(node->prev, TagBr) && !(mode & PreText) &&
      optionOn(doc, OptionId::BreakBeforeBr))
    endLine(doc, indent);
  if (hr && optionOn(doc, OptionId::VerticalSpace) && node->parent && node->parent->firstChild != node)
    endLine(doc, indent);
  printStartTag(doc, mode, indent, node);
  // The last child ends no line here; the closing code of its parent decides about that.
  if (!node->next) return;
  if (tagIs(node, TagParam) || tagIs(node, TagArea))
    endLineIfAny(doc, indent);
  else if (hr || (br && !(mode & PreText)))
    endLine(doc, indent);
}

// The order is fixed: finish the current line at the outer indent, write the start tag, then print
// the children at indent 0 with wrapping and breaking turned off, so that layout adds no blanks to
// the content.
static void printPreElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  endLineIfAny(doc, indent);
  if (optionOn(doc, OptionId::VerticalSpace) && node->parent && node->parent->firstChild != node)
    endLine(doc, indent);
  printStartTag(doc, mode, indent, node);
  // The content starts on a line of its own at column 0. When the start tag
  // already ended its line (it reached the wrap column), a second line end
  // would add an empty line to the content.
  if (doc.printer.lineLength > 0)
    endLine(doc, 0);
  else
    doc.printer.indents[0].spaces = 0;
  printChildren(doc, mode | PreText | NoBreak, 0, node);
  endLineIfAny(doc, 0);
  printEndTag(doc, node);
  if (indentMode(doc) == IndentNo && node->next) endLine(doc, indent);
}

// The comment markers that hide a CDATA section from script or style
// languages that do not know it.
struct CDataMarkers {
  const char* open;
  const char* close;
};

static CDataMarkers cdataMarkersOf(const Node* node) {
  const NodeAttr* type = attrById(node, AttrType);
  const char* value = type ? type->value : nullptr;
  if (value && compareFolded(value, "text/javascript") == 0) return {"//", ""};
  if (value && compareFolded(value, "text/css") == 0) return {"/*", "*/"};
  if (value && compareFolded(value, "text/vbscript") == 0) return {"'", ""};
  return {"", ""};
}

// CDATA sections cannot nest, so content that already has one must not be wrapped again. Only the
// first child's text is searched.
static bool firstChildHasCData(const Document& doc, const Node* node) {
  const Node* child = node->firstChild;
  if (!child || !doc.lexer || !doc.lexer->text || child->end <= child->start) return false;
  return findInBuffer(doc.lexer->text + child->start, child->end - child->start, "<![CDATA[") != nullptr;
}

// The caller has already added PreText, NoBreak and RawText to the mode. Content starts at column
// 0, and in XHTML output it is wrapped in a CDATA section, because characters such as < and &
// would otherwise be read as markup by an XML parser.
static void printScriptOrStyle(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  PrettyPrinter& p = doc.printer;
  if (insideHead(node)) endLine(doc, indent);
  printStartTag(doc, mode, indent, node);
  endLine(doc, 0);

  const bool wrapped = optionOn(doc, OptionId::OutputXhtml) && node->firstChild && !firstChildHasCData(doc, node);
  const CDataMarkers markers = cdataMarkersOf(node);
  if (wrapped) {
    // Wrapping is off while a marker line is written: a break after `//` would move the rest of
    // the line out of the script comment.
    const std::uint32_t saved = suspendWrap(doc);
    addLineText(doc, markers.open);
    addLineText(doc, "<![CDATA[");
    addLineText(doc, markers.close);
    endLineIfAny(doc, indent);
    resumeWrap(doc, saved);
  }

  // The flag lives in the shared printer state, so it is set just for these children and the
  // previous value is put back afterwards.
  const bool splitWas = p.splitCDataEnd;
  p.splitCDataEnd = wrapped;
  int trailing = -1;
  for (Node* child = node->firstChild; child; child = child->next) {
    printChild(doc, mode, indent, child);
    // Only the last child is measured. The value stays -1 without children, and a negative result
    // makes the closing marker or end tag start on a new line.
    if (!child->next) trailing = trailingBlankCount(doc, child, RawText);
  }
  p.splitCDataEnd = splitWas;
  if (!node->firstChild || trailing < 0) endLineIfAny(doc, indent);

  if (wrapped) {
    const std::uint32_t saved = suspendWrap(doc);
    addLineText(doc, markers.open);
    addLineText(doc, "]]>");
    addLineText(doc, markers.close);
    resumeWrap(doc, saved);
    endLineIfAny(doc, indent);
  }

  // Printing the content can leave the pending line with another indent; it is set back so that
  // the end tag lines up with the start tag.
  if (node->firstChild && p.indents[0].spaces != static_cast<std::int32_t>(indent))
    p.indents[0].spaces = static_cast<std::int32_t>(indent);
  printEndTag(doc, node);
  const Node* next = node->next;
  // No line end is added before text or an inline sibling, where it would count as white space in
  // the running text.
  if (indentMode(doc) == IndentNo && next && !modelIsInline(next) && next->kind != NodeKind::TextNode)
    endLine(doc, indent);
}

static void printInlineElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  // With Clean on, the nobr tags are dropped, and NoBreak in the mode keeps their effect on the
  // children.
  if (optionOn(doc, OptionId::Clean) && tagIs(node, TagNobr)) {
    printChildren(doc, mode | NoBreak, indent, node);
    return;
  }
  printStartTag(doc, mode, indent, node);
  // An inline element gets here with true through the form field, object, map or block child rules
  // of indentsContent. With an indent of 4 and a step of 2, its content stands at 6 and its end
  // tag back at 4.
  if (indentsContent(doc, node)) {
    const std::uint32_t content = indent + indentSpaces(doc);
    endLineIfAny(doc, content);
    printChildren(doc, mode, content, node);
    endLineIfAny(doc, indent);
  } else {
    printChildren(doc, mode, indent, node);
  }
  printEndTag(doc, node);
}

// html, head, body, frameset, noframes and the head elements other than title
// keep their tags on lines of their own.
static bool hasStructureLines(const Node* node) {
  return modelHas(node, HtmlStructure) || tagIs(node, TagNoframes) || (modelHas(node, HeadContent) && !tagIs(node, TagTitle));
}

// Lays out an element in three steps: line ends and start tag, children at the content indent,
// then the end tag and the lines after it. endLineIfAny only finishes a line that holds something,
// while endLine on an empty line leaves an empty one, so exchanging them changes the vertical
// spacing.
static void printBlockElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  const bool indented = indentsContent(doc, node);
  const std::uint32_t content = indented ? indent + indentSpaces(doc) : indent;
  const bool verticalSpace = optionOn(doc, OptionId::VerticalSpace);
  const bool hideEndtags = optionOn(doc, OptionId::HideEndtags);
  const bool indentNo = indentMode(doc) == IndentNo;

  if (verticalSpace && node->parent && node->parent->firstChild != node && !tagIs(node, TagHtml))
    endLine(doc, indent);
  endLineIfAny(doc, indent);
  // The line was just finished above, so this one leaves an empty line between siblings in the
  // automatic setting.
  if (indentMode(doc) == IndentAuto && node->prev) endLine(doc, indent);

  // An optional start tag is hidden only when it has no attributes, since they would be lost with
  // it. No line end is written for a hidden tag either.
  if (!(hideEndtags && modelHas(node, OptionalStart) && !node->attrs)) {
    printStartTag(doc, mode, indent, node);
    if (indented) {
      // A list item that begins with text keeps that text on the line of its tag, although the
      // rest of its content is indented.
      if (!(tagIs(node, TagLi) && node->firstChild && node->firstChild->kind == NodeKind::TextNode))
        endLineIfAny(doc, content);
    } else if (hasStructureLines(node)) {
      endLine(doc, content);
    }
  }

  const Node* prev = nullptr;
  for (Node* child = node->firstChild; child; child = child->next) {
    // Without indentation, a block child that follows text directly still gets a line of its own.
    // Nodes without a tag entry, such as comments, do not trigger this.
    if (indentNo && prev && prev->kind == NodeKind::TextNode && child->tag && !modelIsInline(child))
      endLine(doc, content);
    printChild(doc, mode, content, child);
    prev = child;
  }

  // Elements whose content got its own lines also get the end tag on its own line, at the outer
  // indent. Hiding end tags switches this off for structure elements that are not indented, but
  // not for indented ones.
  if (indented || (!hideEndtags && hasStructureLines(node))) {
    endLineIfAny(doc, indent);
    if (!(hideEndtags && modelHas(node, OptionalEnd))) printEndTag(doc, node);
  } else if (!(hideEndtags && modelHas(node, OptionalEnd))) {
    // Direct text keeps the end tag on its line, so that no white space is added after the last
    // word.
    if (verticalSpace && !hasTextChild(node)) endLine(doc, indent);
    printEndTag(doc, node);
  }

  if (!verticalSpace) {
    if (indentNo && !hideEndtags && !tagIs(node, TagHtml)) endLine(doc, indent);
    return;
  }
  // With vertical spacing, the line end after the element needs a following sibling, so the last
  // child adds no gap before the end tag of its parent.
  if (node->next && modelHas(node, Block | ListItem | DefListItem | TableContent)) endLine(doc, indent);
}

// Picks the layout, first match wins. Preformatted elements and scripts must be tested before the
// inline case, because a tag such as textarea can also have the inline model and would then lose
// its exact white space.
static void printElement(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  // The kind is changed in the tree itself, and before anything is printed, because printStartTag
  // looks at it again: `<div/>` comes out as `<div></div>` without the " /".
  if (node->kind == NodeKind::EmptyTagNode && !modelIsEmpty(node)) node->kind = NodeKind::StartTagNode;
  if (modelIsEmpty(node) || node->kind == NodeKind::EmptyTagNode)
    printEmptyElement(doc, mode, indent, node);
  else if (isPreformatted(node))
    printPreElement(doc, mode, indent, node);
  else if (tagIs(node, TagScript) || tagIs(node, TagStyle))
    printScriptOrStyle(doc, mode | PreText | NoBreak | RawText, indent, node);
  else if (modelIsInline(node))
    printInlineElement(doc, mode, indent, node);
  else
    printBlockElement(doc, mode, indent, node);
}

// A null node prints nothing. The mode and indent are passed on by value, so changes made for one
// subtree do not reach its siblings.
void printNode(Document& doc, std::uint32_t mode, std::uint32_t indent, Node* node) {
  if (!node) return;
  switch (node->kind) {
    case NodeKind::TextNode: printText(doc, mode, indent, node); return;
    case NodeKind::RootNode:
      // Saving is started at the root, before the first child writes to the line buffer.
      startSave(doc.printer);
      printChildren(doc, mode, indent, node);
      return;
    case NodeKind::CommentNode: printComment(doc, mode, indent, node); return;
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
    case NodeKind::EmptyTagNode: printElement(doc, mode, indent, node); return;
  }
}

void printBodyOnly(Document& doc) {
  // The root case of printNode is bypassed here, so saving has to be started separately. The
  // body's own tags are not printed; its children start with no mode bits at indent 0, and without
  // a body the output stays empty.
  startSave(doc.printer);
  Node* body = bodyOf(doc);
  if (!body) return;
  for (Node* child = body->firstChild; child; child = child->next) printChild(doc, 0, 0, child);
}

}  // namespace vexa
