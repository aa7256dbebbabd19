/*
 * Exercises a growable byte buffer and the input sources that read bytes from it or from a stdio
 * stream. The buffer tests follow one life cycle, init, then writes or an attach, then release,
 * and check the capacity and the zero byte kept after the contents of owned storage. The source
 * tests go through the function pointers of an InputSource, passing its data each time, and check
 * pushed-back bytes and when the end is reported.
 */
#include "context/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "context/sources.h"
#include "support/test_allocators.h"

namespace vexa {

TEST(ByteBuffer, GrowsByDoublingAndKeepsAZeroTail) {
  ByteBuffer b;
  b.init(nullptr);
  b.putByte('x');
  EXPECT_EQ(b.capacity, 256u);
  // Brings the size to 255, which together with the terminator exactly fills the 256 bytes, so
  // there is no growth yet.
  for (int i = 1; i < 255; ++i) b.putByte('x');
  EXPECT_EQ(b.capacity, 256u);
  b.putByte('y');  // the 256th byte needs room for the terminator too
  EXPECT_EQ(b.size, 256u);
  EXPECT_EQ(b.capacity, 512u);
  EXPECT_EQ(b.bytes[256], 0);
  EXPECT_EQ(b.popByte(), 'y');
  b.release();
  EXPECT_EQ(b.bytes, nullptr);
  EXPECT_EQ(b.popByte(), -1);
}

TEST(ByteBuffer, EnsureCapacityStartsFromChunk) {
  struct Case { std::uint32_t needed, chunk, capacity; };
  // Capacity doubles from the chunk, or from 256 when the chunk is 0, until it exceeds the bytes
  // needed. For 1000 with chunk 100 that is 100, 200, 400, 800, 1600; 255 still fits in 256, but
  // 256 leaves no room for the terminator and gives 512.
  for (Case c : {Case{1000, 0, 1024}, Case{1000, 100, 1600}, Case{0, 0, 256}, Case{255, 0, 256}, Case{256, 0, 512}}) {
    ByteBuffer b;
    b.init(nullptr);
    b.ensureCapacity(c.needed, c.chunk);
    EXPECT_EQ(b.capacity, c.capacity) << c.needed << " / " << c.chunk;
    b.release();
  }
}

// An attached buffer presents the caller's bytes; whatever is done to it
// afterwards, those bytes are never written, resized or freed.
TEST(ByteBuffer, AttachedBytesAreNeverWrittenResizedOrFreed) {
  struct Case {
    const char* what;
    int pops;             // popByte calls before the writes
    const char* written;  // putByte calls, one per byte
    std::uint32_t reserve;  // an ensureCapacity(reserve, 0) call when above 0
    const char* contents;   // the buffer's contents afterwards
  };
  const Case kCases[] = {
      {"released untouched", 0, "", 0, "abc"},
      {"written past its end", 0, "de", 0, "abcde"},
      {"written over after pops", 2, "xy", 0, "axy"},
      {"emptied, then written", 3, "z", 0, "z"},
      {"grown ahead of writing", 0, "", 1000, "abc"},
  };
  for (const Case& c : kCases) {
    test::CountingAllocator alloc;
    char caller[] = {'a', 'b', 'c'};
    ByteBuffer b;
    b.init(&alloc);
    b.attach(caller, sizeof caller);
    EXPECT_EQ(b.bytes, reinterpret_cast<std::uint8_t*>(caller)) << c.what << ": attach copies nothing";
    EXPECT_EQ(b.capacity, 3u) << c.what;
    for (int i = 0; i < c.pops; ++i) b.popByte();
    for (const char* p = c.written; *p; ++p) b.putByte(static_cast<std::uint8_t>(*p));
    if (c.reserve > 0) b.ensureCapacity(c.reserve, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.bytes), b.size), c.contents) << c.what;
    // While the buffer still presents the caller's array there is no terminator to check: the
    // array holds exactly three bytes, and reading one more would run past it.
    if (b.bytes != reinterpret_cast<std::uint8_t*>(caller)) {
      // Stops the test here on failure, because the next line reads the byte at index size.
      ASSERT_GT(b.capacity, b.size) << c.what;
      EXPECT_EQ(b.bytes[b.size], 0) << c.what << ": an owned copy keeps a zero tail";
    }
    // Must come before the allocator counts are read, so that a wrong free of the caller's array
    // would show in foreign() and a leaked copy in live().
    b.release();
    EXPECT_EQ(std::string(caller, sizeof caller), "abc") << c.what << ": the caller's bytes changed";
    EXPECT_EQ(alloc.foreign(), 0u) << c.what << ": the caller's bytes were resized or freed";
    EXPECT_EQ(alloc.live(), 0u) << c.what << ": the copy was not freed";
    EXPECT_EQ(b.bytes, nullptr) << c.what;
  }
}

TEST(Sources, BufferSourceReadsTextAndTerminator) {
  static const char text[] = "ab";
  ByteBuffer b;
  b.init(nullptr);
  // The size is 3, as it includes the literal's terminator; the source therefore delivers a 0 byte
  // as data before it reports -1.
  b.attach(text, sizeof text);
  InputSource s;
  initBufferSource(s, b);
  EXPECT_FALSE(s.atEnd(s.data));
  EXPECT_EQ(s.getByte(s.data), 'a');
  EXPECT_EQ(s.getByte(s.data), 'b');
  s.ungetByte(s.data, 'b');
  EXPECT_EQ(s.getByte(s.data), 'b');
  EXPECT_EQ(s.getByte(s.data), 0);
  EXPECT_TRUE(s.atEnd(s.data));
  EXPECT_EQ(s.getByte(s.data), -1);
}

TEST(Sources, FileSourceGivesBackInReverseOrder) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("z", f);
  std::rewind(f);
  InputSource s;
  ASSERT_EQ(initFileSource(defaultAllocator(), s, f), 0);
  // Pushed back before anything is read, so these come out last in, first out, and ahead of the
  // file's own 'z'.
  for (int b : {1, 2, 3}) s.ungetByte(s.data, b);
  EXPECT_FALSE(s.atEnd(s.data));
  EXPECT_EQ(s.getByte(s.data), 3);
  EXPECT_EQ(s.getByte(s.data), 2);
  EXPECT_EQ(s.getByte(s.data), 1);
  EXPECT_EQ(s.getByte(s.data), 'z');
  EXPECT_EQ(s.getByte(s.data), -1);
  EXPECT_TRUE(s.atEnd(s.data));
  releaseFileSource(s, true);
}

TEST(Sources, EmptyFileIsNotAtEndBeforeTheFirstRead) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  InputSource s;
  ASSERT_EQ(initFileSource(defaultAllocator(), s, f), 0);
  // The end is known only after a read has returned -1, so a loop that tests atEnd first still
  // enters once on an empty file and has to handle that -1.
  EXPECT_FALSE(s.atEnd(s.data));
  EXPECT_EQ(s.getByte(s.data), -1);
  EXPECT_TRUE(s.atEnd(s.data));
  releaseFileSource(s, true);
}

}  // namespace vexa
