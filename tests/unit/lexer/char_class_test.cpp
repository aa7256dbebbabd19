/*
 * Checks the lexer's ASCII class table, its case conversion and its XML name tests against
 * expected results held here. expectedClasses works out the mask for a code with plain range
 * comparisons, and the first test holds both the stored mask and the predicates to that answer.
 * That test builds the table itself, twice, while the later ones query without building it. The
 * remaining tests use hand-picked codes, mostly at the edges of ranges, where an off-by-one would
 * show.
 */
#include "lexer/char_class.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

// The classes written out independently of the table, for every ASCII code.
std::uint32_t expectedClasses(std::uint32_t c) {
  const bool digit = c >= '0' && c <= '9';
  const bool lower = c >= 'a' && c <= 'z';
  const bool upper = c >= 'A' && c <= 'Z';
  // Line breaks feed into the space test below, so '\n' must carry both the line break and the
  // space bit, while '\t' carries the space bit alone.
  const bool lineBreak = c == '\n' || c == '\r' || c == '\f';
  const bool space = lineBreak || c == ' ' || c == '\t';
  const bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  const bool name = digit || lower || upper || c == '-' || c == '.' || c == ':' || c == '_';
  return (digit ? kDigitClass : 0) | (lower || upper ? kLetterClass : 0) | (name ? kNamePartClass : 0) |
         (space ? kSpaceClass : 0) | (lineBreak ? kLineBreakClass : 0) | (lower ? kLowerClass : 0) |
         (upper ? kUpperClass : 0) | (hex ? kHexClass : 0);
}

TEST(CharClass, EveryAsciiCodeHasItsClassesAndRebuildingChangesNothing) {
  // The second round builds over a table that is already filled, so a build that added to or
  // toggled old entries would fail in round 1.
  for (int round = 0; round < 2; ++round) {
    buildCharClassMap();
    for (std::uint32_t c = 0; c < 128; ++c) {
      const std::uint32_t want = expectedClasses(c);
      // A wrong mask ends the test at once, because the predicates below are judged by the same
      // value. The lower-case bit has no predicate check here and is covered by this comparison
      // alone.
      ASSERT_EQ(charClassOf(c), want) << "code " << c << ", round " << round;
      EXPECT_EQ(isDigitChar(c), (want & kDigitClass) != 0) << c;
      EXPECT_EQ(isLetterChar(c), (want & kLetterClass) != 0) << c;
      EXPECT_EQ(isNamePartChar(c), (want & kNamePartClass) != 0) << c;
      EXPECT_EQ(isSpaceChar(c), (want & kSpaceClass) != 0) << c;
      EXPECT_EQ(isLineBreakChar(c), (want & kLineBreakClass) != 0) << c;
      EXPECT_EQ(isUpperChar(c), (want & kUpperClass) != 0) << c;
      EXPECT_EQ(isHexChar(c), (want & kHexClass) != 0) << c;
    }
  }
}

TEST(CharClass, CodesAbove127BelongToNoClass) {
  // 0xA0 and 0xC1 are the space and 'A' with the high bit set, so a lookup that kept just the low
  // seven bits would wrongly find classes for them.
  for (std::uint32_t c : {0x80u, 0xA0u, 0xC1u, 0x3000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(charClassOf(c), 0u) << c;
    EXPECT_FALSE(isSpaceChar(c)) << c;
    EXPECT_FALSE(isLetterChar(c)) << c;
  }
}

TEST(CharClass, CaseConversionTouchesOnlyAsciiLetters) {
  struct Case {
    std::uint32_t in, lower, upper;
  };
  // '@', '[', '`' and '{' sit directly outside the two letter ranges. 0xC0 and 0xE0 differ by
  // 0x20, as 'A' and 'a' do, yet must come back unchanged.
  const Case cases[] = {
      {'A', 'a', 'A'}, {'Z', 'z', 'Z'}, {'a', 'a', 'A'}, {'z', 'z', 'Z'},
      {'@', '@', '@'}, {'[', '[', '['}, {'`', '`', '`'}, {'{', '{', '{'},
      {'5', '5', '5'}, {0xC0, 0xC0, 0xC0}, {0xE0, 0xE0, 0xE0}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lowerChar(c.in), c.lower) << c.in;
    EXPECT_EQ(upperChar(c.in), c.upper) << c.in;
  }
}

TEST(CharClass, XmlNameCharacters) {
  struct Case {
    const char* name;
    std::uint32_t c;
    bool letter, namePart;
  };
  // A letter is also a name part in these rows, but not the reverse: digits, combining marks and
  // extenders may continue a name without being letters.
  const Case cases[] = {
      {"ASCII letter", 'q', true, true},
      {"ASCII digit", '7', false, true},
      {"name punctuation", ':', false, true},
      {"underscore", '_', false, true},
      {"space", ' ', false, false},
      {"slash", '/', false, false},
      {"Latin-1 letter", 0xC0, true, true},
      {"multiplication sign between letter runs", 0xD7, false, false},
      {"middle dot is an extender", 0xB7, false, true},
      {"dotless i ends a run", 0x131, true, true},
      {"ligature IJ is excluded", 0x132, false, false},
      {"combining grave accent", 0x300, false, true},
      {"Arabic-Indic digit", 0x660, false, true},
      {"Thai character", 0xE01, true, true},
      {"ideographic zero", 0x3007, true, true},
      {"first CJK ideograph", 0x4E00, true, true},
      {"last CJK ideograph", 0x9FA5, true, true},
      {"after the CJK block", 0x9FA6, false, false},
      {"first Hangul syllable", 0xAC00, true, true},
      {"last Hangul syllable", 0xD7A3, true, true},
      {"after the Hangul block", 0xD7A4, false, false},
      {"katakana prolonged sound mark", 0x30FC, false, true},
      {"supplementary plane", 0x10000, false, false},
      {"end of input", 0xFFFFFFFF, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isXmlLetterChar(c.c), c.letter) << c.name;
    EXPECT_EQ(isXmlNamePartChar(c.c), c.namePart) << c.name;
  }
}

}  // namespace
}  // namespace vexa
