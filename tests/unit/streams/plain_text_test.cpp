// Runs of plain text taken straight from the mapped window, and the line and
// column counters at their limit: both must leave the stream exactly as
// readChar would.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "context/mapped_source.h"
#include "stream_fixture.h"
#include "streams/utf.h"

namespace vexa {
namespace {

using E = CharEncoding;

// A file with the given bytes, removed again at the end of the test.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    char pattern[] = "/tmp/vexa_plain_XXXXXX";
    const int file = mkstemp(pattern);
    EXPECT_GE(file, 0);
    path_ = pattern;
    EXPECT_EQ(write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(file);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A mapped stream over the file on the captured document, released at the end.
class MappedStream {
 public:
  MappedStream(test::CapturedDocument& captured, const std::string& path, CharEncoding encoding)
      : in_(openMappedInputStream(captured.doc(), open(path.c_str(), O_RDONLY), encoding)) {
    EXPECT_NE(in_, nullptr);
  }
  ~MappedStream() {
    if (!in_) return;
    releaseMappedSource(in_->source, true);
    releaseInputStream(in_);
  }
  InputStream& operator*() { return *in_; }
  InputStream* operator->() { return in_; }

 private:
  InputStream* in_;
};

// Everything of a stream's state that a later read or give-back can see: the
// position, the usable part of the ring, what is pending, and how far into
// the file the source has got.
struct StreamState {
  int line, column;
  std::uint16_t ringCurrent, ringOldest;
  std::uint32_t pushbackTop;
  int pendingSpaces, held, iso2022State;
  long long offset;
  std::array<int, kPositionRingSize> ring;  // the usable entries, oldest first, then zeros
  bool operator==(const StreamState&) const = default;
};

// The offset of the next byte the source delivers, mapped or buffer source.
long long sourceOffset(const InputStream& in) {
  if (in.source.getByte != mappedGetByte) return static_cast<const ByteBuffer*>(in.source.data)->next;
  const auto& m = *static_cast<const MappedSource*>(in.source.data);
  if (mappedAtEnd(m)) return m.fileSize;  // the window offset has moved past the end
  return m.viewOffset + (m.viewBase ? m.cursor - m.viewBase : 0);
}

StreamState stateOf(const InputStream& in) {
  StreamState s{in.line, in.column, in.ringCurrent, in.ringOldest, in.pushbackTop, in.pendingSpaces,
                in.hasLookahead ? in.lookahead : -1, in.iso2022State, sourceOffset(in), {}};
  std::size_t n = 0;
  for (std::uint32_t i = in.ringOldest; i != in.ringCurrent;) {
    i = (i + 1) % kPositionRingSize;
    s.ring[n++] = in.positionRing[i];
  }
  return s;
}

void PrintTo(const StreamState& s, std::ostream* os) {
  *os << "at " << s.line << ":" << s.column << " ring " << s.ringCurrent << "/" << s.ringOldest << " pushed "
      << s.pushbackTop << " spaces " << s.pendingSpaces << " held " << s.held << " iso " << s.iso2022State
      << " byte " << s.offset << " |";
  for (int column : s.ring) *os << ' ' << column;
}

// The characters a run stands for.
std::vector<int> charactersOf(const PlainText& run) {
  std::vector<int> chars;
  for (std::uint32_t i = 0; i < run.size;) {
    const Utf8Decoded d = decodeUtf8(run.bytes[i], run.bytes + i + 1, nullptr);
    EXPECT_TRUE(d.ok) << "a run holds only valid UTF-8";
    chars.push_back(static_cast<int>(d.value));
    i += static_cast<std::uint32_t>(d.count);
  }
  return chars;
}

// Pieces of the generated input: plain ASCII and valid UTF-8 (which runs may
// take), and everything that must stop a run: line ends, tabs, controls, C1
// bytes, invalid, overlong, out-of-range and noncharacter sequences,
// ISO-2022 escapes and UTF-16 units.
const char* const kPieces[] = {
    "<p>", "plain words here ", "a", "\n", "\r\n", "\r", "\t", "\x7F", "&amp;",
    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC2\x85", "\xF4\x8F\xBF\xBF",
    "\x93", "\x81", "\x1B$B", "\x1B(B", "\xE2\x82", "\xC0\xAF", "\xE0\x9F\xBF", "\xF4\x90\x80\x80",
    "\xEF\xBF\xBE", "\xF8\x88\x80\x80\x80", "\xFF\xFE", "\x3D\xD8", "\0",
};

std::string generatedInput() {
  std::string content;
  std::uint32_t seed = 4711;
  while (content.size() < kMappingWindow + 300) {
    seed = seed * 1103515245 + 12345;
    const char* piece = kPieces[(seed >> 16) % std::size(kPieces)];
    content.append(piece, *piece ? std::strlen(piece) : 1);
  }
  // A run that reaches the end of a window, and a sequence cut off by the end.
  content.insert(kMappingWindow - 40, std::string(80, 'x'));
  return content + "ab\xE2\x82";
}

// Reads the input twice: through a buffer source, which decodes every
// character on the general path, and through the mapped file, taking runs
// with takePlainText wherever it gives something and reading the rest with
// readChar (which takes its own inline path there). Characters, states and
// messages are compared step by step. Now and then both give three
// characters back and read them again, so runs meet the ring and the
// push-back stack.
TEST(PlainText, SameCharactersAndPositionsAsReadCharInEveryEncoding) {
  const std::string content = generatedInput();
  const TempFile file(content);
  const struct {
    const char* name;
    AsciiSet stops;
  } stopSets[] = {
      {"no stops", AsciiSet{}},
      {"white space and markup", asciiSet("<&\t\n\r\f ")},
      {"letters a and p", asciiSet("ap")},
  };
  for (std::uint32_t e = 0; e < kEncodingCount; ++e) {
    const auto encoding = static_cast<CharEncoding>(e);
    const bool direct = ((kAsciiTransparent >> e) & 1) != 0;
    for (const auto& stop : stopSets) {
      SCOPED_TRACE(std::string(encodingName(e)) + ", " + stop.name);
      test::CapturedDocument plainDoc, runDoc;
      ByteBuffer buffer;
      buffer.init(plainDoc.doc().allocator);
      buffer.attach(content.data(), static_cast<std::uint32_t>(content.size()));
      const std::unique_ptr<InputStream, void (*)(InputStream*)> plainStream(
          openBufferInputStream(plainDoc.doc(), buffer, encoding), releaseInputStream);
      InputStream& plain = *plainStream;
      MappedStream runs(runDoc, file.path(), encoding);
      std::uint64_t runBytes = 0;
      int last[3] = {-1, -1, -1};
      auto remember = [&](int c) { last[0] = last[1], last[1] = last[2], last[2] = c; };
      for (int step = 0;; ++step) {
        const PlainText run = takePlainText(*runs, stop.stops);
        runBytes += run.size;
        for (int c : charactersOf(run)) {
          ASSERT_LT(static_cast<std::uint32_t>(c), 128u + (encoding == E::Utf8 ? 0x110000u : 0u));
          ASSERT_TRUE(c >= 128 || c == '\n' || (c >= 32 && !stop.stops.contains(static_cast<std::uint32_t>(c))));
          ASSERT_EQ(readChar(plain), c) << "step " << step;
          remember(c);
        }
        ASSERT_EQ(stateOf(*runs), stateOf(plain)) << "after the run of step " << step;
        const int c = readChar(plain);
        ASSERT_EQ(readChar(*runs), c) << "step " << step;
        ASSERT_EQ(stateOf(*runs), stateOf(plain)) << "after the character of step " << step;
        if (c == -1) break;
        remember(c);
        if (step % 5 == 4 && last[0] != -1) {
          for (int k = 2; k >= 0; --k) {
            ungetChar(plain, last[k]);
            ungetChar(*runs, last[k]);
          }
          ASSERT_EQ(stateOf(*runs), stateOf(plain)) << "after giving back, step " << step;
          EXPECT_EQ(takePlainText(*runs, stop.stops).size, 0u) << "nothing is taken while characters are given back";
          for (int k = 0; k < 3; ++k) ASSERT_EQ(readChar(*runs), readChar(plain));
        }
      }
      EXPECT_EQ(runDoc.messages(), plainDoc.messages());
      if (direct)
        EXPECT_GT(runBytes, kMappingWindow / 4) << "runs were taken";
      else
        EXPECT_EQ(runBytes, 0u) << "in this encoding every byte needs decoding";
    }
  }
}

TEST(PlainText, NothingFromStreamsThatAreNotMapped) {
  test::CapturedDocument captured;
  const std::string input = "plain text";
  ByteBuffer buffer;
  buffer.init(captured.doc().allocator);
  buffer.attach(input.data(), static_cast<std::uint32_t>(input.size()));
  InputStream* in = openBufferInputStream(captured.doc(), buffer, E::Utf8);
  EXPECT_EQ(takePlainText(*in, AsciiSet{}).size, 0u);
  EXPECT_EQ(readChar(*in), 'p');
  releaseInputStream(in);
}

// Inputs of more than 2^31 lines (or a line of more than 2^31 characters)
// keep the counters at INT_MAX instead of wrapping to negative values, on
// every way of reading.
TEST(InputStream, LineAndColumnStopAtTheLimit) {
  const std::string input = "ab\n\ncd";
  enum class Way { Buffer, Mapped, Runs };
  for (Way way : {Way::Buffer, Way::Mapped, Way::Runs}) {
    SCOPED_TRACE(static_cast<int>(way));
    test::CapturedDocument captured;
    const TempFile file(input);
    ByteBuffer buffer;
    buffer.init(captured.doc().allocator);
    buffer.attach(input.data(), static_cast<std::uint32_t>(input.size()));
    InputStream* in = way == Way::Buffer
                          ? openBufferInputStream(captured.doc(), buffer, E::Utf8)
                          : openMappedInputStream(captured.doc(), open(file.path().c_str(), O_RDONLY), E::Utf8);
    ASSERT_NE(in, nullptr);
    in->line = INT_MAX - 1;
    in->column = INT_MAX - 1;
    std::string seen;
    for (;;) {
      if (way == Way::Runs) {
        const PlainText run = takePlainText(*in, AsciiSet{});
        if (run.size) {
          seen += std::string(reinterpret_cast<const char*>(run.bytes), run.size) + "@" +
                  std::to_string(in->line) + ":" + std::to_string(in->column) + " ";
          continue;
        }
      }
      const int c = readChar(*in);
      if (c == -1) break;
      seen += (c == '\n' ? std::string("\\n") : std::string(1, static_cast<char>(c))) + "@" +
              std::to_string(in->line) + ":" + std::to_string(in->column) + " ";
    }
    const std::string max = std::to_string(INT_MAX), belowMax = std::to_string(INT_MAX - 1);
    const std::string expected =
        way == Way::Runs ? "ab\n\ncd@" + max + ":3 "
                         : "a@" + belowMax + ":" + max + " b@" + belowMax + ":" + max + " \\n@" + max + ":1 \\n@" +
                               max + ":1 c@" + max + ":2 d@" + max + ":3 ";
    EXPECT_EQ(seen, expected);
    if (way != Way::Buffer) releaseMappedSource(in->source, true);
    releaseInputStream(in);
  }
}

}  // namespace
}  // namespace vexa
