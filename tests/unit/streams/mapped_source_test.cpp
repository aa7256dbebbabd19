#include "context/mapped_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "context/file_times.h"
#include "stream_fixture.h"

namespace vexa {
namespace {

constexpr std::int64_t kWindow = kMappingWindow;

// A fresh folder for the test's files, removed with them afterwards.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/vexa_mapped_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "/tmp";
  }
  ~TempDir() {
    const std::string command = "rm -rf '" + path_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::string file(const std::string& name, const std::string& content) const {
    const std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The byte at offset i of the generated test files.
char patternByte(std::int64_t i) { return static_cast<char>('a' + (i * 7 + i / 251) % 26); }

std::string patternText(std::int64_t size) {
  std::string s(static_cast<std::size_t>(size), '\0');
  for (std::int64_t i = 0; i < size; ++i) s[static_cast<std::size_t>(i)] = patternByte(i);
  return s;
}

// A mapped source over an open file, released (and the file closed) at the end.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) : file_(open(path.c_str(), O_RDONLY)) {
    EXPECT_GE(file_, 0);
    status_ = initMappedSource(allocator_, source_, file_);
  }
  ~MappedFile() {
    if (status_ == 0)
      releaseMappedSource(source_, true);
    else
      close(file_);
    EXPECT_EQ(allocator_.live(), 0u);
  }
  int status() const { return status_; }
  InputSource& source() { return source_; }
  MappedSource& state() { return *static_cast<MappedSource*>(source_.data); }
  int get() { return source_.getByte(source_.data); }
  bool atEnd() { return source_.atEnd(source_.data); }

 private:
  test::CountingAllocator allocator_;
  int file_;
  int status_ = -1;
  InputSource source_;
};

TEST(MappedSource, WindowIsAMultipleOfThePageSize) {
  EXPECT_EQ(kMappingWindow % static_cast<std::uint32_t>(sysconf(_SC_PAGESIZE)), 0u);
}

struct SizeCase {
  const char* name;
  std::int64_t size;
  std::int64_t lastWindowLength;
};

// clang-format off
const SizeCase kSizeCases[] = {
//  name                          size             last window length
  { "one byte",                   1,               1 },
  { "exactly one window",         kWindow,         kWindow },
  { "one window and one byte",    kWindow + 1,     1 },
  { "three windows and a half",   3 * kWindow + kWindow / 2, kWindow / 2 },
};
// clang-format on

TEST(MappedSource, ReadsEveryByteOneWindowAtATime) {
  TempDir dir;
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(c.name);
    MappedFile mapped(dir.file("in.bin", patternText(c.size)));
    ASSERT_EQ(mapped.status(), 0);
    EXPECT_EQ(mapped.state().fileSize, c.size);
    EXPECT_FALSE(mapped.atEnd());
    for (std::int64_t i = 0; i < c.size; ++i) {
      const int b = mapped.get();
      if (b != static_cast<std::uint8_t>(patternByte(i))) FAIL() << "byte " << i << " is " << b;
      if (mapped.state().mapping > kMappingWindow) FAIL() << "window larger than the granularity";
    }
    EXPECT_EQ(static_cast<std::int64_t>(mapped.state().mapping), c.lastWindowLength);
    EXPECT_EQ(mapped.state().viewOffset, (c.size - 1) / kWindow * kWindow);
    EXPECT_FALSE(mapped.atEnd()) << "the last window reads as not at end until a read runs past it";
    EXPECT_EQ(mapped.get(), -1);
    EXPECT_TRUE(mapped.atEnd());
    EXPECT_EQ(mapped.get(), -1);
    EXPECT_TRUE(mapped.atEnd());
  }
}

TEST(MappedSource, GiveBackAtAWindowStartAndAfterTheEnd) {
  TempDir dir;
  MappedFile mapped(dir.file("in.bin", patternText(kWindow + 2)));
  ASSERT_EQ(mapped.status(), 0);
  for (std::int64_t i = 0; i <= kWindow; ++i) mapped.get();  // the first byte of the second window
  mapped.source().ungetByte(mapped.source().data, 0);
  EXPECT_EQ(mapped.get(), static_cast<std::uint8_t>(patternByte(kWindow)));
  EXPECT_EQ(mapped.get(), static_cast<std::uint8_t>(patternByte(kWindow + 1)));
  EXPECT_EQ(mapped.get(), -1);
  EXPECT_TRUE(mapped.atEnd());
  // Giving back the last byte after the end was seen makes it readable again.
  mapped.source().ungetByte(mapped.source().data, 0);
  EXPECT_FALSE(mapped.atEnd());
  EXPECT_EQ(mapped.get(), static_cast<std::uint8_t>(patternByte(kWindow + 1)));
  EXPECT_EQ(mapped.get(), -1);
}

TEST(MappedSource, EmptyFileCannotBeMapped) {
  TempDir dir;
  MappedFile mapped(dir.file("empty.html", ""));
  EXPECT_EQ(mapped.status(), -1);
}

