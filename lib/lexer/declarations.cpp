#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/scanners.h"
#include "lexer/tree.h"

// Declarations are not built yet: everything up to the next ">" after a
// declaration's opening markup is dropped, and raw content reads as nothing.

namespace vexa {

bool scanDeclarationChar(Document& doc, int c, Node*& token) {
  token = nullptr;
  Lexer& lexer = *doc.lexer;
  if (c != '>') return false;
  lexer.size = lexer.tokenStart;
  lexer.text[lexer.size] = '\0';
  lexer.state = ReaderState::InText;
  lexer.lastWasSpace = false;
  return false;
}

Node* finishDeclarationAtEnd(Document&) { return nullptr; }
Node* scanDoctype(Document&) { return nullptr; }
Node* readRawContent(Document&, Node*) { return nullptr; }
bool scriptStateOpen(const Document&) { return false; }

}  // namespace vexa
