/*
 * Writes small configuration texts to real files, loads them into a document and compares the
 * return code, the stored options and the exact diagnostics with fixed expectations. Two tests are
 * driven by tables: each row resets the options, rewrites one file, loads it and checks the
 * outcome. The remaining tests cover declared tags, files that cannot be opened, other encodings
 * and expansion of "~/". All of them rely on the fixture for the document, a private folder and
 * the captured messages, which stay in the buffer until takeMessages empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_reader.h"
#include "config/option_table.h"
#include "config/option_values.h"
#include "config_fixture.h"
#include "dict/tags.h"

namespace vexa::test {
namespace {

using ConfigFileTest = ConfigFixture;
using enum OptionId;

// One option's expected number after a load. Options a row does not list are not checked, so a
// side effect has to be listed to be noticed, as IndentSpaces is next to Indent.
struct Expect {
  OptionId id;
  std::uint32_t value;
};

// result is 0 when nothing was reported and 1 when at least one option was, even if other lines of
// the file took effect. messages must hold the complete diagnostics in order.
struct FileCase {
  const char* name;
  std::string bytes;
  int result;
  std::vector<Expect> values;
  std::string messages;
};

// Compared byte for byte, so the final newline counts. The name appears as it was read, including
// a trailing space: "wrap : 72" reports "wrap ".
std::string unknown(const std::string& name) { return "Config: unknown option: " + name + "\n"; }
std::string bad(const std::string& name) { return "Config: missing or malformed argument for option: " + name + "\n"; }

// The expected numbers are stored values, not words: "auto" for indent is 2 because its pick words
// are no, yes, auto, counted from 0. The row with "wrap: 0" expects 0x7FFFFFFF, since a final
// adjustment runs once the whole file has been read.
TEST_F(ConfigFileTest, LinesOptionsAndMessages) {
  // Brackets the longest name the reader looks up. With 63 characters the line is reported as
  // unknown and the result is 1; one more "x" makes 64, and the line is dropped silently with
  // result 0.
  const std::string name63(63, 'n');
  // clang-format off
  const FileCase cases[] = {
    { "two options",                     "wrap: 72\nindent: auto\n",            0, {{Wrap, 72}, {Indent, 2}, {IndentSpaces, 2}}, "" },
    { "CRLF line ends",                  "wrap: 72\r\nindent: auto\r\n",        0, {{Wrap, 72}, {Indent, 2}},                 "" },
    { "CR line ends",                    "wrap: 72\rindent: auto\r",            0, {{Wrap, 72}, {Indent, 2}},                 "" },
    { "no line end at the end",          "wrap: 72\nindent: auto",              0, {{Wrap, 72}, {Indent, 2}},                 "" },
    { "names ignore case",               "Wrap: 72\nINDENT: yes\n",             0, {{Wrap, 72}, {Indent, 1}},                 "" },
    { "no space after the colon",        "wrap:72\n",                           0, {{Wrap, 72}},                              "" },
    { "comments change nothing",         "# wrap: 10\n/ wrap: 11\n//x: y\n",    0, {{Wrap, 68}},                              "" },
    { "indented lines are passed over",  "wrap: 72\n  wrap: 10\n\twrap: 11\n",  0, {{Wrap, 72}},                              "" },
    { "blank lines are passed over",     "\n\n\r\nwrap: 72\n\n\nindent: y\n",   0, {{Wrap, 72}, {Indent, 1}},                 "" },
    { "leading spaces of the file",      "   wrap: 72\n",                       0, {{Wrap, 72}},                              "" },
    { "line without a colon ignored",    "just some words\nwrap: 72\n",         0, {{Wrap, 72}},                              "" },
    { "space before the colon",          "wrap : 72\n",                         1, {{Wrap, 68}},                              unknown("wrap ") },
    { "unknown name, reading goes on",   "colour: red\nwrap: 72\n",             1, {{Wrap, 72}},                              unknown("colour") },
    { "malformed value, reading goes on","wrap: abc\nindent: auto\n",           1, {{Wrap, 68}, {Indent, 2}},                 bad("wrap") },
    { "nothing after the colon",         "wrap:\nindent: auto\n",               1, {{Wrap, 68}, {Indent, 2}},                 bad("wrap") },
    { "empty name",                      ": 72\n",                              1, {},                                        unknown("") },
    { "messages in file order",          "bad-one: 1\nquiet: maybe\nbad-two: 2\n", 1, {},                                     unknown("bad-one") + bad("quiet") + unknown("bad-two") },
    { "internal options are unknown",    "doctype-mode: user\nunknown!: 1\n",   1, {{DoctypeMode, 1}},                        unknown("doctype-mode") + unknown("unknown!") },
    { "63-character name is looked up",  name63 + ": 1\nwrap: 72\n",            1, {{Wrap, 72}},                              unknown(name63) },
    { "64-character name: line ignored", name63 + "x: 1\nwrap: 72\n",           0, {{Wrap, 72}},                              "" },
    { "very long name: line ignored",    std::string(500, 'x') + ": 1\nwrap: 72\n", 0, {{Wrap, 72}},                          "" },
    { "adjusted at the end of the file", "wrap: 0\nenclose-block-text: yes\n",  0, {{Wrap, 0x7FFFFFFF}, {EncloseText, 1}},    "" },
    { "empty file",                      "",                                    0, {{Wrap, 68}},                              "" },
    { "white space only",                "  \n\t\n\r\n",                        0, {{Wrap, 68}},                              "" },
  };
  // clang-format on
  for (const FileCase& c : cases) {
    // All rows share one document. Without the reset, the 72 left by an earlier row would break
    // those that expect the default wrap of 68, and could hide a row that fails to set it.
    resetOptionsToDefaults(*doc);
    // Each row overwrites the same file, so it must be loaded before the next iteration.
    std::string path = writeFile("case.cfg", c.bytes);
    EXPECT_EQ(loadConfigFile(doc, path.c_str()), c.result) << c.name;
    for (const Expect& e : c.values)
      EXPECT_EQ(doc->options.value[+e.id], e.value) << c.name << ": " << kOptions[+e.id].name;
    // Also empties the buffer, which keeps one row's diagnostics out of the next comparison.
    EXPECT_EQ(takeMessages(), c.messages) << c.name;
    // The document must not keep a pointer to the input once the load returns, whether or not
    // options were rejected.
    EXPECT_EQ(doc->configInput, nullptr) << c.name;
  }
}

// Like FileCase, but for an option stored as text. There is no result or message field because
// every row must load with 0 and stay silent.
struct TextCase {
  const char* name;
  std::string bytes;
  OptionId id;
  const char* text;
  std::vector<Expect> values;
};

// Tag lists are stored in one normal form, joined by ", " whatever separated them: "foo, bar" plus
// an indented "baz" becomes "foo, bar, baz", and "a b" becomes "a, b". The options that follow a
// value, mostly "wrap: 72", prove that its parser stopped at the right place and did not swallow
// the next line.
TEST_F(ConfigFileTest, TextValuesAndTagListsAcrossLines) {
  // clang-format off
  const TextCase cases[] = {
    { "tag list continues on indented lines", "new-inline-tags: foo, bar\n  baz\nwrap: 72\n",
      NewInlineTags, "foo, bar, baz", {{Wrap, 72}} },
    { "tag list continues with CRLF",         "new-inline-tags: foo,\r\n\tbar\r\nwrap: 72\r\n",
      NewInlineTags, "foo, bar", {{Wrap, 72}} },
    { "tag list ends at an unindented line",  "new-blocklevel-tags: a b\nquiet: yes\nwrap: 72\n",
      NewBlocklevelTags, "a, b", {{Quiet, 1}, {Wrap, 72}} },
    { "tag list before a comment",            "new-empty-tags: e1\n# new-empty-tags: e2\nwrap: 72\n",
      NewEmptyTags, "e1", {{Wrap, 72}} },
    { "tag list at the end of the file",      "wrap: 72\nnew-pre-tags: p1,\n  p2",
      NewPreTags, "p1, p2", {{Wrap, 72}} },
    { "tag list over a blank line",           "new-inline-tags: foo\n\n  bar\nwrap: 72\n",
      NewInlineTags, "foo, bar", {{Wrap, 72}} },
    { "quoted string with inner spaces",      "alt-text: \"a   b\"\nwrap: 72\n",
      AltText, "a   b", {{Wrap, 72}} },
    { "empty string value",                   "alt-text:\nwrap: 72\n",
      AltText, "", {{Wrap, 72}} },
    { "string ends at CR",                    "alt-text: x y\r\nwrap: 72\r\n",
      AltText, "x y", {{Wrap, 72}} },
    { "quoted doctype",                       "doctype: \"-//W3C//DTD HTML 4.01//EN\"\n",
      Doctype, "-//W3C//DTD HTML 4.01//EN", {{DoctypeMode, 4}} },
    { "css prefix",                           "css-prefix: x\n",
      CssPrefix, "x-", {} },
  };
  // clang-format on
  for (const TextCase& c : cases) {
    resetOptionsToDefaults(*doc);
    std::string path = writeFile("text.cfg", c.bytes);
    EXPECT_EQ(loadConfigFile(doc, path.c_str()), 0) << c.name;
    // Compares characters, not pointers, and fails on a null text where a string is expected.
    EXPECT_STREQ(doc->options.text[+c.id], c.text) << c.name;
    for (const Expect& e : c.values)
      EXPECT_EQ(doc->options.value[+e.id], e.value) << c.name << ": " << kOptions[+e.id].name;
    EXPECT_EQ(takeMessages(), "") << c.name;
  }
}

// Goes one step past the stored text: names in a tag list must also become tags the document can
// look up.
TEST_F(ConfigFileTest, DeclaredTagsFromAFile) {
  std::string path = writeFile("tags.cfg", "new-inline-tags: foo, bar\n  baz\nnew-pre-tags: mypre\n");
  ASSERT_EQ(loadConfigFile(doc, path.c_str()), 0);
  for (const char* name : {"foo", "bar", "baz"}) {
    const TagDef* tag = lookupTag(*doc, name);
    // Has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(tag, nullptr) << name;
    // Tests one bit only; the tag's model may carry others.
    EXPECT_TRUE(tag->model & Inline) << name;
  }
  ASSERT_NE(lookupTag(*doc, "mypre"), nullptr);
  // The mask limits the check to the two kinds declared here, and both bits must be set.
  EXPECT_EQ(doc->userTagKinds & (DeclaredInline | DeclaredPre), DeclaredInline | DeclaredPre);
}

// The open failures return -1 and share one message, whatever the cause. The calls build on each
// other through the document's error count, so adding or removing one changes the total checked at
// the end.
TEST_F(ConfigFileTest, FilesThatCannotBeRead) {
  std::string missing = (dir / "missing.cfg").string();
  EXPECT_EQ(loadConfigFile(doc, missing.c_str()), -1);
  EXPECT_EQ(takeMessages(), "Config: Can't open \"" + missing + "\"\n\n");

  // On POSIX systems fopen can succeed on a directory opened for reading, so a failed open alone
  // would not catch this case.
  std::string folder = dir.string();
  EXPECT_EQ(loadConfigFile(doc, folder.c_str()), -1) << "a folder is not a configuration file";
  EXPECT_EQ(takeMessages(), "Config: Can't open \"" + folder + "\"\n\n");

  std::string path = writeFile("ok.cfg", "wrap: 72\n");
  // The file exists; only the encoding name is wrong, yet the message is the one for a file that
  // cannot be opened.
  EXPECT_EQ(readConfigFile(doc, path.c_str(), "klingon"), -1) << "unknown encoding name";
  EXPECT_EQ(takeMessages(), "Config: Can't open \"" + path + "\"\n\n");
  EXPECT_EQ(readConfigFile(doc, path.c_str(), nullptr), -1);
  // Drops the message of the null encoding call unchecked.
  takeMessages();
  // Still the default, so neither failed attempt applied the file's 72.
  EXPECT_EQ(doc->options.value[+Wrap], 68u);

  EXPECT_EQ(readConfigFile(doc, path.c_str(), "UTF8"), 0) << "encoding names ignore case";
  EXPECT_EQ(doc->options.value[+Wrap], 72u);
  // A null path has its own code, distinct from the -1 of a failed open.
  EXPECT_EQ(loadConfigFile(doc, nullptr), -22);
  // Equals the number of -1 results above: missing file, folder, unknown encoding and null
  // encoding.
  EXPECT_EQ(doc->optionErrors, 4u);
}

TEST_F(ConfigFileTest, OtherEncodingsReachTheParsers) {
  // UTF-16LE text: "wrap: 61\n".
  std::string utf16;
  // Every ASCII character becomes its byte followed by a zero byte, so the 9 characters give 18
  // bytes. No byte order mark is written; the encoding name passed below has to be enough.
  for (char c : std::string("wrap: 61\n")) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  std::string path = writeFile("wide.cfg", utf16);
  EXPECT_EQ(readConfigFile(doc, path.c_str(), "utf16le"), 0);
  EXPECT_EQ(doc->options.value[+Wrap], 61u);
}

TEST_F(ConfigFileTest, TildeExpandsWithHome) {
  // Lies directly in the test's folder, so with HOME set to that folder "~/cfg" resolves to it.
  writeFile("cfg", "wrap: 33\n");
  {
    // Restores the previous HOME at the closing brace, so the two blocks do not affect each other.
    EnvScope home("HOME", dir.c_str());
    EXPECT_EQ(loadConfigFile(doc, "~/cfg"), 0);
    EXPECT_EQ(doc->options.value[+Wrap], 33u);
    // Only "~/" is expanded.
    EXPECT_EQ(loadConfigFile(doc, "~cfg"), -1);
    EXPECT_EQ(takeMessages(), "Config: Can't open \"~cfg\"\n\n");
    // The message names the expanded path.
    EXPECT_EQ(loadConfigFile(doc, "~/nothing"), -1);
    EXPECT_EQ(takeMessages(), "Config: Can't open \"" + dir.string() + "/nothing\"\n\n");
  }
  {
    // A null value removes the variable instead of setting it to an empty one.
    EnvScope home("HOME", nullptr);
    EXPECT_EQ(loadConfigFile(doc, "~/cfg"), -1) << "without HOME the path is used as given";
    EXPECT_EQ(takeMessages(), "Config: Can't open \"~/cfg\"\n\n");
  }
}

// Tests the helper alone. A null result means there was nothing to expand, and the caller goes on
// with the path it has.
TEST_F(ConfigFileTest, ExpandHomePath) {
  EnvScope home("HOME", "/home/u");
  char* expanded = expandHomePath(allocator, "~/cfg");
  EXPECT_STREQ(expanded, "/home/u/cfg");
  // The expanded path belongs to the caller. Left unfreed, it would fail the fixture's count of
  // live blocks in TearDown.
  allocator.free(expanded);
  EXPECT_EQ(expandHomePath(allocator, "cfg"), nullptr);
  // A bare "~" does not qualify either; the slash is part of the pattern.
  EXPECT_EQ(expandHomePath(allocator, "~"), nullptr);
  EXPECT_EQ(expandHomePath(allocator, nullptr), nullptr);
}

}  // namespace
}  // namespace vexa::test
