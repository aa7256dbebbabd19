#pragma once
// The content parsers the tag table names: each builds the content of one
// element from the lexer's tokens, repairing what it meets. All take the
// document, the element and the lexer mode the parent was reading in.

#include "lexer/lexer_mode.h"

namespace vexa {

struct Document;
struct Node;

// Document structure.
void parseHtml(Document& doc, Node* element, LexerMode mode);
void parseHead(Document& doc, Node* element, LexerMode mode);
void parseTitle(Document& doc, Node* element, LexerMode mode);
void parseScript(Document& doc, Node* element, LexerMode mode);
void parseBody(Document& doc, Node* element, LexerMode mode);
void parseFrameSet(Document& doc, Node* element, LexerMode mode);
void parseNoFrames(Document& doc, Node* element, LexerMode mode);
void parseEmpty(Document& doc, Node* element, LexerMode mode);

// Block and inline content.
void parseBlock(Document& doc, Node* element, LexerMode mode);
void parseInline(Document& doc, Node* element, LexerMode mode);

// Lists, tables, forms and text elements.
void parseList(Document& doc, Node* element, LexerMode mode);
void parseDefList(Document& doc, Node* element, LexerMode mode);
void parseTable(Document& doc, Node* element, LexerMode mode);
void parseColGroup(Document& doc, Node* element, LexerMode mode);
void parseRowGroup(Document& doc, Node* element, LexerMode mode);
void parseRow(Document& doc, Node* element, LexerMode mode);
void parseSelect(Document& doc, Node* element, LexerMode mode);
void parseOptGroup(Document& doc, Node* element, LexerMode mode);
void parseText(Document& doc, Node* element, LexerMode mode);
void parsePre(Document& doc, Node* element, LexerMode mode);

}  // namespace vexa
