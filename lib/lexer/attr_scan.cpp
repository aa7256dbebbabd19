// Attribute scanning: the name and value pairs of a start tag, up to its end.
//
// Conventions:
// - Every scanner reads from the document's input stream and writes what it
//   keeps to the end of the lexer's buffer, from the offset where it started;
//   names and values are copied out and the buffer is cut back to that offset.
//   Only server blocks written among the attributes stay in the buffer: their
//   nodes span it, and tokenStart moves past them so the tag's cut-back keeps
//   them.
// - The buffer may move on every append: positions in it are offsets, never
//   pointers held across an append.
// - Attribute messages are about the start tag being read (the lexer's
//   token); the scanners report and repair on the spot and never abort the tag.

#include <cstdint>

#include "context/document.h"
#include "dict/attr_values.h"
#include "dict/attrs.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/scanners.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "report/report.h"
#include "streams/input_stream.h"

namespace vexa {

// WARNING: called per input character; measure before changing.
// Appends a character, taking the short way for ASCII while there is room.
static inline void putChar(Lexer& lexer, std::uint32_t c) {
  if (c < 0x80) {
    if (lexer.size + 2 < lexer.capacity) {
      lexer.text[lexer.size++] = static_cast<char>(c);
      lexer.text[lexer.size] = '\0';
      return;
    }
    appendByte(lexer, static_cast<std::uint8_t>(c));
    return;
  }
  appendCodePoint(lexer, c);
}

static void cutBack(Lexer& lexer, std::uint32_t size) {
  lexer.size = size;
  if (lexer.text) lexer.text[size] = '\0';
}

// A copy of the buffer's bytes from start to its end; null when there are none.
static char* copyFrom(Document& doc, std::uint32_t start) {
  const Lexer& lexer = *doc.lexer;
  if (lexer.size <= start) return nullptr;
  return dupPrefix(*doc.allocator, lexer.text + start, lexer.size - start);
}

static void attrProblem(Document& doc, MessageCode code) {
  reportAttributeProblem(doc, doc.lexer->token, nullptr, code);
}

namespace {
// What one tag's scan has said so far: the end of the input is reported once.
struct TagScan {
  bool endReported = false;
};
}  // namespace

static void endInAttributes(Document& doc, TagScan& tag) {
  attrProblem(doc, MessageCode::EndOfFileInAttributes);
  tag.endReported = true;
}

static bool isQuote(int c) { return c == '"' || c == '\''; }

static bool isSpace(int c) { return c >= 0 && (charClassOf(static_cast<std::uint32_t>(c)) & kSpaceClass) != 0; }

bool isPlainAttrName(const char* name) {
  if (!name || !isLetterChar(static_cast<unsigned char>(*name))) return false;
  for (const char* p = name + 1; *p; ++p)
    if (!isNamePartChar(static_cast<unsigned char>(*p))) return false;
  return true;
}

// ---- Server blocks among the attributes ------------------------------------

// Reads up to and including the two-byte end marker (or the end of input) and
// makes a node of the kind spanning the text without the marker; null when
// there is no text.
static Node* scanServerBlockInTag(Document& doc, char marker, NodeKind kind) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  lexer.tokenStart = lexer.size;
  for (int c = readChar(in); c >= 0; c = readChar(in)) {
    putChar(lexer, static_cast<std::uint32_t>(c));
    if (c == '>' && lexer.size - lexer.tokenStart >= 2 && lexer.text[lexer.size - 2] == marker) {
      cutBack(lexer, lexer.size - 2);
      break;
    }
  }
  lexer.tokenEnd = lexer.size;
  if (lexer.tokenEnd == lexer.tokenStart) return nullptr;
  Node* node = makeTokenOfKind(doc, kind);
  lexer.tokenStart = lexer.tokenEnd;
  return node;
}

Node* scanAspInTag(Document& doc) { return scanServerBlockInTag(doc, '%', NodeKind::AspNode); }
Node* scanPhpInTag(Document& doc) { return scanServerBlockInTag(doc, '?', NodeKind::PhpNode); }

// ---- Names -----------------------------------------------------------------

