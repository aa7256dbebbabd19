// Character and text output: how each character of the document becomes
// characters of the output line, per print mode and output encoding, and the
// wrap points that single characters set.
//
// Conventions:
// - Every character reaches the line through printChar (printText appends
//   the plain ASCII characters and blanks itself, as printChar would). A character the
//   output encoding cannot write is never handed to the output stream (which
//   would drop it or keep its low bits): in text and attribute values it
//   becomes a character reference (its entity name where the document's
//   version has one, else a decimal reference), and in comments, raw content
//   and names, where no entity is expanded, a decimal reference.
// - Big5 and Shift_JIS characters travel as their double-byte codes, so they
//   are written unchanged only when input and output use the same encoding.

#include <array>
#include <iterator>

#include "dict/entities.h"
#include "lexer/lexer.h"
#include "lexer/version.h"
#include "print/print_shared.h"
#include "streams/encodings.h"
#include "streams/utf.h"

namespace vexa {

namespace {

/// Unicode general categories of the punctuation table.
enum PunctCategory : std::uint8_t { Pc = 1, Pd = 2, Pe = 3, Ps = 4, Pi = 5, Pf = 6, Po = 7, Zs = 8, Zl = 9, Zp = 10 };

struct PunctuationDef {
  std::uint32_t code;
  PunctCategory category;
};

enum class BreakClass : std::uint8_t { None = 0, Before = 1, After = 2 };

}  // namespace

// Where East Asian text may break in the Unicode encodings: before opening
// punctuation and initial quotes (Ps, Pi), after every other listed mark.
// clang-format off
static constexpr PunctuationDef kPunctuation[] = {
//  code    category
  { 0x2000, Zs },
  { 0x2001, Zs },
  { 0x2002, Zs },
  { 0x2003, Zs },
  { 0x2004, Zs },
  { 0x2005, Zs },
  { 0x2006, Zs },
  { 0x2008, Zs },
  { 0x2009, Zs },
  { 0x200A, Zs },
  { 0x2010, Pd },
  { 0x2012, Pd },
  { 0x2013, Pd },
  { 0x2014, Pd },
  { 0x2015, Pd },
  { 0x2016, Po },
  { 0x2017, Po },
  { 0x2018, Pi },
  { 0x2019, Pf },
  { 0x201A, Ps },
  { 0x201B, Pi },
  { 0x201C, Pi },
  { 0x201D, Pf },
  { 0x201E, Ps },
  { 0x201F, Pi },
  { 0x2020, Po },
  { 0x2021, Po },
  { 0x2022, Po },
  { 0x2023, Po },
  { 0x2024, Po },
  { 0x2025, Po },
  { 0x2026, Po },
  { 0x2027, Po },
  { 0x2028, Zl },
  { 0x2029, Zp },
  { 0x2030, Po },
  { 0x2031, Po },
  { 0x2032, Po },
  { 0x2033, Po },
  { 0x2034, Po },
  { 0x2035, Po },
  { 0x2036, Po },
  { 0x2037, Po },
  { 0x2038, Po },
  { 0x2039, Pi },
  { 0x203A, Pf },
  { 0x203B, Po },
  { 0x203C, Po },
  { 0x203D, Po },
  { 0x203E, Po },
  { 0x203F, Pc },
  { 0x2040, Pc },
  { 0x2041, Po },
  { 0x2042, Po },
  { 0x2043, Po },
  { 0x2045, Ps },
  { 0x2046, Pe },
  { 0x2047, Po },
  { 0x2048, Po },
  { 0x2049, Po },
  { 0x204A, Po },
  { 0x204B, Po },
  { 0x204C, Po },
  { 0x204D, Po },
  { 0x204E, Po },
  { 0x204F, Po },
  { 0x2050, Po },
  { 0x2051, Po },
  { 0x2053, Po },
  { 0x2054, Pc },
  { 0x2057, Po },
  { 0x205F, Zs },
  { 0x207D, Ps },
  { 0x207E, Pe },
  { 0x208D, Ps },
  { 0x208E, Pe },
  { 0x2329, Ps },
  { 0x232A, Pe },
  { 0x23B4, Ps },
  { 0x23B5, Pe },
  { 0x23B6, Po },
  { 0x2768, Ps },
  { 0x2769, Pe },
  { 0x276A, Ps },
  { 0x276B, Pe },
  { 0x276C, Ps },
  { 0x276D, Pe },
  { 0x276E, Ps },
  { 0x276F, Pe },
  { 0x2770, Ps },
  { 0x2771, Pe },
  { 0x2772, Ps },
  { 0x2773, Pe },
  { 0x2774, Ps },
  { 0x2775, Pe },
  { 0x27E6, Ps },
  { 0x27E7, Pe },
  { 0x27E8, Ps },
  { 0x27E9, Pe },
  { 0x27EA, Ps },
  { 0x27EB, Pe },
  { 0x2983, Ps },
  { 0x2984, Pe },
  { 0x2985, Ps },
  { 0x2986, Pe },
  { 0x2987, Ps },
  { 0x2988, Pe },
  { 0x2989, Ps },
  { 0x298A, Pe },
  { 0x298B, Ps },
  { 0x298C, Pe },
  { 0x298D, Ps },
  { 0x298E, Pe },
  { 0x298F, Ps },
  { 0x2990, Pe },
  { 0x2991, Ps },
  { 0x2992, Pe },
  { 0x2993, Ps },
  { 0x2994, Pe },
  { 0x2995, Ps },
  { 0x2996, Pe },
  { 0x2997, Ps },
  { 0x2998, Pe },
  { 0x29D8, Ps },
  { 0x29D9, Pe },
  { 0x29DA, Ps },
  { 0x29DB, Pe },
  { 0x29FC, Ps },
  { 0x29FD, Pe },
  { 0x3001, Po },
  { 0x3002, Po },
  { 0x3003, Po },
  { 0x3008, Ps },
  { 0x3009, Pe },
  { 0x300A, Ps },
  { 0x300B, Pe },
  { 0x300C, Ps },
  { 0x300D, Pe },
  { 0x300E, Ps },
  { 0x300F, Pe },
  { 0x3010, Ps },
  { 0x3011, Pe },
  { 0x3014, Ps },
  { 0x3015, Pe },
  { 0x3016, Ps },
  { 0x3017, Pe },
  { 0x3018, Ps },
  { 0x3019, Pe },
  { 0x301A, Ps },
  { 0x301B, Pe },
  { 0x301C, Pd },
  { 0x301D, Ps },
  { 0x301E, Pe },
  { 0x301F, Pe },
  { 0x3030, Pd },
  { 0x303D, Po },
  { 0x30A0, Pd },
  { 0x30FB, Po },
  { 0xFD3E, Ps },
  { 0xFD3F, Pe },
  { 0xFE30, Po },
  { 0xFE31, Pd },
  { 0xFE32, Pd },
  { 0xFE33, Pc },
  { 0xFE34, Pc },
  { 0xFE35, Ps },
  { 0xFE36, Pe },
  { 0xFE37, Ps },
  { 0xFE38, Pe },
  { 0xFE39, Ps },
  { 0xFE3A, Pe },
  { 0xFE3B, Ps },
  { 0xFE3C, Pe },
  { 0xFE3D, Ps },
  { 0xFE3E, Pe },
  { 0xFE3F, Ps },
  { 0xFE40, Pe },
  { 0xFE41, Ps },
  { 0xFE42, Pe },
  { 0xFE43, Ps },
  { 0xFE44, Pe },
  { 0xFE45, Po },
  { 0xFE46, Po },
  { 0xFE47, Ps },
  { 0xFE48, Pe },
  { 0xFE49, Po },
  { 0xFE4A, Po },
  { 0xFE4B, Po },
  { 0xFE4C, Po },
  { 0xFE4D, Pc },
  { 0xFE4E, Pc },
  { 0xFE4F, Pc },
  { 0xFE50, Po },
  { 0xFE51, Po },
  { 0xFE52, Po },
  { 0xFE54, Po },
  { 0xFE55, Po },
  { 0xFE56, Po },
  { 0xFE57, Po },
  { 0xFE58, Pd },
  { 0xFE59, Ps },
  { 0xFE5A, Pe },
  { 0xFE5B, Ps },
  { 0xFE5C, Pe },
  { 0xFE5D, Ps },
  { 0xFE5E, Pe },
  { 0xFE5F, Po },
  { 0xFE60, Po },
  { 0xFE61, Po },
  { 0xFE63, Pd },
  { 0xFE68, Po },
  { 0xFE6A, Po },
  { 0xFE6B, Po },
  { 0xFF01, Po },
  { 0xFF02, Po },
  { 0xFF03, Po },
  { 0xFF05, Po },
  { 0xFF06, Po },
  { 0xFF07, Po },
  { 0xFF08, Ps },
  { 0xFF09, Pe },
  { 0xFF0A, Po },
  { 0xFF0C, Po },
  { 0xFF0D, Pd },
  { 0xFF0E, Po },
  { 0xFF0F, Po },
  { 0xFF1A, Po },
  { 0xFF1B, Po },
  { 0xFF1F, Po },
  { 0xFF20, Po },
  { 0xFF3B, Ps },
  { 0xFF3C, Po },
  { 0xFF3D, Pe },
  { 0xFF3F, Pc },
  { 0xFF5B, Ps },
  { 0xFF5D, Pe },
  { 0xFF5F, Ps },
  { 0xFF60, Pe },
  { 0xFF61, Po },
  { 0xFF62, Ps },
  { 0xFF63, Pe },
  { 0xFF64, Po },
  { 0xFF65, Po },
  { 0x10100, Po },
  { 0x10101, Po },
  { 0x1039F, Po },
};
// clang-format on

static_assert(std::size(kPunctuation) == 246, "246 punctuation characters");

consteval bool punctuationSorted() {
  for (std::size_t i = 1; i < std::size(kPunctuation); ++i)
    if (kPunctuation[i - 1].code >= kPunctuation[i].code) return false;
  return true;
}
static_assert(punctuationSorted(), "codes ascend without repeats, so a binary search finds the row");

consteval std::size_t breakBeforeCount() {
  std::size_t n = 0;
  for (const PunctuationDef& row : kPunctuation) n += row.category == Ps || row.category == Pi;
  return n;
}
static_assert(breakBeforeCount() == 64, "64 characters break before, 182 after");
static_assert(kPunctuation[0].code == 0x2000 && kPunctuation[0].category == Zs, "first row: en quad");
static_assert(kPunctuation[245].code == 0x1039F && kPunctuation[245].category == Po, "last row: Ugaritic word divider");
static_assert(kPunctuation[17].code == 0x2018 && kPunctuation[17].category == Pi, "left single quotation mark");

static BreakClass punctuationBreakClass(std::uint32_t ch) {
  if (ch < kPunctuation[0].code || ch > kPunctuation[std::size(kPunctuation) - 1].code) return BreakClass::None;
  std::size_t low = 0, high = std::size(kPunctuation);
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (kPunctuation[mid].code < ch)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == std::size(kPunctuation) || kPunctuation[low].code != ch) return BreakClass::None;
  const PunctCategory category = kPunctuation[low].category;
  return category == Ps || category == Pi ? BreakClass::Before : BreakClass::After;
}

