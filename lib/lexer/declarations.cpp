// Everything in angle brackets that is not a tag: comments, the DOCTYPE,
// processing instructions, the XML declaration, marked sections, CDATA and
// server blocks.
//
// Conventions:
// - The reader enters here with the construct's opening markup removed from
//   the buffer, `tokenStart` at its content, and its first content character
//   just read and appended. Each construct is then read to its end in one go.
// - `finish` makes the token of the construct's kind over tokenStart..size.
// - At the end of the input a construct keeps what was read of it and is
//   reported, so that no text vanishes silently.

#include "context/document.h"
#include "dict/attr_values.h"
#include "dict/attrs.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/scanners.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "report/report.h"
#include "streams/input_stream.h"

namespace vexa {
namespace {

// Reads for one construct, with the reader's treatment of U+00A0 in
// preformatted text.
struct DeclReader {
  Document& doc;
  Lexer& lexer;
  InputStream& in;
  bool preToSpace;

  int peek() {
    int c = readChar(in);
    if (c == 0xA0 && preToSpace) c = ' ';
    return c;
  }
  // Reads and appends one character; -1 at the end (nothing appended).
  int next() {
    const int c = peek();
    if (c >= 0) appendCodePoint(lexer, static_cast<std::uint32_t>(c));
    return c;
  }
  void unread(int c) { ungetChar(in, c); }
  void cutLast() { cutTo(lexer.size - 1); }
  void cutTo(std::uint32_t size) {
    lexer.size = size;
    lexer.text[size] = '\0';
  }
  std::uint32_t contentLength() const { return lexer.size - lexer.tokenStart; }
  const char* content() const { return lexer.text + lexer.tokenStart; }
};

}  // namespace

static Node* finish(DeclReader& r, NodeKind kind) {
  Lexer& lexer = r.lexer;
  lexer.tokenEnd = lexer.size;
  if (lexer.text) lexer.text[lexer.size] = '\0';
  lexer.state = ReaderState::InText;
  lexer.lastWasSpace = false;
  return makeTokenOfKind(r.doc, kind);
}

// The construct ran into the end of the input: it keeps what was read.
static Node* finishAtEnd(DeclReader& r, NodeKind kind) {
  Node* node = finish(r, kind);
  reportTagProblem(r.doc, node, nullptr, MessageCode::UnexpectedEndOfFile);
  return node;
}

// ---- Comments ----------------------------------------------------------------

static Node* finishComment(DeclReader& r, bool badHyphens) {
  if (badHyphens) reportTagProblem(r.doc, nullptr, nullptr, MessageCode::HyphensInComment);
  Node* node = finish(r, NodeKind::CommentNode);
  const int c = readChar(r.in);
  if (c == '\n') node->linebreak = true;
  else ungetChar(r.in, c);
  return node;
}

// Every character stays in the comment. A "--" that does not end it becomes
// "-=" (or "==" with fix-bad-comments), so a comment never keeps a double
// hyphen; the message points at the first such pair.
static Node* readComment(DeclReader& r, int c) {
  const bool fixComments = optionOn(r.doc, OptionId::FixBadComments);
  bool badHyphens = false;
  for (;; c = r.next()) {
    if (c < 0) {
      reportTagProblem(r.doc, nullptr, nullptr, MessageCode::HyphensInComment);
      return finish(r, NodeKind::CommentNode);
    }
    if (c != '-') continue;
    const int second = r.peek();
    if (second != '-') {
      if (second >= 0) appendCodePoint(r.lexer, static_cast<std::uint32_t>(second));
      else r.unread(second);
      continue;
    }
    // The buffer ends with the first hyphen of the pair; the second is held back.
    for (;;) {
      const int after = r.peek();
      if (after == '>') {
        r.cutLast();
        return finishComment(r, badHyphens);
      }
      if (!badHyphens) {
        badHyphens = true;
        syncLexerPosition(r.doc);
        r.lexer.column -= 3;
      }
      if (fixComments) replaceLastByte(r.lexer, '=');
      if (after == '-') {
        appendByte(r.lexer, '-');
        continue;
      }
      appendByte(r.lexer, '=');
      if (after >= 0) appendCodePoint(r.lexer, static_cast<std::uint32_t>(after));
      else r.unread(after);
      break;
    }
  }
}

// ---- DOCTYPE -------------------------------------------------------------------

namespace {
enum class DoctypePart { RootName, Between, Keyword, Literal, Subset };
}  // namespace

static Node* dropDoctype(Document& doc, Node* node) {
  reportTagProblem(doc, nullptr, nullptr, MessageCode::MalformedDoctype);
  releaseNodes(doc, node);
  return nullptr;
}

Node* scanDoctype(Document& doc) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  const bool xml = optionOn(doc, OptionId::InputXml);
  Node* node = allocNode(*doc.allocator, &lexer);
  node->kind = NodeKind::DoctypeNode;
  node->start = lexer.tokenStart;
  node->end = lexer.tokenEnd;
  lexer.lastWasSpace = false;

