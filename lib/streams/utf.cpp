/*
 * Converts between code points and UTF-8 bytes. decodeUtf8 and encodeUtf8 hold the bit work and
 * also handle the old five- and six-byte forms, which they carry through but report as failed. The
 * two wrappers below them work on plain memory and turn a failure into kReplacementChar. Nothing
 * is kept between calls; only the given source or sink moves on.
 */
#include "streams/utf.h"

namespace vexa {

static constexpr bool isContinuation(int byte) { return (byte & 0xC0) == 0x80; }

// The smallest and largest code point each sequence length may carry; values
// outside are overlong forms or beyond Unicode.
static constexpr bool inRangeForLength(std::uint32_t value, int length) {
  switch (length) {
    case 1: return value <= 0x7F;
    case 2: return value >= 0x80 && value <= 0x7FF;
    case 3: return value >= 0x800 && value <= 0xFFFF;
    case 4: return value >= 0x10000 && value <= 0x10FFFF;
    default: return false;
  }
}

Utf8Decoded decodeUtf8(int firstByte, const std::uint8_t* bytes, InputSource* source) {
  if (firstByte < 0) return {0xFFFFFFFFu, 1, true};
  const auto first = static_cast<std::uint32_t>(firstByte & 0xFF);
  if (first <= 0x7F) return {first, 1, true};

  int length = 1;
  std::uint32_t value = first;
  bool failed = false;
  if ((first & 0xE0) == 0xC0) {
    length = 2, value = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, value = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, value = first & 0x07;
  } else if ((first & 0xFC) == 0xF8) {
    // Five- and six-byte leads fail at once, yet their continuation bytes are still read, so count
    // covers the whole sequence and the caller skips it as one error.
    length = 5, value = first & 0x03, failed = true;
  } else if ((first & 0xFE) == 0xFC) {
    length = 6, value = first & 0x01, failed = true;
  } else {
    failed = true;  // a continuation byte, FE or FF
  }

  int count = length;
  if (length > 1) {
    if (bytes) {
      for (int i = 1; i < length; ++i) {
        const int byte = bytes[i - 1];
        // Stopping at the first misfit keeps the loop from reading past the terminating zero.
        // count leaves the misfit out: E2 82 41 gives 2, so decoding can resume at 41.
        if (byte == 0 || !isContinuation(byte)) {
          failed = true, count = i;
          break;
        }
        // Each step appends six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<std::uint32_t>(byte) & 0x3F);
      }
    } else if (source) {
      for (int i = 1; i < length; ++i) {
        if (source->atEnd(source->data)) {
          count = i;  // the partial value is checked as it is, and is always too small
          break;
        }
        const int byte = source->getByte(source->data);
        if (byte < 0 || !isContinuation(byte)) {
          // Only a real byte can be given back; a negative result has nothing to return.
          if (byte >= 0) source->ungetByte(source->data, byte);
          failed = true, count = i;
          break;
        }
        value = (value << 6) | (static_cast<std::uint32_t>(byte) & 0x3F);
      }
    } else {
      failed = true, count = 1;
    }
  }

  // The check uses the length the lead byte announced, not count. C0 80 yields 0, below the
  // two-byte minimum of 0x80, and F0 9F cut off by the end yields 0x1F, below 0x10000.
  if (!failed && (value == 0xFFFE || value == 0xFFFF || !inRangeForLength(value, length))) failed = true;
  return {value, count, !failed};
}

Utf8Encoded encodeUtf8(std::uint32_t c, std::uint8_t* bytes, OutputSink* sink) {
  std::uint8_t buf[6];
  int count = 0;
  bool failed = false;
  if (c < 0x80) {
    buf[0] = static_cast<std::uint8_t>(c);
    count = 1;
  } else if (c < 0x800) {
    buf[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
    buf[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    count = 2;
  } else if (c <= 0xFFFF) {
    buf[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
    buf[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
    buf[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    count = 3;
    failed = c == 0xFFFE || c == 0xFFFF;
  } else if (c <= 0x1FFFFF) {
    buf[0] = static_cast<std::uint8_t>(0xF0 | (c >> 18));
    buf[1] = static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F));
    buf[2] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
    buf[3] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    count = 4;
    // Four bytes can hold values up to 0x1FFFFF, but Unicode ends at 0x10FFFF.
    failed = c >= 0x110000;
  } else if (c <= 0x3FFFFFF) {
    buf[0] = static_cast<std::uint8_t>(0xF8 | (c >> 24));
    // The shift falls from 18 at i = 1 to 0 at i = 4, highest bits first.
    for (int i = 1; i < 5; ++i) buf[i] = static_cast<std::uint8_t>(0x80 | ((c >> (6 * (4 - i))) & 0x3F));
    count = 5;
    failed = true;
  } else if (c <= 0x7FFFFFFF) {
    buf[0] = static_cast<std::uint8_t>(0xFC | (c >> 30));
    for (int i = 1; i < 6; ++i) buf[i] = static_cast<std::uint8_t>(0x80 | ((c >> (6 * (5 - i))) & 0x3F));
    count = 6;
    failed = true;
  } else {
    failed = true;  // no UTF-8 form at all
  }

  if (bytes)
    for (int i = 0; i < count; ++i) bytes[i] = buf[i];
  if (!failed && sink)
    for (int i = 0; i < count; ++i) sink->putByte(sink->data, buf[i]);
  return {count, !failed};
}

std::uint32_t decodeUtf8FromBytes(const char* bytes, int* extraBytes) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
  // An empty text decodes as code point 0 with no extra bytes, which counts as success, so callers
  // must test for 0 before stepping on.
  const Utf8Decoded r = decodeUtf8(b[0], b[0] ? b + 1 : nullptr, nullptr);
  if (extraBytes) *extraBytes = r.count - 1;
  return r.ok ? r.value : kReplacementChar;
}

char* encodeUtf8ToBytes(char* bytes, std::uint32_t codePoint) {
  std::uint8_t buf[6];
  Utf8Encoded r = encodeUtf8(codePoint, buf, nullptr);
  // The retry replaces both buf and the count before anything is copied out, so a failed five- or
  // six-byte form never reaches the caller's smaller buffer.
  if (!r.ok) r = encodeUtf8(kReplacementChar, buf, nullptr);
  for (int i = 0; i < r.count; ++i) bytes[i] = static_cast<char>(buf[i]);
  return bytes + r.count;
}

}  // namespace vexa