// Big5 punctuation is the 0xA1xx row; its odd codes 0xA15D to 0xA1AC are the
// opening brackets.
static BreakClass big5BreakClass(std::uint32_t ch) {
  if ((ch >> 8) != 0xA1) return BreakClass::None;
  return ch >= 0xA15D && ch <= 0xA1AC && (ch & 1) ? BreakClass::Before : BreakClass::After;
}

static void setCharWrapPoint(PrettyPrinter& p, BreakClass cls) {
  if (cls == BreakClass::Before)
    p.wrapPoint = p.lineLength;
  else if (cls == BreakClass::After)
    p.wrapPoint = p.lineLength + 1;
}

// ---- References ------------------------------------------------------------

static void appendAscii(PrettyPrinter& p, const char* text) {
  for (; *text; ++text) addLineChar(p, static_cast<unsigned char>(*text));
}

static void appendNumericRef(PrettyPrinter& p, std::uint32_t ch) {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + ch % 10);
    ch /= 10;
  } while (ch);
  addLineChar(p, '&');
  addLineChar(p, '#');
  while (n > 0) addLineChar(p, static_cast<unsigned char>(digits[--n]));
  addLineChar(p, ';');
}

static VersionSet entityVersions(Document& doc) {
  PrettyPrinter& p = doc.printer;
  if (!p.entityVersionsKnown) {
    p.entityVersions = guessVersion(doc);
    p.entityVersionsKnown = true;
  }
  return p.entityVersions;
}

