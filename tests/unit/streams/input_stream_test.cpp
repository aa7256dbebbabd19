/*
 * Feeds short byte strings to input streams and compares what comes out: decoded characters, line
 * and column positions, warning texts and the document's charProblems value. Most tests share one
 * path: a captured document supplies allocator and options, a byte buffer holds the input, a
 * stream opened over it is read until readChar returns -1, and the messages are collected from the
 * document. Decoding and byte order marks are checked row by row from tables, with a fresh
 * document for each row so that nothing carries over. The remaining tests cover push-back, the
 * hook between stream and lexer, a temporary file as source, and a stream with no source.
 */
#include "streams/input_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/byte_buffer.h"
#include "lexer/lexer.h"
#include "stream_fixture.h"

namespace vexa {
namespace {

using E = CharEncoding;
using test::bytes;
using test::describe;

// The outcome of one complete read, copied out of the document so that it can be compared after
// the document is gone.
struct Decoded {
  std::vector<int> chars;
  std::string messages;
  std::uint32_t charProblems = 0;
};

// Reads the bytes through a buffer-source stream to the end.
Decoded decodeAll(CharEncoding encoding, const std::string& input, std::uint32_t tabSize = 8) {
  // The document is declared first because the buffer uses its allocator and the stream reports to
  // it, so it has to outlive both.
  test::CapturedDocument captured;
  Document& doc = captured.doc();
  // The tab size goes into the options before the stream is opened, so it is in force from the
  // first character on.
  doc.options.value[+OptionId::TabSize] = tabSize;
  ByteBuffer buffer;
  buffer.init(doc.allocator);
  // The length is passed explicitly, so NUL bytes in the input count as data and do not end it.
  buffer.attach(input.data(), static_cast<std::uint32_t>(input.size()));
  InputStream* in = openBufferInputStream(doc, buffer, encoding);
  Decoded out;
  // The 10000 limit stops a stream that never reports its end. Such a stream then fails the check
  // that follows, where it would otherwise hang the test run.
  for (int c; (c = readChar(*in)) != -1 && out.chars.size() < 10000;) out.chars.push_back(c);
  EXPECT_EQ(readChar(*in), -1) << "the end stays the end";
  releaseInputStream(in);
  // Messages and problem bits are taken after the stream is released, so anything reported up to
  // that point is included.
  out.messages = captured.messages();
  out.charProblems = doc.charProblems;
  return out;
}

std::vector<int> spaces(int n) { return std::vector<int>(static_cast<std::size_t>(n), ' '); }
// The first list is taken by value and extended, so calls can be nested: join(join({ 'a', 'b' },
// spaces(6)), { 'x' }) gives a, b, six spaces, x.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One table row: the bytes to decode and everything the read must leave behind. The tab size comes
// last and has a default, so only the rows that need another width spell it out.
struct DecodeCase {
  const char* name;
  CharEncoding encoding;
  // A std::string can hold NUL bytes, but building one from a plain literal stops at the first
  // NUL. Rows that contain NULs therefore go through bytes() with an explicit length.
  std::string input;
  // Expected code points, without the final -1. A tab appears as the spaces it expands to: after
  // "ab" the column is 3, so with tab size 8 six spaces lead to column 9. A surrogate pair appears
  // as one value: D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. Double-byte codes are
  // lead byte * 256 + second byte, so A4 40 gives 0xA440.
  std::vector<int> chars;
  // The whole expected message text, empty when the input must decode silently. For broken UTF-8
  // the code shown is what had been accumulated so far: E2 82 gives 2 * 64 + 2 = 0x82, and F0 9F
  // 98 gives 0x1F * 64 + 0x18 = 0x7D8.
  const char* messages;
  // The exact value of the document's charProblems after the read. In this table a discarded
  // vendor code gives 1, a C1 replacement or discard in the other encodings 2, bad UTF-8 4 and a
  // bad UTF-16 pair 8.
  std::uint32_t charProblems;
  std::uint32_t tabSize = 8;
};

// Shared by the rows in which 0x93, decimal 147, is replaced by 0x201C, whether it arrives as a
// single byte or as a UTF-16 unit.
const char* const kReplacing147 = "Warning: replacing invalid character code 147\n";

// clang-format off
const DecodeCase kDecodeCases[] = {
//  name                                       encoding     input                          characters                                   messages  problems
  // Line ends.
  { "CR LF becomes one line feed",             E::Latin1,   "a\r\nb",                      { 'a', '\n', 'b' },                          "",       0 },
  { "lone CR becomes a line feed",             E::Latin1,   "a\rb",                        { 'a', '\n', 'b' },                          "",       0 },
  { "LF CR gives two line feeds",              E::Latin1,   "a\n\rb",                      { 'a', '\n', '\n', 'b' },                    "",       0 },
  { "CR CR gives two line feeds",              E::Latin1,   "a\r\rb",                      { 'a', '\n', '\n', 'b' },                    "",       0 },
  { "CR at the end",                           E::Latin1,   "a\r",                         { 'a', '\n' },                               "",       0 },
  { "character after a lone CR is decoded",    E::Win1252,  "\r\x80",                      { '\n', 0x20AC },                            "",       0 },
  { "control character after a lone CR drops", E::Latin1,   "\r\x01z",                     { '\n', 'z' },                               "",       0 },
  // Tabs.
  { "tab in column 1 gives 8 spaces",          E::Latin1,   "\tx",                         join(spaces(8), { 'x' }),                    "",       0 },
  { "two letters then a tab give 6 spaces",    E::Latin1,   "ab\tx",                       join(join({ 'a', 'b' }, spaces(6)), { 'x' }), "",      0 },
  { "two tabs give 16 spaces",                 E::Latin1,   "\t\tx",                       join(spaces(16), { 'x' }),                   "",       0 },
  { "tab-size 0 gives one space",              E::Latin1,   "\tx",                         { ' ', 'x' },                                "",       0,  0 },
  { "tab after a lone CR is expanded",         E::Latin1,   "\r\tx",                       join(join({ '\n' }, spaces(4)), { 'x' }),    "",       0,  4 },
  // Control characters.
  { "control characters vanish",               E::Latin1,   bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F"
                                                                  "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1C"
                                                                  "\x1D\x1E\x1F" "a", 28),    { 'a' },                                     "",       0 },
  { "NUL bytes vanish",                        E::Latin1,   bytes("a\0\0b", 4),            { 'a', 'b' },                                "",       0 },
  { "ESC is kept",                             E::Latin1,   "\x1B" "a",                    { 27, 'a' },                                 "",       0 },
  // Single-byte pages and the C1 check.
  { "latin1 C1 defined in 1252 is replaced",   E::Latin1,   "\x93",                        { 0x201C },                                  kReplacing147, 2 },
  { "latin1 C1 undefined is discarded",        E::Latin1,   "\x81" "a",                    { 'a' },                                     "Warning: discarding invalid character code 129\n", 2 },
  { "ascii reads Latin-1 with the C1 check",   E::Ascii,    "\xE9\x93",                    { 0xE9, 0x201C },                            kReplacing147, 2 },
  { "win1252 C1 maps silently",                E::Win1252,  "\x80\x9F",                    { 0x20AC, 0x178 },                           "",       0 },
  { "win1252 undefined byte is a vendor code", E::Win1252,  "\x8D" "a",                    { 'a' },                                     "Warning: discarding invalid character code 141\n", 1 },
  { "latin0 differences",                      E::Latin0,   "\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE\xE9",
                                                                                           { 0x20AC, 0x160, 0x161, 0x17D, 0x17E, 0x152, 0x153, 0x178, 0xE9 }, "", 0 },
  { "latin0 C1 warns",                         E::Latin0,   "\x80",                        { 0x20AC },                                  "Warning: replacing invalid character code 128\n", 2 },
  { "mac page",                                E::Mac,      "\x80\xA5\xDB\xF0" "a",        { 0xC4, 0x2022, 0x20AC, 0xF8FF, 'a' },       "",       0 },
  { "ibm858 page",                             E::Ibm858,   "\x80\xB0\xD5",                { 0xC7, 0x2591, 0x20AC },                    "",       0 },
  { "raw passes C1 bytes",                     E::Raw,      "\x93\x81",                    { 0x93, 0x81 },                              "",       0 },
  // UTF-8.
  { "utf8 sequences",                          E::Utf8,     "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                                                                           { 'a', 0xE9, 0x20AC, 0x1F600 },              "",       0 },
  { "utf8 broken sequence then a letter",      E::Utf8,     "\xE2\x82" "A",                { 0xFFFD, 'A' },                             "Warning: replacing invalid UTF-8 bytes (char. code U+0082)\n", 4 },
  { "utf8 truncated at the end of input",      E::Utf8,     "a\xF0\x9F\x98",               { 'a', 0xFFFD },                             "Warning: replacing invalid UTF-8 bytes (char. code U+07D8)\n", 4 },
  { "utf8 surrogate code point passes",        E::Utf8,     "\xED\xA0\x80",                { 0xD800 },                                  "",       0 },
  { "utf8 C1 code point is not checked",       E::Utf8,     "\xC2\x85",                    { 0x85 },                                    "",       0 },
  // UTF-16.
  { "utf16le units",                           E::Utf16le,  bytes("A\0\xAC\x20", 4),       { 'A', 0x20AC },                             "",       0 },
  { "utf16be units",                           E::Utf16be,  bytes("\0A\x20\xAC", 4),       { 'A', 0x20AC },                             "",       0 },
  { "utf16 reads big-endian",                  E::Utf16,    bytes("\0A", 2),               { 'A' },                                     "",       0 },
  { "utf16le surrogate pair",                  E::Utf16le,  bytes("\x3D\xD8\x00\xDE", 4),   { 0x1F600 },                             "",       0 },
  { "utf16le high surrogate then a letter",    E::Utf16le,  bytes("\x3D\xD8" "A\0" "B\0", 6), { 'B' },                                  "Warning: discarding invalid UTF-16 surrogate pair (char. code U+0000)\n", 8 },
  { "utf16be pair of a noncharacter drops",    E::Utf16be,  "\xD8\x3F\xDF\xFE",            {},                                          "Warning: discarding invalid UTF-16 surrogate pair (char. code U+0000)\n", 8 },
  { "utf16 lone low surrogate is kept",        E::Utf16be,  bytes("\xDC\x00\0a", 4),       { 0xDC00, 'a' },                             "",       0 },
  { "utf16 high surrogate at the end",         E::Utf16be,  "\xD8\x3D",                    {},                                          "",       0 },
  { "utf16 odd final byte ends the input",     E::Utf16le,  bytes("A\0B", 3),              { 'A' },                                     "",       0 },
  { "utf16 C1 unit is checked",                E::Utf16le,  bytes("\x93\0", 2),            { 0x201C },                                  kReplacing147, 2 },
  { "utf16 CR LF units",                       E::Utf16be,  bytes("\0\r\0\n\0a", 6),       { '\n', 'a' },                               "",       0 },
  // Double-byte codes are passed on unmapped.
  { "big5 double-byte code",                   E::Big5,     "\xA4\x40" "a",                { 0xA440, 'a' },                             "",       0 },
  { "big5 lead byte at the end",               E::Big5,     "a\xA4",                       { 'a' },                                     "",       0 },
  { "shiftjis katakana is one byte",           E::ShiftJis, "\xB1\x82\xA0",                { 0xB1, 0x82A0 },                            "",       0 },
  { "shiftjis katakana range ends included",   E::ShiftJis, "\xA1\xDF" "a",                 { 0xA1, 0xDF, 'a' },                         "",       0 },
  { "iso2022 escape sequences",                E::Iso2022,  "\x1B$B\x30\x21\x1B(Bx",       { 27, '$', 'B', 0xB0, 0xA1, 27, '(', 'B', 'x' }, "",   0 },
};
// clang-format on

TEST(InputStream, Decoding) {
  for (const DecodeCase& c : kDecodeCases) {
    // Adds the row's name to any failure below, since all rows run through the same three checks.
    SCOPED_TRACE(c.name);
    const Decoded d = decodeAll(c.encoding, c.input, c.tabSize);
    EXPECT_EQ(describe(d.chars), describe(c.chars));
    EXPECT_EQ(d.messages, c.messages);
    EXPECT_EQ(d.charProblems, c.charProblems);
  }
}

// Lines and columns of each character as it is read.
struct Position {
  int c, line, column;  // the character, then the position of the next one
  // Memberwise equality lets a whole list of positions be compared in one expectation.
  bool operator==(const Position&) const = default;
};

// Reads exactly count characters and does not stop at the end, so a caller can ask for one more
// than the input holds and also check the position reported with -1.
std::vector<Position> positions(InputStream& in, int count) {
  std::vector<Position> out;
  for (int i = 0; i < count; ++i) {
    // The read has to come before line and column are sampled, because the recorded position is
    // the one after the character.
    const int c = readChar(in);
    out.push_back({c, in.line, in.column});
  }
  return out;
}

// Keeps the input, the buffer and the stream together for one scope and releases the stream at its
// end. The captured document must be declared before this object, since its allocator and message
// sink are used until the stream is released.
class StreamOver {
 public:
  StreamOver(test::CapturedDocument& captured, const std::string& input, CharEncoding encoding = E::Latin1)
      : input_(input) {
    buffer_.init(captured.doc().allocator);
    // Attaches the member copy and not the parameter, which may be a temporary such as
    // std::string(70, 'x') that is gone once the constructor call is over.
    buffer_.attach(input_.data(), static_cast<std::uint32_t>(input_.size()));
    in_ = openBufferInputStream(captured.doc(), buffer_, encoding);
  }
  // The destructor body runs before the members are destroyed, so the stream is released while the
  // buffer and its bytes still exist.
  ~StreamOver() { releaseInputStream(in_); }
  InputStream& operator*() { return *in_; }
  InputStream* operator->() { return in_; }

