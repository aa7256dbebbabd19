#include "streams/input_stream.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "context/document.h"
#include "context/mapped_source.h"
#include "report/report.h"
#include "streams/utf.h"

// Conventions: readChar is the hot path of the whole program (called once per
// input character). It calls the source's callbacks and nothing else per
// byte; reports and option reads happen only on the rare paths. Characters
// travel as int, -1 meaning the end. Every change to what readPath depends on
// is followed by updateReadPath. Lines and columns count up with
// nextPosition, which stops at INT_MAX.

namespace vexa {

InputStream* createInputStream(Document& doc, CharEncoding encoding) {
  Allocator& a = *doc.allocator;
  auto* in = newRecord<InputStream>(a);
  in->allocator = &a;
  in->pushback = newArray<int>(a, kInitialPushback);
  in->pushbackCapacity = kInitialPushback;
  in->line = 1;
  in->column = 1;
  in->encoding = encoding;
  in->doc = &doc;
  return in;
}

InputStream* openFileInputStream(Document& doc, std::FILE* file, CharEncoding encoding) {
  InputStream* in = createInputStream(doc, encoding);
  if (initFileSource(*doc.allocator, in->source, file) != 0) {
    releaseInputStream(in);
    return nullptr;
  }
  return in;
}

InputStream* openBufferInputStream(Document& doc, ByteBuffer& buffer, CharEncoding encoding) {
  InputStream* in = createInputStream(doc, encoding);
  initBufferSource(in->source, buffer);
  return in;
}

InputStream* openMappedInputStream(Document& doc, int file, CharEncoding encoding) {
  InputStream* in = createInputStream(doc, encoding);
  if (initMappedSource(*doc.allocator, in->source, file) != 0) {
    releaseInputStream(in);
    return nullptr;
  }
  updateReadPath(*in);
  return in;
}

void setInputEncoding(InputStream& in, CharEncoding encoding) {
  in.encoding = encoding;
  updateReadPath(in);
}

void setPositionHook(InputStream& in, PositionHook hook, void* context) {
  in.positionHook = hook;
  in.positionContext = context;
}

void releaseInputStream(InputStream* stream) {
  if (!stream) return;
  Allocator& a = *stream->allocator;
  a.free(stream->pushback);
  freeRecord(a, stream);
}

// Reports about the input are given at the stream's position: whoever placed
// the hook (the lexer) takes it over first.
static void handOverPosition(InputStream& in) {
  if (in.positionHook) in.positionHook(in.positionContext, in.line, in.column);
}

static void reportCharacter(InputStream& in, MessageCode code, std::uint32_t value, bool discarded) {
  handOverPosition(in);
  if (in.doc) reportCharacterProblem(*in.doc, code, value, discarded);
}

// A sequence whose longest possible form lies inside the current window of
// the mapped input is decoded from the window itself; this gives the same
// result as reading the continuation bytes through the source (a byte that
// does not continue the sequence, a zero byte included, is not taken).
static Utf8Decoded decodeFromSource(InputSource& s, int first) {
  if (s.getByte == mappedGetByte) {
    auto& m = *static_cast<MappedSource*>(s.data);
    if (m.viewEnd - m.cursor >= 5) {
      const Utf8Decoded r = decodeUtf8(first, m.cursor, nullptr);
      m.cursor += r.count - 1;
      return r;
    }
  }
  return decodeUtf8(first, nullptr, &s);
}

static int readUtf8Char(InputStream& in, int first) {
  const Utf8Decoded r = decodeFromSource(in.source, first);
  if (r.ok) return static_cast<int>(r.value);
  reportCharacter(in, MessageCode::InvalidUtf8, r.value, false);
  return static_cast<int>(kReplacementChar);
}

static int readIso2022Char(InputStream& in, int c) {
  if (c == 27) {
    in.iso2022State = 1;
    return c;
  }
  switch (in.iso2022State) {
    case 1: in.iso2022State = c == '$' ? 2 : c == '(' ? 4 : 0; break;
    case 2: in.iso2022State = c == '(' ? 3 : 5; break;
    case 3: in.iso2022State = 5; break;
    case 4: in.iso2022State = 0; break;
    case 5: return c | 128;
    default: break;
  }
  return c;
}

// The next byte of the source, -1 at the end. The mapped source of the input
// document is read inline (same results as its callbacks, without two
// indirect calls per byte); every other source through its callbacks.
static inline int sourceByte(InputSource& s) {
  if (s.getByte == mappedGetByte) {
    auto& m = *static_cast<MappedSource*>(s.data);
    return mappedAtEnd(m) ? -1 : mappedNextByte(m);
  }
  if (!s.getByte || s.atEnd(s.data)) return -1;
  return s.getByte(s.data);
}

// WARNING: called per input byte; measure before changing.
static inline int rawChar(InputStream& in) {
  InputSource& s = in.source;
  const int c = sourceByte(s);
  if (c < 0) return -1;
  switch (in.encoding) {
    case CharEncoding::Utf8:
      return c < 0x80 ? c : readUtf8Char(in, c);
    case CharEncoding::Utf16le: {
      const int second = s.getByte(s.data);
      return second < 0 ? -1 : c + 256 * second;
    }
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16: {
      const int second = s.getByte(s.data);
      return second < 0 ? -1 : 256 * c + second;
    }
    case CharEncoding::Iso2022:
      return readIso2022Char(in, c);
    case CharEncoding::Big5:
    case CharEncoding::ShiftJis: {
      if (c < 128) return c;
      if (in.encoding == CharEncoding::ShiftJis && c >= 0xA1 && c <= 0xDF) return c;  // single-byte katakana
      const int second = s.getByte(s.data);
      return second < 0 ? -1 : 256 * c + second;
    }
    default:
      return c;
  }
}

int readRawChar(InputStream& in) { return rawChar(in); }

static int popPushed(InputStream& in) {
  const int c = in.pushback[--in.pushbackTop];
  if (in.pushbackTop == 0) {
    in.pushed = false;
    updateReadPath(in);
  }
  if (c == '\n') {
    in.line = nextPosition(in.line);
    in.column = 1;
  } else {
    in.column = nextPosition(in.column);
  }
  advanceRing(in);
  return c;
}

// Spaces still owed after the one returned for a tab, so that the next
// character lands on column 1, n + 1, 2n + 1, ...
static int tabSpaces(const InputStream& in) {
  const std::int64_t n = in.doc ? optionValue(*in.doc, OptionId::TabSize) : 0;
  if (n <= 0) return 0;
  std::int64_t offset = (static_cast<std::int64_t>(in.column) - 1) % n;
  if (offset < 0) offset += n;  // an unknown column (0) after long give-backs
  const std::int64_t pending = n - offset - 1;
  return pending > INT32_MAX ? INT32_MAX : static_cast<int>(pending);
}

// The C1 range: Windows-1252 (and Mac OS Roman input, which never gets here
// with such a value) take the Windows-1252 characters silently; any other
// encoding warns. Returns the character, or 0 when it is dropped.
static int checkC1(InputStream& in, int c) {
  handOverPosition(in);
  const std::uint32_t mapped = win1252ToUnicode(static_cast<std::uint32_t>(c));
  const bool vendor = in.encoding == CharEncoding::Win1252 || in.encoding == CharEncoding::Mac;
  if (vendor) {
    if (mapped) return static_cast<int>(mapped);
    if (in.doc) reportCharacterProblem(*in.doc, MessageCode::VendorCharacterCode, static_cast<std::uint32_t>(c), true);
    return 0;
  }
  if (in.doc)
    reportCharacterProblem(*in.doc, MessageCode::InvalidCharacterCode, static_cast<std::uint32_t>(c), mapped == 0);
  return static_cast<int>(mapped);
}

static std::uint32_t latin0ToUnicode(std::uint32_t c) {
  switch (c) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return c;
  }
}

