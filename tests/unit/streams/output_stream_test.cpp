/*
 * Feeds code points to output streams and checks the exact bytes that come out. A character goes
 * through the newline rule and the encoding, then either straight to the sink or into the stream's
 * buffer, which passes bytes on when it runs full, is flushed or the stream is freed. One table of
 * cases runs first without a buffer and then through buffers of several sizes, and both runs must
 * give the same bytes. The remaining tests cover ownership: which call closes a file, what happens
 * to the shared error stream, and how a separately built line joins the bytes already waiting.
 */
#include "streams/output_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stream_fixture.h"

namespace vexa {
namespace {

// One row: the values in chars are written one by one, and bytes is the whole output they must add
// up to. A value the encoding has no form for usually adds nothing, so such rows end in an 'x' or
// another good character to show that writing goes on. Expected output containing a NUL has to go
// through bytes(p, n), because a std::string made from a plain literal stops at the first NUL.
struct WriteCase {
  const char* name;
  CharEncoding encoding;
  std::uint32_t newline;
  std::vector<std::uint32_t> chars;
  std::string bytes;
};

using E = CharEncoding;
using test::bytes;

// clang-format off
const WriteCase kWriteCases[] = {
//  name                                    encoding      newline      characters                                bytes
  { "LF kept",                              E::Ascii,     NewlineLf,   { 'a', '\n', 'b' },                       "a\nb" },
  { "CRLF",                                 E::Ascii,     NewlineCrLf, { 'a', '\n' },                            "a\r\n" },
  { "CR",                                   E::Ascii,     NewlineCr,   { 'a', '\n' },                            "a\r" },
  { "CRLF in utf16le",                      E::Utf16le,   NewlineCrLf, { '\n' },                                 bytes("\r\0\n\0", 4) },
  { "CR in utf16le",                        E::Utf16le,   NewlineCr,   { '\n' },                                 bytes("\r\0", 2) },
  { "raw writes the low byte",              E::Raw,       NewlineLf,   { 0xE9, 0x1E9 },                          "\xE9\xE9" },
  { "latin1 writes the low byte",           E::Latin1,    NewlineLf,   { 0xE9 },                                 "\xE9" },
  { "latin0 euro",                          E::Latin0,    NewlineLf,   { 0x20AC, 0xA4, 0x152, 0x17E },           "\xA4\xA4\xBC\xB8" },
  { "win1252 euro",                         E::Win1252,   NewlineLf,   { 0x20AC, 0x201C, 0xE9, 'a' },            "\x80\x93\xE9" "a" },
  { "win1252 leaves out C1 and U+0100",     E::Win1252,   NewlineLf,   { 0x81, 0x80, 0x100, 'x' },               "x" },
  { "win1252 no-break space and U+00FF",    E::Win1252,   NewlineLf,   { 0xA0, 0xFF },                           "\xA0\xFF" },
  { "mac table",                            E::Mac,       NewlineLf,   { 0xC4, 0x20AC, 0xF8FF, 0x100, 'x' },     "\x80\xDB\xF0x" },
  { "ibm858 table",                         E::Ibm858,    NewlineLf,   { 0xC7, 0x20AC, 0x2591, 0x100 },          "\x80\xD5\xB0" },
  { "utf8",                                 E::Utf8,      NewlineLf,   { 'a', 0xE9, 0x20AC, 0x1F600 },           "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" },
  { "utf8 leaves out noncharacters",        E::Utf8,      NewlineLf,   { 0xFFFE, 0xFFFF, 0x110000, 'x' },        "x" },
  { "utf8 replaces values with no form",    E::Utf8,      NewlineLf,   { 0x80000000 },                           "\xEF\xBF\xBD" },
  { "utf16be pair",                         E::Utf16be,   NewlineLf,   { 0x1F600 },                              bytes("\xD8\x3D\xDE\x00", 4)    },
  { "utf16 is big-endian",                  E::Utf16,     NewlineLf,   { 0x20AC },                               "\x20\xAC" },
  { "utf16le unit",                         E::Utf16le,   NewlineLf,   { 0x20AC },                               "\xAC\x20" },
  { "utf16 leaves out what has no form",    E::Utf16be,   NewlineLf,   { 0x110000, 0x1FFFE, 'x' },               bytes("\0x", 2) },
  { "shiftjis two bytes",                   E::ShiftJis,  NewlineLf,   { 0x82A0, 'a' },                          "\x82\xA0" "a" },
  { "big5 two bytes",                       E::Big5,      NewlineLf,   { 0xA440 },                               "\xA4\x40" },
  { "iso2022 double-byte run",              E::Iso2022,   NewlineLf,   { 27, '$', 'B', 0xB0, 0xA1 },             "\x1B$B\x30\x21" },
  { "iso2022 back to single-byte",          E::Iso2022,   NewlineLf,   { 27, '$', 'B', 0xB0, 27, '(', 'B', 0xB0 },"\x1B$B\x30\x1B(B\xB0" },
};
// clang-format on

TEST(OutputStream, WriteChar) {
  test::CapturedDocument captured;
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.name);
    std::string written;
    OutputStream* out = createOutputStream(captured.doc(), c.encoding, c.newline);
    // The sink keeps a pointer to the string, so the string must outlive the stream. The
    // comparison below comes before the stream is freed, so it also shows that a stream made this
    // way holds nothing back.
    out->sink = test::stringSink(written);
    // For the utf16be pair, 0x1F600 - 0x10000 = 0xF600; its upper ten bits give 0xD83D and its
    // lower ten 0xDE00, written as D8 3D DE 00. In the iso2022 rows, ESC $ B makes the following
    // 0xB0 go out as 0x30, with the top bit cleared, until ESC ( B lets it through unchanged.
    for (std::uint32_t ch : c.chars) writeChar(*out, ch);
    EXPECT_EQ(written, c.bytes);
    freeOutputStream(captured.doc(), out);
  }
}

