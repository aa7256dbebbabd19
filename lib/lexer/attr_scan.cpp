#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/scanners.h"
#include "streams/input_stream.h"

// Attribute scanning is not built yet: a tag's attributes are skipped up to
// its end, and references stay as text.

namespace vexa {

NodeAttr* scanAttrList(Document& doc, bool& selfClosing) {
  selfClosing = false;
  InputStream& in = *doc.docIn;
  for (int c = readChar(in); c >= 0; c = readChar(in)) {
    if (c == '>') return nullptr;
    if (c == '/') {
      const int next = readChar(in);
      if (next == '>') {
        selfClosing = true;
        return nullptr;
      }
      ungetChar(in, next);
    }
  }
  return nullptr;
}

char* scanAttrName(Document&, bool& selfClosing, Node*& aspNode, Node*& phpNode) {
  selfClosing = false;
  aspNode = phpNode = nullptr;
  return nullptr;
}

char* scanAttrValue(Document&, const char*, bool, bool& selfClosing, int& quote) {
  selfClosing = false;
  quote = '"';
  return nullptr;
}

int scanServerValue(Document&) { return '"'; }
Node* scanAspInTag(Document&) { return nullptr; }
Node* scanPhpInTag(Document&) { return nullptr; }
bool isPlainAttrName(const char*) { return false; }
void scanCharRef(Document&, LexerMode) {}

}  // namespace vexa
