/*
 * Checks the UTF-8 and UTF-16 conversions on single characters, including exactly what they report
 * when a sequence is bad. The decoding table runs twice, once over a byte array and once over a
 * source that must hand back a byte it read too far, and both must agree on value, length and
 * success. The encoding table compares what lands in an array with what reaches a sink, which
 * differ on failure. The last tests cover the text helpers, which put a replacement character in
 * place of a failure, and the surrogate arithmetic.
 */
#include "streams/utf.h"

#include <gtest/gtest.h>

#include <string>

#include "context/byte_buffer.h"
#include "stream_fixture.h"

namespace vexa {
namespace {

// One sequence and the full result expected for it. Value and count are checked for failures too,
// because a caller needs the count to know where to go on reading.
struct DecodeCase {
  const char* name;
  std::string input;       // the sequence and whatever follows it
  // On failure this holds the bits gathered so far. For E2 82 followed by 'A', the lead gives 2
  // and the continuation 2, so the value is 2 * 64 + 2 = 0x82. A lone C3 leaves just its payload,
  // 0x03.
  std::uint32_t value;     // as far as decoded
  // A byte that breaks the sequence is not counted: E2 82 'A' gives 2, and the 'A' stays available
  // as a character of its own.
  int count;               // bytes taken, first included
  bool ok;
};

// clang-format off
const DecodeCase kDecodeCases[] = {
//  name                                   input                                value      count  ok
  { "ascii byte",                          "A",                                 0x41,      1,     true  },
  { "two bytes",                           "\xC3\xA9",                          0xE9,      2,     true  },
  { "three bytes",                         "\xE2\x82\xAC",                      0x20AC,    3,     true  },
  { "four bytes",                          "\xF0\x9F\x98\x80",                  0x1F600,   4,     true  },
  { "largest code point",                  "\xF4\x8F\xBF\xBF",                  0x10FFFF,  4,     true  },
  { "surrogate code point passes",         "\xED\xA0\x80",                      0xD800,    3,     true  },
  { "overlong zero fails",                 "\xC0\x80",                          0,         2,     false },
  { "overlong three-byte form fails",      "\xE0\x80\x80",                      0,         3,     false },
  { "overlong four-byte form fails",       "\xF0\x8F\xBF\xBF",                  0xFFFF,    4,     false },
  { "U+FFFE fails",                        "\xEF\xBF\xBE",                      0xFFFE,    3,     false },
  { "U+FFFF fails",                        "\xEF\xBF\xBF",                      0xFFFF,    3,     false },
  { "beyond U+10FFFF fails",               "\xF4\x90\x80\x80",                  0x110000,  4,     false },
  { "F5 lead fails",                       "\xF5\x80\x80\x80",                  0x140000,  4,     false },
  { "five-byte form fails with length 5",  "\xF8\x88\x80\x80\x80",              0x200000,  5,     false },
  { "six-byte form fails with length 6",   "\xFC\x84\x80\x80\x80\x80",          0x4000000, 6,     false },
  { "lone continuation byte",              "\x80",                              0x80,      1,     false },
  { "FF byte",                             "\xFF",                              0xFF,      1,     false },
  { "bad continuation is not taken",       "\xE2\x82" "A",                      0x82,      2,     false },
  { "truncated at the end",                "\xE2\x82",                          0x82,      2,     false },
  { "lead byte alone at the end",          "\xC3",                              0x03,      1,     false },
};
// clang-format on

TEST(Utf8Decode, FromByteArray) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    // The terminator matters for cut-off sequences: after E2 82 the decoder meets the NUL, which
    // is no continuation byte, and stops inside the string.
    const auto* b = reinterpret_cast<const std::uint8_t*>(c.input.c_str());  // NUL-terminated
    const Utf8Decoded r = decodeUtf8(b[0], b + 1, nullptr);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.value, c.value);
  }
}

TEST(Utf8Decode, FromSourceGivesBackTheOffendingByte) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    ByteBuffer buffer;
    buffer.init(nullptr);
    buffer.attach(c.input.data(), static_cast<std::uint32_t>(c.input.size()));
    InputSource source;
    initBufferSource(source, buffer);
    // The caller takes the first byte itself. With no array given, the decoder fetches the
    // continuation bytes from the source, and so may read one byte that it has to give back.
    const Utf8Decoded r = decodeUtf8(source.getByte(source.data), nullptr, &source);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.value, c.value);
    // Whatever was not part of the sequence is read next.
    const int next = c.count < static_cast<int>(c.input.size()) ? static_cast<std::uint8_t>(c.input[c.count]) : -1;
    // After E2 82 'A' this must be 0x41, which proves the byte was given back. When the sequence
    // used up the input, the next read gives -1.
    EXPECT_EQ(source.getByte(source.data), next);
  }
}

TEST(Utf8Decode, EndOfInputAndNoContinuationSource) {
  // End of input passes through as a success, with -1 turned into 0xFFFFFFFF. Callers must
  // therefore test for the end themselves and not rely on ok.
  const Utf8Decoded end = decodeUtf8(-1, nullptr, nullptr);
  EXPECT_TRUE(end.ok);
  EXPECT_EQ(end.count, 1);
  EXPECT_EQ(end.value, 0xFFFFFFFFu);

  // With neither an array nor a source, a lead byte has nothing to continue with and fails after
  // one byte.
  const Utf8Decoded alone = decodeUtf8(0xC3, nullptr, nullptr);
  EXPECT_FALSE(alone.ok);
  EXPECT_EQ(alone.count, 1);
}

// One code point with the bytes the array must hold afterwards. Failed rows can have bytes as
// well: 0xFFFE is stored as EF BF BE although the encoding is reported as failed.
struct EncodeCase {
  const char* name;
  std::uint32_t codePoint;
  std::string bytes;  // stored in the array
  bool ok;
};