// The entity name when the document's version has one and names are wanted,
// else the decimal reference.
static void appendEntityOrNumeric(Document& doc, std::uint32_t ch) {
  PrettyPrinter& p = doc.printer;
  if (!optionOn(doc, OptionId::NumericEntities)) {
    if (const char* name = entityNameFor(ch, entityVersions(doc))) {
      addLineChar(p, '&');
      appendAscii(p, name);
      addLineChar(p, ';');
      return;
    }
  }
  appendNumericRef(p, ch);
}

// XML input knows no entity names but its own: references stay numeric there.
static void appendAsciiRuleRef(Document& doc, std::uint32_t ch) {
  if (optionOn(doc, OptionId::InputXml))
    appendNumericRef(doc.printer, ch);
  else
    appendEntityOrNumeric(doc, ch);
}

static const char* nbspReference(const Document& doc) {
  return optionOn(doc, OptionId::NumericEntities) || optionOn(doc, OptionId::InputXml) ? "&#160;" : "&nbsp;";
}

// ---- What each encoding can write ---------------------------------------------

// Latin-1 characters whose byte latin0 gives to another character.
static bool latin0Displaced(std::uint32_t ch) {
  switch (ch) {
    case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE: return true;
    default: return false;
  }
}

static bool latin0Extra(std::uint32_t ch) {
  switch (ch) {
    case 0x152: case 0x153: case 0x160: case 0x161: case 0x178: case 0x17D: case 0x17E: case 0x20AC: return true;
    default: return false;
  }
}

