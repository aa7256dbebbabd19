#pragma once
// The decoding reader: turns the bytes of an InputSource into characters in
// one of the fourteen encodings, normalises line ends to a line feed, expands
// tabs, drops control characters, maps the C1 range and the single-byte code
// pages to Unicode, tracks line and column, and takes characters back.
//
// Ownership: a stream owns its record and its push-back stack, never its
// source. Whoever made the source releases it, after or before releasing the
// stream; `source` is a public field so that is easy:
//
//   InputStream* in = openFileInputStream(doc, file, CharEncoding::Ascii);
//   ... readChar(*in) ...
//   releaseFileSource(in->source, /*closeFile=*/true);
//   releaseInputStream(in);
//
//   ByteBuffer text; text.init(doc.allocator); text.attach(value, length + 1);
//   InputStream* in = openBufferInputStream(doc, text, CharEncoding::Ascii);
//   ... readChar(*in) ...
//   releaseInputStream(in);   // a buffer source owns nothing
//
// Problems with the input bytes are reported as warnings through the report
// module, which also records them in doc.charProblems. Just before such a
// report the stream hands its position to the position hook, when one is set
// (the lexer sets one for the document it reads, so that the message is
// placed where the stream stands); the stream itself knows nothing of markup.
//
// Fast paths: readChar takes a printable ASCII byte (and, in UTF-8, a whole
// valid sequence) straight from the mapped window of the input document when
// `readPath` says so, and takePlainText hands the lexer a whole run of such
// bytes. `readPath` is recomputed whenever something it depends on changes
// (push-back, pending tab spaces, the character after a CR, the encoding, the
// source): whoever assigns `encoding` or `source` directly afterwards calls
// updateReadPath (setInputEncoding does both).

#include <climits>
#include <cstdint>
#include <cstdio>

#include "context/allocator.h"
#include "context/byte_buffer.h"
#include "context/mapped_source.h"
#include "context/sources.h"
#include "streams/encodings.h"