// Reads up to the first character that can start a name; returns it, or -1
// when the name part of the scan is over (the tag ended, "/>", a server block,
// a "<" that starts the next tag, or the end of input).
static int skipToName(Document& doc, TagScan& tag, bool& selfClosing, Node*& aspNode, Node*& phpNode) {
  InputStream& in = *doc.docIn;
  for (;;) {
    const int c = readChar(in);
    switch (c) {
      case '/': {
        const int next = readChar(in);
        if (next == '>') {
          selfClosing = true;
          return -1;
        }
        ungetChar(in, next);
        return c;
      }
      case '>':
        return -1;
      case '<': {
        const int next = readChar(in);
        if (next == '%') {
          aspNode = scanAspInTag(doc);
          return -1;
        }
        if (next == '?') {
          phpNode = scanPhpInTag(doc);
          return -1;
        }
        // The "<" starts the next token; this tag ends here.
        ungetChar(in, next);
        ungetChar(in, '<');
        attrProblem(doc, MessageCode::MissingTagEnd);
        return -1;
      }
      case '=':
        attrProblem(doc, MessageCode::UnexpectedEquals);
        continue;
      case '"':
      case '\'':
        attrProblem(doc, MessageCode::UnexpectedQuoteMark);
        continue;
      case -1:
        endInAttributes(doc, tag);
        return -1;
      default:
        if (isSpace(c)) continue;
        return c;
    }
  }
}

static char* readName(Document& doc, TagScan& tag, bool& selfClosing, Node*& aspNode, Node*& phpNode) {
  selfClosing = false;
  aspNode = phpNode = nullptr;
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  const bool xml = optionOn(doc, OptionId::InputXml);

  int c = skipToName(doc, tag, selfClosing, aspNode, phpNode);
  if (c < 0) return nullptr;

  const std::uint32_t start = lexer.size;
  for (;;) {
    const auto code = static_cast<std::uint32_t>(c);
    putChar(lexer, xml ? code : lowerChar(code));
    c = readChar(in);
    if (c < 0 || c == '=' || c == '>' || c == '<') {
      ungetChar(in, c);
      break;
    }
    if (isQuote(c) && lexer.text[lexer.size - 1] == '-') {
      // name-"value": the hyphen was meant as the "=".
      cutBack(lexer, lexer.size - 1);
      ungetChar(in, c);
      break;
    }
    if (isSpace(c)) break;
  }
  char* name = copyFrom(doc, start);
  cutBack(lexer, start);
  return name;
}

char* scanAttrName(Document& doc, bool& selfClosing, Node*& aspNode, Node*& phpNode) {
  TagScan tag;
  return readName(doc, tag, selfClosing, aspNode, phpNode);
}

// ---- Values ----------------------------------------------------------------

static int readServerValue(Document& doc, TagScan& tag) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  int c = readChar(in);
  if (c < 0) return '"';
  putChar(lexer, static_cast<std::uint32_t>(c));
  const bool serverMarkup = c == '%' || c == '?' || c == '@';
  int result = '"';
  for (;;) {
    c = readChar(in);
    if (c < 0) return result;
    if (c == '>') break;
    if (!serverMarkup && isSpace(c)) return result;
    putChar(lexer, static_cast<std::uint32_t>(c));
    if (!isQuote(c)) continue;
    // A quoted run inside the value is read whole, "<" and white space included.
    const int runQuote = c;
    for (;;) {
      c = readChar(in);
      if (c < 0) {
        endInAttributes(doc, tag);
        return 0;
      }
      if (c == '>') {
        ungetChar(in, c);
        attrProblem(doc, MessageCode::MissingTagEnd);
        return 0;
      }
      putChar(lexer, static_cast<std::uint32_t>(c));
      if (c == runQuote) break;
    }
    // Double quotes inside: the printer must wrap the value in single quotes.
    if (runQuote == '"') result = '\'';
  }
  // Server markup owns its ">"; otherwise the ">" closes the tag.
  if (serverMarkup) putChar(lexer, '>');
  else ungetChar(in, '>');
  return result;
}

int scanServerValue(Document& doc) {
  TagScan tag;
  return readServerValue(doc, tag);
}

static bool startsWith(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (*text != *prefix) return false;
  return true;
}

// alt, title, value and prompt keep the white space at their ends.
static bool keepsEdgeSpace(const char* name) {
  return compareFolded(name, "alt") == 0 || compareFolded(name, "title") == 0 ||
         compareFolded(name, "value") == 0 || compareFolded(name, "prompt") == 0;
}

