// The column wrapping rule of the help listings.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listings.h"

namespace vexa {
namespace {

// Splits a whole text by calling cutColumnPiece on whatever is left until nothing remains. The
// body runs before the test, so an empty text still yields one empty piece. The loop ends only
// because each call on a non-empty rest reports a next above zero.
std::vector<std::string> pieces(const char* text, std::size_t width) {
  std::vector<std::string> out;
  std::string rest = text;
  do {
    std::size_t next = 0;
    std::size_t length = cutColumnPiece(rest.c_str(), width, next);
    // The piece length and the amount consumed differ when the cut falls on a space. For "abcde
    // fgh" at width 5 the piece is 5 characters long but 6 are erased, which leaves "fgh" without
    // a leading space.
    out.push_back(rest.substr(0, length));
    rest.erase(0, next);
  } while (!rest.empty());
  return out;
}

// One text, the column width and the pieces expected in order. A space at the position just after
// the width still counts as a cut point, as in "abcde fgh" at width 5.
struct WrapCase {
  const char* name;
  const char* text;
  std::size_t width;
  std::vector<std::string> expected;
};

// clang-format off
const WrapCase kWrapCases[] = {
//  name                                      text                               width  pieces
  { "a text that fits is one piece",          "abcde",                           5,     { "abcde" } },
  { "an empty text is one empty piece",       "",                                5,     { "" } },
  { "a space just after the width cuts there","abcde fgh",                       5,     { "abcde", "fgh" } },
  { "the last space within reach wins",       "ab cd efghij",                    6,     { "ab cd", "efghij" } },
  { "no space: cut after width characters",   "abcdefghij",                      4,     { "abcd", "efgh", "ij" } },
  { "a leading space is no cut point",        " abcdef",                         3,     { " ab", "cde", "f" } },
  { "only the cutting space is skipped",      "ab  cd",                          3,     { "ab ", "cd" } },
  { "spellings column of the first command",  "-output <file>, -o <file>",       19,    { "-output <file>, -o", "<file>" } },
  { "encoding names over three rows",         "raw, ascii, latin0, latin1, utf8, iso2022, mac, win1252, ibm858, utf16le, utf16be, utf16, big5, shiftjis",
                                                                                 40,    { "raw, ascii, latin0, latin1, utf8,",
                                                                                          "iso2022, mac, win1252, ibm858, utf16le,",
                                                                                          "utf16be, utf16, big5, shiftjis" } },
  { "a zero width takes the whole text",      "abc",                             0,     { "abc" } },
};
// clang-format on

TEST(ColumnWrap, CutsTextIntoPieces) {
  for (const WrapCase& c : kWrapCases) {
    EXPECT_EQ(pieces(c.text, c.width), c.expected) << c.name;
    // Width zero means no limit, so the length check below would wrongly reject the whole text.
    if (c.width == 0) continue;
    // Checks the width limit apart from the expected lists, so a row whose expected piece is too
    // long fails as well.
    for (const std::string& piece : pieces(c.text, c.width)) {
      EXPECT_LE(piece.size(), c.width) << c.name;
    }
  }
}

}  // namespace
}  // namespace vexa
