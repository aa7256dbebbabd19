// The listings, captured in-process, and the real program's XML listings
// checked for well-formedness.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "listings.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Splits at newlines and drops them, but keeps trailing spaces, which the row comparisons depend
// on. A final newline does not produce an extra empty line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The lines of a listing that begin with the prefix.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start of the line, so a prefix found
  // further along does not count.
  for (const std::string& line : lines(text))
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Reads in binary mode so that the bytes are compared unchanged. A file that cannot be opened
// gives an empty string, which callers have to check for themselves.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a new document, so option values set in one test do not show up in the listings
// of another.
class ListingsTest : public ::testing::Test {
 protected:
  void SetUp() override { doc = createDocument(); }
  void TearDown() override { releaseDocument(doc); }
  Document* doc = nullptr;
};

// The compile date and time change with each build, so the text is matched against a pattern. The
// day may be padded with a space, as in " 5". The match must cover the whole output, including
// both newlines.
TEST(Version, TwoLinesWithBuildDateAndTime) {
  std::string out = test::captureOutput([] { printVersion(); }).out;
  static const std::regex shape(
      "HTML Vexa for Windows released on 11 January 2012\n"
      "DEVELOPMENT VERSION, with HTML5 support, compiled on "
      "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3][0-9] [0-9]{4} at [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\n");
  EXPECT_TRUE(std::regex_match(out, shape)) << out;
}

TEST(Help, MatchesTheExpectedListing) {
  std::string expected = readFile(fs::path(VEXA_TEST_DATA_DIR) / "unit/listings/data/help.txt");
  // Stops here if the data file is missing or empty, instead of reporting a confusing mismatch
  // with the listing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(test::captureOutput([] { printHelp("vexa"); }).out, expected);
}

TEST_F(ListingsTest, CurrentConfigShowsDeclaredTagsOneRowEach) {
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewInlineTags, "foo, bar"));
  std::string out = test::captureOutput([&] { printCurrentConfig(*doc); }).out;
  std::vector<std::string> all = lines(out);
  // The space at the end of the prefix makes it match the complete option name and not a longer
  // name that starts the same way.
  auto at = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("new-inline-tags ", 0) == 0; });
  ASSERT_NE(at, all.end()) << out;
  // The checks below read the two rows after this one, so both must exist.
  ASSERT_LT(at + 2, all.end());
  // Declared tags are listed newest first; the later rows have no name or type.
  EXPECT_EQ(*at, "new-inline-tags             Tag names  bar                                    ");
  // The name column takes 28 characters and the type column 11, so 39 spaces put "foo" directly
  // under "bar".
  EXPECT_EQ(at[1], std::string(39, ' ') + "foo" + std::string(37, ' '));
  EXPECT_EQ(at[2].rfind("new-pre-tags ", 0), 0u) << at[2];
  // Tags of other kinds do not show under inline tags.
  EXPECT_EQ(linesStarting(out, "new-blocklevel-tags")[0],
            "new-blocklevel-tags         Tag names                                         ");
}

TEST_F(ListingsTest, CurrentConfigMarksInternalOptionsAndCutsLongValues) {
  ASSERT_TRUE(parseOptionValue(doc, OptionId::AltText, "a very long alternative text that does not fit the column"));
  // Set explicitly so that the expected row does not depend on the default of the platform running
  // the test.
  ASSERT_TRUE(parseOptionValue(doc, OptionId::Newline, "lf"));
  std::string out = test::captureOutput([&] { printCurrentConfig(*doc); }).out;
  // The value is cut, not wrapped: the first 39 characters remain, ending with the space after
  // "does".
  EXPECT_EQ(linesStarting(out, "alt-text ")[0],
            "alt-text                    String     a very long alternative text that does ");
  // The asterisk right before the value marks an internal option.
  EXPECT_EQ(linesStarting(out, "doctype-mode ")[0],
            "doctype-mode                Integer   *1                                      ");
  EXPECT_EQ(linesStarting(out, "newline ")[0],
            "newline                     enum       LF                                     ");
  EXPECT_TRUE(linesStarting(out, "unknown!").empty());
}

