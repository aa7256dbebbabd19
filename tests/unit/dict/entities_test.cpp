// The entity table, printed row by row and compared with the rows kept in
// tests/tables/entities.txt (when that fails, fix the table, not the copy),
// and the lookups in both directions.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dict/entities.h"

namespace vexa {
namespace {

// Checks the entity table as data first, then the lookups built on it. Each row is turned into one
// line of text and compared with a kept file, so a difference shows up as readable text with its
// row number. The lookups are then held against a plain scan of the same table, which serves as
// the reference answer, and against small tables of hand-picked cases. No state passes between the
// tests.
std::string printRow(std::size_t row, const EntityDef& e) {
  char line[96];
  std::snprintf(line, sizeof line, "| %zu | %s | 0x%x | U+%04X |", row, e.name, static_cast<unsigned>(e.versions),
                static_cast<unsigned>(e.code));
  return line;
}

// Blank lines and lines starting with '#' are skipped, so the file may carry comments. A file that
// cannot be opened yields an empty list, which the size check in the caller reports.
std::vector<std::string> keptRows() {
  std::ifstream in(VEXA_TEST_DATA_DIR "/tables/entities.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  return rows;
}

TEST(EntityTable, RowsMatchTheKeptCopy) {
  const std::vector<std::string> kept = keptRows();
  // Has to stop the test on a mismatch, since the loop below indexes kept by table row.
  ASSERT_EQ(kept.size(), kEntityRows) << "tests/tables/entities.txt is missing or incomplete";
  for (std::size_t i = 0; i < kEntityRows; ++i) EXPECT_EQ(printRow(i + 1, kEntities[i]), kept[i]) << "row " << i + 1;
}

// The documented answer: the first row, front to back, with this name.
const EntityDef* scanByName(const char* name) {
  // The first characters are compared before strcmp to keep the scan cheap, as it runs once for
  // each row of the table. The name must not be null.
  for (const EntityDef& e : kEntities)
    if (e.name[0] == name[0] && std::strcmp(e.name, name) == 0) return &e;
  return nullptr;
}

TEST(EntityTable, IndexesFindTheSameRowsAsAScan) {
  for (const EntityDef& e : kEntities) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(entityByName(e.name), scanByName(e.name));
    // Both sides are char pointers, so this compares addresses: the name has to come from this
    // very row. Two rows with the same code and versions but different names would fail here.
    EXPECT_EQ(entityNameFor(e.code, e.versions), e.name);
  }
}

TEST(EntityTable, LookupByName) {
  struct Case {
    const char* name;
    std::uint32_t code;  // 0: not found
  };
  // Names are case-sensitive: "Eacute" and "eacute" are two rows and "EACUTE" is none. "eacut" and
  // "eacutee" would be found by a comparison that stopped at the shorter length.
  const Case cases[] = {
      {"Eacute", 0xC9}, {"eacute", 0xE9}, {"EACUTE", 0},  {"quot", 0x22},   {"euro", 0x20AC},
      {"apos", 0x27},   {"diams", 0x2666}, {"amp", 0x26},  {"AElig", 0xC6},  {"aelig", 0xE6},
      {"", 0},          {"eacut", 0},      {"eacutee", 0}, {"\xC3\xA9", 0},  {"zzz", 0},
      {"AAAA", 0},      {"#65", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EntityDef* e = entityByName(c.name);
    if (!c.code) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, c.name);
    EXPECT_EQ(e->code, c.code);
  }
  EXPECT_EQ(entityByName(nullptr), nullptr);
}

TEST(EntityTable, ResolvingReferences) {
  struct Case {
    const char* text;
    bool isXml;
    // Needed beside code, because "&#0" is a known reference whose code is 0, the same number an
    // unknown one gives.
    bool known;
    std::uint32_t code;
    VersionSet versions;
  };
  // Digits are read up to the first character that is none, so "&#65a" gives 65, while "&#a1" has
  // no digit and is unknown. Numbers too large for 32 bits stop at 0xFFFFFFFF instead of wrapping:
  // 4294967361 is 2^32 + 65 and would otherwise pass for 65. In XML the hexadecimal mark must be a
  // small x. Unknown references get versions 0xe000, or 0x10000 in XML.
  const Case cases[] = {
      {"&Eacute", false, true, 0xC9, 0x61fff},
      {"&eacute", true, true, 0xE9, 0x61fff},
      {"&EACUTE", false, false, 0, 0xe000},
      {"&EACUTE", true, false, 0, 0x10000},
      {"&hellip", false, true, 0x2026, 0x1ffc},
      {"&apos", false, true, 0x27, 0x11ffc},
      {"&amp", false, true, 0x26, 0x71fff},
      {"&#65", false, true, 65, 0x61fff},
      {"&#0", false, true, 0, 0x61fff},
      {"&#00065", false, true, 65, 0x61fff},
      {"&#x41", false, true, 0x41, 0x61fff},
      {"&#xfFe9", false, true, 0xFFE9, 0x61fff},
      {"&#X41", false, true, 0x41, 0x61fff},
      {"&#x41", true, true, 0x41, 0x61fff},
      {"&#X41", true, false, 0, 0x10000},
      {"&#", false, false, 0, 0xe000},
      {"&#x", false, false, 0, 0xe000},
      {"&#x", true, false, 0, 0x10000},
      {"&#a1", false, false, 0, 0xe000},
      {"&#65a", false, true, 65, 0x61fff},
      {"&#x41g", false, true, 0x41, 0x61fff},
      {"&", false, false, 0, 0xe000},
      {"&#1114111", false, true, 0x10FFFF, 0x61fff},
      {"&#4294967295", false, true, 0xFFFFFFFF, 0x61fff},
      {"&#4294967296", false, true, 0xFFFFFFFF, 0x61fff},
      {"&#4294967361", false, true, 0xFFFFFFFF, 0x61fff},
      {"&#99999999999999999999", false, true, 0xFFFFFFFF, 0x61fff},
      {"&#x100000041", false, true, 0xFFFFFFFF, 0x61fff},
      {"&#xFFFFFFFF", false, true, 0xFFFFFFFF, 0x61fff},
      {"eacute", false, false, 0, 0xe000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.isXml ? " in XML" : ""));
    const CharRef ref = resolveCharRef(c.text, c.isXml);
    EXPECT_EQ(ref.known, c.known);
    EXPECT_EQ(ref.code, c.code);
    EXPECT_EQ(ref.versions, c.versions);
  }
  EXPECT_FALSE(resolveCharRef(nullptr, false).known);
}

TEST(EntityTable, NameForACodePointWithinVersions) {
  struct Case {
    std::uint32_t code;
    VersionSet versions;
    const char* name;  // null: none
  };
  // The version set decides as much as the code: 0x20AC is "euro" within 0x1ffc but has no name
  // for Html32. An empty set matches nothing, and the wide set 0x7ffff still finds no name for
  // codes without a row.
  const Case cases[] = {
      {0x2026, Html5, nullptr},  // hellip is not an HTML5 name here: the printer writes a number
      {0x2026, Html401Strict, "hellip"},
      {0xE9, Html5, "eacute"},
      {0xE9, Html20, "eacute"},
      {0x27, Html40Strict, "apos"},
      {0x27, Html401Transitional, "apos"},
      {0x27, Html32, nullptr},
      {0x27, Html5, nullptr},
      {0x27, XmlVersion, "apos"},
      {0x26, Xhtml5, "amp"},
      {0x3C, XmlVersion, "lt"},
      {0xA0, 0x1fff, "nbsp"},
      {0xA0, XmlVersion, nullptr},
      {0x20AC, Html32, nullptr},
      {0x20AC, 0x1ffc, "euro"},
      {0x41, 0x7ffff, nullptr},
      {0, 0x7ffff, nullptr},
      {0xFFFFFFFF, 0x7ffff, nullptr},
      {0xE9, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const char* name = entityNameFor(c.code, c.versions);
    if (!c.name)
      EXPECT_EQ(name, nullptr);
    else
      EXPECT_STREQ(name, c.name);
  }
}

}  // namespace
}  // namespace vexa