namespace vexa {

struct Document;

inline constexpr std::uint32_t kPositionRingSize = 64;
inline constexpr std::uint32_t kInitialPushback = 5;

/// Receives the stream's line and column just before a problem with the
/// input is reported; `context` is what was registered with the hook.
using PositionHook = void (*)(void* context, int line, int column);

/// Values of InputStream::readPath.
inline constexpr std::uint8_t kReadGeneral = 0;      ///< every character through readCharGeneral
inline constexpr std::uint8_t kReadMappedAscii = 1;  ///< printable ASCII straight from the mapped window
inline constexpr std::uint8_t kReadMappedUtf8 = 2;   ///< that, and valid UTF-8 sequences inside the window

struct InputStream {
  int iso2022State = 0;                  ///< Escape-sequence state of the ISO-2022 decoder, 0..5.
  bool pushed = false;                   ///< Characters are waiting on the push-back stack.
  Allocator* allocator = nullptr;        ///< The document's allocator.
  int* pushback = nullptr;               ///< Characters given back, last one on top.
  std::uint32_t pushbackTop = 0;         ///< Characters on the stack.
  std::uint32_t pushbackCapacity = 0;    ///< Slots allocated; 5 at creation.
  int pendingSpaces = 0;                 ///< Spaces still to deliver for the last tab.
  int positionRing[kPositionRingSize] = {};  ///< Columns of the most recently read characters.
  std::uint16_t ringCurrent = 0;         ///< Index of the newest ring entry.
  std::uint16_t ringOldest = 0;          ///< Index of the oldest ring entry still usable.
  int column = 1;                        ///< Column of the next character, from 1 (0: unknown); stops at INT_MAX.
  int line = 1;                          ///< Line of the next character, from 1; stops at INT_MAX.
  CharEncoding encoding = CharEncoding::Raw;  ///< How bytes are decoded (set with setInputEncoding).
  InputSource source;                    ///< Where the bytes come from; not owned. Call updateReadPath after changing it.
  Document* doc = nullptr;               ///< For reports and the tab-size option.
  /// The character read after a carriage return to see whether it was a line
  /// feed; when it was not, it is decoded by the next readChar as if just read
  /// (so "\r\r" gives two line feeds and "\r\t" a tab).
  int lookahead = 0;
  bool hasLookahead = false;
  /// How readChar reads the next character (kReadGeneral, kReadMappedAscii,
  /// kReadMappedUtf8); kept by updateReadPath.
  std::uint8_t readPath = kReadGeneral;
  PositionHook positionHook = nullptr;   ///< Told the position before input problems are reported; may be null.
  void* positionContext = nullptr;       ///< Passed to the hook; not owned.
};

/// A stream with no source yet: line 1, column 1, five push-back slots.
[[nodiscard]] InputStream* createInputStream(Document& doc, CharEncoding encoding);
/// A stream over a file source on an open file; null if the source cannot be
/// made. Release the source with releaseFileSource(in->source, closeFile).
[[nodiscard]] InputStream* openFileInputStream(Document& doc, std::FILE* file, CharEncoding encoding);
/// A stream over a buffer source reading `buffer` from its `next` position.
/// The buffer belongs to the caller and must outlive the stream.
[[nodiscard]] InputStream* openBufferInputStream(Document& doc, ByteBuffer& buffer, CharEncoding encoding);
/// A stream over a mapped source on the open file; null (nothing left
/// allocated, the file still open) when the source cannot be made. Release
/// with releaseMappedSource(in->source, closeFile) and releaseInputStream(in),
/// with no read in between (the stream still takes its source for mapped).
[[nodiscard]] InputStream* openMappedInputStream(Document& doc, int file, CharEncoding encoding);
/// Frees the push-back stack and the record (not the source). Null is ignored.
void releaseInputStream(InputStream* stream);

/// Switches the decoding (after a byte-order mark, for example).
void setInputEncoding(InputStream& in, CharEncoding encoding);
/// Registers the receiver of the stream's position (null: nobody).
void setPositionHook(InputStream& in, PositionHook hook, void* context);

/// The next decoded character or -1, without normalisation.
int readRawChar(InputStream& in);
/// The next normalised character, or -1 at the end. The common case is
/// inline (below): a printable ASCII byte of the mapped input document in an
/// encoding where such a byte is that character, or a valid UTF-8 sequence
/// of it; everything else goes to readCharGeneral.
inline int readChar(InputStream& in);
/// readChar without the inline shortcut (same results).
int readCharGeneral(InputStream& in);
/// Gives a character back (restoring line and column); -1 is ignored.
void ungetChar(InputStream& in, int c);
/// Bytes taken straight from the mapped window; valid until the next read.
struct PlainText {
  const std::uint8_t* bytes = nullptr;
  std::uint32_t size = 0;
};

/// A set of ASCII bytes, for the bytes at which takePlainText stops.
struct AsciiSet {
  std::uint64_t bits[2] = {0, 0};
  constexpr bool contains(std::uint32_t byte) const {
    return byte < 128 && ((bits[byte >> 6] >> (byte & 63)) & 1) != 0;
  }
};
/// The set of the bytes of a text, e.g. asciiSet("<& \n").
constexpr AsciiSet asciiSet(const char* chars) {
  AsciiSet set;
  for (; *chars; ++chars) {
    const auto b = static_cast<unsigned char>(*chars);
    if (b < 128) set.bits[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  return set;
}

/// Takes a run of input straight from the mapped window: the bytes, from the
/// next one on, of characters that readChar would return unchanged and whose
/// bytes are already their UTF-8 form (printable ASCII, line feeds and, in
/// UTF-8, valid sequences), up to the first byte that needs decoding, is in
/// `stops`, or ends the window. Line, column and the position ring advance
/// exactly as the same characters read with readChar would advance them. An
/// empty run means: read the next character with readChar (this is always the
/// case for a stream that is not over the mapped input, or that has pushed-back
/// characters, tab spaces or a held character pending). `flags` (RunFlags)
/// ask the run to end before a UTF-8 U+00A0 too, or to take a blank that is
/// in `stops` when it follows a character of the run that is not a blank.
PlainText takePlainText(InputStream& in, const AsciiSet& stops, unsigned flags = 0);

/// The ASCII bytes that end a run: the stops and the bytes below 32 that need
/// the general path (all but the line feed: CR, tab, ESC and the control
/// characters that vanish), as a table for the per-byte test.
/// For scanning eight bytes at a time, the stops from 32 to 127 are also kept
/// as words with the byte in every lane (at most kRunWordStops of them;
/// `wordStops` is kRunWordStops + 1 when there are more, which scans byte by
/// byte).
inline constexpr std::uint32_t kRunWordStops = 8;
struct RunStops {
  bool ends[128] = {};
  std::uint64_t words[kRunWordStops] = {};
  std::uint32_t wordStops = 0;
};
constexpr RunStops runStops(const AsciiSet& stops) {
  RunStops table;
  for (std::uint32_t b = 0; b < 128; ++b) {
    table.ends[b] = stops.contains(b) || (b < 32 && b != '\n');
    if (b >= 32 && table.ends[b]) {
      if (table.wordStops < kRunWordStops) table.words[table.wordStops] = std::uint64_t{b} * 0x0101010101010101u;
      if (table.wordStops <= kRunWordStops) ++table.wordStops;
    }
  }
  return table;
}
/// takePlainText with the stops made into a table once (for the lexer's
/// constant stop sets).
PlainText takePlainText(InputStream& in, const RunStops& stops, unsigned flags = 0);

/// Flags of takePlainText.
enum RunFlags : unsigned {
  RunStopsAtNoBreakSpace = 1,  ///< A UTF-8 U+00A0 ends the run.
  RunTakesSingleBlanks = 2,    ///< A blank after a character of the run other than a blank is taken.
};

/// Consumes a byte-order mark at the start of the source and returns the
/// encoding it implies (reporting a mismatch with the stream's encoding), or
/// -1 after giving every byte back. The caller switches `encoding`.
int sniffByteOrderMark(InputStream& in);

// ---- Inline part of readChar ------------------------------------------
// WARNING: called per input character; measure before changing.

/// One more line or column; the counters stop at INT_MAX instead of wrapping.
inline int nextPosition(int n) { return n < INT_MAX ? n + 1 : n; }

/// Advances the ring index; the oldest entry moves on when the ring is full.
inline void advanceRing(InputStream& in) {
  in.ringCurrent = static_cast<std::uint16_t>((in.ringCurrent + 1) % kPositionRingSize);
  if (in.ringCurrent == in.ringOldest)
    in.ringOldest = static_cast<std::uint16_t>((in.ringOldest + 1) % kPositionRingSize);
}

/// Encodings in which a byte from 32 to 127 is always that character by
/// itself (not iso2022, where bytes of a double-byte run gain the top bit,
/// nor the UTF-16 forms).
inline constexpr std::uint32_t kAsciiTransparent =
    (1u << +CharEncoding::Raw) | (1u << +CharEncoding::Ascii) | (1u << +CharEncoding::Latin0) |
    (1u << +CharEncoding::Latin1) | (1u << +CharEncoding::Utf8) | (1u << +CharEncoding::Mac) |
    (1u << +CharEncoding::Win1252) | (1u << +CharEncoding::Ibm858) | (1u << +CharEncoding::Big5) |
    (1u << +CharEncoding::ShiftJis);

/// Recomputes `readPath` from the state it depends on.
inline void updateReadPath(InputStream& in) {
  const bool direct = in.source.getByte == mappedGetByte && !in.pushed && in.pendingSpaces == 0 &&
                      !in.hasLookahead && +in.encoding < kEncodingCount &&
                      ((kAsciiTransparent >> +in.encoding) & 1) != 0;
  in.readPath = !direct                               ? kReadGeneral
                : in.encoding == CharEncoding::Utf8 ? kReadMappedUtf8
                                                    : kReadMappedAscii;
}

/// A UTF-8 sequence of two or more bytes that the decoder accepts, with its value.
struct PlainUtf8 {
  std::uint32_t value;
  int length;  ///< 0: not a complete valid sequence inside [p, end)
};

/// Decodes the sequence at p when all of it lies before `end` and it is one
/// the UTF-8 decoder accepts (no overlong form, nothing above U+10FFFF, not
/// U+FFFE or U+FFFF; surrogate code points pass); length 0 otherwise, and for
/// an ASCII byte.
inline PlainUtf8 plainUtf8At(const std::uint8_t* p, const std::uint8_t* end) {
  const std::uint32_t b0 = p[0];
  const auto more = end - p;
  if (b0 < 0xC2) return {0, 0};
  if (b0 < 0xE0) {
    if (more < 2 || (p[1] & 0xC0) != 0x80) return {0, 0};
    return {((b0 & 0x1F) << 6) | (p[1] & 0x3Fu), 2};
  }
  if (b0 < 0xF0) {
    if (more < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return {0, 0};
    const std::uint32_t v = ((b0 & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    if (v < 0x800 || v == 0xFFFE || v == 0xFFFF) return {0, 0};
    return {v, 3};
  }
  if (b0 < 0xF5) {
    if (more < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return {0, 0};
    const std::uint32_t v = ((b0 & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    if (v < 0x10000 || v > 0x10FFFF) return {0, 0};
    return {v, 4};
  }
  return {0, 0};
}

inline int readChar(InputStream& in) {
  if (in.readPath != kReadGeneral) {
    auto& m = *static_cast<MappedSource*>(in.source.data);
    if (m.cursor < m.viewEnd && !mappedAtEnd(m)) {
      int c = *m.cursor;
      int length = 1;
      if (c < 32 || c >= 128) {
        if (c < 128 || in.readPath != kReadMappedUtf8) return readCharGeneral(in);
        const PlainUtf8 u = plainUtf8At(m.cursor, m.viewEnd);
        if (u.length == 0) return readCharGeneral(in);
        c = static_cast<int>(u.value);
        length = u.length;
      }
      m.cursor += length;
      advanceRing(in);
      in.positionRing[in.ringCurrent] = in.column;
      in.column = nextPosition(in.column);
      return c;
    }
  }
  return readCharGeneral(in);
}

}  // namespace vexa