// So much markup inside one quoted value is taken as the sign of a missing
// closing quote, except where markup is expected: scripts, XML islands and
// javascript: URLs.
static bool looksLikeMissingQuote(Document& doc, const char* name, const char* value, bool urlAttr) {
  if (isScriptAttr(doc, name)) return false;
  if (startsWith(value, "<xml ")) return false;
  return !(urlAttr && startsWith(value, "javascript:"));
}

namespace {
struct ValueScan {
  std::uint32_t start = 0;  // where the value begins in the buffer
  int delimiter = 0;     // the quote, or 0 for an unquoted value
  int markup = 0;        // line feeds, "<" and ">" inside a quoted value
  bool sawGt = false;    // a ">" was among them
  bool urlAttr = false;
  bool normalize = false;
  bool foldCase = false;
};
}  // namespace

// What ends a run of a quoted value taken straight from the input: the
// quotes, markup, references, the backslash and white space (a single blank
// after another character is taken: it would only be appended).
static constexpr RunStops kQuotedValueStops = runStops(asciiSet("\"'<>&\\ \t\n\r\f"));

// Reads the characters of a value into the buffer, up to its end.
static void readValueChars(Document& doc, TagScan& tag, ValueScan& scan, bool& selfClosing) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  bool lastWasSpace = false;
  for (;;) {
    // In a quoted value that keeps its case, each of these characters would
    // only be appended and clear lastWasSpace (or set it, for a blank).
    if (scan.delimiter != 0 && !scan.foldCase) {
      const PlainText run = takePlainText(in, kQuotedValueStops, RunTakesSingleBlanks);
      if (run.size > 0) {
        appendBytes(lexer, run.bytes, run.size);
        lastWasSpace = run.bytes[run.size - 1] == ' ';
      }
    }
    int c = readChar(in);
    if (c < 0) {
      endInAttributes(doc, tag);
      return;
    }
    if (scan.delimiter == 0) {
      if (c == '>') {
        ungetChar(in, c);
        return;
      }
      if (isQuote(c)) {
        attrProblem(doc, MessageCode::UnexpectedQuoteMark);
        const int next = readChar(in);
        if (next == '>') {
          // onclick=f("x"): the quote belongs to the value, the ">" ends the tag.
          putChar(lexer, static_cast<std::uint32_t>(c));
          ungetChar(in, next);
          return;
        }
        ungetChar(in, next);
      } else if (c == '<') {
        // The stream gives ">" first, which closes this tag, then the "<".
        ungetChar(in, '<');
        ungetChar(in, '>');
        attrProblem(doc, MessageCode::MissingTagEnd);
        return;
      } else if (c == '/') {
        const int next = readChar(in);
        // <br clear=all/> is self-closing; href=a/> keeps the slash in the URL.
        if (next == '>' && !scan.urlAttr) {
          selfClosing = true;
          ungetChar(in, next);
          return;
        }
        ungetChar(in, next);
      }
    } else {
      if (c == scan.delimiter) return;
      if (c == '\n' || c == '<' || c == '>') {
        ++scan.markup;
        if (c == '>') scan.sawGt = true;
      }
    }

    if (c == '&') {
      putChar(lexer, '&');
      scanCharRef(doc, LexerMode::SpaceIgnoring);
      // (The reference may have left nothing: the byte before the value is not ours.)
      if (scan.normalize && lexer.size > scan.start && lexer.text[lexer.size - 1] == '\n')
        replaceLastByte(lexer, ' ');
      lastWasSpace = false;
      continue;
    }
    // A backslash before a line feed continues a script string: the line feed stays.
    if (c == '\\') {
      const int next = readChar(in);
      if (next == '\n') c = next;
      else ungetChar(in, next);
    }

    auto code = static_cast<std::uint32_t>(c);
    if (isSpace(c)) {
      if (scan.delimiter == 0) return;
      if (scan.normalize) {
        if (c == '\n' && scan.urlAttr) {
          attrProblem(doc, MessageCode::NewlineInUri);
          continue;
        }
        code = ' ';
        if (lastWasSpace) {
          if (scan.urlAttr) attrProblem(doc, MessageCode::WhitespaceInUri);
          continue;
        }
      }
      lastWasSpace = code == ' ';
    } else {
      if (scan.foldCase) code = lowerChar(code);
      lastWasSpace = false;
    }
    putChar(lexer, code);
  }
}