// A UTF-16 high surrogate needs the low one that follows; a bad pair drops
// both code units. Returns the code point, 0 for a dropped pair, -1 at the end.
// Unlike the UTF-8 and C1 warnings, this one is given at the lexer's position
// as it stands: the stream's position is not copied into it first.
static int combineUtf16(InputStream& in, int high) {
  const int low = rawChar(in);
  if (low < 0) return -1;
  const auto h = static_cast<std::uint32_t>(high), l = static_cast<std::uint32_t>(low);
  if (isLowSurrogate(l)) {
    const std::uint32_t combined = combineSurrogates(l, h);
    if (isValidSupplementary(combined)) return static_cast<int>(combined);
  }
  if (in.doc) reportCharacterProblem(*in.doc, MessageCode::InvalidUtf16, 0, true);
  return 0;
}

// WARNING: called per input character; measure before changing.
int readCharGeneral(InputStream& in) {
  if (in.pushed) return popPushed(in);

  advanceRing(in);
  in.positionRing[in.ringCurrent] = in.column;

  if (in.pendingSpaces > 0) {
    if (--in.pendingSpaces == 0) updateReadPath(in);
    in.column = nextPosition(in.column);
    return ' ';
  }

  for (;;) {
    int c;
    if (in.hasLookahead) {
      c = in.lookahead;
      in.hasLookahead = false;
      updateReadPath(in);
    } else {
      c = rawChar(in);
    }
    if (c < 0) return -1;

    if (c < 32) {
      if (c == '\n') {
        in.line = nextPosition(in.line);
        in.column = 1;
        return '\n';
      }
      if (c == '\r') {
        // CR LF, a lone CR and a lone LF all become one line feed. The
        // character after a lone CR is decoded next time as if just read.
        const int next = rawChar(in);
        if (next >= 0 && next != '\n') {
          in.lookahead = next;
          in.hasLookahead = true;
          updateReadPath(in);
        }
        in.line = nextPosition(in.line);
        in.column = 1;
        return '\n';
      }
      if (c == '\t') {
        in.pendingSpaces = tabSpaces(in);
        if (in.pendingSpaces > 0) updateReadPath(in);
        in.column = nextPosition(in.column);
        return ' ';
      }
      if (c == 27) return c;
      continue;  // other control characters vanish
    }

    switch (in.encoding) {
      case CharEncoding::Raw:
      case CharEncoding::Iso2022:
      case CharEncoding::Utf8:
      case CharEncoding::Big5:
      case CharEncoding::ShiftJis:
        in.column = nextPosition(in.column);
        return c;
      case CharEncoding::Utf16le:
      case CharEncoding::Utf16be:
      case CharEncoding::Utf16:
        if (isHighSurrogate(static_cast<std::uint32_t>(c))) {
          c = combineUtf16(in, c);
          if (c < 0) return -1;
          if (c == 0) continue;
        }
        break;
      case CharEncoding::Latin0:
        c = static_cast<int>(latin0ToUnicode(static_cast<std::uint32_t>(c)));
        break;
      case CharEncoding::Mac:
        c = static_cast<int>(macToUnicode(static_cast<std::uint32_t>(c)));
        break;
      case CharEncoding::Ibm858:
        c = static_cast<int>(ibm858ToUnicode(static_cast<std::uint32_t>(c)));
        break;
      default:
        break;
    }

    if (c >= 0x80 && c <= 0x9F) {
      c = checkC1(in, c);
      if (c == 0) continue;
    }
    in.column = nextPosition(in.column);
    return c;
  }
}

