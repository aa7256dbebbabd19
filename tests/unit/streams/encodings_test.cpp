/*
 * Checks the encoding name lookups in both directions and the conversions between single bytes and
 * Unicode for three code pages. The name tests run from tables in the code, while the forward
 * conversions are compared with rows of a data file. The reverse conversions are then tested
 * through the forward ones, so a wrong forward table is best looked for in the file comparison
 * first.
 */
#include "streams/encodings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vexa {
namespace {

// A null name stands for two results: null from the plain lookup and "unknown" from the variant
// that never gives null.
struct NameCase {
  std::uint32_t encoding;
  const char* optionName;   // null: none
  const char* charsetName;  // null: none
};

// clang-format off
const NameCase kNameCases[] = {
  { 0,  "raw",      nullptr        },
  { 1,  "ascii",    "us-ascii"     },
  { 2,  "latin0",   "iso-8859-15"  },
  { 3,  "latin1",   "iso-8859-1"   },
  { 4,  "utf8",     "utf-8"        },
  { 5,  "iso2022",  nullptr        },
  { 6,  "mac",      "macintosh"    },
  { 7,  "win1252",  "windows-1252" },
  { 8,  "ibm858",   "ibm00858"     },
  { 9,  "utf16le",  "utf-16"       },
  { 10, "utf16be",  "utf-16"       },
  { 11, "utf16",    "utf-16"       },
  { 12, "big5",     "big5"         },
  { 13, "shiftjis", "shift_jis"    },
  { 14, nullptr,    nullptr        },
  { 0xFFFFFFFF, nullptr, nullptr   },
};
// clang-format on

static std::string orNone(const char* s) { return s ? s : "(none)"; }

// Names pass through orNone() because building a std::string from a null pointer is undefined.
TEST(EncodingNames, EveryValue) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.encoding);
    EXPECT_EQ(orNone(encodingOptionName(c.encoding)), orNone(c.optionName));
    EXPECT_EQ(std::string(encodingName(c.encoding)), c.optionName ? c.optionName : "unknown");
    EXPECT_EQ(std::string(encodingOptionNameOrUnknown(c.encoding)), c.optionName ? c.optionName : "unknown");
    EXPECT_EQ(orNone(charsetName(c.encoding)), orNone(c.charsetName));
    EXPECT_EQ(std::string(charsetNameOrUnknown(c.encoding)), c.charsetName ? c.charsetName : "unknown");
    // The values 14 and 0xFFFFFFFF have no name to look up again. The reverse check uses option
    // names only, as 9, 10 and 11 share one charset name.
    if (c.optionName) {
      EXPECT_EQ(encodingByName(c.optionName), static_cast<int>(c.encoding));
    }
  }
}

TEST(EncodingNames, LookupByName) {
  struct Case {
    const char* name;
    int expected;
  };
  // Case is ignored but the whole name must match: "UTF8" gives 4, while a trailing space or the
  // prefix "latin" gives -1, as do empty and null names.
  const Case cases[] = {
      {"UTF8", 4},      {"Latin1", 3}, {"SHIFTJIS", 13}, {"utf-8", -1},  // charset names are not option names
      {"utf8 ", -1},    {"", -1},      {nullptr, -1},    {"latin", -1},
      {"mac\xC3\xA9", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(encodingByName(c.name), c.expected) << orNone(c.name);
}

// The published mappings, kept as test data apart from the library's tables.
TEST(CodePages, MatchThePublishedMappings) {
  std::ifstream file(VEXA_TEST_DATA_DIR "/unit/streams/codepages.txt");
  ASSERT_TRUE(file) << "codepages.txt missing";
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string table;
    unsigned byte = 0, expected = 0;
    // std::hex stays in force for both numbers, so neither needs a prefix.
    fields >> table >> std::hex >> byte >> expected;
    ASSERT_TRUE(fields) << line;
    std::uint32_t actual = 0;
    if (table == "win1252") actual = win1252ToUnicode(byte);
    else if (table == "mac") actual = macToUnicode(byte);
    else if (table == "ibm858") actual = ibm858ToUnicode(byte);
    else FAIL() << "unknown table in " << line;
    EXPECT_EQ(actual, expected) << line;
    ++rows;
  }
  // Without this count a shortened file would pass. Windows-1252 has rows for 0x80 to 0x9F only,
  // the other two for 0x80 to 0xFF.
  EXPECT_EQ(rows, 32 + 128 + 128);
}

// A byte inside the table but without a character, such as 0x8D, gives 0 and is not passed
// through.
TEST(CodePages, ValuesOutsideTheTablesPassThrough) {
  EXPECT_EQ(win1252ToUnicode(0x7F), 0x7Fu);
  EXPECT_EQ(win1252ToUnicode(0xA0), 0xA0u);
  EXPECT_EQ(win1252ToUnicode(0x8D), 0u);
  EXPECT_EQ(win1252ToUnicode(0x8C), 0x152u);
  EXPECT_EQ(macToUnicode(0x41), 0x41u);
  EXPECT_EQ(macToUnicode(0x100), 0x100u);
  EXPECT_EQ(ibm858ToUnicode(0x7F), 0x7Fu);
}

// Every byte with a character finds itself again by reverse search; the
// pages have no duplicate entries, so the first match is the byte itself.
TEST(CodePages, ReverseSearchRoundTripsEveryByte) {
  for (std::uint32_t b = 0x80; b <= 0x9F; ++b) {
    const std::uint32_t c = win1252ToUnicode(b);
    // A byte without a character converts to 0, and searching for 0 must give -1 and not the first
    // empty entry.
    EXPECT_EQ(unicodeToWin1252(c), c ? static_cast<int>(b) : -1) << std::hex << b;
  }
  for (std::uint32_t b = 0x80; b <= 0xFF; ++b) {
    EXPECT_EQ(unicodeToMac(macToUnicode(b)), static_cast<int>(b)) << std::hex << b;
    EXPECT_EQ(unicodeToIbm858(ibm858ToUnicode(b)), static_cast<int>(b)) << std::hex << b;
  }
  EXPECT_EQ(unicodeToWin1252(0x20AC), 0x80);
  EXPECT_EQ(unicodeToMac(0x20AC), 0xDB);
  EXPECT_EQ(unicodeToIbm858(0x20AC), 0xD5);
  // The reverse search covers only the table, so 0x41 isn't found even though the forward
  // direction passes plain bytes through.
  EXPECT_EQ(unicodeToWin1252(0x41), -1);
  EXPECT_EQ(unicodeToMac(0x0100), -1);
}

}  // namespace
}  // namespace vexa