  DoctypePart part = DoctypePart::RootName;
  std::uint32_t partStart = lexer.size;
  int quote = 0;
  bool nextIsSystem = false;   // the keyword before the next literal was SYSTEM
  bool literalSeen = false;    // after a literal, the next one is the system identifier
  bool ended = false;

  auto cut = [&lexer](std::uint32_t size) {
    lexer.size = size;
    lexer.text[size] = '\0';
  };
  auto endLiteral = [&](std::uint32_t length) {
    const char* name = !nextIsSystem && !literalSeen ? "PUBLIC" : "SYSTEM";
    char* value = dupPrefix(*doc.allocator, lexer.text + partStart, length);
    NodeAttr* attr = appendNewAttr(doc, node, name, value);
    doc.allocator->free(value);
    attr->quote = quote;
    literalSeen = true;
    nextIsSystem = false;
    part = DoctypePart::Between;
  };

  for (;;) {
    int c = readChar(in);
    if (c < 0) return dropDoctype(doc, node);
    if (part != DoctypePart::Subset) {
      if (c == '\n') c = ' ';
      const bool space = isSpaceChar(static_cast<std::uint32_t>(c));
      if (space && lexer.lastWasSpace) continue;
      lexer.lastWasSpace = space;
    }
    appendCodePoint(lexer, static_cast<std::uint32_t>(c));
    const bool space = isSpaceChar(static_cast<std::uint32_t>(c));

    switch (part) {
      case DoctypePart::RootName:
        if (space || c == '>' || c == '[') {
          node->element = dupPrefix(*doc.allocator, lexer.text + partStart, lexer.size - 1 - partStart);
          if (c != '>' && c != '[') {
            part = DoctypePart::Between;
            break;
          }
          cut(lexer.size - 1);
          ungetChar(in, c);
          part = DoctypePart::Between;
        }
        break;
      case DoctypePart::Between:
        if (c == '>') {
          ended = true;
          break;
        }
        if (asciiUpper(static_cast<char>(c)) == 'P' || asciiUpper(static_cast<char>(c)) == 'S') {
          part = DoctypePart::Keyword;
          partStart = lexer.size - 1;
        } else if (c == '"' || c == '\'') {
          part = DoctypePart::Literal;
          quote = c;
          partStart = lexer.size;
        } else if (c == '[') {
          part = DoctypePart::Subset;
          partStart = lexer.size;
        }
        break;
      case DoctypePart::Keyword:
        if (space || c == '>') {
          nextIsSystem = compareFoldedN(lexer.text + partStart, "SYSTEM", 6) == 0 &&
                         lexer.size - 1 - partStart == 6;
          if (c == '>') {
            cut(lexer.size - 1);
            ungetChar(in, c);
          }
          part = DoctypePart::Between;
        }
        break;
      case DoctypePart::Literal:
        if (c == quote) {
          endLiteral(lexer.size - 1 - partStart);
        } else if (c == '>' && !xml) {
          // A missing closing quote must not swallow the page: in HTML the
          // ">" ends the literal and the declaration.
          endLiteral(lexer.size - 1 - partStart);
          ungetChar(in, c);
          cut(lexer.size - 1);
        }
        break;
      case DoctypePart::Subset:
        if (c == ']') {
          Node* subset = allocNode(*doc.allocator, &lexer);
          subset->start = partStart;
          subset->end = lexer.size - 1;
          appendChild(node, subset);
          part = DoctypePart::Between;
        }
        break;
    }
    if (ended) break;
  }

  // At the ">" that ends the declaration.
  cut(lexer.size - 1);
  node->end = lexer.size;
  if (NodeAttr* system = attrByName(node, "SYSTEM")) vetUrl(doc, node, system);
  if (node->element && isXmlName(node->element)) return node;
  return dropDoctype(doc, node);
}