void ungetChar(InputStream& in, int c) {
  if (c < 0) return;
  in.pushed = true;
  in.readPath = kReadGeneral;
  if (in.pushbackTop + 1 >= in.pushbackCapacity) {
    // Doubling keeps many give-backs linear; the stack never shrinks.
    std::uint32_t capacity = in.pushbackCapacity * 2;
    if (capacity < in.pushbackTop + 2) capacity = in.pushbackTop + 2;
    in.pushback = static_cast<int*>(in.allocator->realloc(in.pushback, capacity * sizeof(int)));
    in.pushbackCapacity = capacity;
  }
  in.pushback[in.pushbackTop++] = c;
  if (c == '\n') --in.line;
  if (in.ringCurrent == in.ringOldest) {
    in.column = 0;  // given back further than the ring remembers
    return;
  }
  in.column = in.positionRing[in.ringCurrent];
  in.ringCurrent = static_cast<std::uint16_t>((in.ringCurrent + kPositionRingSize - 1) % kPositionRingSize);
}

// Saturating position arithmetic: `steps` calls of nextPosition on n.
static int advancedPosition(int n, std::uint64_t steps) {
  const std::uint64_t to = static_cast<std::uint64_t>(n) + steps;
  return to >= INT_MAX ? INT_MAX : static_cast<int>(to);
}

// The characters of [from, to) inside a run: its bytes but the continuation
// bytes of multi-byte sequences (`multibyte`: the run has any).
static std::uint64_t charactersIn(const std::uint8_t* from, const std::uint8_t* to, bool multibyte) {
  if (!multibyte) return static_cast<std::uint64_t>(to - from);
  std::uint64_t n = 0;
  for (; from < to; ++from) n += (*from & 0xC0) != 0x80;
  return n;
}

// The bytes of a word in reading order from the lowest.
static std::uint64_t byteSwapped(std::uint64_t w) {
  std::uint64_t r = 0;
  for (int i = 0; i < 8; ++i, w >>= 8) r = (r << 8) | (w & 0xFF);
  return r;
}

