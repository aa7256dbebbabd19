#pragma once
// The scanners the token reader hands over to: attribute lists and character
// references (attr_scan.cpp, char_refs.cpp), and the states that read
// comments, declarations, sections, processing instructions and server blocks,
// with the raw content of script-like elements (declarations.cpp,
// raw_content.cpp).
//
// Every scanner reads from the document's input stream and writes to the end
// of the lexer's buffer; texts it keeps are copied out and the buffer is cut
// back, except for the spans that tokens refer to.

#include "lexer/lexer_mode.h"

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

// ---- Attributes and references -------------------------------------------

/// Reads a start tag's attributes up to the end of the tag; sets selfClosing
/// when the tag ended with "/>". The list may be empty (null).
[[nodiscard]] NodeAttr* scanAttrList(Document& doc, bool& selfClosing);
/// Reads one attribute name (owned copy) or gives null: at the end of the
/// tag, at "/>", or when a server block stood in its place (then returned
/// through aspNode or phpNode).
[[nodiscard]] char* scanAttrName(Document& doc, bool& selfClosing, Node*& aspNode, Node*& phpNode);
/// Reads the value after a name (owned copy, or null when there is none) and
/// the quote it was written with; foldCase lower-cases ASCII letters.
[[nodiscard]] char* scanAttrValue(Document& doc, const char* name, bool foldCase, bool& selfClosing,
                                  int& quote);
/// Reads the rest of a value that starts with "<" (already appended); gives
/// the quote character the printer should use, or 0 for a cut-short value.
int scanServerValue(Document& doc);
/// An ASP or PHP block written among the attributes, after "<%" or "<?".
[[nodiscard]] Node* scanAspInTag(Document& doc);
[[nodiscard]] Node* scanPhpInTag(Document& doc);
/// The first byte is an ASCII letter and every further byte a name character.
bool isPlainAttrName(const char* name);
/// Resolves the reference whose "&" is the last byte of the buffer.
void scanCharRef(Document& doc, LexerMode mode);

// ---- Declarations, sections, server blocks, raw content ------------------

/// Acts on the character just read and appended while the reader is in one
/// of the declaration states (comment, DOCTYPE, processing instruction, XML
/// declaration, CDATA, marked section, ASP, JSTE, PHP). True when the reader
/// must return `token` now; false to go on reading (a declaration that
/// vanished leaves the reader ready for the next token).
bool scanDeclarationChar(Document& doc, LexerMode mode, int c, Node*& token);
/// The input ended inside a declaration state: the token to return, or null.
[[nodiscard]] Node* finishDeclarationAtEnd(Document& doc);
/// Reads a DOCTYPE declaration after its keyword; null when it is malformed
/// (already reported).
[[nodiscard]] Node* scanDoctype(Document& doc);
/// Reads the content of a script-like element up to its own end tag.
[[nodiscard]] Node* readRawContent(Document& doc, Node* container);
/// The raw text read so far ends inside a JavaScript string or comment.
bool scriptStateOpen(const Document& doc);

}  // namespace vexa
