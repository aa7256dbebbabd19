#pragma once
// The token reader: turns the characters of the document's input stream into
// tokens (text, tags, comments, declarations, sections and server blocks), one
// per request, in the mode the parser asks for.
//
// Conventions:
// - All token text is written to the lexer's buffer. Text tokens keep their
//   span there; tag names and attribute parts are written to the end of the
//   buffer, copied out and cut off again, so the text after a tag starts where
//   the tag's name was.
// - `readToken` is resumable: a call that returns pending text leaves `state`
//   at the markup that follows, and the next call continues from it.
// - A returned token belongs to the caller, except while it is pushed back.

#include "lexer/lexer.h"
#include "lexer/lexer_mode.h"

namespace vexa {

struct Document;
struct Node;

/// The next token in the mode: a pushed-back token or a re-opened inline
/// element first, then raw content for the lexer's rawContainer, else a token
/// read from the input. Null when the input is exhausted.
[[nodiscard]] Node* nextToken(Document& doc, LexerMode mode);
/// The next nextToken returns the last token again. Only the last token may be
/// pushed back, once.
void pushBackToken(Document& doc);
/// Reads one token from the input; null at the end.
[[nodiscard]] Node* readToken(Document& doc, LexerMode mode);
/// The input has no characters given back and is at its end.
bool inputExhausted(const Document& doc);
/// Reads the rest of a tag name whose first character is the last byte of the
/// buffer (at tokenStart); sets tokenEnd and returns the character that ended
/// the name (consumed), or -1 at the end of the input.
int scanTagName(Document& doc);

}  // namespace vexa