// Eight bytes at a time: the bytes that may end a run or need more than a
// step (below 32, the line feed included, from 128, and the stops from 32 to
// 127) are marked by the top bit of their lane, exactly; the word stops are
// words[First..Stops). With Blanks, a blank is marked only after a blank or
// at the start of the run (`blankBefore`: the byte before p is one, or p
// starts the run): a blank after another character is taken.
template <std::uint32_t First, std::uint32_t Stops, bool Blanks>
static const std::uint8_t* skipPlainWords(const std::uint8_t* p, const std::uint8_t* end, const std::uint64_t* words,
                                          bool blankBefore) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr std::uint64_t kUp32 = 0x6060606060606060u;
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  std::uint64_t stop[Stops > First ? Stops - First : 1] = {};
  for (std::uint32_t i = First; i < Stops; ++i) stop[i - First] = words[i];
  std::uint64_t carry = blankBefore ? 0x80 : 0;
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) w = byteSwapped(w);
    std::uint64_t marks = (w | ~((w & kLow7) + kUp32)) & kHigh;
    for (std::uint32_t i = First; i < Stops; ++i) {
      const std::uint64_t t = w ^ stop[i - First];
      marks |= ~(((t & kLow7) + kLow7) | t) & kHigh;
    }
    if constexpr (Blanks) {
      const std::uint64_t t = w ^ kBlanks;
      const std::uint64_t blanks = ~(((t & kLow7) + kLow7) | t) & kHigh;
      marks |= blanks & ((blanks << 8) | carry);
      carry = blanks >> 56;
    }
    if (marks != 0) return p + (std::countr_zero(marks) >> 3);
    p += 8;
  }
  return p;
}

struct ScanResult {
  const std::uint8_t* end;
  std::uint64_t newlines;
  std::uint64_t continuation;
};

// The run from `start`: the bytes between the marked ones are skipped a word
// at a time (with more stops than the words hold, Stops is kRunWordStops + 1
// and every byte is looked at).
template <std::uint32_t Stops>
static ScanResult scanRun(const InputStream& in, const RunStops& stops, const std::uint8_t* start,
                          const std::uint8_t* end, unsigned flags) {
  const bool* const ends = stops.ends;
  const bool utf8 = in.readPath == kReadMappedUtf8;
  const bool noBreakStops = (flags & RunStopsAtNoBreakSpace) != 0;
  const bool singleBlanks = (flags & RunTakesSingleBlanks) != 0;
  const bool blanksTaken = singleBlanks && ends[' '];
  const std::uint8_t* p = start;
  std::uint64_t newlines = 0, continuation = 0;
  while (p < end) {
    if constexpr (Stops <= kRunWordStops) {
      // The blank, when a stop, is the first of the word stops.
      if (blanksTaken)
        p = skipPlainWords<1, Stops, true>(p, end, stops.words, p == start || p[-1] == ' ');
      else
        p = skipPlainWords<0, Stops, false>(p, end, stops.words, false);
      if (p == end) break;
    }
    const std::uint32_t b = *p;
    if (b < 128) {
      if (ends[b]) {
        if (!(b == ' ' && singleBlanks && p > start && p[-1] != ' ')) break;
      }
      newlines += b == '\n';
      ++p;
      continue;
    }
    if (!utf8) break;
    if (noBreakStops && b == 0xC2 && p + 1 < end && p[1] == 0xA0) break;
    const int length = plainUtf8At(p, end).length;
    if (length == 0) break;
    continuation += static_cast<std::uint64_t>(length - 1);
    p += length;
  }
  return {p, newlines, continuation};
}

// WARNING: called once per run of plain text; scanRun looks at eight bytes
// at a time and at the marked bytes one by one.
// The run is found first; then line and column follow from its line feeds
// and characters, and only the last 63 characters (all the ring can hold)
// are walked one by one to fill the position ring.
PlainText takePlainText(InputStream& in, const AsciiSet& stops, unsigned flags) {
  if (in.readPath == kReadGeneral) return {};
  return takePlainText(in, runStops(stops), flags);
}