TEST(MappedSource, FileThatShrinksEndsEarly) {
  TempDir dir;
  const std::string path = dir.file("in.bin", patternText(3 * kWindow));
  MappedFile mapped(path);
  ASSERT_EQ(mapped.status(), 0);
  ASSERT_EQ(truncate(path.c_str(), kWindow + kWindow / 2), 0);
  std::int64_t count = 0;
  while (mapped.get() != -1) ++count;
  EXPECT_EQ(count, kWindow + kWindow / 2);
  EXPECT_TRUE(mapped.atEnd());
}

// Short inputs go through the byte-order-mark check, which reads ahead and
// gives back; nothing may be lost. A source that has seen its end and was
// given bytes back is not at its end any more: a mapped file as well as an
// open file read byte by byte.
TEST(MappedStream, ShortFilesSurviveTheByteOrderMarkCheck) {
  struct Case {
    const char* content;
    CharEncoding encoding;
  };
  const Case cases[] = {
      {"a", CharEncoding::Latin1},    {"ab", CharEncoding::Latin1}, {"abc", CharEncoding::Latin1},
      {"\xEF\xBB", CharEncoding::Latin1}, {"ab", CharEncoding::Utf8},
  };
  TempDir dir;
  for (const bool mapped : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.content << (mapped ? " mapped" : " open file"));
      test::CapturedDocument captured;
      const std::string path = dir.file("short.html", c.content);
      std::FILE* stream = mapped ? nullptr : std::fopen(path.c_str(), "rb");
      InputStream* in = mapped ? openMappedInputStream(captured.doc(), open(path.c_str(), O_RDONLY), c.encoding)
                               : openFileInputStream(captured.doc(), stream, c.encoding);
      ASSERT_NE(in, nullptr);
      EXPECT_EQ(sniffByteOrderMark(*in), -1);
      std::string text;
      for (int ch; (ch = readChar(*in)) != -1;) text.push_back(static_cast<char>(ch));
      EXPECT_EQ(text, c.content);
      if (mapped)
        releaseMappedSource(in->source, true);
      else
        releaseFileSource(in->source, true);
      releaseInputStream(in);
    }
  }
}

TEST(MappedStream, EmptyFileGivesNoStreamAndLeaksNothing) {
  TempDir dir;
  test::CapturedDocument captured;
  const int file = open(dir.file("empty.html", "").c_str(), O_RDONLY);
  EXPECT_EQ(openMappedInputStream(captured.doc(), file, CharEncoding::Latin1), nullptr);
  EXPECT_EQ(close(file), 0) << "the file is left open for the caller";
}

TEST(ParseFile, OpenAndMappingFailures) {
  TempDir dir;
  const std::string empty = dir.file("empty.html", "");
  const std::string missing = dir.path() + "/missing.html";
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string message;
  } cases[] = {
      {"missing file", missing, StatusNotFound, "Error: Can't open \"" + missing + "\""},
      {"directory", dir.path(), StatusNotFound, "Error: Can't open \"" + dir.path() + "\""},
      {"empty file", empty, StatusNoMapping, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CapturedDocument captured;
    EXPECT_EQ(parseFile(&captured.doc(), c.path.c_str()), c.status);
    const std::string messages = captured.messages();
    if (c.message.empty())
      EXPECT_EQ(messages, "");
    else
      EXPECT_EQ(messages.rfind(c.message, 0), 0u) << messages;
    EXPECT_EQ(captured.doc().errors, c.message.empty() ? 0u : 1u);
  }
  EXPECT_EQ(parseFile(nullptr, missing.c_str()), StatusInvalid);
}

TEST(ParseFile, KeepTimeCapturesAndRestoresTheTimes) {
  TempDir dir;
  const std::string input = dir.file("page.html", "<p>x");
  ASSERT_TRUE(writeFileTimes(input.c_str(), FileTimes{1326296000, 1326296360}));  // 2012-01-11 15:39:20 UTC

  test::CapturedDocument captured;
  Document& doc = captured.doc();
  doc.options.value[+OptionId::KeepTime] = 0;
  (void)parseFile(&doc, input.c_str());
  EXPECT_EQ(doc.keepModifyTime, 0) << "captured only with keep-time";

  // Reading the file may have moved its access time on; the times are taken
  // before the file is read.
  ASSERT_TRUE(writeFileTimes(input.c_str(), FileTimes{1326296000, 1326296360}));
  doc.options.value[+OptionId::KeepTime] = 1;
  (void)parseFile(&doc, input.c_str());
  EXPECT_EQ(doc.keepAccessTime, 1326296000);
  EXPECT_EQ(doc.keepModifyTime, 1326296360);

  const std::string output = dir.file("written.html", "new");
  restoreKeptFileTimes(doc, output.c_str());
  FileTimes times;
  ASSERT_TRUE(readFileTimes(output.c_str(), times));
  EXPECT_EQ(times.accessTime, 1326296000);
  EXPECT_EQ(times.modifyTime, 1326296360);
  EXPECT_EQ(doc.keepAccessTime, 0);
  EXPECT_EQ(doc.keepModifyTime, 0);

  // Only the first save after the parse gets the times.
  ASSERT_TRUE(writeFileTimes(output.c_str(), FileTimes{1000, 2000}));
  restoreKeptFileTimes(doc, output.c_str());
  ASSERT_TRUE(readFileTimes(output.c_str(), times));
  EXPECT_EQ(times.modifyTime, 2000);
}

