#pragma once
// The lexer record: reader state, the text buffer that holds every token's
// text, the parser's per-parse flags, the inline stack and the generated style
// rules. One lexer per parse; the tree's text spans point into its buffer, so
// the lexer lives exactly as long as the tree it read.
//
// Buffer convention: `text` holds `size` bytes in use and is always followed by
// a NUL byte once anything was appended; before the first append it is null
// with `size` and `capacity` 0. The appends are inline (they run once per
// input character); only growing the buffer and the rare long UTF-8 forms
// leave the header.
//
// Position: `line` and `column` are the lexer's own. The input stream hands
// its position over through the hook that attachLexerToStream installs, just
// before it reports a problem with the input; the token reader copies it with
// syncLexerPosition when a token starts.

#include <cstdint>
#include <cstring>

#include "context/allocator.h"
#include "dict/tags.h"
#include "lexer/lexer_mode.h"

namespace vexa {

struct Document;
struct InputStream;
struct Node;
struct NodeAttr;

/// State of the token reader between characters and between calls.
enum class ReaderState : std::uint32_t {
  InText = 0,       ///< reading character data
  AfterLt = 1,      ///< a "<" has been read
  InEndTag = 2,     ///< "</" and a letter have been read
  InStartTag = 3,   ///< "<" and a letter have been read
  InComment = 4,    ///< inside "<!--"
  InDoctype = 5,    ///< after "<!d" or "<!D"
  InProcInstr = 6,  ///< after "<?"
  InCData = 7,      ///< after "<![CDATA["
  InSection = 8,    ///< after "<!["
  InAsp = 9,        ///< after "<%"
  InJste = 10,      ///< after "<#"
  InPhp = 11,       ///< after "<?php"
  InXmlDecl = 12,   ///< after "<?xml" and white space
};

/// One open inline element remembered by the inline stack.
struct InlineEntry {
  const TagDef* tag = nullptr;  ///< Borrowed.
  char* element = nullptr;      ///< Owned copy of the element name.
  NodeAttr* attrs = nullptr;    ///< Owned deep copy of the element's attributes.
  std::uint32_t identity = 0;   ///< Hash of tag and attributes, for entries of a repeatable tag.
  int bucketNext = 0;           ///< Next entry (index + 1) of the same identity bucket; 0 for none.
};


/// One generated class rule of the cleaner; the store is a list, newest first.
struct StyleRule {
  StyleRule* next = nullptr;
  char* tag = nullptr;          ///< Owned element name the rule is for.
  char* className = nullptr;    ///< Owned generated class name.
  char* properties = nullptr;   ///< Owned property text.
};

/// Every HTML, XHTML, HTML5 and proprietary version; not XmlVersion.
inline constexpr VersionSet kInitialPossibleVersions = 0x6ffff;

struct Lexer {
  int line = 0;                         ///< Input position given to new nodes.
  int column = 0;
  bool lastWasSpace = false;            ///< Last character written to the current text was white space.
  bool pushed = false;                  ///< The current token has been pushed back.
  bool pendingSpace = false;            ///< A space is owed in front of the next character read.
  bool blocksExcluded = false;          ///< Parser state; the lexer never reads it.
  bool exiledFromTable = false;         ///< Parser state; the lexer never reads it.
  bool xhtmlInput = false;              ///< The input declared itself XHTML.
  VersionSet possibleVersions = 0;      ///< Versions the document seen so far still fits.
  VersionSet lostToXhtmlAttrs = 0;      ///< Versions only attributes the HTML output drops excluded.
  VersionSet declaredVersion = 0;       ///< Version named by the DOCTYPE, 0 if none.
  VersionSet chosenVersion = 0;         ///< Version whose DOCTYPE is emitted.
  std::uint32_t tokenStart = 0;         ///< Buffer offsets of the current token's text.
  std::uint32_t tokenEnd = 0;
  ReaderState state = ReaderState::InText;
  Node* token = nullptr;                ///< Token most recently returned.
  Node* insertedToken = nullptr;        ///< Re-opened element delivered before a pushed-back text.
  Document* document = nullptr;         ///< The owning document.
  Node* rawContainer = nullptr;         ///< Element whose content is read as raw content.
  bool seenBodyEnd = false;             ///< Parser state.
  bool seenHtmlEnd = false;             ///< Parser state.
  char* text = nullptr;                 ///< The text buffer (UTF-8), NUL after `size` bytes.
  std::uint32_t capacity = 0;           ///< Allocated bytes of `text`.
  std::uint32_t size = 0;               ///< Bytes in use.
  Node* stackInsertNode = nullptr;      ///< Token to deliver after the re-opened elements.
  int stackInsertAt = -1;               ///< Index in inlineStack of the next entry to re-open, -1 for none.
  InlineEntry* inlineStack = nullptr;   ///< The inline stack's entries.
  int inlineCapacity = 0;               ///< Allocated entries.
  int inlineDepth = 0;                  ///< Entries in use.
  int inlineBase = 0;                   ///< First entry of the current window.
  int* inlineBuckets = nullptr;         ///< Entries (index + 1) of a repeatable tag by identity hash.
  int inlineBucketCount = 0;
  int inlineTagCounts[kTagRows] = {};   ///< Inline stack entries per built-in tag id (0: declared tags).
  std::uint64_t tokensDelivered = 0;    ///< Tokens nextToken has returned; lets a parser see whether a child read any.
  StyleRule* styleRules = nullptr;      ///< Generated class rules, newest first.
  // Index of styleRules by (tag, properties), kept by ruleClassFor: an open
  // addressing table of borrowed rules, and the store's head when it was built.
  StyleRule** styleRuleSlots = nullptr; ///< Owned array of styleRuleSlotCount entries.
  std::uint32_t styleRuleSlotCount = 0; ///< 0 or a power of two.
  std::uint32_t styleRulesIndexed = 0;  ///< Rules in the table.
  StyleRule* styleRuleIndexHead = nullptr;
  Allocator* allocator = nullptr;       ///< The document's allocator.
  // Kept by runTagParser while a parse runs, so that the parsers' tests against
  // the open elements cost the same at any depth of nesting.
  bool parsing = false;                 ///< A document parse is running.
  std::uint32_t openPreParsed = 0;      ///< Open elements whose content is read as preformatted text.
  std::uint32_t openTags[kTagRows] = {};///< Open elements per built-in tag id (declared tags under 0).
};

/// A fresh lexer for the document (line and column 1, every version possible),
/// or null when the allocator returns nothing. Does not install it in the document.
[[nodiscard]] Lexer* makeLexer(Document& doc);

/// Frees the document's lexer with its style rules, the tokens it still owns,
/// the inline stack and the text buffer, and clears doc.lexer. Nothing without a lexer.
void releaseLexer(Document& doc);

/// Copies the position of the document's input stream (doc.docIn) into its
/// lexer; nothing without both.
void syncLexerPosition(Document& doc);
/// Makes the stream hand its line and column to the lexer before it reports a
/// problem with the input, so that the message is placed where the stream
/// stands. The lexer must outlive the hook: detach it before releasing the lexer.
void attachLexerToStream(Lexer& lexer, InputStream& in);
/// Removes that hook from the stream.
void detachLexerFromStream(InputStream& in);

// The token reader (nextToken, readToken, pushBackToken) is in lexer/token_reader.h.

/// Grows the buffer so that `extra` more bytes and the NUL after them fit:
/// from 8192 bytes, doubling (the capacity one appendByte per byte would reach).
void growText(Lexer& lexer, std::uint32_t extra);
/// Appends the 4-byte forms, and EF BF BD for a code point that has no UTF-8 form.
void appendLongCodePoint(Lexer& lexer, std::uint32_t codePoint);

// WARNING: the appends run once per input character; keep them inline.

/// Appends one byte (keeping a NUL after it), growing the buffer from 8192
/// bytes by doubling whenever size + 2 reaches the capacity.
inline void appendByte(Lexer& lexer, std::uint8_t byte) {
  if (lexer.size + 2 >= lexer.capacity) growText(lexer, 1);
  // Read into locals first: a store through char* could alias the fields.
  char* at = lexer.text + lexer.size;
  lexer.size += 1;
  at[0] = static_cast<char>(byte);
  at[1] = '\0';
}

/// Appends bytes as they are, as appendByte would one by one.
inline void appendBytes(Lexer& lexer, const std::uint8_t* bytes, std::uint32_t count) {
  if (count == 0) return;
  if (std::uint64_t{lexer.size} + count + 1 >= lexer.capacity) growText(lexer, count);
  std::memcpy(lexer.text + lexer.size, bytes, count);
  lexer.size += count;
  lexer.text[lexer.size] = '\0';
}

/// Appends the UTF-8 form of the code point, or EF BF BD when it cannot be
/// encoded (U+FFFE, U+FFFF, above U+10FFFF); surrogate code points are
/// written in their 3-byte form.
inline void appendCodePoint(Lexer& lexer, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    appendByte(lexer, static_cast<std::uint8_t>(codePoint));
    return;
  }
  if (codePoint < 0x800) {
    if (lexer.size + 3 >= lexer.capacity) growText(lexer, 2);
    char* at = lexer.text + lexer.size;
    lexer.size += 2;
    at[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    at[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    at[2] = '\0';
    return;
  }
  if (codePoint < 0xFFFE) {
    if (lexer.size + 4 >= lexer.capacity) growText(lexer, 3);
    char* at = lexer.text + lexer.size;
    lexer.size += 3;
    at[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    at[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    at[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    at[3] = '\0';
    return;
  }
  appendLongCodePoint(lexer, codePoint);
}

/// Appends each byte of the text as a code point (bytes above 127 become two bytes).
void appendText(Lexer& lexer, const char* text);
/// Overwrites the last byte in use; nothing when the buffer is empty.
void replaceLastByte(Lexer& lexer, std::uint8_t byte);

}  // namespace vexa
