// The argument-file word splitter: file contents in, words out.

#include "arg_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vexa {
namespace {

struct SplitCase {
  const char* name;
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
    std::vector<std::string> words;
    EXPECT_TRUE(splitArgumentWords(c.contents.data(), c.contents.size(), words)) << c.name;
    EXPECT_EQ(words, c.words) << c.name;
  }
}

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
  EXPECT_EQ(words.size(), kMaxArgumentFileWords + 1);
}

}  // namespace
}  // namespace vexa