// clang-format off
const EncodeCase kEncodeCases[] = {
//  name                               code point   bytes                                   ok
  { "ascii",                           0x41,        "A",                                    true  },
  { "two bytes",                       0xE9,        "\xC3\xA9",                             true  },
  { "euro sign",                       0x20AC,      "\xE2\x82\xAC",                         true  },
  { "surrogate code point",            0xD800,      "\xED\xA0\x80",                         true  },
  { "emoji",                           0x1F600,     "\xF0\x9F\x98\x80",                     true  },
  { "U+FFFE stored but failed",        0xFFFE,      "\xEF\xBF\xBE",                         false },
  { "U+FFFF stored but failed",        0xFFFF,      "\xEF\xBF\xBF",                         false },
  { "beyond Unicode",                  0x110000,    "\xF4\x90\x80\x80",                     false },
  { "five-byte form",                  0x3FFFFFF,   "\xFB\xBF\xBF\xBF\xBF",                 false },
  { "six-byte form",                   0x7FFFFFFF,  "\xFD\xBF\xBF\xBF\xBF\xBF",             false },
  { "top bit set has no form",         0x80000000,  "",                                     false },
};
// clang-format on

TEST(Utf8Encode, BytesAndSink) {
  for (const EncodeCase& c : kEncodeCases) {
    SCOPED_TRACE(c.name);
    // The longest form takes six bytes, so eight leave room to spare.
    std::uint8_t array[8] = {};
    std::string written;
    OutputSink sink = test::stringSink(written);
    const Utf8Encoded r = encodeUtf8(c.codePoint, array, &sink);
    EXPECT_EQ(r.ok, c.ok);
    // The count limits the comparison to the bytes actually stored; it is 0 for 0x80000000, which
    // does not fit even the six-byte form.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(array), static_cast<std::size_t>(r.count)), c.bytes);
    EXPECT_EQ(written, c.ok ? c.bytes : std::string()) << "the sink gets only successful encodings";
  }
}

TEST(Utf8Text, DecodeFromBytesReplacesFailures) {
  // Starts at a value no call should leave behind, so a decoder that forgot to set it would be
  // noticed.
  int extra = -1;
  EXPECT_EQ(decodeUtf8FromBytes("\xE2\x82\xAC", &extra), 0x20ACu);
  // Counts the bytes after the first, so callers move on by 1 + extra: three bytes here, and two
  // for the broken sequence below, which lands on the 'A'.
  EXPECT_EQ(extra, 2);
  EXPECT_EQ(decodeUtf8FromBytes("\xE2\x82" "A", &extra), kReplacementChar);
  EXPECT_EQ(extra, 1) << "the letter after the broken sequence is not consumed";
  EXPECT_EQ(decodeUtf8FromBytes("\x80", &extra), kReplacementChar);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(decodeUtf8FromBytes("", &extra), 0u);
  EXPECT_EQ(extra, 0);
}

TEST(Utf8Text, EncodeToBytesWritesReplacementOnFailure) {
  char buf[8] = {};
  // The function returns the position just past the last byte written, so the difference is the
  // length.
  EXPECT_EQ(encodeUtf8ToBytes(buf, 0x1F600) - buf, 4);
  EXPECT_EQ(std::string(buf, 4), "\xF0\x9F\x98\x80");
  EXPECT_EQ(encodeUtf8ToBytes(buf, 0xFFFE) - buf, 3);
  // The buffer is reused and its fourth byte is left over from the emoji, so only the three bytes
  // of the replacement character U+FFFD are compared.
  EXPECT_EQ(std::string(buf, 3), "\xEF\xBF\xBD");
  EXPECT_EQ(encodeUtf8ToBytes(buf, 0x80000000) - buf, 3);
  EXPECT_EQ(std::string(buf, 3), "\xEF\xBF\xBD");
}

TEST(Utf16, SurrogateHelpers) {
  EXPECT_TRUE(isHighSurrogate(0xD800) && isHighSurrogate(0xDBFF) && !isHighSurrogate(0xDC00));
  EXPECT_TRUE(isLowSurrogate(0xDC00) && isLowSurrogate(0xDFFF) && !isLowSurrogate(0xE000));
  EXPECT_TRUE(isValidCodePoint(0x10FFFF) && !isValidCodePoint(0x110000));
  // The low half comes first in the argument list. 0xD83D contributes 0x3D * 0x400 = 0xF400 and
  // 0xDE00 contributes 0x200; adding 0x10000 gives 0x1F600.
  EXPECT_EQ(combineSurrogates(0xDE00, 0xD83D), 0x1F600u);
  EXPECT_EQ(combineSurrogates(0xDFFF, 0xDBFF), 0x10FFFFu);
  // The smallest supplementary code point has offset 0, so both halves come out at the start of
  // their ranges.
  const SurrogatePair pair = splitSurrogates(0x10000);
  EXPECT_TRUE(pair.ok);
  EXPECT_EQ(pair.high, 0xD800u);
  EXPECT_EQ(pair.low, 0xDC00u);
  // The last two code points of a plane are noncharacters and are refused even though the
  // arithmetic would work for them. 0xFFFF is refused because it lies below the supplementary
  // range.
  EXPECT_FALSE(splitSurrogates(0x1FFFE).ok);
  EXPECT_FALSE(splitSurrogates(0x2FFFF).ok);
  EXPECT_FALSE(splitSurrogates(0xFFFF).ok) << "not a supplementary code point";
  EXPECT_FALSE(needsSurrogates(0xFFFF));
  EXPECT_TRUE(needsSurrogates(0x10000));
}

}  // namespace
}  // namespace vexa
