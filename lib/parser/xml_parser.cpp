// The XML parser. Every element token carries the XML catch-all tag, so the
// only structure is that of the start and end tags. The nested call for a
// child element goes through callDeep: any depth is parsed whole.
#include "parser/xml_parser.h"

#include "context/deep_call.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "parser/content_parsers.h"
#include "parser/parser_support.h"
#include "report/report.h"
#include "vexa/vexa.h"

namespace vexa {

bool xmlSpacePreserved(Document& doc, const Node* element) {
  if (const NodeAttr* space = attrByName(element, "xml:space"))
    return space->value && compareFolded(space->value, "preserve") == 0;
  if (!element->element) return false;
  if (hasTagId(element, TagPre) || hasTagId(element, TagScript) || hasTagId(element, TagStyle)) return true;
  if (parserOfName(doc, element) == parsePre) return true;
  return compareFolded(element->element, "xsl:text") == 0;
}

static bool sameName(const Node* a, const Node* b) {
  return a->element && b->element && compareExact(a->element, b->element) == 0;
}

void parseXmlElement(Document& doc, Node* element, LexerMode mode) {
  if (xmlSpacePreserved(doc, element) || optionOn(doc, OptionId::InputXml)) mode = LexerMode::PreformattedText;
  while (Node* token = nextToken(doc, mode)) {
    if (token->kind == NodeKind::EndTagNode) {
      if (sameName(token, element)) {
        closeElement(doc, element, token, false);
        return;
      }
      reportTagFault(doc, element, token, MessageCode::UnexpectedEndTagIn);
      releaseNodes(doc, token);
      continue;
    }
    appendChild(element, token);
    if (token->kind == NodeKind::StartTagNode) callDeep(doc, [&] { parseXmlElement(doc, token, mode); });
  }
  // A truncated document must not pass for a clean one: each element still
  // open at the end of the input is reported.
  reportTagProblem(doc, element, element, MessageCode::MissingEndTag);
}

void parseXmlDocument(Document& doc) {
  setOption(&doc, OptionId::InputXml, 1);
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  lexer->parsing = true;
  Node* root = &doc.root;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (token->kind == NodeKind::EndTagNode) {
      reportTagProblem(doc, root, token, MessageCode::UnexpectedEndTag);
      releaseNodes(doc, token);
      continue;
    }
    if (placeMiscNode(root, token)) continue;
    if ((token->kind == NodeKind::DoctypeNode && !doctypeOf(doc)) || token->kind == NodeKind::EmptyTagNode) {
      appendChild(root, token);
      continue;
    }
    if (token->kind == NodeKind::StartTagNode) {
      appendChild(root, token);
      callDeep(doc, [&] { parseXmlElement(doc, token, LexerMode::SpaceIgnoring); });
      continue;
    }
    discardToken(doc, root, token);
  }
  lexer->parsing = false;
  if (optionOn(doc, OptionId::AddXmlDecl)) ensureXmlDecl(doc);
}

}  // namespace vexa