PlainText takePlainText(InputStream& in, const RunStops& stops, unsigned flags) {
  if (in.readPath == kReadGeneral) return {};
  auto& m = *static_cast<MappedSource*>(in.source.data);
  if (mappedAtEnd(m)) return {};
  const std::uint8_t* const start = m.cursor;
  const std::uint8_t* const end = m.viewEnd;
  ScanResult scan;
  switch (stops.wordStops) {
    case 0: scan = scanRun<0>(in, stops, start, end, flags); break;
    case 1: scan = scanRun<1>(in, stops, start, end, flags); break;
    case 2: scan = scanRun<2>(in, stops, start, end, flags); break;
    case 3: scan = scanRun<3>(in, stops, start, end, flags); break;
    case 4: scan = scanRun<4>(in, stops, start, end, flags); break;
    case 5: scan = scanRun<5>(in, stops, start, end, flags); break;
    case 6: scan = scanRun<6>(in, stops, start, end, flags); break;
    case 7: scan = scanRun<7>(in, stops, start, end, flags); break;
    case 8: scan = scanRun<8>(in, stops, start, end, flags); break;
    default: scan = scanRun<kRunWordStops + 1>(in, stops, start, end, flags); break;
  }
  const std::uint8_t* const p = scan.end;
  const std::uint64_t newlines = scan.newlines, continuation = scan.continuation;
  if (p == start) return {start, 0};
  const bool multibyte = continuation != 0;
  const std::uint64_t characters = static_cast<std::uint64_t>(p - start) - continuation;

  // The tail of at most 63 characters, and the column of its first one.
  const std::uint64_t tail = characters < kPositionRingSize - 1 ? characters : kPositionRingSize - 1;
  const std::uint8_t* q = p - (multibyte ? 0 : tail);
  for (std::uint64_t k = 0; multibyte && k < tail;) {
    --q;
    if ((*q & 0xC0) != 0x80) ++k;
  }
  int column;
  const void* lastFeed = newlines ? memrchr(start, '\n', static_cast<std::size_t>(q - start)) : nullptr;
  if (lastFeed) {
    const auto* after = static_cast<const std::uint8_t*>(lastFeed) + 1;
    column = advancedPosition(1, charactersIn(after, q, multibyte));
  } else {
    column = advancedPosition(in.column, charactersIn(start, q, multibyte));
  }
  // One ring entry per character, as readChar records them.
  std::uint32_t current = static_cast<std::uint32_t>((in.ringCurrent + (characters - tail)) % kPositionRingSize);
  if (!multibyte && column <= INT_MAX - static_cast<int>(kPositionRingSize)) {
    // Bytes are characters and the column cannot reach the limit.
    for (; q < p; ++q) {
      current = (current + 1) % kPositionRingSize;
      in.positionRing[current] = column;
      column = *q == '\n' ? 1 : column + 1;
    }
  }
  while (q < p) {
    const std::uint32_t b = *q;
    current = (current + 1) % kPositionRingSize;
    in.positionRing[current] = column;
    if (b == '\n') {
      column = 1;
    } else {
      column = nextPosition(column);
    }
    q += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  }
  // readChar moves the oldest entry on whenever the ring is full; after n
  // more characters the usable entries number min(before + n, 63).
  const std::uint32_t usable = (in.ringCurrent + kPositionRingSize - in.ringOldest) % kPositionRingSize;
  const std::uint32_t nowUsable =
      characters >= kPositionRingSize - 1 - usable ? kPositionRingSize - 1 : usable + static_cast<std::uint32_t>(characters);
  m.cursor = p;
  in.line = advancedPosition(in.line, newlines);
  in.column = column;
  in.ringCurrent = static_cast<std::uint16_t>(current);
  in.ringOldest = static_cast<std::uint16_t>((current + kPositionRingSize - nowUsable) % kPositionRingSize);
  return {start, static_cast<std::uint32_t>(p - start)};
}

static int checkMark(InputStream& in, CharEncoding found, CharEncoding accepted1, CharEncoding accepted2) {
  if (in.encoding != accepted1 && in.encoding != accepted2 && in.doc)
    reportEncodingMismatch(*in.doc, MessageCode::EncodingMismatch, found);
  return static_cast<int>(found);
}

int sniffByteOrderMark(InputStream& in) {
  InputSource& s = in.source;
  if (!s.getByte) return -1;
  const int a = s.getByte(s.data);
  if (a < 0) return -1;
  const int b = s.getByte(s.data);
  if (b < 0) {
    s.ungetByte(s.data, a);
    return -1;
  }
  if (a == 0xFE && b == 0xFF) return checkMark(in, CharEncoding::Utf16be, CharEncoding::Utf16, CharEncoding::Utf16be);
  if (a == 0xFF && b == 0xFE) return checkMark(in, CharEncoding::Utf16le, CharEncoding::Utf16, CharEncoding::Utf16le);
  const int c = s.getByte(s.data);
  if (a == 0xEF && b == 0xBB && c == 0xBF) return checkMark(in, CharEncoding::Utf8, CharEncoding::Utf8, CharEncoding::Utf8);
  if (c >= 0) s.ungetByte(s.data, c);
  s.ungetByte(s.data, b);
  s.ungetByte(s.data, a);
  return -1;
}

}  // namespace vexa