TEST(OutputStream, ByteOrderMarkOnlyForUnicodeEncodings) {
  test::CapturedDocument captured;
  const struct {
    CharEncoding encoding;
    std::string bytes;
  } cases[] = {
      {E::Utf8, "\xEF\xBB\xBF"}, {E::Utf16le, "\xFF\xFE"}, {E::Utf16be, "\xFE\xFF"}, {E::Utf16, "\xFE\xFF"},
      {E::Latin1, ""},           {E::Ascii, ""},           {E::Win1252, ""},         {E::Raw, ""},
  };
  for (const auto& c : cases) {
    std::string written;
    OutputStream* out = createOutputStream(captured.doc(), c.encoding, NewlineCrLf);
    out->sink = test::stringSink(written);
    writeByteOrderMark(*out);
    // The row has no name of its own, so the encoding's name identifies it when the check fails.
    EXPECT_EQ(written, c.bytes) << encodingName(static_cast<std::uint32_t>(c.encoding));
    freeOutputStream(captured.doc(), out);
  }
}

// There is nothing to compare here: the test passes if the calls return and the captured document
// finds no live blocks when it is destroyed.
TEST(OutputStream, StreamWithoutSinkWritesNothing) {
  test::CapturedDocument captured;
  OutputStream* out = createOutputStream(captured.doc(), E::Utf8, NewlineCrLf);
  writeChar(*out, 0x20AC);
  writeChar(*out, '\n');
  writeByteOrderMark(*out);
  releaseOutputStream(captured.doc(), out);
}

TEST(OutputStream, SharedErrorStreamIsAsciiCrLfAndNeverFreed) {
  OutputStream* shared = sharedErrorStream();
  ASSERT_NE(shared, nullptr);
  // Repeated calls must return the same object, so a setting changed through one pointer is seen
  // by every user of the stream.
  EXPECT_EQ(shared, sharedErrorStream());
  EXPECT_EQ(shared->encoding, E::Ascii);
  EXPECT_EQ(shared->newline, static_cast<std::uint32_t>(NewlineCrLf));
  EXPECT_EQ(shared->sink.data, stderr);
  test::CapturedDocument captured;
  // Both ways of disposing of a stream are tried on the shared one, with a document that did not
  // create it. Each must leave it alone, or the read of sink.data that follows would touch a dead
  // object.
  releaseOutputStream(captured.doc(), shared);
  freeOutputStream(captured.doc(), shared);
  EXPECT_EQ(shared->sink.data, stderr) << "still usable";
}

TEST(OutputStream, FileStreamReleaseClosesTheFileFreeDoesNot) {
  test::CapturedDocument captured;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  OutputStream* out = openFileOutputStream(captured.doc(), file, E::Utf16le, NewlineCrLf);
  writeChar(*out, 'a');
  writeChar(*out, '\n');
  // Freeing hands the buffered bytes to the FILE, so it has to come before the flush and rewind;
  // otherwise the read below would find too little.
  freeOutputStream(captured.doc(), out);  // the file stays open
  std::fflush(file);
  std::rewind(file);
  char buf[16] = {};
  // 'a' takes two bytes in UTF-16 and the line end four, as CR and LF are each a full unit: 2 + 4
  // = 6. The array has room for 16, so surplus output would show up in the count.
  ASSERT_EQ(std::fread(buf, 1, sizeof buf, file), 6u);
  EXPECT_EQ(std::string(buf, 6), bytes("a\0\r\0\n\0", 6));

  out = openFileOutputStream(captured.doc(), file, E::Ascii, NewlineLf);
  // After this call the FILE is gone, so the test must neither use it nor close it again.
  releaseOutputStream(captured.doc(), out);  // closes the file; the allocator checks the record
}