TEST(FileTimes, SecondsBefore1970AreCutTowardZero) {
  TempDir dir;
  const std::string path = dir.file("old.html", "x");
  struct timespec both[2] = {{-2, 500000000}, {-1, 0}};  // 1.5 s and 1 s before 1970
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), both, 0), 0);
  FileTimes times;
  ASSERT_TRUE(readFileTimes(path.c_str(), times));
  EXPECT_EQ(times.accessTime, -1);
  EXPECT_EQ(times.modifyTime, -1);
  EXPECT_FALSE(readFileTimes((dir.path() + "/none").c_str(), times));
}

// Some file systems (tmpfs among them) keep any 64-bit time; reading one
// must not overflow on the way to whole seconds.
TEST(FileTimes, HugeTimesAreReadAsTheyAre) {
  const std::string path = "/dev/shm/vexa_huge_time_" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary) << "x";
  const std::int64_t huge = std::int64_t{1} << 62;
  struct timespec both[2] = {{static_cast<time_t>(huge), 999999999}, {static_cast<time_t>(-huge), 100}};
  FileTimes times;
  struct stat st;
  if (utimensat(AT_FDCWD, path.c_str(), both, 0) != 0 || stat(path.c_str(), &st) != 0 || st.st_atim.tv_sec != huge ||
      st.st_mtim.tv_sec != -huge) {
    std::remove(path.c_str());
    GTEST_SKIP() << "no file system here keeps such times";
  }
  ASSERT_TRUE(readFileTimes(path.c_str(), times));
  std::remove(path.c_str());
  EXPECT_EQ(times.accessTime, huge);
  EXPECT_EQ(times.modifyTime, -huge + 1);
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// Everything read from a stream: characters with the position after each,
// then the messages. Now and then the last three characters are given back
// and read again, so push-back, the position ring and the inline reading of
// mapped bytes take turns.
std::string trace(InputStream& in, test::CapturedDocument& captured) {
  std::string out;
  char buf[48];
  int last[3] = {-1, -1, -1};
  for (int i = 0;; ++i) {
    const int c = readChar(in);
    std::snprintf(buf, sizeof buf, "%X@%d:%d ", static_cast<unsigned>(c), in.line, in.column);
    out += buf;
    if (c == -1) break;
    last[0] = last[1], last[1] = last[2], last[2] = c;
    if (i % 7 == 6) {
      for (int k = 2; k >= 0; --k) ungetChar(in, last[k]);
      std::snprintf(buf, sizeof buf, "back@%d:%d ", in.line, in.column);
      out += buf;
      for (int k = 0; k < 3; ++k) readChar(in);
    }
  }
  return out + "\n" + captured.messages();
}

// The mapped input document is read partly inline; it must give exactly what
// the same bytes give through a plain buffer source, in every encoding, with
// multi-byte sequences across window boundaries and at the end of the file.
TEST(MappedStream, SameResultsAsABufferSourceInEveryEncoding) {
  TempDir dir;
  std::string content;
  std::uint32_t seed = 12345;
  const char* const pieces[] = {"<p>", "a", "\r\n", "\r", "\t", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                "\x93", "\x81", "\x1B$B", "\x1B(B", "\xE2\x82", "\xFF\xFE", "\x3D\xD8", "\0"};
  while (content.size() < 2 * kMappingWindow + 100) {
    seed = seed * 1103515245 + 12345;
    const char* piece = pieces[(seed >> 16) % std::size(pieces)];
    content.append(piece, *piece ? std::strlen(piece) : 1);
  }
  content += "\xF0\x9F";  // a sequence cut off by the end of the file
  const std::string path = dir.file("mixed.html", content);

  for (std::uint32_t e = 0; e < kEncodingCount; ++e) {
    const auto encoding = static_cast<CharEncoding>(e);
    SCOPED_TRACE(encodingName(e));
    std::string viaBuffer, viaMapping;
    {
      test::CapturedDocument captured;
      ByteBuffer buffer;
      buffer.init(captured.doc().allocator);
      buffer.attach(content.data(), static_cast<std::uint32_t>(content.size()));
      InputStream* in = openBufferInputStream(captured.doc(), buffer, encoding);
      viaBuffer = trace(*in, captured);
      releaseInputStream(in);
    }
    {
      test::CapturedDocument captured;
      InputStream* in = openMappedInputStream(captured.doc(), open(path.c_str(), O_RDONLY), encoding);
      ASSERT_NE(in, nullptr);
      viaMapping = trace(*in, captured);
      releaseMappedSource(in->source, true);
      releaseInputStream(in);
    }
    EXPECT_TRUE(viaBuffer == viaMapping) << "first difference at " << [&] {
      std::size_t i = 0;
      while (i < viaBuffer.size() && i < viaMapping.size() && viaBuffer[i] == viaMapping[i]) ++i;
      return i;
    }();
    EXPECT_GT(viaBuffer.size(), content.size());
  }
}

}  // namespace
}  // namespace vexa
