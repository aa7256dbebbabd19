#include "parser/content_parsers.h"

namespace vexa {

// Each parser below is a stub; the table refers to them already so that rows
// and declared tags carry their final parser.

void parseBlock(Document&, Node*, LexerMode) {}     // Not built yet.
void parseInline(Document&, Node*, LexerMode) {}    // Not built yet.
void parseList(Document&, Node*, LexerMode) {}      // Not built yet.
void parseDefList(Document&, Node*, LexerMode) {}   // Not built yet.
void parseTable(Document&, Node*, LexerMode) {}     // Not built yet.
void parseColGroup(Document&, Node*, LexerMode) {}  // Not built yet.
void parseRowGroup(Document&, Node*, LexerMode) {}  // Not built yet.
void parseRow(Document&, Node*, LexerMode) {}       // Not built yet.
void parseSelect(Document&, Node*, LexerMode) {}    // Not built yet.
void parseOptGroup(Document&, Node*, LexerMode) {}  // Not built yet.
void parseText(Document&, Node*, LexerMode) {}      // Not built yet.
void parsePre(Document&, Node*, LexerMode) {}       // Not built yet.

}  // namespace vexa
