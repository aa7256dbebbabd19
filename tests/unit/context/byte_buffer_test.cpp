#include "context/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "context/sources.h"

namespace vexa {

TEST(ByteBuffer, GrowsByDoublingAndKeepsAZeroTail) {
  ByteBuffer b;
  b.init(nullptr);
  b.putByte('x');
  EXPECT_EQ(b.capacity, 256u);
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
  for (Case c : {Case{1000, 0, 1024}, Case{1000, 100, 1600}, Case{0, 0, 256}, Case{255, 0, 256}, Case{256, 0, 512}}) {
    ByteBuffer b;
    b.init(nullptr);
    b.ensureCapacity(c.needed, c.chunk);
    EXPECT_EQ(b.capacity, c.capacity) << c.needed << " / " << c.chunk;
    b.release();
  }
}

TEST(Sources, BufferSourceReadsTextAndTerminator) {
  static const char text[] = "ab";
  ByteBuffer b;
  b.init(nullptr);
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
  EXPECT_FALSE(s.atEnd(s.data));
  EXPECT_EQ(s.getByte(s.data), -1);
  EXPECT_TRUE(s.atEnd(s.data));
  releaseFileSource(s, true);
}

}  // namespace vexa