// A sink that keeps every call apart: what one call handed over is one entry.
struct SinkCalls {
  std::vector<std::string> calls;
  std::string all() const {
    std::string text;
    for (const std::string& c : calls) text += c;
    return text;
  }
};

// With takesRuns false, putBytes stays unset and a stream has to fall back on putByte. The sink
// points at the given record, which must therefore outlive every stream using it.
OutputSink callsSink(SinkCalls& calls, bool takesRuns = true) {
  OutputSink sink;
  sink.data = &calls;
  sink.putByte = [](void* data, int byte) {
    // The count-and-character constructor makes a one-byte string even when the byte is NUL, so
    // UTF-16 output is recorded whole.
    static_cast<SinkCalls*>(data)->calls.emplace_back(1, static_cast<char>(byte));
  };
  if (takesRuns)
    sink.putBytes = [](void* data, const std::uint8_t* bytes, std::size_t count) {
      // The bytes are copied with their length, since the stream may reuse its buffer as soon as
      // the call returns.
      static_cast<SinkCalls*>(data)->calls.emplace_back(reinterpret_cast<const char*>(bytes), count);
    };
  return sink;
}

// Builds the stream by value, without a document, so there is nothing to free, but also no free
// that would flush: callers must call flushOutputStream themselves. The stream borrows the
// vector's storage, so the vector must not be resized while the stream is in use.
OutputStream bufferedStream(CharEncoding encoding, std::uint32_t newline, std::vector<std::uint8_t>& buffer,
                            SinkCalls& calls) {
  OutputStream out;
  out.encoding = encoding;
  out.newline = newline;
  out.sink = callsSink(calls);
  out.buffer = buffer.data();
  out.capacity = static_cast<std::uint32_t>(buffer.size());
  return out;
}

// The buffer changes when bytes reach the sink, never which bytes: every
// case again through buffers so small that they fill inside one character,
// and through one large enough for the whole case.
TEST(OutputStream, BufferedStreamsWriteTheSameBytes) {
  for (std::size_t size : {1u, 2u, 3u, 5u, 4096u}) {
    for (const WriteCase& c : kWriteCases) {
      SCOPED_TRACE(std::string(c.name) + ", buffer of " + std::to_string(size));
      std::vector<std::uint8_t> buffer(size);
      SinkCalls calls;
      OutputStream out = bufferedStream(c.encoding, c.newline, buffer, calls);
      for (std::uint32_t ch : c.chars) writeChar(out, ch);
      // The last bytes of a case normally still sit in the buffer, and with size 4096 all of them
      // do.
      flushOutputStream(out);
      EXPECT_EQ(calls.all(), c.bytes);
      // No call may exceed the capacity, so a character longer than the buffer is spread over
      // several calls: the four bytes of 0x1F600 need at least two with a buffer of 2.
      for (const std::string& call : calls.calls) EXPECT_LE(call.size(), size);
    }
  }
}

TEST(OutputStream, BytesWaitUntilTheBufferIsFullOrFlushed) {
  std::vector<std::uint8_t> buffer(4);
  SinkCalls calls;
  OutputStream out = bufferedStream(E::Utf8, NewlineCrLf, buffer, calls);
  // The cast keeps a char with its top bit set from turning into a huge code point through sign
  // extension.
  for (char c : std::string("abc")) writeChar(out, static_cast<std::uint8_t>(c));
  EXPECT_TRUE(calls.calls.empty());
  // This fills the buffer exactly, 4 of 4. The next character finds no room, so "abcd" leaves and
  // C3 A9 waits for the flush.
  writeChar(out, 'd');
  writeChar(out, 0xE9);  // two bytes: the full buffer goes first, in one call
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"abcd"}));
  flushOutputStream(out);
  flushOutputStream(out);  // nothing left: no empty call
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"abcd", "\xC3\xA9"}));
}

