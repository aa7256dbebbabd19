// The content of script-like elements, read as one text up to the element's
// own end tag. In JavaScript content an end tag inside a string or comment is
// escaped ("<\/") rather than taken as the end, and nested start tags of the
// same element are counted so that their end tags do not end the content.
//
// The string and comment state of the script is kept as its characters are
// read, so a long script is never scanned again from its start.

#include <cstring>

#include "context/document.h"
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

// Where a JavaScript text stands after its bytes so far: inside a quoted
// string, a block comment or a line comment, or none.
struct ScriptState {
  int quote = 0;
  bool blockComment = false;
  bool lineComment = false;
  int previous = 0;

  bool open() const { return quote != 0 || blockComment || lineComment; }

  void step(int c) {
    if (quote) {
      if ((c == quote && previous != '\\') || c == '\n') quote = 0;
    } else if (blockComment) {
      if (previous == '*' && c == '/') {
        blockComment = false;
        c = 0;  // "*/" does not start anything with the next byte
      }
    } else if (lineComment) {
      if (c == '\n') lineComment = false;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (previous == '/' && c == '*') {
      blockComment = true;
      c = 0;  // "/*/" does not end the comment
    } else if (previous == '/' && c == '/') {
      lineComment = true;
    }
    previous = c;
  }
};

}  // namespace

bool scriptStateOpen(const Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || lexer->tokenStart >= lexer->size || lexer->tokenStart >= lexer->tokenEnd) return false;
  ScriptState state;
  for (std::uint32_t i = lexer->tokenStart; i < lexer->tokenEnd; ++i)
    state.step(static_cast<unsigned char>(lexer->text[i]));
  return state.open();
}

static bool isJavaScriptContainer(const Node* container) {
  if (!container->attrs) return true;
  for (const char* name : {"language", "type"}) {
    const NodeAttr* attr = attrByName(container, name);
    if (attr && attr->value && findFolded(attr->value, "javascript")) return true;
  }
  return false;
}

namespace {

struct RawReader {
  Document& doc;
  Lexer& lexer;
  InputStream& in;
  Node* container;
  const char* name;          // the container's element name
  std::size_t nameLength;
  bool javaScript;
  ScriptState script;
  bool allWhite = true;
  bool empty = false;        // a script with a source file met markup first: no content
  int nesting = 0;

  void append(int c) {
    appendCodePoint(lexer, static_cast<std::uint32_t>(c));
    lexer.tokenEnd = lexer.size;
    if (javaScript) script.step(c);
    if (!isSpaceChar(static_cast<std::uint32_t>(c))) allWhite = false;
  }
  void cutTo(std::uint32_t size) {
    lexer.size = size;
    lexer.tokenEnd = size;
    lexer.text[size] = '\0';
  }
  bool namesContainer(std::uint32_t from, std::uint32_t length) const {
    return length >= nameLength && compareFoldedN(lexer.text + from, name, nameLength) == 0;
  }
  // Reads letters, appending them; returns the first non-letter (not appended).
  int readLetters() {
    int c = readChar(in);
    while (c >= 0 && isLetterChar(static_cast<std::uint32_t>(c))) {
      append(c);
      c = readChar(in);
    }
    return c;
  }
  // The lexer's position at the "<" of markup read up to the current character.
  void pointBack() {
    syncLexerPosition(doc);
    lexer.column -= 3;
  }
  // Turns the "/" at the offset into "\/".
  void insertBackslash(std::uint32_t slash) {
    appendByte(lexer, 0);
    std::memmove(lexer.text + slash + 1, lexer.text + slash, lexer.size - 1 - slash);
    lexer.text[slash] = '\\';
    lexer.tokenEnd = lexer.size;
  }
  Node* text() {
    if (allWhite) lexer.tokenEnd = lexer.tokenStart;
    return textNodeFromToken(lexer);
  }
};

}  // namespace