// The counterpart of the current configuration listing, which does show doctype-mode, marked with
// an asterisk. Here the row must be absent.
TEST_F(ListingsTest, ConfigHelpLeavesOutInternalOptions) {
  std::string out = test::captureOutput([&] { printConfigHelp(*doc); }).out;
  EXPECT_TRUE(linesStarting(out, "doctype-mode").empty());
  EXPECT_EQ(linesStarting(out, "doctype ")[0],
            "doctype                     DocType    omit, auto, strict, transitional, user  ");
  // A hyphen stands in the values column when the option has no list of allowed values.
  EXPECT_EQ(linesStarting(out, "alt-text ")[0],
            "alt-text                    String     -                                       ");
}

TEST_F(ListingsTest, XmlConfigShowsCurrentValuesUnescaped) {
  ASSERT_TRUE(parseOptionValue(doc, OptionId::Wrap, "100"));
  test::Captured c = test::captureOutput([&] { printXmlConfig(*doc); });
  // Warnings would arrive on standard error, so this also shows that the listing met no
  // undocumented option.
  EXPECT_EQ(c.err, "");
  // The default element carries the current value, here the 100 set above, and not the built-in
  // default.
  EXPECT_NE(c.out.find("  <name>wrap</name>\n  <type>Integer</type>\n  <default>100</default>\n"
                       "  <example>0 (no wrapping), 1, 2, ...</example>\n"),
            std::string::npos);
  // The em element must come through as markup. If the value were escaped, this search would fail.
  EXPECT_NE(c.out.find("  <name>newline</name>\n  <type>enum</type>\n  <default><em>Platform dependent</em></default>\n"
                       "  <example>LF, CRLF, CR</example>\n"),
            std::string::npos);
  EXPECT_EQ(c.out.find("doctype-mode"), std::string::npos);
}

// Runs the real program with one word; its standard output goes to `out`.
int runProgram(const char* word, const fs::path& out) {
  pid_t pid = fork();
  if (pid == 0) {
    // The reopened descriptor survives execl, so the new program writes straight into the file. A
    // failed open or a failed exec ends the child with 127, and _exit skips the exit handlers
    // inherited from the test process.
    if (!std::freopen(out.c_str(), "wb", stdout)) _exit(127);
    execl(VEXA_BINARY, VEXA_BINARY, word, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  // A failed fork, a failed wait or death by signal gives -1, which cannot be confused with an
  // exit status, since those lie between 0 and 255.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(XmlListings, AreWellFormed) {
  if (access("/usr/bin/xmllint", X_OK) != 0) GTEST_SKIP() << "xmllint is not installed";
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  fs::path dir = fs::temp_directory_path() / ("vexa-listings-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const char* word : {"-xml-help", "-xml-config"}) {
    // Skipping the first character drops the hyphen, so "-xml-help" is written to "xml-help.xml".
    fs::path out = dir / (std::string(word + 1) + ".xml");
    ASSERT_EQ(runProgram(word, out), 0) << word;
    // A tiny but well-formed document would satisfy xmllint, so the size is checked too.
    EXPECT_GT(fs::file_size(out), 1000u) << word;
    std::string command = "/usr/bin/xmllint --noout '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << word << " is not well-formed XML";
  }
  fs::remove_all(dir);
}

// The program prints the path it was started with, while the data file begins with "vexa". Both
// names are removed and the remainders must be equal.
TEST(Help, ProgramPrintsItWithItsOwnName) {
  fs::path out = fs::temp_directory_path() / ("vexa-help-" + std::to_string(getpid()) + ".txt");
  ASSERT_EQ(runProgram("-HELP", out), 0);
  std::string expected = readFile(fs::path(VEXA_TEST_DATA_DIR) / "unit/listings/data/help.txt");
  std::string actual = readFile(out);
  fs::remove(out);
  std::string name = VEXA_BINARY;
  // This must hold before the substr below, which throws when the output is shorter than the name.
  ASSERT_EQ(actual.rfind(name + " ", 0), 0u) << actual.substr(0, 80);
  // The 4 is the length of "vexa", the name that the in-process help test passes to printHelp for
  // the same data file.
  EXPECT_EQ(actual.substr(name.size()), expected.substr(4));
}

}  // namespace
}  // namespace vexa
