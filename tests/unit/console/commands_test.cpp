// The command table lookup and the write-back backup names.

#include "commands.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "driver.h"

namespace vexa {
namespace {

struct LookupCase {
  const char* word;
  const char* firstSpelling;  // of the row found, or null for none
};

// clang-format off
const LookupCase kLookupCases[] = {
  { "-output",       "-output <file>" },
  { "-o",            "-output <file>" },
  { "-O",            "-output <file>" },
  { "-HELP",         "-help" },
  { "-?",            "-help" },
  { "-h",            "-help" },
  { "-asxhtml",      "-asxml" },
  { "-Utf16LE",      "-utf16le" },
  { "-utf16",        "-utf16" },
  { "-xml",          "-xml" },
  { "-xml-help",     "-xml-help" },
  { "-w",            "-wrap <column>" },
  { "-access",       "-access <level>" },
  { "-output <file>", nullptr },   // the placeholder is not part of the word
  { "-outpu",        nullptr },
  { "-outputs",      nullptr },
  { "--clean",       nullptr },    // the processor drops one dash before the lookup
  { "-",             nullptr },
  { "",              nullptr },
  { "-bq",           nullptr },
  { "-imu",          nullptr },
};
// clang-format on

TEST(CommandTable, Lookup) {
  for (const LookupCase& c : kLookupCases) {
    const CommandDef* row = findCommand(c.word);
    if (!c.firstSpelling) {
      EXPECT_EQ(row, nullptr) << c.word;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.word;
    EXPECT_STREQ(row->spellings[0], c.firstSpelling) << c.word;
  }
}

TEST(CommandTable, CombinableLettersAreArgumentlessOneLetterCommands) {
  for (const char* p = kCombinableLetters; *p; ++p) {
    const char word[3] = {'-', *p, '\0'};
    const CommandDef* row = findCommand(word);
    ASSERT_NE(row, nullptr) << word;
    EXPECT_EQ(row->arg, CommandArg::None) << word;
  }
  // Every other one-letter spelling takes an argument or prints a listing.
  for (const char* word : {"-o", "-f", "-i", "-w"}) EXPECT_EQ(findCommand(word)->arg, CommandArg::Next) << word;
}

TEST(CommandTable, RowsAreWellFormed) {
  for (const CommandDef& row : kCommands) {
    ASSERT_NE(row.spellings[0], nullptr);
    EXPECT_EQ(row.spellings[0][0], '-') << row.spellings[0];
    EXPECT_NE(row.description, nullptr) << row.spellings[0];
    EXPECT_NE(row.handler, nullptr) << row.spellings[0];
    EXPECT_GE(row.category, 0);
    EXPECT_LE(row.category, 3);
    // A placeholder in a spelling means the command takes the next word.
    if (std::strchr(row.spellings[0], ' ')) {
      EXPECT_EQ(row.arg, CommandArg::Next) << row.spellings[0];
    }
  }
  EXPECT_STREQ(kCommands[0].eqconfig, "output-file: <file>");
  EXPECT_STREQ(kCommands[39].spellings[0], "-show-config");
  EXPECT_STREQ(kCommandCategories[2].key, "char-encoding");
}

struct BackupCase {
  const char* name;
  const char* ending;
  const char* backup;
};

// clang-format off
const BackupCase kBackupCases[] = {
  { "page.html",        ".old", "page.old" },
  { "page.html",        ".bak", "page.bak" },
  { "page",             ".old", "page.old" },
  { "a.b.html",         ".old", "a.b.old" },
  { "dir/page.html",    ".old", "dir/page.old" },
  { "dir.x/page",       ".old", "dir.x/page.old" },   // a dot in a directory never counts
  { "dir.x/page",       ".bak", "dir.x/page.bak" },
  { "/abs.d/sub/p.htm", ".old", "/abs.d/sub/p.old" },
  { "page.",            ".old", "page.old" },
  { "dir.x/.rc",        ".old", "dir.x/.old" },
};
// clang-format on

TEST(WriteBack, BackupNames) {
  for (const BackupCase& c : kBackupCases)
    EXPECT_EQ(backupNameFor(c.name, c.ending), c.backup) << c.name << " " << c.ending;
}

}  // namespace
}  // namespace vexa
