// Character references in text and attribute values: "&name;", "&#123;" and
// "&#x7B;". The "&" is the last byte of the lexer's buffer when the scanner
// starts; the reference is read after it and either replaced in place by the
// character it stands for or left as text, with a message at the "&".

#include <cstdint>

#include "context/document.h"
#include "dict/entities.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/scanners.h"
#include "lexer/strings.h"
#include "lexer/version.h"
#include "report/report.h"
#include "streams/encodings.h"
#include "streams/input_stream.h"
#include "streams/utf.h"

namespace vexa {

namespace {
enum class RefClass { Name, Decimal, Hex };

// A reference read into the buffer: its text is lexer.text + start, without
// the ";".
struct RefText {
  std::uint32_t start = 0;
  bool semicolon = false;
  int line = 0;    // the position of the "&"
  int column = 0;
};
}  // namespace

static bool inClass(std::uint32_t c, RefClass cls) {
  switch (cls) {
    case RefClass::Name: return isNamePartChar(c);
    case RefClass::Decimal: return isDigitChar(c);
    case RefClass::Hex: return isHexChar(c);
  }
  return false;
}

static void cutBack(Lexer& lexer, std::uint32_t size) {
  lexer.size = size;
  lexer.text[size] = '\0';
}

// Messages about a reference are given at its "&"; the lexer's position is the
// token's and is put back afterwards.
static void entityProblem(Document& doc, const RefText& ref, MessageCode code) {
  Lexer& lexer = *doc.lexer;
  const int line = lexer.line, column = lexer.column;
  lexer.line = ref.line;
  lexer.column = ref.column;
  reportEntityProblem(doc, code, lexer.text + ref.start);
  lexer.line = line;
  lexer.column = column;
}

static void numericProblem(Document& doc, const RefText& ref, std::uint32_t code, bool discarded) {
  Lexer& lexer = *doc.lexer;
  const int line = lexer.line, column = lexer.column;
  lexer.line = ref.line;
  lexer.column = ref.column;
  reportCharacterProblem(doc, MessageCode::InvalidNumericReference, code, discarded);
  lexer.line = line;
  lexer.column = column;
}

// Multi-byte encodings whose second bytes can be "#": there "&#" is no reference.
static bool numericRefsAllowed(const Document& doc) {
  if (!optionOn(doc, OptionId::Ncr)) return false;
  const std::uint32_t encoding = optionValue(doc, OptionId::InputEncoding);
  return encoding != +CharEncoding::Big5 && encoding != +CharEncoding::ShiftJis;
}

// Reads the rest of the reference after the "&". False when the "&" turned out
// to be ordinary text that must stay without a word ("&#" where numeric
// references are not read).
static bool readReference(Document& doc, RefText& ref) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  const bool xml = optionOn(doc, OptionId::InputXml);
  RefClass cls = RefClass::Name;
  for (;;) {
    const int c = readChar(in);
    if (c == ';') {
      ref.semicolon = true;
      return true;
    }
    if (c < 0) return true;
    const auto code = static_cast<std::uint32_t>(c);
    const std::uint32_t length = lexer.size - ref.start;
    if (length == 1 && c == '#') {
      if (!numericRefsAllowed(doc)) {
        ungetChar(in, c);
        return false;
      }
      appendByte(lexer, '#');
      cls = RefClass::Decimal;
      continue;
    }
    if (length == 2 && cls == RefClass::Decimal && (c == 'x' || (c == 'X' && !xml))) {
      appendByte(lexer, static_cast<std::uint8_t>(c));
      cls = RefClass::Hex;
      continue;
    }
    if (!inClass(code, cls)) {
      ungetChar(in, c);
      return true;
    }
    appendByte(lexer, static_cast<std::uint8_t>(c));
  }
}

static bool isNumericRef(const Lexer& lexer, const RefText& ref) {
  return lexer.size - ref.start > 1 && lexer.text[ref.start + 1] == '#';
}

// NUL, surrogates and values beyond Unicode (the number saturates rather than
// wrapping round) cannot stand in the text: they are replaced by U+FFFD.
static bool isInvalidCodePoint(std::uint32_t code) {
  return code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
}

// Replaces the reference by the character, or removes it when there is none.
static void replaceReference(Document& doc, const RefText& ref, std::uint32_t code, bool discarded) {
  Lexer& lexer = *doc.lexer;
  if (!ref.semicolon) entityProblem(doc, ref, MessageCode::NumericRefLacksSemicolon);
  numericProblem(doc, ref, code, discarded);
  cutBack(lexer, ref.start);
  if (!discarded) appendCodePoint(lexer, code >= 128 && code <= 159 ? win1252ToUnicode(code) : kReplacementChar);
}

void scanCharRef(Document& doc, LexerMode mode) {
  Lexer& lexer = *doc.lexer;
  const InputStream& in = *doc.docIn;
  RefText ref;
  ref.start = lexer.size - 1;
  ref.line = in.line;
  ref.column = in.column - 1;
  if (!readReference(doc, ref)) return;

  const char* text = lexer.text + ref.start;
  if (compareExact(text, "&apos") == 0 && !optionOn(doc, OptionId::OutputXml) &&
      !optionOn(doc, OptionId::OutputXhtml) && !lexer.xhtmlInput)
    entityProblem(doc, ref, MessageCode::AposOnlyInXml);

  const CharRef found = resolveCharRef(text, optionOn(doc, OptionId::InputXml));
  const bool numeric = isNumericRef(lexer, ref);
  if (found.known && numeric && (isInvalidCodePoint(found.code) || (found.code >= 128 && found.code <= 159))) {
    // Windows-1252 bytes written as numbers, and numbers no character has.
    const bool discarded = found.code >= 128 && found.code <= 159 && win1252ToUnicode(found.code) == 0;
    replaceReference(doc, ref, found.code, discarded);
    return;
  }
  if (found.known && (ref.semicolon || found.code < 256)) {
    if (!ref.semicolon) entityProblem(doc, ref, MessageCode::EntityLacksSemicolon);
    if (optionOn(doc, OptionId::PreserveEntities)) {
      appendByte(lexer, ';');
    } else {
      cutBack(lexer, ref.start);
      std::uint32_t code = found.code;
      // A no-break space in preformatted HTML text reads as a space; XML keeps it.
      if (code == 0xA0 && mode == LexerMode::PreformattedText && !optionOn(doc, OptionId::InputXml)) code = ' ';
      appendCodePoint(lexer, code);
      if (code == '&' && !optionOn(doc, OptionId::QuoteAmpersand)) {
        for (const char* p = "amp;"; *p; ++p) appendByte(lexer, static_cast<std::uint8_t>(*p));
      }
    }
    narrowVersions(doc, found.versions);
    return;
  }
  if (lexer.size - ref.start > 1) {
    entityProblem(doc, ref, MessageCode::UnknownEntity);
  } else {
    entityProblem(doc, ref, MessageCode::BareAmpersand);
  }
  // The reference stays as written, its ";" included.
  if (ref.semicolon) appendByte(lexer, ';');
}

}  // namespace vexa
