#include "streams/output_stream.h"

#include <cstring>

#include "context/document.h"
#include "streams/utf.h"

namespace vexa {

// The stream every document may be pointed at to write straight to standard
// error. It has no buffer and its encoding keeps no state, so writing through
// it changes nothing in it: threads share it without a race. Its sink needs
// stderr, which is not a constant, so it is made on first use; the language
// makes that first use safe from any number of threads.
OutputStream* sharedErrorStream() {
  static OutputStream shared = [] {
    OutputStream out{};
    out.encoding = CharEncoding::Ascii;
    out.newline = NewlineCrLf;
    initFileSink(out.sink, stderr);
    return out;
  }();
  return &shared;
}

OutputStream standardErrorStream(std::uint8_t* bytes, std::size_t size) {
  OutputStream out{};
  out.encoding = CharEncoding::Ascii;
  out.newline = NewlineCrLf;
  initFileSink(out.sink, stderr);
  out.buffer = bytes;
  out.capacity = static_cast<std::uint32_t>(size);
  out.gathersLines = true;
  return out;
}

OutputStream* createOutputStream(Document& doc, CharEncoding encoding, std::uint32_t newline) {
  auto* out = newRecord<OutputStream>(*doc.allocator);
  out->encoding = encoding;
  out->iso2022State = 0;
  out->newline = newline;
  return out;
}

OutputStream* openFileOutputStream(Document& doc, std::FILE* file, CharEncoding encoding, std::uint32_t newline) {
  OutputStream* out = createOutputStream(doc, encoding, newline);
  initFileSink(out->sink, file);
  out->buffer = newArray<std::uint8_t>(*doc.allocator, kOutputBufferSize);
  out->capacity = static_cast<std::uint32_t>(kOutputBufferSize);
  return out;
}

// The shared stream and the document's own standard-error stream are not
// records of the allocator: they are flushed, never freed.
static bool isRecord(const Document& doc, const OutputStream* out) {
  return out != sharedErrorStream() && out != &doc.standardError;
}

void releaseOutputStream(Document& doc, OutputStream* out) {
  if (!out) return;
  flushOutputStream(*out);
  if (!isRecord(doc, out)) return;
  if (out->sink.data) std::fclose(static_cast<std::FILE*>(out->sink.data));
  doc.allocator->free(out->buffer);
  freeRecord(*doc.allocator, out);
}

void freeOutputStream(Document& doc, OutputStream* out) {
  if (!out) return;
  flushOutputStream(*out);
  if (!isRecord(doc, out)) return;
  doc.allocator->free(out->buffer);
  freeRecord(*doc.allocator, out);
}

static void sinkWrite(const OutputSink& sink, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  if (sink.putBytes) {
    sink.putBytes(sink.data, bytes, count);
  } else if (sink.putByte) {
    for (std::size_t i = 0; i < count; ++i) sink.putByte(sink.data, bytes[i]);
  }
}

void flushOutputStream(OutputStream& out) {
  if (out.used == 0) return;
  sinkWrite(out.sink, out.buffer, out.used);
  out.used = 0;
}

OutputStream lineStreamFor(const OutputStream& out, std::uint8_t* bytes, std::size_t size) {
  OutputStream line{};
  line.encoding = out.encoding;
  line.iso2022State = out.iso2022State;
  line.newline = out.newline;
  line.buffer = bytes;
  line.capacity = static_cast<std::uint32_t>(size);
  return line;
}

void writeWholeLine(OutputStream& out, const OutputStream& line) {
  out.iso2022State = line.iso2022State;
  if (out.capacity == 0) {
    sinkWrite(out.sink, line.buffer, line.used);
    return;
  }
  if (out.capacity - out.used < line.used) flushOutputStream(out);
  if (line.used > out.capacity) {
    sinkWrite(out.sink, line.buffer, line.used);
    return;
  }
  std::memcpy(out.buffer + out.used, line.buffer, line.used);
  out.used += line.used;
  if (!out.gathersLines) flushOutputStream(out);
}

// A buffered stream keeps the byte; a full buffer goes to the sink first.
// An unbuffered one hands it over at once.
static inline void putByte(OutputStream& out, std::uint32_t byte) {
  if (out.capacity) {
    if (out.used == out.capacity) flushOutputStream(out);
    out.buffer[out.used++] = static_cast<std::uint8_t>(byte);
    return;
  }
  if (out.sink.putByte) out.sink.putByte(out.sink.data, static_cast<int>(byte & 0xFF));
}

// Latin-0 (ISO-8859-15) differs from Latin-1 in eight bytes.
static std::uint32_t latin0Byte(std::uint32_t c) {
  switch (c) {
    case 0x0152: return 0xBC;
    case 0x0153: return 0xBD;
    case 0x0160: return 0xA6;
    case 0x0161: return 0xA8;
    case 0x0178: return 0xBE;
    case 0x017D: return 0xB4;
    case 0x017E: return 0xB8;
    case 0x20AC: return 0xA4;
    default: return c;
  }
}

// The escape-sequence machine of ISO-2022 runs on the characters written;
// inside a double-byte run (state 5) bytes lose their top bit.
static void writeIso2022(OutputStream& out, std::uint32_t c) {
  if (c == 27) {
    out.iso2022State = 1;
    putByte(out, c);
    return;
  }
  switch (out.iso2022State) {
    case 1: out.iso2022State = c == '$' ? 2 : c == '(' ? 4 : 0; break;
    case 2: out.iso2022State = c == '(' ? 3 : 5; break;
    case 3: out.iso2022State = 5; break;
    case 4: out.iso2022State = 0; break;
    case 5: putByte(out, c & 127); return;
    default: break;
  }
  putByte(out, c);
}

static void writeUtf16Unit(OutputStream& out, std::uint32_t unit) {
  if (out.encoding == CharEncoding::Utf16le) {
    putByte(out, unit);
    putByte(out, unit >> 8);
  } else {
    putByte(out, unit >> 8);
    putByte(out, unit);
  }
}

static void writeUtf16(OutputStream& out, std::uint32_t c) {
  if (c > 0x10FFFF) return;
  if (needsSurrogates(c)) {
    const SurrogatePair pair = splitSurrogates(c);
    if (!pair.ok) return;
    writeUtf16Unit(out, pair.high);
    writeUtf16Unit(out, pair.low);
    return;
  }
  writeUtf16Unit(out, c);
}

static void writeTableByte(OutputStream& out, int byte) {
  if (byte >= 0) putByte(out, static_cast<std::uint32_t>(byte));
}

// Two- and three-byte UTF-8 straight into the buffer: the common case of
// accented letters and punctuation in a UTF-8 document. False when the
// general path must decide (no room, four bytes, U+FFFE or U+FFFF).
static inline bool putShortUtf8(OutputStream& out, std::uint32_t c) {
  if (c >= 0xFFFE || out.capacity - out.used < 3) return false;
  std::uint8_t* p = out.buffer + out.used;
  if (c < 0x800) {
    p[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
    p[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    out.used += 2;
    return true;
  }
  p[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
  p[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
  p[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
  out.used += 3;
  return true;
}

void writeCharSlow(OutputStream& out, std::uint32_t c) {
  if (c >= 0x80 && out.encoding == CharEncoding::Utf8 && putShortUtf8(out, c)) return;
  if (c == '\n') {
    if (out.newline == NewlineCrLf) {
      writeChar(out, '\r');
    } else if (out.newline == NewlineCr) {
      c = '\r';
    }
  }

  switch (out.encoding) {
    case CharEncoding::Raw:
    case CharEncoding::Ascii:
    case CharEncoding::Latin1:
      putByte(out, c);
      return;
    case CharEncoding::Latin0:
      putByte(out, latin0Byte(c));
      return;
    case CharEncoding::Win1252:
      if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        putByte(out, c);
      else if (c < 0xA0)
        return;  // C1 values themselves have no Windows-1252 byte
      else
        writeTableByte(out, unicodeToWin1252(c));
      return;
    case CharEncoding::Mac:
      if (c < 0x80)
        putByte(out, c);
      else
        writeTableByte(out, unicodeToMac(c));
      return;
    case CharEncoding::Ibm858:
      if (c < 0x80)
        putByte(out, c);
      else
        writeTableByte(out, unicodeToIbm858(c));
      return;
    case CharEncoding::Utf8: {
      if (c < 0x80) {
        putByte(out, c);
        return;
      }
      std::uint8_t bytes[6];
      const Utf8Encoded r = encodeUtf8(c, bytes, nullptr);
      if (r.ok) {
        for (int i = 0; i < r.count; ++i) putByte(out, bytes[i]);
      } else if (r.count == 0) {
        // No UTF-8 form at all: the replacement character.
        putByte(out, 0xEF);
        putByte(out, 0xBF);
        putByte(out, 0xBD);
      }
      return;
    }
    case CharEncoding::Iso2022:
      writeIso2022(out, c);
      return;
    case CharEncoding::Utf16le:
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16:
      writeUtf16(out, c);
      return;
    case CharEncoding::Big5:
    case CharEncoding::ShiftJis:
      if (c >= 0x80) putByte(out, c >> 8);
      putByte(out, c);
      return;
  }
  putByte(out, c);  // an encoding number outside the table: bytes as they are
}

void writeByteOrderMark(OutputStream& out) {
  switch (out.encoding) {
    case CharEncoding::Utf8:
    case CharEncoding::Utf16le:
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16:
      writeChar(out, 0xFEFF);
      return;
    default:
      return;
  }
}

}  // namespace vexa