// What the UTF-8 and UTF-16 writers leave out.
static bool unicodeWriterDrops(CharEncoding enc, std::uint32_t ch) {
  if (ch > 0x10FFFF || ch == 0xFFFE || ch == 0xFFFF) return true;
  return enc != CharEncoding::Utf8 && ch >= 0x10000 && (ch & 0xFFFF) >= 0xFFFE;
}

static CharEncoding outputEncoding(const Document& doc) {
  return static_cast<CharEncoding>(optionValue(doc, OptionId::OutputEncoding));
}

static bool sameInputEncoding(const Document& doc, CharEncoding enc) {
  return optionValue(doc, OptionId::InputEncoding) == +enc;
}

/// Whether the output stream writes the character faithfully.
static bool representable(const Document& doc, std::uint32_t ch) {
  if (ch < 0x80) return true;
  const CharEncoding enc = outputEncoding(doc);
  switch (enc) {
    case CharEncoding::Raw: return ch <= 0xFF || sameInputEncoding(doc, enc);
    case CharEncoding::Ascii: return false;
    case CharEncoding::Latin0: return (ch <= 0xFF && !latin0Displaced(ch)) || latin0Extra(ch);
    case CharEncoding::Latin1: return ch <= 0xFF;
    case CharEncoding::Utf8:
    case CharEncoding::Utf16le:
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16: return !unicodeWriterDrops(enc, ch);
    case CharEncoding::Iso2022:
    case CharEncoding::Big5:
    case CharEncoding::ShiftJis: return sameInputEncoding(doc, enc);
    case CharEncoding::Mac: return unicodeToMac(ch) >= 0;
    case CharEncoding::Win1252: return (ch >= 0xA0 && ch <= 0xFF) || (ch > 0xFF && unicodeToWin1252(ch) >= 0);
    case CharEncoding::Ibm858: return unicodeToIbm858(ch) >= 0;
  }
  return false;
}

// ---- printChar -----------------------------------------------------------------

static bool lineEndsWithBrackets(const PrettyPrinter& p) {
  return p.lineLength >= 2 && p.lineChars[p.lineLength - 1] == ']' && p.lineChars[p.lineLength - 2] == ']';
}

// Comments, raw content and names: no escaping. Inside a CDATA section that
// the printer wrapped round script content, a "]]>" of the content is split
// over two sections so that the section does not end early.
static void printUnescaped(Document& doc, std::uint32_t ch) {
  PrettyPrinter& p = doc.printer;
  if (ch == '>' && p.splitCDataEnd && lineEndsWithBrackets(p)) {
    appendAscii(p, "]]><![CDATA[>");
    return;
  }
  if (representable(doc, ch))
    addLineChar(p, ch);
  else
    appendNumericRef(p, ch);
}

