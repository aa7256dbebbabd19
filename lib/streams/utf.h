#pragma once
// UTF-8 and UTF-16 coding. Text inside the library is UTF-8; these are the
// decoder and encoder with the exact set of valid sequences, and the UTF-16
// surrogate helpers used by the streams.
//
// Valid UTF-8 is the well-formed table of Unicode 3.2 (which lets the
// surrogate code points U+D800..U+DFFF through when written in UTF-8), with
// U+FFFE and U+FFFF excluded as well.

#include <cstdint>

#include "context/sources.h"

namespace vexa {

/// Result of decoding one UTF-8 sequence.
struct Utf8Decoded {
  std::uint32_t value;  ///< The code point, as far as it was decoded; 0xFFFFFFFF for the end of input.
  int count;            ///< Bytes taken, the first byte included (shortened on failure).
  bool ok;
};

/// Decodes the sequence that starts with firstByte (0..255, or -1 for the end
/// of input, which gives value -1, count 1, ok). The continuation bytes come
/// from `bytes` (the bytes that follow the first one; a zero byte stops it)
/// when given, otherwise from `source` when given; from a source, a byte that
/// does not continue the sequence is given back to it.
Utf8Decoded decodeUtf8(int firstByte, const std::uint8_t* bytes, InputSource* source);

/// Result of encoding one code point.
struct Utf8Encoded {
  int count;  ///< Bytes produced (stored in the array even when the encoding failed).
  bool ok;
};

/// Encodes a code point. The bytes (up to 6) go into `bytes` when given, even
/// when the encoding fails; they are written to `sink` only when it succeeds.
/// U+FFFE, U+FFFF and values from 0x110000 up fail; values with the top bit
/// set produce no bytes and fail.
Utf8Encoded encodeUtf8(std::uint32_t codePoint, std::uint8_t* bytes, OutputSink* sink);

/// Decodes the sequence at `bytes` (a NUL-terminated text). Stores in
/// `*extraBytes` the number of bytes after the first that were consumed and
/// returns the code point, or U+FFFD when decoding failed.
std::uint32_t decodeUtf8FromBytes(const char* bytes, int* extraBytes);

/// Writes the UTF-8 form of the code point at `bytes` (room for 4 bytes is
/// enough) and returns the position after it; a code point that cannot be
/// encoded is written as EF BF BD (U+FFFD) instead.
char* encodeUtf8ToBytes(char* bytes, std::uint32_t codePoint);

inline constexpr std::uint32_t kReplacementChar = 0xFFFD;

constexpr bool isValidCodePoint(std::uint32_t c) { return c <= 0x10FFFF; }
constexpr bool isHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
/// The code point of a surrogate pair; note the argument order, low first.
constexpr std::uint32_t combineSurrogates(std::uint32_t low, std::uint32_t high) {
  return ((high - 0xD800) * 1024) + (low - 0xDC00) + 0x10000;
}
/// At least 0x10000 and its low 16 bits are neither 0xFFFE nor 0xFFFF.
constexpr bool isValidSupplementary(std::uint32_t c) {
  return c >= 0x10000 && (c & 0xFFFF) != 0xFFFE && (c & 0xFFFF) != 0xFFFF;
}
constexpr bool needsSurrogates(std::uint32_t c) { return c >= 0x10000; }

struct SurrogatePair {
  std::uint32_t high;
  std::uint32_t low;
  bool ok;  ///< Only for isValidSupplementary code points.
};
constexpr SurrogatePair splitSurrogates(std::uint32_t c) {
  if (!isValidSupplementary(c)) return {0, 0, false};
  return {((c - 0x10000) / 1024) + 0xD800, (c % 1024) + 0xDC00, true};
}

static_assert(combineSurrogates(0xDE00, 0xD83D) == 0x1F600, "combine spot value");
static_assert(splitSurrogates(0x1F600).high == 0xD83D && splitSurrogates(0x1F600).low == 0xDE00, "split spot value");
static_assert(!splitSurrogates(0x1FFFE).ok, "noncharacters cannot be split");

}  // namespace vexa