 private:
  // Declared ahead of the buffer so that it is constructed before the buffer is attached to it and
  // destroyed after it.
  std::string input_;
  ByteBuffer buffer_;
  InputStream* in_;
};

TEST(InputStream, LinesAndColumns) {
  test::CapturedDocument captured;
  StreamOver in(captured, "ab\r\nc\x1B\td");
  EXPECT_EQ(in->line, 1);
  EXPECT_EQ(in->column, 1);
  // CR LF counts as one line end. The tab is met at column 2, because ESC did not move it, and
  // fills up to column 9 with seven spaces, each of which is read as a character with a position
  // of its own.
  const std::vector<Position> expected = {
      {'a', 1, 2}, {'b', 1, 3}, {'\n', 2, 1}, {'c', 2, 2}, {27, 2, 2},  // ESC takes no column
      {' ', 2, 3}, {' ', 2, 4}, {' ', 2, 5}, {' ', 2, 6}, {' ', 2, 7}, {' ', 2, 8}, {' ', 2, 9},
      {'d', 2, 10}, {-1, 2, 10},
  };
  // The 14 reads are 13 characters and the end, which leaves line and column where they were.
  EXPECT_EQ(positions(*in, 14), expected);
}

TEST(InputStream, GivingBackRestoresCharactersLinesAndColumns) {
  test::CapturedDocument captured;
  StreamOver in(captured, "a\nbc");
  const std::vector<Position> first = positions(*in, 3);  // a, LF, b
  for (int i = 2; i >= 0; --i) ungetChar(*in, first[static_cast<std::size_t>(i)].c);
  EXPECT_EQ(in->line, 1);
  EXPECT_EQ(in->column, 1);
  EXPECT_EQ(positions(*in, 4), (std::vector<Position>{{'a', 1, 2}, {'\n', 2, 1}, {'b', 2, 2}, {'c', 2, 3}}));
  ungetChar(*in, -1);  // ignored
  // The three characters given back have been read again by now, so the flag would be set only if
  // the -1 had been stored. Storing it would also put a false end in front of later reads.
  EXPECT_FALSE(in->pushed);
  EXPECT_EQ(readChar(*in), -1);
}

TEST(InputStream, PushBackStackGrowsBeyondFive) {
  test::CapturedDocument captured;
  StreamOver in(captured, "z");
  EXPECT_EQ(in->pushbackCapacity, kInitialPushback);
  // Nothing has been read yet, so these characters never came from the source; the stack accepts
  // them all the same. The letters cycle with a period of 26, which makes a lost or reordered
  // entry show up when they are read back.
  for (int i = 0; i < 1000; ++i) ungetChar(*in, 'A' + i % 26);
  // Room for 1001 means that at least one slot stays free beyond the 1000 characters held.
  EXPECT_GE(in->pushbackCapacity, 1001u);
  // Reads from the top of the stack down, starting with 'A' + 999 % 26 = 'L'. This also shows that
  // the entries stored before each enlargement were kept.
  for (int i = 999; i >= 0; --i) ASSERT_EQ(readChar(*in), 'A' + i % 26) << i;
  EXPECT_FALSE(in->pushed);
  // Once the stack is empty, reading continues with the source, whose only byte was not touched by
  // the push-backs.
  EXPECT_EQ(readChar(*in), 'z');
  EXPECT_EQ(readChar(*in), -1);
}

TEST(InputStream, PositionRingRemembersSixtyThreeColumns) {
  test::CapturedDocument captured;
  StreamOver in(captured, std::string(70, 'x'));
  for (int i = 0; i < 70; ++i) ASSERT_EQ(readChar(*in), 'x');
  EXPECT_EQ(in->column, 71);
  // Each give-back restores one remembered column: the first returns from 71 to 70, the
  // sixty-third to 8.
  for (int k = 1; k <= 63; ++k) {
    ungetChar(*in, 'x');
    ASSERT_EQ(in->column, 71 - k) << "give-back " << k;
  }
  ungetChar(*in, 'x');
  EXPECT_EQ(in->column, 0) << "beyond what the ring remembers the column is unknown";
  // Reading on counts from the unknown column 0, so 64 characters lead to 64 and not back to 71.
  // The characters themselves are all still there; only the position is lost.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(readChar(*in), 'x');
  EXPECT_EQ(in->column, 64);
  EXPECT_EQ(readChar(*in), -1);
}

// The UTF-8 and C1 warnings hand the stream's position to the lexer first,
// through the hook the lexer places on the stream; the UTF-16 one is given
// wherever the lexer stands. Without the hook the stream leaves the lexer
// alone.
TEST(InputStream, WhereInputWarningsArePlaced) {
  // In the hooked C1 and UTF-8 rows the bad bytes follow "cd" on the second line, so the warning
  // names column 3, where the bad character starts. The UTF-16 row has the hook as well and still
  // expects the lexer's own position.
  const struct {
    const char* name;
    CharEncoding encoding;
    std::string input;
    bool hooked;
    const char* message;
  } cases[] = {
      {"C1 byte at the stream position", E::Latin1, "ab\ncd\x93", true,
       "line 2 column 3 - Warning: replacing invalid character code 147\n"},
      {"bad UTF-8 at the stream position", E::Utf8, "ab\ncd\xE2\x82" "A", true,
       "line 2 column 3 - Warning: replacing invalid UTF-8 bytes (char. code U+0082)\n"},
      {"bad UTF-16 pair at the lexer position", E::Utf16le, bytes("a\0\n\0b\0\x3D\xD8" "A\0", 10), true,
       "line 7 column 9 - Warning: discarding invalid UTF-16 surrogate pair (char. code U+0000)\n"},
      {"C1 byte, no hook", E::Latin1, "ab\ncd\x93", false,
       "line 7 column 9 - Warning: replacing invalid character code 147\n"},
      {"bad UTF-8, no hook", E::Utf8, "ab\ncd\xE2\x82" "A", false,
       "line 7 column 9 - Warning: replacing invalid UTF-8 bytes (char. code U+0082)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::CapturedDocument captured;
    Document& doc = captured.doc();
    doc.lexer = makeLexer(doc);
    ASSERT_NE(doc.lexer, nullptr);
    doc.lexer->line = 7;
    doc.lexer->column = 9;
    {
      // The inner block ends the stream's life before the lexer is released, so a hooked stream
      // never outlasts the lexer it is tied to.
      StreamOver in(captured, c.input, c.encoding);
      if (c.hooked) attachLexerToStream(*doc.lexer, *in);
      // The body is empty because the warnings are raised while the characters are being decoded;
      // reading to the end is enough to trigger them.
      while (readChar(*in) != -1) {
      }
      // Checked only without the hook, since with it the C1 and UTF-8 warnings are meant to move
      // the lexer.
      if (!c.hooked) {
        EXPECT_EQ(doc.lexer->line, 7) << "the lexer did not move";
        EXPECT_EQ(doc.lexer->column, 9);
      }
    }
    releaseLexer(doc);
    EXPECT_EQ(captured.messages(), c.message);
  }
}

struct BomCase {
  const char* name;
  CharEncoding encoding;
  std::string input;
  // The expected return value of sniffByteOrderMark: 4 for the UTF-8 mark, 9 for the little-endian
  // and 10 for the big-endian UTF-16 mark. It depends on the bytes found, not on the encoding the
  // stream was opened with.
  int found;                  // -1: no mark
  // A recognised mark is consumed and must not show up here. Without one, the bytes read ahead
  // must all come back in order, even when they begin like a mark: EF BB x is read again as three
  // characters.
  std::vector<int> after;     // characters read afterwards in the stream's encoding
  // Empty when the mark fits the declared encoding. Utf16 accepts either byte order silently,
  // while Utf16be with a little-endian mark warns, although both names in that message read
  // utf-16.
  const char* messages;
};

// clang-format off
const BomCase kBomCases[] = {
//  name                                encoding     input                        found  after                   messages
  { "utf8 mark while latin1",           E::Latin1,   "\xEF\xBB\xBF",              4,     {},                     "Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-8)\n" },
  { "utf8 mark while utf8",             E::Utf8,     "\xEF\xBB\xBF" "a",          4,     { 'a' },                "" },
  { "utf16be mark while latin1",        E::Latin1,   "\xFE\xFF",                  10,    {},                     "Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-16)\n" },
  { "utf16be mark while utf16",         E::Utf16,    "\xFE\xFF",                  10,    {},                     "" },
  { "utf16be mark while utf16be",       E::Utf16be,  "\xFE\xFF",                  10,    {},                     "" },
  { "utf16le mark while utf16",         E::Utf16,    "\xFF\xFE",                  9,     {},                     "" },
  { "utf16le mark while utf16be",       E::Utf16be,  "\xFF\xFE",                  9,     {},                     "Warning: specified input encoding (utf-16) does not match actual input encoding (utf-16)\n" },
  { "no mark, bytes read again",        E::Latin1,   "\xEF\xBB" "x",              -1,    { 0xEF, 0xBB, 'x' },    "" },
  { "two bytes read again",             E::Latin1,   "ab",                        -1,    { 'a', 'b' },           "" },
  { "one byte read again",              E::Latin1,   "a",                         -1,    { 'a' },                "" },
  { "empty input",                      E::Latin1,   "",                          -1,    {},                     "" },
};
// clang-format on

TEST(InputStream, ByteOrderMark) {
  for (const BomCase& c : kBomCases) {
    SCOPED_TRACE(c.name);
    test::CapturedDocument captured;
    StreamOver in(captured, c.input, c.encoding);
    // Has to be set before the mark is looked for, because the warning is produced during that
    // call.
    captured.doc().docIn = &*in;  // the mismatch message names the encoding of the stream being read
    EXPECT_EQ(sniffByteOrderMark(*in), c.found);
    // Cleared before the stream goes out of scope, as the document lives longer and would
    // otherwise be left pointing at a released stream.
    captured.doc().docIn = nullptr;
    std::vector<int> after;
    for (int ch; (ch = readChar(*in)) != -1;) after.push_back(ch);
    EXPECT_EQ(describe(after), describe(c.after));
    EXPECT_EQ(captured.messages(), c.messages);
    // The expected text doubles as a switch: a row with a message must set exactly 0x10, and a row
    // without one must set nothing.
    EXPECT_EQ(captured.doc().charProblems, *c.messages ? 0x10u : 0u);
  }
}

TEST(InputStream, FileStreamAndItsSource) {
  test::CapturedDocument captured;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("k: v\r\nx", file);
  // A file opened for update must be repositioned between writing and reading, and the stream has
  // to start at the first byte.
  std::rewind(file);
  InputStream* in = openFileInputStream(captured.doc(), file, E::Ascii);
  ASSERT_NE(in, nullptr);
  std::string text;
  for (int c; (c = readChar(*in)) != -1;) text.push_back(static_cast<char>(c));
  EXPECT_EQ(text, "k: v\nx");
  // The source is reached through the stream object, so it must be released before the stream is.
  releaseFileSource(in->source, true);
  releaseInputStream(in);
}

TEST(InputStream, StreamWithoutSourceIsEmpty) {
  test::CapturedDocument captured;
  // No source is attached after creation, so the reads below have to cope with its absence.
  // Decoded reads, raw reads and the search for a mark all answer -1.
  InputStream* in = createInputStream(captured.doc(), E::Utf8);
  EXPECT_EQ(in->pushbackCapacity, kInitialPushback);
  EXPECT_EQ(readChar(*in), -1);
  EXPECT_EQ(readRawChar(*in), -1);
  EXPECT_EQ(sniffByteOrderMark(*in), -1);
  releaseInputStream(in);
  // Releasing a null stream must be accepted and do nothing, so callers need no check of their
  // own.
  releaseInputStream(nullptr);
}

}  // namespace
}  // namespace vexa