// The character is not markup: it goes out as the output encoding allows.
static void printByEncoding(Document& doc, std::uint32_t ch, std::uint32_t mode) {
  PrettyPrinter& p = doc.printer;
  const CharEncoding enc = outputEncoding(doc);
  switch (enc) {
    case CharEncoding::Raw:
    case CharEncoding::Iso2022:
    case CharEncoding::ShiftJis: break;
    case CharEncoding::Utf8:
    case CharEncoding::Utf16le:
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16:
      if (optionOn(doc, OptionId::PunctuationWrap) && !(mode & PreText)) setCharWrapPoint(p, punctuationBreakClass(ch));
      if (unicodeWriterDrops(enc, ch)) {
        appendNumericRef(p, ch);
        return;
      }
      addLineChar(p, ch);
      return;
    case CharEncoding::Big5:
      if (!representable(doc, ch)) break;
      if (optionOn(doc, OptionId::PunctuationWrap) && !(mode & PreText)) setCharWrapPoint(p, big5BreakClass(ch));
      addLineChar(p, ch);
      return;
    case CharEncoding::Latin1:
      if (ch > 0xFF)
        appendEntityOrNumeric(doc, ch);
      else if (ch >= 127 && ch <= 159)
        appendNumericRef(p, ch);
      else
        addLineChar(p, ch);
      return;
    case CharEncoding::Ascii:
      if (optionOn(doc, OptionId::InputXml)) {
        if (ch > 127)
          appendNumericRef(p, ch);
        else
          addLineChar(p, ch);
      } else if (ch == '\t' || (ch >= 32 && ch <= 126)) {
        addLineChar(p, ch);
      } else {
        appendEntityOrNumeric(doc, ch);
      }
      return;
    case CharEncoding::Latin0:
    case CharEncoding::Mac:
    case CharEncoding::Win1252:
    case CharEncoding::Ibm858: break;
  }
  if (representable(doc, ch))
    addLineChar(p, ch);
  else
    appendAsciiRuleRef(doc, ch);
}

void printChar(Document& doc, std::uint32_t ch, std::uint32_t mode) {
  PrettyPrinter& p = doc.printer;
  if (ch == ' ' && !(mode & (PreText | CommentText | ValueText | RawText))) {
    if (mode & NoBreak) {
      appendAscii(p, nbspReference(doc));
      return;
    }
    p.wrapPoint = p.lineLength;  // a break may come before the blank
  }
  if (mode & (CommentText | RawText)) {
    printUnescaped(doc, ch);
    return;
  }
  switch (ch) {
    case '<': appendAscii(p, "&lt;"); return;
    case '>': appendAscii(p, "&gt;"); return;
    case '&':
      if (optionOn(doc, OptionId::QuoteAmpersand) && !optionOn(doc, OptionId::PreserveEntities)) {
        appendAscii(p, "&amp;");
        return;
      }
      break;
    case '"':
      if (optionOn(doc, OptionId::QuoteMarks)) {
        appendAscii(p, "&quot;");
        return;
      }
      break;
    case '\'':
      if (optionOn(doc, OptionId::QuoteMarks)) {
        appendAscii(p, "&#39;");
        return;
      }
      break;
    case 0xA0:
      // Without quote-nbsp the character itself goes out where the encoding
      // has it; ascii output still needs the reference.
      if (outputEncoding(doc) != CharEncoding::Raw && optionOn(doc, OptionId::QuoteNbsp)) {
        appendAscii(p, nbspReference(doc));
        return;
      }
      break;
    default: break;
  }
  if (ch >= 0x20 && ch < 0x7F) {
    addLineChar(p, ch);
    return;
  }
  printByEncoding(doc, ch, mode);
}

// ---- printText -----------------------------------------------------------------

static bool isTrimBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

static bool trimsLines(const Node* node, std::uint32_t mode) {
  return (mode & (CommentText | RawText)) && node->kind == NodeKind::TextNode && node->end > node->start;
}

int trailingBlankCount(const Document& doc, const Node* node, std::uint32_t mode) {
  if (!node || !trimsLines(node, mode) || !doc.lexer || !doc.lexer->text) return -1;
  const char* text = doc.lexer->text;
  std::uint32_t i = node->end;
  while (i > node->start && isTrimBlank(text[i - 1])) --i;
  if (i == node->start || text[i - 1] != '\n') return -1;
  return static_cast<int>(node->end - i);
}

int leadingBlankCount(const Document& doc, const Node* node, std::uint32_t position, std::uint32_t mode) {
  if (!node || !trimsLines(node, mode) || !doc.lexer || !doc.lexer->text) return -1;
  if (position < node->start || position >= node->end) return -1;
  const char* text = doc.lexer->text;
  std::uint32_t i = position;
  while (i < node->end && isTrimBlank(text[i])) ++i;
  return i > position ? static_cast<int>(i - position) : -1;
}

std::uint32_t skipIndentBlanks(std::uint32_t position, int count, std::uint32_t indent, std::uint32_t end) {
  if (count <= 0) return position;
  const std::uint32_t skip = static_cast<std::uint32_t>(count) < indent ? static_cast<std::uint32_t>(count) : indent;
  const std::uint32_t to = position + skip;
  return to < end ? to : end;
}

