#pragma once
// The encoding writer: turns characters into bytes for one OutputSink. Each
// line feed becomes the configured line end, then the character is encoded
// in one of the fourteen encodings. Characters the encoding cannot represent
// are left out silently; choosing references for them is the printer's job.
//
// Buffering: a stream made by openFileOutputStream (and a document's own
// standard-error stream) collects bytes in a buffer of its own and hands them
// to its sink in one call when the buffer is full and whenever it is flushed
// (the end of a save, flushOutput, release, the panic). A stream without a
// buffer hands each byte to its sink at once. Message lines are encoded whole
// and reach the sink in one piece (writeWholeLine), so documents that share
// standard error never mix their bytes inside a line.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "context/sources.h"
#include "streams/encodings.h"

namespace vexa {

struct Document;

/// Values of the newline option.
enum NewlineKind : std::uint32_t { NewlineLf = 0, NewlineCrLf = 1, NewlineCr = 2 };

/// Bytes buffered by a stream over a file before they go to the file.
inline constexpr std::size_t kOutputBufferSize = 32 * 1024;
/// Bytes of message lines a document gathers for standard error.
inline constexpr std::size_t kStandardErrorBufferSize = 16 * 1024;

struct OutputStream {
  CharEncoding encoding = CharEncoding::Raw;  ///< How characters become bytes.
  int iso2022State = 0;                       ///< Escape-sequence state of iso2022 output, 0..5.
  std::uint32_t newline = NewlineCrLf;        ///< 0 LF, 1 CRLF, 2 CR: written for each line feed.
  OutputSink sink;                            ///< Where the bytes go; a file sink's data is its FILE*.
  std::uint8_t* buffer = nullptr;             ///< Bytes not yet handed to the sink; null: unbuffered.
  std::uint32_t used = 0;                     ///< Bytes waiting in the buffer.
  std::uint32_t capacity = 0;                 ///< Size of the buffer; 0 when there is none.
  bool gathersLines = false;                  ///< Message lines wait in the buffer too (standard
                                              ///< error, where every sink call is a system call);
                                              ///< otherwise each line goes to the sink when written.
};

/// A record from the document's allocator with no sink and no buffer yet.
[[nodiscard]] OutputStream* createOutputStream(Document& doc, CharEncoding encoding, std::uint32_t newline);
/// The same with a file sink on an open file and a buffer of kOutputBufferSize.
[[nodiscard]] OutputStream* openFileOutputStream(Document& doc, std::FILE* file, CharEncoding encoding,
                                                 std::uint32_t newline);
/// Nothing for the shared standard-error stream (or null); flushes the
/// document's own standard-error stream; otherwise flushes, closes the
/// stream's file (when it has one) and frees the record and its buffer.
void releaseOutputStream(Document& doc, OutputStream* out);
/// Flushes and frees the record and its buffer; the caller closes the file.
/// Nothing for the shared standard-error stream (or null); only a flush for
/// the document's own standard-error stream.
void freeOutputStream(Document& doc, OutputStream* out);

/// Hands every buffered byte to the sink, in one call when the sink takes
/// runs of bytes. Without a sink the bytes are dropped.
void flushOutputStream(OutputStream& out);

/// Encodings that write a character below 0x80 as that one byte (iso2022 is
/// left out: its escape state decides).
inline constexpr std::uint32_t kAsciiAsItIs =
    1u << +CharEncoding::Raw | 1u << +CharEncoding::Ascii | 1u << +CharEncoding::Latin0 |
    1u << +CharEncoding::Latin1 | 1u << +CharEncoding::Utf8 | 1u << +CharEncoding::Mac |
    1u << +CharEncoding::Win1252 | 1u << +CharEncoding::Ibm858 | 1u << +CharEncoding::Big5 |
    1u << +CharEncoding::ShiftJis;

/// Every character that is not the fast case below.
void writeCharSlow(OutputStream& out, std::uint32_t c);

/// Writes one character.
// WARNING: called per output character; measure before changing.
inline void writeChar(OutputStream& out, std::uint32_t c) {
  if (c < 0x80 && c != '\n' && out.used < out.capacity &&
      ((kAsciiAsItIs >> (+out.encoding & 31u)) & 1u)) {
    out.buffer[out.used++] = static_cast<std::uint8_t>(c);
    return;
  }
  writeCharSlow(out, c);
}

/// U+FEFF for utf8, utf16le, utf16be and utf16; nothing for other encodings.
void writeByteOrderMark(OutputStream& out);

/// Largest number of bytes one character can become (a line feed written as
/// CR LF in UTF-16).
inline constexpr std::size_t kMaxBytesPerChar = 4;

/// A stream that encodes like `out` (same encoding, line end and iso2022
/// state) into `bytes`, with no sink: for building one whole line.
OutputStream lineStreamFor(const OutputStream& out, std::uint8_t* bytes, std::size_t size);
/// Ends a line built with lineStreamFor: carries the escape state back to
/// `out` and hands the line's bytes to it as one piece. A buffered stream
/// takes the line into its buffer (flushing first when it would not fit) and,
/// unless it gathers lines, flushes; an unbuffered one gives it to the sink
/// in one call.
void writeWholeLine(OutputStream& out, const OutputStream& line);

/// The process-wide ascii/CRLF stream over standard error, with no buffer:
/// each byte or whole line goes straight to standard error. Set up once on
/// first use (safely from any thread) and never changed or freed.
OutputStream* sharedErrorStream();

/// A document's own stream over standard error: ascii, CRLF, gathering whole
/// lines in `bytes` until flushed. The caller keeps the bytes alive.
OutputStream standardErrorStream(std::uint8_t* bytes, std::size_t size);

}  // namespace vexa
