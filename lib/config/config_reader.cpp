#include "config/config_reader.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory_resource>
#include <string>

#include <sys/stat.h>

#include "config/option_values.h"
#include "context/byte_buffer.h"
#include "context/document.h"
#include "dict/tags.h"
#include "lexer/char_class.h"
#include "lexer/strings.h"
#include "report/report.h"
#include "streams/encodings.h"
#include "streams/input_stream.h"

// The reader walks a configuration text one character at a time. advance is
// the only way forward; the value parsers never read past the lines they own,
// except the tag-list parser, which follows indented continuation lines and
// gives back the first character of the line after its list. Every parser
// reports its own rejection. configInput is set only while a text is read.

namespace vexa {

// Longest texts the parsers keep; longer input is cut there.
static constexpr std::size_t kOptionNameMax = 63;
static constexpr std::size_t kEncodingWordMax = 62;
static constexpr std::size_t kNewlineWordMax = 16;
static constexpr std::size_t kDoctypeWordMax = 31;
static constexpr std::size_t kKeywordMax = 63;
static constexpr std::size_t kStringMax = 8190;
static constexpr std::size_t kWordMax = 1022;
static constexpr std::size_t kCssPrefixMax = 254;
static constexpr std::size_t kTagNameMax = 1022;

static constexpr int kEnd = -1;

static bool isWhite(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
static bool isLineEnd(int c) { return c == '\r' || c == '\n' || c == '\f'; }
static bool isDigit(int c) { return c >= '0' && c <= '9'; }
// Parsers keep each character as its low 8 bits.
static char lowByte(int c) { return static_cast<char>(static_cast<unsigned char>(c & 0xFF)); }

// ---- Reader primitives ----------------------------------------------------

static int advance(Document& doc) {
  if (doc.configChar != kEnd) doc.configChar = readChar(*doc.configInput);
  return doc.configChar;
}

static int skipSpace(Document& doc) {
  while (isWhite(doc.configChar) && !isLineEnd(doc.configChar)) advance(doc);
  return doc.configChar;
}

// Moves to the first character of the next line that does not begin with
// white space, so empty and indented lines are passed over.
static int nextLine(Document& doc) {
  for (;;) {
    if (doc.configChar != '\n')
      while (doc.configChar != '\r' && doc.configChar != '\n' && doc.configChar != kEnd) advance(doc);
    if (doc.configChar == '\r') advance(doc);
    if (doc.configChar == '\n') advance(doc);
    if (!isWhite(doc.configChar)) return doc.configChar;
  }
}

// Collects characters up to white space or the end, at most `max` of them,
// into buffer (max + 1 bytes); the rest of a longer word stays unread.
static std::size_t readWord(Document& doc, char* buffer, std::size_t max) {
  std::size_t n = 0;
  for (int c = doc.configChar; n < max && c != kEnd && !isWhite(c); c = advance(doc)) buffer[n++] = lowByte(c);
  buffer[n] = '\0';
  return n;
}

static bool malformed(Document& doc, const OptionDef& row) {
  reportBadOptionArgument(doc, row.name);
  return false;
}

static void store(Document& doc, const OptionDef& row, std::uint32_t value) { doc.options.value[+row.id] = value; }

// Index of the first word equal to `word` (ASCII case ignored), or -1.
template <std::size_t N>
static int findWord(const char* const (&words)[N], const char* word) {
  for (std::size_t i = 0; i < N; ++i)
    if (compareFolded(words[i], word) == 0) return static_cast<int>(i);
  return -1;
}

// ---- Value parsers --------------------------------------------------------

static bool parseInteger(Document& doc, const OptionDef& row) {
  int c = skipSpace(doc);
  if (!isDigit(c)) return malformed(doc, row);
  std::uint32_t value = 0;
  for (; isDigit(c); c = advance(doc)) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  store(doc, row, value);
  return true;
}

// The first character decides: no, yes, or (when allowed) auto.
static bool parseFlag(Document& doc, const OptionDef& row, bool allowAuto) {
  switch (skipSpace(doc)) {
    case '0': case 'F': case 'N': case 'f': case 'n': store(doc, row, 0); return true;
    case '1': case 'T': case 'Y': case 't': case 'y': store(doc, row, 1); return true;
    case 'a': case 'A':
      if (!allowAuto) break;
      store(doc, row, 2);
      return true;
    default: break;
  }
  return malformed(doc, row);
}

static bool parseBoolean(Document& doc, const OptionDef& row) { return parseFlag(doc, row, false); }
static bool parseAutoBool(Document& doc, const OptionDef& row) { return parseFlag(doc, row, true); }

static bool parseEncoding(Document& doc, const OptionDef& row) {
  skipSpace(doc);
  char word[kEncodingWordMax + 1];
  readWord(doc, word, kEncodingWordMax);
  lowerInPlace(word);
  int encoding = encodingByName(word);
  if (encoding < 0) return malformed(doc, row);
  if (row.id == OptionId::CharEncoding)
    setEncodingTriple(doc, static_cast<std::uint32_t>(encoding));
  else
    store(doc, row, static_cast<std::uint32_t>(encoding));
  return true;
}

static bool parseNewline(Document& doc, const OptionDef& row) {
  static constexpr const char* kWords[] = {"lf", "crlf", "cr"};
  skipSpace(doc);
  char word[kNewlineWordMax + 1];
  readWord(doc, word, kNewlineWordMax);
  int value = findWord(kWords, word);
  if (value < 0) return malformed(doc, row);
  store(doc, row, static_cast<std::uint32_t>(value));
  return true;
}

// The rest of the line, or up to the closing quote when the value begins with
// one. Leading white space is dropped; later white space is kept, one space
// per character. Always succeeds, even with nothing to store.
static bool parseString(Document& doc, const OptionDef& row) {
  int c = skipSpace(doc);
  int quote = 0;
  if (c == '"' || c == '\'') {
    quote = c;
    c = advance(doc);
  }
  ScratchBlock block(*doc.allocator, kStringMax + 1);
  char* text = block.as<char>();
  std::size_t n = 0;
  for (; n < kStringMax && c != kEnd && c != '\r' && c != '\n' && c != quote; c = advance(doc)) {
    if (isWhite(c)) {
      if (n > 0) text[n++] = ' ';
    } else {
      text[n++] = lowByte(c);
    }
  }
  text[n] = '\0';
  setOptionText(doc, row.id, text);
  return true;
}

static bool parseDoctype(Document& doc, const OptionDef& row) {
  int c = skipSpace(doc);
  if (c == '"' || c == '\'') {
    parseString(doc, row);
    doc.options.value[+OptionId::DoctypeMode] = 4;
    return true;
  }
  // Word, then the doctype-mode value it selects.
  static constexpr const char* kWords[] = {"auto", "omit", "strict", "loose", "transitional"};
  static constexpr std::uint32_t kModes[] = {1, 0, 2, 3, 3};
  static_assert(std::size(kWords) == std::size(kModes), "one mode per word");
  char word[kDoctypeWordMax + 1];
  readWord(doc, word, kDoctypeWordMax);
  int index = findWord(kWords, word);
  if (index < 0) return malformed(doc, row);
  doc.options.value[+OptionId::DoctypeMode] = kModes[index];
  return true;
}

// A keyword whose position in the list is the value stored.
template <std::size_t N>
static bool parseKeyword(Document& doc, const OptionDef& row, const char* const (&words)[N]) {
  skipSpace(doc);
  char word[kKeywordMax + 1];
  readWord(doc, word, kKeywordMax);
  int value = findWord(words, word);
  if (value < 0) return malformed(doc, row);
  store(doc, row, static_cast<std::uint32_t>(value));
  return true;
}

static bool parseRepeat(Document& doc, const OptionDef& row) {
  static constexpr const char* kWords[] = {"keep-first", "keep-last"};
  return parseKeyword(doc, row, kWords);
}

static bool parseSort(Document& doc, const OptionDef& row) {
  static constexpr const char* kWords[] = {"none", "alpha"};
  return parseKeyword(doc, row, kWords);
}

static bool parseWord(Document& doc, const OptionDef& row) {
  skipSpace(doc);
  char word[kWordMax + 1];
  if (readWord(doc, word, kWordMax) == 0) return malformed(doc, row);
  setOptionText(doc, row.id, word);
  return true;
}

static bool parseCssPrefix(Document& doc, const OptionDef& row) {
  skipSpace(doc);
  char word[kCssPrefixMax + 2];
  std::size_t n = readWord(doc, word, kCssPrefixMax);
  if (n == 0 || !isValidCssPrefix(word)) return malformed(doc, row);
  word[n] = '-';
  word[n + 1] = '\0';
  setOptionText(doc, row.id, word);
  return true;
}

static bool isTagSeparator(int c) { return c == ' ' || c == '\t' || c == ',' || c == '\f'; }

// Names separated by spaces, tabs and commas; the list goes on over lines that
// begin with white space. Each name is declared as a tag of the option's kind
// and the option's text becomes the names joined by ", ".
static bool parseTagList(Document& doc, const OptionDef& row) {
  std::uint32_t kind = tagListKind(row.id);
  setOptionText(doc, row.id, nullptr);
  freeDeclaredTags(doc, kind);
  doc.userTagKinds |= kind;

  std::pmr::string joined(&doc.memory);
  char name[kTagNameMax + 1];
  std::uint32_t declared = 0;
  int c = skipSpace(doc);
  while (c != kEnd) {
    if (isTagSeparator(c)) {
      c = advance(doc);
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r') c = advance(doc);
      if (c == '\n') c = advance(doc);
      if (isWhite(c)) continue;
      // Not a continuation: the reader gets this line back as it was.
      if (c != kEnd) {
        ungetChar(*doc.configInput, c);
        ungetChar(*doc.configInput, '\n');
      }
      break;
    }
    std::size_t n = 0;
    for (; n < kTagNameMax && c != kEnd && c != ',' && !isWhite(c); c = advance(doc)) name[n++] = lowByte(c);
    name[n] = '\0';
    declareTag(doc, kind, name);
    if (declared++) joined += ", ";
    joined += name;
  }
  if (declared) setOptionText(doc, row.id, joined.c_str());
  return declared > 0;
}

using ValueParser = bool (*)(Document& doc, const OptionDef& row);

// Indexed by ValueSyntax; the internal options have no parser.
// clang-format off
static constexpr ValueParser kValueParsers[] = {
  nullptr,          // NoSyntax
  parseInteger,     // IntegerSyntax
  parseBoolean,     // BooleanSyntax
  parseAutoBool,    // AutoBoolSyntax
  parseEncoding,    // EncodingSyntax
  parseNewline,     // NewlineSyntax
  parseDoctype,     // DoctypeSyntax
  parseRepeat,      // RepeatSyntax
  parseString,      // StringSyntax
  parseWord,        // WordSyntax
  parseCssPrefix,   // CssPrefixSyntax
  parseTagList,     // TagListSyntax
  parseSort,        // SortSyntax
};
// clang-format on
static_assert(std::size(kValueParsers) == static_cast<std::uint32_t>(ValueSyntax::SortSyntax) + 1,
              "one entry per value syntax");

bool runValueParser(Document& doc, const OptionDef& row) {
  auto index = static_cast<std::uint32_t>(row.syntax);
  ValueParser parser = index < std::size(kValueParsers) ? kValueParsers[index] : nullptr;
  if (!parser) {
    reportUnknownOptionName(doc, row.name);
    return false;
  }
  return parser(doc, row);
}

// ---- Helpers --------------------------------------------------------------

void setEncodingTriple(Document& doc, std::uint32_t encoding) {
  std::uint32_t input = encoding, output = encoding;
  switch (static_cast<CharEncoding>(encoding)) {
    case CharEncoding::Ascii: input = static_cast<std::uint32_t>(CharEncoding::Latin1); break;
    case CharEncoding::Latin0:
    case CharEncoding::Mac:
    case CharEncoding::Win1252:
    case CharEncoding::Ibm858: output = static_cast<std::uint32_t>(CharEncoding::Ascii); break;
    default: break;
  }
  doc.options.value[+OptionId::CharEncoding] = encoding;
  doc.options.value[+OptionId::InputEncoding] = input;
  doc.options.value[+OptionId::OutputEncoding] = output;
}

bool isValidCssPrefix(const char* text) {
  if (!text) return false;
  static constexpr int kMaxEscapeDigits = 4;
  bool afterBackslash = false;  // the previous character was a backslash
  int escapeDigits = -1;        // digits since the last backslash; -1 outside an escape
  for (std::size_t i = 0; text[i]; ++i) {
    int c = static_cast<unsigned char>(text[i]);
    bool first = i == 0;
    if (c == '\\') {
      afterBackslash = true;
      escapeDigits = 0;
      continue;
    }
    if (isDigit(c)) {
      if (escapeDigits >= 0) {
        if (++escapeDigits > kMaxEscapeDigits) return false;
      } else if (first) {
        return false;
      }
      afterBackslash = false;
      continue;
    }
    bool allowed = isLetterChar(static_cast<std::uint32_t>(c)) || c > 160 || (c == '-' && !first) || afterBackslash;
    if (!allowed) return false;
    afterBackslash = false;
    escapeDigits = -1;
  }
  return true;
}

char* expandHomePath(Allocator& a, const char* path) {
  if (!path || path[0] != '~' || path[1] != '/') return nullptr;
  const char* home = std::getenv("HOME");
  if (!home) return nullptr;
  std::size_t size = textLength(home) + textLength(path);  // the "~" makes room for the NUL
  char* expanded = newArray<char>(a, size);
  copyString(expanded, home);
  appendString(expanded, path + 1, size);
  return expanded;
}

// Keeps the reader state of an enclosing read (there is none in normal use)
// and gives it back when the inner read ends.
namespace {
class ConfigInputScope {
 public:
  ConfigInputScope(Document& doc, InputStream* in)
      : doc_(doc), savedInput_(doc.configInput), savedChar_(doc.configChar) {
    doc.configInput = in;
    doc.configChar = readChar(*in);
  }
  ~ConfigInputScope() {
    doc_.configInput = savedInput_;
    doc_.configChar = savedChar_;
  }
  ConfigInputScope(const ConfigInputScope&) = delete;
  ConfigInputScope& operator=(const ConfigInputScope&) = delete;

 private:
  Document& doc_;
  InputStream* savedInput_;
  int savedChar_;
};
}  // namespace

bool parseOptionText(Document& doc, const OptionDef& row, const char* text) {
  // The buffer takes the terminating zero byte too; the ascii decoding drops
  // it, so the parsers see the characters a file line would give them.
  std::size_t length = textLength(text);
  if (length >= 0xFFFFFFFEu) length = 0xFFFFFFFEu;
  ByteBuffer buffer;
  buffer.init(doc.allocator);
  buffer.attach(text, static_cast<std::uint32_t>(length + 1));
  InputStream* in = openBufferInputStream(doc, buffer, CharEncoding::Ascii);
  if (!in) return false;
  bool accepted;
  {
    ConfigInputScope scope(doc, in);
    accepted = runValueParser(doc, row);
  }
  releaseInputStream(in);
  return accepted;
}

// One line of a file, starting at its first character (not white space).
static void readConfigLine(Document& doc) {
  int c = doc.configChar;
  if (c == '/' || c == '#') return;
  char name[kOptionNameMax + 1];
  std::size_t n = 0;
  for (; c != ':' && c != '\n' && c != kEnd && n < kOptionNameMax; c = advance(doc)) name[n++] = lowByte(c);
  name[n] = '\0';
  if (c != ':') return;  // no colon within the first 63 characters: not an option line
  const OptionDef* row = optionByName(name);
  advance(doc);
  if (row)
    (void)runValueParser(doc, *row);
  else
    reportUnknownOptionName(doc, name);
}

static void readConfigStream(Document& doc, InputStream* in) {
  ConfigInputScope scope(doc, in);
  skipSpace(doc);
  while (doc.configChar != kEnd) {
    readConfigLine(doc);
    nextLine(doc);
  }
}

// ---- Public operations ----------------------------------------------------

// Opens a configuration file for reading as text. A folder opens here but
// reads as nothing; it counts as a file that cannot be opened.
static std::FILE* openConfigFile(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  struct stat status;
  if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

int readConfigFile(Document* doc, const char* path, const char* encodingName) {
  if (!doc || !path) return StatusInvalid;
  Allocator& a = *doc->allocator;
  std::uint32_t errorsBefore = doc->optionErrors;
  char* expanded = expandHomePath(a, path);
  const char* name = expanded ? expanded : path;
  int encoding = encodingName ? encodingByName(encodingName) : -1;
  std::FILE* file = encoding >= 0 ? openConfigFile(name) : nullptr;
  InputStream* in = file ? openFileInputStream(*doc, file, static_cast<CharEncoding>(encoding)) : nullptr;
  if (!in) {
    if (file) std::fclose(file);
    reportFileOpenFailure(*doc, name, ReportLevel::Config);
    a.free(expanded);
    return StatusConfigNotOpened;
  }
  readConfigStream(*doc, in);
  releaseFileSource(in->source, /*closeFile=*/true);
  releaseInputStream(in);
  a.free(expanded);
  adjustOptions(*doc);
  return doc->optionErrors != errorsBefore ? 1 : 0;
}

int loadConfigFile(Document* doc, const char* path) { return readConfigFile(doc, path, "ascii"); }

int setCharEncoding(Document* doc, const char* name) {
  if (!doc) return StatusInvalid;
  int encoding = name ? encodingByName(name) : -1;
  if (encoding < 0) {
    reportBadOptionArgument(*doc, kOptions[+OptionId::CharEncoding].name);
    return StatusInvalid;
  }
  setEncodingTriple(*doc, static_cast<std::uint32_t>(encoding));
  return StatusOk;
}

std::uint32_t getOption(const Document* doc, OptionId id) {
  return doc && +id < kOptionCount ? doc->options.value[+id] : 0;
}

const char* getOptionText(const Document* doc, OptionId id) {
  return doc && +id < kOptionCount ? doc->options.text[+id] : nullptr;
}

bool setOption(Document* doc, OptionId id, std::uint32_t value) {
  if (!doc || +id >= kOptionCount) return false;
  doc->options.value[+id] = value;
  return true;
}

bool parseOptionValue(Document* doc, OptionId id, const char* text) {
  if (!doc) return false;
  const OptionDef* row = optionById(id);
  if (!row) return false;
  if (optionIsInternal(row)) {
    reportUnknownOptionName(*doc, row->name);
    return false;
  }
  if (!text) {
    reportBadOptionArgument(*doc, row->name);
    return false;
  }
  return parseOptionText(*doc, *row, text);
}

bool parseOptionByName(Document* doc, const char* name, const char* text) {
  if (!doc) return false;
  const OptionDef* row = optionByName(name);
  if (!row) {
    reportUnknownOptionName(*doc, orNull(name));
    return false;
  }
  return parseOptionValue(doc, row->id, text);
}

}  // namespace vexa