static Node* readDoctype(DeclReader& r, int c) {
  Lexer& lexer = r.lexer;
  r.unread(c);
  r.cutLast();
  Node* node = scanDoctype(r.doc);
  lexer.tokenEnd = lexer.size;
  lexer.text[lexer.size] = '\0';
  lexer.state = ReaderState::InText;
  lexer.lastWasSpace = false;
  if (node && lexer.declaredVersion == 0 && !optionOn(r.doc, OptionId::InputXml))
    lexer.declaredVersion = versionFromDoctype(node, r.doc);
  return node;
}

// ---- Processing instructions and the XML declaration ------------------------

// The ">" that ended the instruction has been removed. The target is the text
// up to the first white space; a final "?" marks an XML-style ending.
static Node* finishProcInstr(DeclReader& r) {
  Lexer& lexer = r.lexer;
  if (lexer.size == 0) return finish(r, NodeKind::ProcInstrNode);
  bool closed = false;
  if (r.contentLength() > 0 && lexer.text[lexer.size - 1] == '?') {
    r.cutLast();
    closed = true;
  }
  std::uint32_t targetEnd = lexer.tokenStart;
  while (targetEnd < lexer.size && !isSpaceChar(static_cast<unsigned char>(lexer.text[targetEnd]))) ++targetEnd;
  char* target = dupPrefix(*r.doc.allocator, lexer.text + lexer.tokenStart, targetEnd - lexer.tokenStart);
  lexer.tokenStart = targetEnd;
  Node* node = finish(r, NodeKind::ProcInstrNode);
  node->element = target;
  node->closed = closed;
  return node;
}

// The pseudo-attributes of "<?xml ...?>", read like attributes with their
// values lower-cased; the declaration keeps no text.
static Node* readXmlDecl(DeclReader& r, int c) {
  Document& doc = r.doc;
  Lexer& lexer = r.lexer;
  if (c >= 0) {
    r.cutLast();
    r.unread(c);
  }
  NodeAttr* attrs = nullptr;
  NodeAttr* tail = nullptr;
  for (;;) {
    c = r.peek();
    if (c >= 0 && isSpaceChar(static_cast<std::uint32_t>(c))) continue;
    if (c == '?') {
      const int after = r.peek();
      if (after == '>') break;
      r.unread(after);
    }
    r.unread(c);
    bool selfClosing = false;
    Node* asp = nullptr;
    Node* php = nullptr;
    char* name = scanAttrName(doc, selfClosing, asp, php);
    // Server blocks among the pseudo-attributes are not kept.
    releaseNodes(doc, asp);
    releaseNodes(doc, php);
    if (!name) break;
    int quote = '"';
    char* value = scanAttrValue(doc, name, true, selfClosing, quote);
    NodeAttr* attr = allocAttr(doc);
    attr->name = name;
    attr->value = value;
    attr->quote = quote;
    attr->def = attrDefByName(doc, name);
    if (tail) tail->next = attr;
    else attrs = attr;
    tail = attr;
    const int after = r.peek();
    if (after == '>') break;
    r.unread(after);
  }
  r.cutTo(lexer.tokenStart);
  lexer.tokenEnd = lexer.tokenStart;
  lexer.state = ReaderState::InText;
  lexer.lastWasSpace = false;
  Node* node = makeTokenOfKind(doc, NodeKind::XmlDeclNode);
  node->attrs = attrs;
  return node;
}

static bool isXmlStyleInstruction(const Document& doc) {
  return optionOn(doc, OptionId::AssumeXmlProcins) || doc.lexer->xhtmlInput;
}

static Node* readServerBlock(DeclReader& r, int c, int closing, NodeKind kind);

static Node* procInstrAtEnd(DeclReader& r) {
  Node* node = finishProcInstr(r);
  reportTagProblem(r.doc, node, nullptr, MessageCode::UnexpectedEndOfFile);
  return node;
}

static Node* readProcInstr(DeclReader& r, int c) {
  Lexer& lexer = r.lexer;
  const bool xmlStyle = isXmlStyleInstruction(r.doc);
  for (;; c = r.next()) {
    if (c < 0) return procInstrAtEnd(r);
    const std::uint32_t length = r.contentLength();
    if (length == 3 && compareExactN(r.content(), "php", 3) == 0) {
      lexer.state = ReaderState::InPhp;
      return readServerBlock(r, r.next(), '?', NodeKind::PhpNode);
    }
    if (length == 4 && compareExactN(r.content(), "xml", 3) == 0 && isSpaceChar(static_cast<std::uint32_t>(c))) {
      lexer.state = ReaderState::InXmlDecl;
      return readXmlDecl(r, r.next());
    }
    if (!xmlStyle) {
      if (c != '>') continue;
      r.cutLast();
      return finishProcInstr(r);
    }
    if (c != '?') continue;
    const int after = r.next();
    if (after < 0) return procInstrAtEnd(r);
    if (after == '>') {
      r.cutLast();
      return finishProcInstr(r);
    }
    // Whatever followed the "?" is part of the instruction and looked at again.
    r.cutLast();
    r.unread(after);
  }
}

