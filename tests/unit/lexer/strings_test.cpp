/*
 * Checks the helpers that compare, fold, copy, search and format C strings. Comparisons run from a
 * table and the rest as direct calls, with literal expected results. Heap copies come from the
 * default allocator and go back to it, while bounded writes fill stack arrays, some too small for
 * the text.
 */
#include "lexer/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vexa {

TEST(Strings, ComparisonsTakeBytesAsSigned) {
  // The results must be exactly -1, 0 or 1, not just have the right sign. "ABC" against "abc"
  // gives -1 exactly ('A' is 65, 'a' is 97) and 0 folded.
  struct Case { const char* a; const char* b; int exact; int folded; };
  const Case cases[] = {
      {"abc", "abc", 0, 0},
      {"abc", "abd", -1, -1},
      {"ABC", "abc", -1, 0},
      {"ab", "abc", -1, -1},
      {"\xc3\xa9", "z", -1, -1},  // a byte above 127 is negative, so it sorts first
      {"z", "\x80", 1, 1},
      {"", "", 0, 0},
      {nullptr, "", -1, -1},
      {nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareExact(c.a, c.b), c.exact) << orNull(c.a) << " / " << orNull(c.b);
    EXPECT_EQ(compareFolded(c.a, c.b), c.folded) << orNull(c.a) << " / " << orNull(c.b);
  }
  EXPECT_EQ(compareExactN("abcx", "abcy", 3), 0);
  EXPECT_EQ(compareFoldedN("ABCx", "abcy", 4), -1);
  EXPECT_EQ(compareFoldedN("A", "a", 10), 0);
}

TEST(Strings, FoldingIsAsciiOnly) {
  char text[] = "MiXeD \xc3\x89t\xc3\xa9";
  lowerInPlace(text);
  EXPECT_STREQ(text, "mixed \xc3\x89t\xc3\xa9");
  upperInPlace(text);
  EXPECT_STREQ(text, "MIXED \xc3\x89T\xc3\xa9");
  EXPECT_EQ(findFolded("Content-Type: text/HTML", "html") - "Content-Type: text/HTML", 19);
  EXPECT_EQ(findFolded("abc", "abcd"), nullptr);
}

TEST(Strings, CopiesAreBoundedAndOwned) {
  Allocator& a = defaultAllocator();
  char* copy = dupString(a, "hello");
  EXPECT_STREQ(copy, "hello");
  a.free(copy);
  EXPECT_EQ(dupString(a, nullptr), nullptr);
  EXPECT_EQ(dupPrefix(a, "hello", 0), nullptr);
  char* prefix = dupPrefix(a, "hello", 3);
  EXPECT_STREQ(prefix, "hel");
  a.free(prefix);
  prefix = dupPrefix(a, "hi", 10);
  EXPECT_STREQ(prefix, "hi");
  a.free(prefix);

  char small[4];
  EXPECT_EQ(copyBounded(small, "abcdef", sizeof small), 3u);
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(appendString(small, "zz", sizeof small), 3u);
  char room[8] = "ab";
  // Two characters are present and 7 fit beside the terminator, so 5 are added.
  EXPECT_EQ(appendString(room, "cdefghij", sizeof room), 7u);
  EXPECT_STREQ(room, "abcdefg");
  EXPECT_EQ(textLength(nullptr), 0u);
  // Length 4 makes the search go on past the zero byte at index 1.
  EXPECT_NE(findInBuffer("a\0bc", 4, "bc"), nullptr);
}

TEST(Strings, FormatIntoCutsAndTerminates) {
  char buf[8];
  // The full text has 9 characters; the result is the 7 written, unlike snprintf, which would
  // return 9.
  EXPECT_EQ(formatInto(buf, sizeof buf, "%s-%d", "abcdef", 42), 7u);
  EXPECT_STREQ(buf, "abcdef-");
  EXPECT_EQ(formatInto(buf, sizeof buf, "%d%%", 5), 2u);
  EXPECT_STREQ(buf, "5%");
  // An argument is data: a "%" inside it is not interpreted.
  EXPECT_EQ(formatInto(buf, sizeof buf, "%s", "%s%n"), 4u);
  EXPECT_STREQ(buf, "%s%n");
}

}  // namespace vexa
