// The argument-file word splitter (file contents in, words out), and the
// budget on a whole expansion through the real program.

#include "arg_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/console/run_program.h"

namespace vexa {
namespace {

// Feeds byte strings to splitArgumentWords and compares the words and the returned bool with
// tables, then checks the word limit of one file from both sides. The last test works on disk
// instead: it writes argument files that name each other, runs the real program on the first and
// reads the captured run.stderr for the exit messages and the count of words taken in. Its cases
// each get a temporary folder of their own, so they share no files.
struct SplitCase {
  const char* name;
  // A std::string and not a char pointer, so a case can hold a NUL byte: "a\0b"s keeps its length
  // of 3, and the test passes data() with size().
  std::string contents;
  std::vector<std::string> words;
};

using namespace std::string_literals;

// clang-format off
const SplitCase kSplitCases[] = {
  { "empty file",                      "",                                   {} },
  { "blanks and line ends only",       " \t\r\n\f  \n",                      {} },
  { "option and value on one line",    "-wrap 72\n",                         {"-wrap", "72"} },
  { "quoted name keeps its spaces",    "\"my page.html\"\n",                 {"my page.html"} },
  { "lines of words",                  "-wrap 72\n\"my page.html\"\n-c\n",   {"-wrap", "72", "my page.html", "-c"} },
  { "comment line is ignored",         "; a comment -c\n-q\n",               {"-q"} },
  { "comment after a word",            "-c ; clean it\npage.html",           {"-c", "page.html"} },
  { "comment at the end without eol",  "x ;c",                               {"x"} },
  { "semicolon ends a word",           "ab;cd\nef",                          {"ab", "ef"} },
  { "semicolon inside quotes ends it", "\"a;b\"\n",                          {"a"} },
  { "CRLF line ends",                  "-q\r\npage.html\r\n",                {"-q", "page.html"} },
  { "CR line ends",                    "-q\rpage.html\r",                    {"-q", "page.html"} },
  { "inner spaces and tabs kept",      "two  words\tand tab\n",              {"two  words\tand tab"} },
  { "trailing blanks trimmed",         "name \t \n",                         {"name"} },
  { "leading blanks skipped",          "   \t name\n",                       {"name"} },
  { "dash word splits at first space", "-o   out file.html\n",               {"-o", "out file.html"} },
  { "dash word split is not unquoted", "-o \"a b\"\n",                       {"-o", "\"a b\""} },
  { "dash word with tab is one word",  "-o\tout.html\n",                     {"-o\tout.html"} },
  { "dash then tab after the space",   "-o \tout.html\n",                    {"-o", "out.html"} },
  { "unclosed quote",                  "\"abc\n",                            {"abc"} },
  { "last quote decides",              "\"a\"b\" c\n",                       {"a\"b"} },
  { "empty quotes give an empty word", "\"\"\n",                             {""} },
  { "control byte separates words",    "a\x01" "b\n",                        {"a", "b"} },
  { "NUL byte separates words",        "a\0b"s,                              {"a", "b"} },
  { "form feed separates words",       "a\fb",                               {"a", "b"} },
  { "UTF-8 bytes are word bytes",      "caf\xc3\xa9 \xc3\xa9t\xc3\xa9.html\n", {"caf\xc3\xa9 \xc3\xa9t\xc3\xa9.html"} },
  { "UTF-8 byte starts a word",        "\xe2\x82\xac\n",                     {"\xe2\x82\xac"} },
  { "UTF-8 byte inside a dash value",  "-language \xc3\xa9\n",               {"-language", "\xc3\xa9"} },
  { "byte 0xFF is kept",               "a\xff" "b\n",                        {"a\xff" "b"} },
};
// clang-format on

TEST(ArgumentFileSplit, Table) {
  for (const SplitCase& c : kSplitCases) {
    // Made anew for each case, so words from one row cannot show up in the next comparison.
    std::vector<std::string> words;
    EXPECT_TRUE(splitArgumentWords(c.contents.data(), c.contents.size(), words)) << c.name;
    EXPECT_EQ(words, c.words) << c.name;
  }
}

// Gives one short word per line with no blanks or dashes, so the number of lines is the number of
// words: manyWords(2) is "w0\nw1\n".
static std::string manyWords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "w" + std::to_string(i) + "\n";
  return text;
}

TEST(ArgumentFileSplit, WordLimit) {
  struct LimitCase {
    const char* name;
    std::string contents;
    bool fits;
  };
  // The limit counts words after splitting, not lines. "-wrap 72" is one line but two words, so
  // 123 + 2 = 125 still fits, while 124 + 2 = 126 does not.
  const LimitCase cases[] = {
      {"125 words fit", manyWords(125), true},
      {"126 words are too many", manyWords(126), false},
      {"124 words and a split dash word fit", manyWords(123) + "-wrap 72\n", true},
      {"a split dash word as words 125 and 126", manyWords(124) + "-wrap 72\n", false},
      {"comments do not count", manyWords(125) + ";x\n;y\n", true},
  };
  for (const LimitCase& c : cases) {
    std::vector<std::string> words;
    EXPECT_EQ(splitArgumentWords(c.contents.data(), c.contents.size(), words), c.fits) << c.name;
  }
}

TEST(ArgumentFileSplit, LongInputStopsAtTheLimit) {
  // 10,000 lines: the splitter stops right after the first word too many.
  std::string text = manyWords(10000);
  std::vector<std::string> words;
  EXPECT_FALSE(splitArgumentWords(text.data(), text.size(), words));
  // The word that breaks the limit is stored before the splitter gives up, so after a false return
  // the vector holds one word more than allowed. A caller has to look at the result, not just at
  // the words.
  EXPECT_EQ(words.size(), kMaxArgumentFileWords + 1);
}

// Argument files f0 to fN, each naming the next twice (with `filler` words
// of its own besides), stay far below the nesting limit but make 2^N reads.
struct ExpansionCase {
  const char* name;
  // Level of the last file: depth 16 makes f0 to f16, and following each reference would read f16
  // 2^16 = 65,536 times.
  int depth;
  // With 120 fillers and two references a file has 122 words, under the 125 that one file may
  // hold, so only the budget over all files can stop the run.
  int filler;
};

// clang-format off
const ExpansionCase kExpansionCases[] = {
  { "files that each name the next twice",           16, 0 },
  { "files full of words that name the next twice",  14, 120 },
};
// clang-format on

TEST(ArgumentFileExpansion, StopsAtTheBudget) {
  namespace fs = std::filesystem;
  for (const ExpansionCase& c : kExpansionCases) {
    // mkdtemp replaces the six X in place, so the string must be writable and the X must stay at
    // its end.
    std::string base = (fs::temp_directory_path() / "vexa-argexpand-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const fs::path dir = base;
    for (int level = 0; level <= c.depth; ++level) {
      std::ofstream file(dir / ("f" + std::to_string(level)), std::ios::binary);
      for (int i = 0; i < c.filler; ++i) file << "-q\n";
      // The last file names no other, so the chain is finite and what stops the run is the amount
      // of words, not a loop.
      if (level < c.depth) file << "@f" << level + 1 << "\n@f" << level + 1 << "\n";
      else file << "-q\n";
    }
    std::ofstream(dir / "page.html", std::ios::binary) << "<p>x</p>\n";

    auto outcome = console_test::runProgram(dir, {"@f0", "page.html"});
    std::ifstream in(dir / "run.stderr", std::ios::binary);
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    ASSERT_TRUE(outcome.exited) << c.name;
    EXPECT_EQ(outcome.code, 3) << c.name;
    EXPECT_NE(err.find("ERROR: Argument files expand too far at \""), std::string::npos) << c.name;
    EXPECT_NE(err.find("ERROR: ABORTING APPLICATION! Error Level 3!\n"), std::string::npos) << c.name;
    // No more words than the budget were taken in (the command line's two besides).
    const std::size_t listing = err.find("Following ");
    ASSERT_NE(listing, std::string::npos) << c.name;
    // "Following " is 10 characters long, so the number starts at listing + 10, and strtoull stops
    // at the first character that is no digit. The 2 covers "@f0" and "page.html".
    EXPECT_LE(std::strtoull(err.c_str() + listing + 10, nullptr, 10), kMaxArgumentFileWordsInAll + 2) << c.name;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
}  // namespace vexa
