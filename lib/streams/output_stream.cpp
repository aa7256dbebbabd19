#include "streams/output_stream.h"

#include "context/document.h"
#include "streams/utf.h"

namespace vexa {

// The one stream every document starts with as its errorOut. Its sink is set
// on first use because stderr is not a constant expression.
static OutputStream gSharedErrorStream{CharEncoding::Ascii, 0, NewlineCrLf, {}};

OutputStream* sharedErrorStream() {
  if (!gSharedErrorStream.sink.putByte) initFileSink(gSharedErrorStream.sink, stderr);
  return &gSharedErrorStream;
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
  return out;
}

void releaseOutputStream(Document& doc, OutputStream* out) {
  if (!out || out == &gSharedErrorStream) return;
  if (out->sink.data) std::fclose(static_cast<std::FILE*>(out->sink.data));
  freeRecord(*doc.allocator, out);
}

void freeOutputStream(Document& doc, OutputStream* out) {
  if (!out || out == &gSharedErrorStream) return;
  freeRecord(*doc.allocator, out);
}

static inline void putByte(OutputStream& out, std::uint32_t byte) {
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

void writeChar(OutputStream& out, std::uint32_t c) {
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
      const Utf8Encoded r = encodeUtf8(c, nullptr, out.sink.putByte ? &out.sink : nullptr);
      if (!r.ok && r.count == 0) {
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
