#pragma once
// The encoding writer: turns characters into bytes for one OutputSink. Each
// line feed becomes the configured line end, then the character is encoded
// in one of the fourteen encodings. Characters the encoding cannot represent
// are left out silently; choosing references for them is the printer's job.

#include <cstdint>
#include <cstdio>

#include "context/sources.h"
#include "streams/encodings.h"

namespace vexa {

struct Document;

/// Values of the newline option.
enum NewlineKind : std::uint32_t { NewlineLf = 0, NewlineCrLf = 1, NewlineCr = 2 };

struct OutputStream {
  CharEncoding encoding = CharEncoding::Raw;  ///< How characters become bytes.
  int iso2022State = 0;                       ///< Escape-sequence state of iso2022 output, 0..5.
  std::uint32_t newline = NewlineCrLf;        ///< 0 LF, 1 CRLF, 2 CR: written for each line feed.
  OutputSink sink;                            ///< Where the bytes go; a file sink's data is its FILE*.
};

/// A record from the document's allocator with no sink yet.
[[nodiscard]] OutputStream* createOutputStream(Document& doc, CharEncoding encoding, std::uint32_t newline);
/// The same with a file sink on an open file.
[[nodiscard]] OutputStream* openFileOutputStream(Document& doc, std::FILE* file, CharEncoding encoding,
                                                 std::uint32_t newline);
/// Nothing for the shared standard-error stream (or null); otherwise closes
/// the stream's file (when it has one) and frees the record.
void releaseOutputStream(Document& doc, OutputStream* out);
/// Frees the record only; the caller closes the file. Nothing for the shared
/// standard-error stream (or null).
void freeOutputStream(Document& doc, OutputStream* out);

/// Writes one character.
void writeChar(OutputStream& out, std::uint32_t c);
/// U+FEFF for utf8, utf16le, utf16be and utf16; nothing for other encodings.
void writeByteOrderMark(OutputStream& out);

/// The process-wide ascii/CRLF stream over standard error, every new
/// document's errorOut; never freed.
OutputStream* sharedErrorStream();

}  // namespace vexa
