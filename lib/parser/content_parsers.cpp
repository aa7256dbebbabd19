#include "parser/content_parsers.h"

namespace vexa {

// Each parser below is a stub; the table refers to them already so that rows
// and declared tags carry their final parser.

void parseHtml(Document&, Node*, LexerMode) {}      // Not built yet.
void parseHead(Document&, Node*, LexerMode) {}      // Not built yet.
void parseBody(Document&, Node*, LexerMode) {}      // Not built yet.
void parseFrameSet(Document&, Node*, LexerMode) {}  // Not built yet.
void parseNoFrames(Document&, Node*, LexerMode) {}  // Not built yet.
void parseEmpty(Document&, Node*, LexerMode) {}     // Not built yet.

}  // namespace vexa
