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
// module, which also records them in doc.charProblems.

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
  int column = 1;                        ///< Column of the next character, from 1 (0: unknown).
  int line = 1;                          ///< Line of the next character, from 1.
  CharEncoding encoding = CharEncoding::Raw;  ///< How bytes are decoded.
  InputSource source;                    ///< Where the bytes come from; not owned.
  Document* doc = nullptr;               ///< For reports and the tab-size option.
  /// The character read after a carriage return to see whether it was a line
  /// feed; when it was not, it is decoded by the next readChar as if just read
  /// (so "\r\r" gives two line feeds and "\r\t" a tab).
  int lookahead = 0;
  bool hasLookahead = false;
};

/// A stream with no source yet: line 1, column 1, five push-back slots.
[[nodiscard]] InputStream* createInputStream(Document& doc, CharEncoding encoding);
/// A stream over a file source on an open file; null if the source cannot be
/// made. Release the source with releaseFileSource(in->source, closeFile).
[[nodiscard]] InputStream* openFileInputStream(Document& doc, std::FILE* file, CharEncoding encoding);
/// A stream over a buffer source reading `buffer` from its `next` position.
/// The buffer belongs to the caller and must outlive the stream.
[[nodiscard]] InputStream* openBufferInputStream(Document& doc, ByteBuffer& buffer, CharEncoding encoding);
/// Frees the push-back stack and the record (not the source). Null is ignored.
void releaseInputStream(InputStream* stream);

/// The next decoded character or -1, without normalisation.
int readRawChar(InputStream& in);
/// The next normalised character, or -1 at the end. The common case is
/// inline (below): a printable ASCII byte of the mapped input document in an
/// encoding where such a byte is that character; everything else goes to
/// readCharGeneral.
inline int readChar(InputStream& in);
/// readChar without the inline shortcut (same results).
int readCharGeneral(InputStream& in);
/// Gives a character back (restoring line and column); -1 is ignored.
void ungetChar(InputStream& in, int c);
/// Consumes a byte-order mark at the start of the source and returns the
/// encoding it implies (reporting a mismatch with the stream's encoding), or
/// -1 after giving every byte back. The caller switches `encoding`.
int sniffByteOrderMark(InputStream& in);

// ---- Inline part of readChar ------------------------------------------
// WARNING: called per input character; measure before changing.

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

inline int readChar(InputStream& in) {
  if (in.source.getByte == mappedGetByte && !in.pushed && in.pendingSpaces == 0 && !in.hasLookahead &&
      +in.encoding < kEncodingCount && ((kAsciiTransparent >> +in.encoding) & 1) != 0) {
    auto& m = *static_cast<MappedSource*>(in.source.data);
    if (m.cursor < m.viewEnd && !mappedAtEnd(m)) {
      const int c = *m.cursor;
      if (c >= 32 && c < 128) {
        ++m.cursor;
        advanceRing(in);
        in.positionRing[in.ringCurrent] = in.column;
        ++in.column;
        return c;
      }
    }
  }
  return readCharGeneral(in);
}

}  // namespace vexa