// ---- Marked sections, CDATA and server blocks ----------------------------

static Node* readCData(DeclReader& r, int c) {
  for (;; c = r.next()) {
    if (c < 0) return finishAtEnd(r, NodeKind::CDataNode);
    if (c != ']') continue;
    const int second = r.peek();
    if (second == ']') {
      const int third = r.peek();
      if (third == '>') {
        r.cutLast();
        return finish(r, NodeKind::CDataNode);
      }
      // "]]" not followed by ">": the second "]" may still start "]]>".
      r.unread(third);
    }
    r.unread(second);
  }
}

static Node* readSection(DeclReader& r, int c) {
  Lexer& lexer = r.lexer;
  for (;; c = r.next()) {
    if (c < 0) return finishAtEnd(r, NodeKind::SectionNode);
    if (c == '[' && r.contentLength() == 6 && compareExactN(r.content(), "CDATA[", 6) == 0) {
      r.cutTo(lexer.size - 6);
      lexer.state = ReaderState::InCData;
      return readCData(r, r.next());
    }
    if (c != ']') continue;
    const int after = r.peek();
    if (after == '>') {
      r.cutLast();
      return finish(r, NodeKind::SectionNode);
    }
    r.unread(after);
  }
}

// "<%...%>", "<#...#>" and "<?php...?>": the text between the markup.
static Node* readServerBlock(DeclReader& r, int c, int closing, NodeKind kind) {
  for (;; c = r.next()) {
    if (c < 0) return finishAtEnd(r, kind);
    if (c != closing) continue;
    const int after = r.peek();
    if (after == '>') {
      r.cutLast();
      return finish(r, kind);
    }
    r.unread(after);
  }
}

// ---- Entry points ----------------------------------------------------------------

bool scanDeclarationChar(Document& doc, LexerMode mode, int c, Node*& token) {
  Lexer& lexer = *doc.lexer;
  const bool preToSpace = mode == LexerMode::PreformattedText && !optionOn(doc, OptionId::InputXml);
  DeclReader r{doc, lexer, *doc.docIn, preToSpace};
  switch (lexer.state) {
    case ReaderState::InComment: token = readComment(r, c); break;
    case ReaderState::InDoctype:
      token = readDoctype(r, c);
      if (!token) {
        // A malformed declaration vanishes; reading goes on with the next token.
        syncLexerPosition(doc);
        lexer.tokenStart = lexer.tokenEnd = lexer.size;
        return false;
      }
      break;
    case ReaderState::InProcInstr: token = readProcInstr(r, c); break;
    case ReaderState::InXmlDecl: token = readXmlDecl(r, c); break;
    case ReaderState::InSection: token = readSection(r, c); break;
    case ReaderState::InCData: token = readCData(r, c); break;
    case ReaderState::InAsp: token = readServerBlock(r, c, '%', NodeKind::AspNode); break;
    case ReaderState::InJste: token = readServerBlock(r, c, '#', NodeKind::JsteNode); break;
    case ReaderState::InPhp: token = readServerBlock(r, c, '?', NodeKind::PhpNode); break;
    default: token = nullptr; return false;
  }
  return true;
}

Node* finishDeclarationAtEnd(Document& doc) {
  Lexer& lexer = *doc.lexer;
  DeclReader r{doc, lexer, *doc.docIn, false};
  switch (lexer.state) {
    case ReaderState::InComment:
      reportTagProblem(doc, nullptr, nullptr, MessageCode::HyphensInComment);
      return finish(r, NodeKind::CommentNode);
    case ReaderState::InProcInstr: return procInstrAtEnd(r);
    case ReaderState::InSection: return finishAtEnd(r, NodeKind::SectionNode);
    case ReaderState::InCData: return finishAtEnd(r, NodeKind::CDataNode);
    case ReaderState::InAsp: return finishAtEnd(r, NodeKind::AspNode);
    case ReaderState::InJste: return finishAtEnd(r, NodeKind::JsteNode);
    case ReaderState::InPhp: return finishAtEnd(r, NodeKind::PhpNode);
    default:
      lexer.state = ReaderState::InText;
      return nullptr;
  }
}

}  // namespace vexa