// ASCII characters that printChar appends as they are in every mode: the
// printable ones but the blank, the markup characters and the quotes.
static constexpr auto kPlainAscii = [] {
  std::array<bool, 128> plain{};
  for (std::uint32_t c = 0x21; c < 0x7F; ++c) plain[c] = true;
  for (const char c : {'<', '>', '&', '"', '\''}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

// kPlainAscii over all bytes, and that with the blank.
static constexpr auto kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (std::uint32_t c = 0; c < 128; ++c) plain[c] = kPlainAscii[c];
  return plain;
}();
static constexpr auto kPlainBytesAndBlank = [] {
  std::array<bool, 256> plain = kPlainBytes;
  plain[' '] = true;
  return plain;
}();

void printText(Document& doc, std::uint32_t mode, std::uint32_t indent, const Node* node) {
  PrettyPrinter& p = doc.printer;
  // A blank outside these modes marks a wrap point (printChar's rule); with
  // NoBreak it is a reference, which printChar writes.
  const bool blankWraps = !(mode & (PreText | CommentText | ValueText | RawText));
  const bool blankPlain = !blankWraps || !(mode & NoBreak);
  const Lexer* lexer = doc.lexer;
  if (!node || !lexer || !lexer->text) return;
  const char* text = lexer->text;
  std::uint32_t ix = node->start;
  std::uint32_t end = node->end < lexer->size ? node->end : lexer->size;
  const int trailing = trailingBlankCount(doc, node, mode);
  if (trailing > 0) end -= static_cast<std::uint32_t>(trailing);
  ix = skipIndentBlanks(ix, leadingBlankCount(doc, node, ix, mode), indent, end);
  const bool* const plain = blankPlain ? kPlainBytesAndBlank.data() : kPlainBytes.data();
  while (ix < end) {
    wrapIfFullAtInline(doc, indent);
    std::uint32_t ch = static_cast<unsigned char>(text[ix]);
    if (plain[ch]) {
      // A run of plain characters and blanks goes into the line at once, in
      // pieces of at most kPiece: the line only grows, so the wrap test
      // before each of them stays false until the line reaches the wrap
      // column (the first one passed it).
      constexpr std::uint64_t kPiece = 256;
      const std::int32_t spaces = p.indents[0].spaces;
      const std::uint64_t used = std::uint64_t{spaces < 0 ? 0u : static_cast<std::uint32_t>(spaces)} + p.lineLength;
      const std::uint64_t wrap = wrapColumn(doc);
      std::uint64_t room = used + 1 < wrap ? wrap - used : 1;
      if (room > kPiece) room = kPiece;
      const std::uint32_t limit = room < end - ix ? ix + static_cast<std::uint32_t>(room) : end;
      const std::uint32_t length = p.lineLength;
      if (length + (limit - ix) >= p.lineCapacity) growLineBuffer(p, length + (limit - ix) - 1);
      std::uint32_t* const out = p.lineChars + length;
      std::uint32_t lastBlank = 0xFFFFFFFFu;
      std::uint32_t i = ix;
      do {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!plain[c]) break;
        out[i - ix] = c;
        lastBlank = c == ' ' ? i : lastBlank;
      } while (++i < limit);
      if (blankWraps && lastBlank != 0xFFFFFFFFu) p.wrapPoint = length + (lastBlank - ix);
      p.lineLength = length + (i - ix);
      ix = i;
      continue;
    }
    if (ch > 127) {
      int extra = 0;
      ch = decodeUtf8FromBytes(text + ix, &extra);
      ix += static_cast<std::uint32_t>(extra);
    }
    if (ch == '\n') {
      endLine(doc, indent);
      ix = skipIndentBlanks(ix, leadingBlankCount(doc, node, ix + 1, mode), indent, end);
    } else {
      printChar(doc, ch, mode);
    }
    ++ix;
  }
}

void printName(Document& doc, const char* name, bool upper) {
  if (!name) return;
  PrettyPrinter& p = doc.printer;
  for (const char* s = name; *s; ++s) {
    std::uint32_t ch = static_cast<unsigned char>(*s);
    if (ch < 0x80) {
      if (upper && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
      addLineChar(p, ch);
      continue;
    }
    int extra = 0;
    ch = decodeUtf8FromBytes(s, &extra);
    s += extra;
    printUnescaped(doc, ch);
  }
}

}  // namespace vexa