// An end tag's letters, from `lt` (its "<") on, are in the buffer and `after`
// is the character after them. Returns the text when the content ends here.
static Node* decideEndTag(RawReader& r, std::uint32_t lt, std::uint32_t letters, bool escaped, bool whiteBefore,
                          int after) {
  Lexer& lexer = r.lexer;
  const std::uint32_t length = lexer.size - letters;
  bool ours = r.namesContainer(letters, length);
  if (ours && r.nesting > 0) {
    --r.nesting;
    ours = false;
  }
  if (ours || whiteBefore) {
    // Give "</" and the letters back: the parser reads the end tag next.
    ungetChar(r.in, after);
    for (std::uint32_t i = lexer.size; i > letters; --i) ungetChar(r.in, static_cast<unsigned char>(lexer.text[i - 1]));
    ungetChar(r.in, '/');
    ungetChar(r.in, '<');
    r.cutTo(lt);
    if (whiteBefore) r.allWhite = true;
    return r.text();
  }
  if (!escaped) {
    r.pointBack();
    if (r.javaScript) {
      reportTagProblem(r.doc, nullptr, nullptr, MessageCode::EndTagMarkupEscaped);
      r.insertBackslash(lt + 1);
    } else {
      reportTagProblem(r.doc, nullptr, nullptr, MessageCode::EndTagMarkupInCData);
    }
  }
  ungetChar(r.in, after);
  return nullptr;
}

static bool xhtml10StrictOrTransitional(const Document& doc) {
  const VersionSet version = guessVersion(doc);
  return version == Xhtml10Strict || version == Xhtml10Transitional;
}

// After "<" (appended). Returns the text when the content ends here.
static Node* afterLessThan(RawReader& r, std::uint32_t lt, bool whiteBefore) {
  InputStream& in = r.in;
  const int c = readChar(in);
  if (c >= 0 && isLetterChar(static_cast<std::uint32_t>(c))) {
    if (r.container->tag && r.container->tag->id == TagScript && attrByName(r.container, "src") && whiteBefore) {
      // A script with a source file and markup where its content would be: it is empty.
      ungetChar(in, c);
      ungetChar(in, '<');
      r.cutTo(r.lexer.tokenStart);
      r.empty = true;
      return nullptr;
    }
    const bool watch = r.javaScript && !r.script.open();
    r.append(c);
    const std::uint32_t letters = r.lexer.size - 1;
    const int after = r.readLetters();
    if (watch && r.namesContainer(letters, r.lexer.size - letters)) ++r.nesting;
    ungetChar(in, after);
    return nullptr;
  }
  if (c == '/') {
    const int letter = readChar(in);
    if (letter < 0 || !isLetterChar(static_cast<std::uint32_t>(letter))) {
      r.append('/');
      ungetChar(in, letter);
      return nullptr;
    }
    if (r.javaScript && r.script.open() && !xhtml10StrictOrTransitional(r.doc)) {
      // "</" inside a string or comment would end the element in a browser.
      r.pointBack();
      reportTagProblem(r.doc, nullptr, nullptr, MessageCode::EndTagMarkupEscaped);
      r.append('\\');
      r.append('/');
      ungetChar(in, letter);
      return nullptr;
    }
    r.append('/');
    r.append(letter);
    const std::uint32_t letters = r.lexer.size - 1;
    return decideEndTag(r, lt, letters, false, whiteBefore, r.readLetters());
  }
  if (c == '\\') {
    const int slash = readChar(in);
    if (slash == '/') {
      const int letter = readChar(in);
      if (letter >= 0 && isLetterChar(static_cast<std::uint32_t>(letter)) && r.javaScript && !r.script.open()) {
        r.append('\\');
        r.append('/');
        r.append(letter);
        const std::uint32_t letters = r.lexer.size - 1;
        const int after = r.readLetters();
        // Written "<\/": never taken as the end here, and never reported.
        return decideEndTag(r, lt, letters, true, false, after);
      }
      ungetChar(in, letter);
    }
    ungetChar(in, slash);
  }
  ungetChar(in, c);
  return nullptr;
}

Node* readRawContent(Document& doc, Node* container) {
  Lexer& lexer = *doc.lexer;
  if (!container || !doc.docIn) return nullptr;
  const char* name = container->element ? container->element : "";
  RawReader r{doc, lexer, *doc.docIn, container, name, textLength(name), isJavaScriptContainer(container), {}};
  syncLexerPosition(doc);
  lexer.lastWasSpace = false;
  lexer.tokenStart = lexer.tokenEnd = lexer.size;

  for (bool first = true;; first = false) {
    const int c = readChar(r.in);
    // Nothing left to read at all: the end of the input, not an empty content.
    if (c < 0 && first) return nullptr;
    if (c < 0) {
      reportTagProblem(doc, container, nullptr, MessageCode::MissingEndTag);
      return r.text();
    }
    const bool whiteBefore = r.allWhite;
    const std::uint32_t at = lexer.size;
    r.append(c);
    if (c != '<') continue;
    Node* text = afterLessThan(r, at, whiteBefore);
    if (text || r.empty) return text;
  }
}

}  // namespace vexa