// A line built whole reaches the sink in one call, together with what was
// waiting before it, and never split across calls.
TEST(OutputStream, WholeLinesReachTheSinkInOnePiece) {
  std::uint8_t lineBytes[64];
  // Builds a line in the shared lineBytes array, using the encoding, newline rule and escape state
  // of the target stream. The returned stream still points into that array, so each line must be
  // handed to writeWholeLine before the next one is built. Lines must also fit in its 64 bytes;
  // the longest here takes 30.
  auto line = [&](const OutputStream& like, const std::string& text) {
    OutputStream whole = lineStreamFor(like, lineBytes, sizeof lineBytes);
    for (char c : text) writeChar(whole, static_cast<std::uint8_t>(c));
    return whole;
  };
  {
    SCOPED_TRACE("buffered: waiting bytes and the line in one call");
    std::vector<std::uint8_t> buffer(16);
    SinkCalls calls;
    OutputStream out = bufferedStream(E::Ascii, NewlineCrLf, buffer, calls);
    writeChar(out, '>');
    // The waiting '>' and the five bytes of "one\r\n" leave together with no flush, because this
    // stream does not gather lines.
    writeWholeLine(out, line(out, "one\n"));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{">one\r\n"}));
  }
  {
    SCOPED_TRACE("gathering: lines wait; one that does not fit sends the others first");
    std::vector<std::uint8_t> buffer(16);
    SinkCalls calls;
    OutputStream out = bufferedStream(E::Ascii, NewlineLf, buffer, calls);
    // With this set, a finished line stays in the buffer as long as there is room, instead of
    // being sent at once.
    out.gathersLines = true;
    writeWholeLine(out, line(out, "first\n"));
    writeWholeLine(out, line(out, "second\n"));
    EXPECT_TRUE(calls.calls.empty());
    // "first\n" and "second\n" fill 6 + 7 = 13 of 16 bytes. Six more would make 19, so those two
    // go out in one call and "third\n" waits. The 30-byte line after it can never fit: it pushes
    // "third\n" out and then travels in a call of its own.
    writeWholeLine(out, line(out, "third\n"));
    writeWholeLine(out, line(out, "a line longer than the buffer\n"));
    flushOutputStream(out);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"first\nsecond\n", "third\n", "a line longer than the buffer\n"}));
  }
  {
    SCOPED_TRACE("unbuffered: one call, or one byte at a time for a sink without runs");
    SinkCalls calls, oneByOne;
    OutputStream out;
    out.encoding = E::Utf16le;
    out.newline = NewlineLf;
    out.sink = callsSink(calls);
    writeWholeLine(out, line(out, "ok\n"));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{test::bytes("o\0k\0\n\0", 6)}));
    // The same line through a sink without putBytes: three characters of two bytes each become six
    // separate calls with the same content.
    out.sink = callsSink(oneByOne, false);
    writeWholeLine(out, line(out, "ok\n"));
    EXPECT_EQ(oneByOne.calls.size(), 6u);
    EXPECT_EQ(oneByOne.all(), test::bytes("o\0k\0\n\0", 6));
  }
  {
    SCOPED_TRACE("the escape state of iso2022 carries over from line to line");
    SinkCalls calls;
    OutputStream out;
    out.encoding = E::Iso2022;
    out.sink = callsSink(calls);
    // The escape sequence is seen only by the temporary line stream, so writeWholeLine must copy
    // the resulting state back to out. The next line stream picks it up from there, which is why
    // 0xB0 comes out as 0x30.
    writeWholeLine(out, line(out, "\x1B$B"));
    EXPECT_EQ(out.iso2022State, 5);
    writeWholeLine(out, line(out, "\xB0"));
    EXPECT_EQ(calls.all(), "\x1B$B\x30");
  }
}

TEST(OutputStream, FileStreamsBufferUntilReleased) {
  test::CapturedDocument captured;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  OutputStream* out = openFileOutputStream(captured.doc(), file, E::Ascii, NewlineLf);
  ASSERT_EQ(out->capacity, kOutputBufferSize);
  const std::size_t total = kOutputBufferSize + 10;
  for (std::size_t i = 0; i < total; ++i) writeChar(*out, 'x');
  // This empties only the C library's buffer. The 10 bytes beyond kOutputBufferSize are still in
  // the stream's own buffer, so the file position does not count them yet.
  std::fflush(file);
  EXPECT_EQ(std::ftell(file), static_cast<long>(kOutputBufferSize)) << "one full buffer so far";
  freeOutputStream(captured.doc(), out);
  std::fflush(file);
  EXPECT_EQ(std::ftell(file), static_cast<long>(total)) << "the rest on free";
  // Freeing the stream wrote the rest but left the file open, so closing it falls to the test.
  std::fclose(file);
}

}  // namespace
}  // namespace vexa