static char* readValue(Document& doc, TagScan& tag, const char* name, bool foldCase, bool& selfClosing,
                       int& quote) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  quote = '"';

  int c = readChar(in);
  while (isSpace(c)) c = readChar(in);
  if (c != '=' && !isQuote(c)) {
    ungetChar(in, c);
    return nullptr;
  }
  // A quote right after the name counts as the "=" and opens the value.
  if (c == '=') {
    c = readChar(in);
    while (isSpace(c)) c = readChar(in);
  }

  ValueScan scan;
  if (isQuote(c)) {
    scan.delimiter = c;
  } else if (c == '<') {
    // <%= url %>, <?php echo $x ?>: server markup as the whole value.
    const std::uint32_t start = lexer.size;
    putChar(lexer, '<');
    quote = readServerValue(doc, tag);
    char* value = copyFrom(doc, start);
    cutBack(lexer, start);
    return value;
  } else {
    ungetChar(in, c);
  }

  scan.urlAttr = isUrlAttr(doc, name);
  scan.normalize = !optionOn(doc, OptionId::LiteralAttributes);
  scan.foldCase = foldCase;
  const std::uint32_t start = lexer.size;
  scan.start = start;
  readValueChars(doc, tag, scan, selfClosing);

  const char* text = lexer.text ? lexer.text + start : "";
  if (scan.markup > 10 && scan.sawGt && scan.normalize && looksLikeMissingQuote(doc, name, text, scan.urlAttr))
    reportTagFault(doc, nullptr, lexer.token, MessageCode::MissingQuoteMark);

  std::uint32_t begin = start, end = lexer.size;
  if (scan.normalize && !keepsEdgeSpace(name)) {
    while (begin < end && isSpace(static_cast<unsigned char>(lexer.text[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(lexer.text[end - 1]))) --end;
  }
  char* value = end > begin ? dupPrefix(*doc.allocator, lexer.text + begin, end - begin) : nullptr;
  cutBack(lexer, start);
  if (scan.delimiter) quote = scan.delimiter;
  return value;
}

char* scanAttrValue(Document& doc, const char* name, bool foldCase, bool& selfClosing, int& quote) {
  TagScan tag;
  return readValue(doc, tag, name, foldCase, selfClosing, quote);
}

// ---- The list ----------------------------------------------------------------

// Drops an attribute whose name is not valid, after one message about it.
static void dropInvalidAttr(Document& doc, char* name, char* value) {
  NodeAttr attr;
  attr.name = name;
  attr.value = value;
  const std::size_t length = textLength(name);
  MessageCode code = MessageCode::AttributeLacksValue;
  if (length > 0 && name[length - 1] == '"') code = MessageCode::MissingTrailingQuote;
  else if (value) code = MessageCode::InvalidAttributeName;
  reportAttributeProblem(doc, doc.lexer->token, &attr, code);
  doc.allocator->free(name);
  doc.allocator->free(value);
}

NodeAttr* scanAttrList(Document& doc, bool& selfClosing) {
  selfClosing = false;
  TagScan tag;
  const bool xml = optionOn(doc, OptionId::InputXml);
  NodeAttr* head = nullptr;
  NodeAttr** tail = &head;  // appending stays constant-time on tags with many attributes
  while (!inputExhausted(doc)) {
    bool closing = false;
    Node* aspNode = nullptr;
    Node* phpNode = nullptr;
    char* name = readName(doc, tag, closing, aspNode, phpNode);
    selfClosing = selfClosing || closing;
    NodeAttr* attr = nullptr;
    if (!name) {
      if (!aspNode && !phpNode) return head;  // the tag is finished
      attr = allocAttr(doc);
      attr->aspNode = aspNode;
      attr->phpNode = phpNode;
    } else {
      int quote = '"';
      char* value = readValue(doc, tag, name, false, closing, quote);
      selfClosing = selfClosing || closing;
      if (!isPlainAttrName(name) && !(xml && isXmlName(name))) {
        dropInvalidAttr(doc, name, value);
        continue;
      }
      attr = allocAttr(doc);
      attr->name = name;
      attr->value = value;
      attr->quote = quote;
      attr->def = attrDefOf(doc, attr);
    }
    *tail = attr;
    tail = &attr->next;
  }
  // The input ended before the tag's ">": say so once, however it ended.
  if (!tag.endReported) endInAttributes(doc, tag);
  return head;
}

}  // namespace vexa
