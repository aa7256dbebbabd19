/*
 * Feeds option text to the parser and compares the stored slot, the return value, the reported
 * messages and the error count. A large table covers the value syntaxes by option name, and its
 * loop resets the options before each row to keep the rows independent. The other tests cover what
 * a row cannot express: length limits, one encoding option that sets three slots, tag lists that
 * declare and remove tags, calls without a document, and the css prefix check on its own. The
 * message checks rely on takeMessages handing over just what was reported since it was last
 * called.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config_reader.h"
#include "config/option_table.h"
#include "config/option_values.h"
#include "config_fixture.h"
#include "lexer/strings.h"
#include "dict/tags.h"

namespace vexa::test {
namespace {

using ValueParserTest = ConfigFixture;

// Reports are compared as whole lines, so the prefix, the option name and the line end must all
// match exactly.
constexpr const char* kBad = "Config: missing or malformed argument for option: ";
// This is also the answer for internal options such as doctype-mode: they have a table row, but by
// name they are refused like a word that does not exist.
constexpr const char* kUnknown = "Config: unknown option: ";
// Marks a case whose checked option is a String option that must stay none.
constexpr const char* kNone = nullptr;

// The option parsed and the option checked can differ. doctype stores its choice in DoctypeMode
// and its quoted text in Doctype, so it needs rows for both slots: "Strict" gives mode 2 and a
// quoted identifier gives mode 4. The bare word user names mode 4 but is refused as input, which
// leaves the default mode 1.
struct ValueCase {
  const char* name;
  const char* option;     // looked up by name, as the command line does
  // Missing and empty are different inputs: alt-text stores an empty text but refuses null, while
  // wrap refuses both and keeps 68.
  const char* input;      // null: the value is missing
  // False does not imply a message: an empty tag list returns false, leaves the option at none and
  // reports nothing.
  bool accepted;
  OptionId checked;       // the option whose slot is compared
  // Digits are read up to the first other character, so "72abc" gives 72, and 4294967295 is the
  // largest value the 32-bit slot can hold. Yes-or-no options go by the first character after any
  // spaces: "nonsense" starts with n and gives 0. Options that also know auto store 2 for it,
  // while a plain boolean such as quiet refuses the word.
  std::uint32_t value;    // expected integer slot (Integer and Boolean options)
  // For alt-text, leading spaces are dropped and an opening quote is closed only by the same kind
  // of quote, so 'it"s' keeps its double quote. Without quotes the text runs to the line feed and
  // keeps its trailing spaces: "   x y  " is stored as "x y  ". A word option such as slide-style
  // stops at white space instead, and refuses input that has only spaces.
  const char* text;       // expected text (String options); kNone for none
  std::string messages;   // without the prefixes above, "" when nothing is reported
};

// The case table calls this while it is being initialised, which works because the prefix is a
// compile-time constant and has no initialisation order to wait for.
std::string bad(const char* option) { return std::string(kBad) + option + "\n"; }
std::string unknown(const char* option) { return std::string(kUnknown) + option + "\n"; }

using enum OptionId;

// clang-format off
const ValueCase kValueCases[] = {
//  name                                    option                  input                   ok     checked             value        text                    messages
  { "integer: digits",                      "wrap",                 "72",                   true,  Wrap,               72,          kNone,                  "" },
  { "integer: leading spaces skipped",      "wrap",                 "   72",                true,  Wrap,               72,          kNone,                  "" },
  { "integer: stops at the first non-digit","wrap",                 "72abc",                true,  Wrap,               72,          kNone,                  "" },
  { "integer: zero is stored as given",     "wrap",                 "0",                    true,  Wrap,               0,           kNone,                  "" },
  { "integer: largest value",               "tab-size",             "4294967295",           true,  TabSize,            4294967295u, kNone,                  "" },
  { "integer: letters first",               "wrap",                 "abc",                  false, Wrap,               68,          kNone,                  bad("wrap") },
  { "integer: a sign is not a digit",       "indent-spaces",        "-4",                   false, IndentSpaces,       2,           kNone,                  bad("indent-spaces") },
  { "integer: empty",                       "wrap",                 "",                     false, Wrap,               68,          kNone,                  bad("wrap") },
  { "integer: missing",                     "wrap",                 nullptr,                false, Wrap,               68,          kNone,                  bad("wrap") },
  { "option name ignores case",             "WRAP",                 "40",                   true,  Wrap,               40,          kNone,                  "" },

  { "boolean: yes",                         "quiet",                "yes",                  true,  Quiet,              1,           kNone,                  "" },
  { "boolean: first letter decides",        "markup",               "nonsense",             true,  Markup,             0,           kNone,                  "" },
  { "boolean: T",                           "quiet",                "True",                 true,  Quiet,              1,           kNone,                  "" },
  { "boolean: 0",                           "markup",               "0",                    true,  Markup,             0,           kNone,                  "" },
  { "boolean: 1 after spaces",              "quiet",                "  1",                  true,  Quiet,              1,           kNone,                  "" },
  { "boolean: other letter",                "quiet",                "maybe",                false, Quiet,              0,           kNone,                  bad("quiet") },
  { "boolean: auto is not a boolean",       "quiet",                "auto",                 false, Quiet,              0,           kNone,                  bad("quiet") },
  { "boolean: empty",                       "quiet",                "",                     false, Quiet,              0,           kNone,                  bad("quiet") },

  { "autobool: auto",                       "indent",               "auto",                 true,  Indent,             2,           kNone,                  "" },
  { "autobool: A",                          "show-body-only",       "AUTO",                 true,  ShowBodyOnly,       2,           kNone,                  "" },
  { "autobool: yes",                        "indent",               "y",                    true,  Indent,             1,           kNone,                  "" },
  { "autobool: nonsense is no",             "merge-divs",           "nonsense",             true,  MergeDivs,          0,           kNone,                  "" },
  { "autobool: other letter",               "indent",               "maybe",                false, Indent,             0,           kNone,                  bad("indent") },

  { "encoding: name in upper case",         "input-encoding",       "UTF8",                 true,  InputEncoding,      4,           kNone,                  "" },
  { "encoding: word ends at a space",       "output-encoding",      "latin0 and more",      true,  OutputEncoding,     2,           kNone,                  "" },
  { "encoding: last name",                  "input-encoding",       "shiftjis",             true,  InputEncoding,      13,          kNone,                  "" },
  { "encoding: charset names are not names","input-encoding",       "utf-8",                false, InputEncoding,      3,           kNone,                  bad("input-encoding") },
  { "encoding: a longer word",              "input-encoding",       "utf88",                false, InputEncoding,      3,           kNone,                  bad("input-encoding") },
  { "encoding: empty",                      "output-encoding",      "",                     false, OutputEncoding,     1,           kNone,                  bad("output-encoding") },

  { "newline: LF",                          "newline",              "LF",                   true,  Newline,            0,           kNone,                  "" },
  { "newline: crlf",                        "newline",              "crlf",                 true,  Newline,            1,           kNone,                  "" },
  { "newline: Cr then more",                "newline",              "Cr  x",                true,  Newline,            2,           kNone,                  "" },
  { "newline: longer word",                 "newline",              "lfx",                  false, Newline,            1,           kNone,                  bad("newline") },
  { "newline: empty",                       "newline",              "",                     false, Newline,            1,           kNone,                  bad("newline") },

  { "doctype: loose is transitional",       "doctype",              "loose",                true,  DoctypeMode,        3,           kNone,                  "" },
  { "doctype: Strict",                      "doctype",              "Strict",               true,  DoctypeMode,        2,           kNone,                  "" },
  { "doctype: omit",                        "doctype",              "omit",                 true,  DoctypeMode,        0,           kNone,                  "" },
  { "doctype: transitional",                "doctype",              "transitional",         true,  DoctypeMode,        3,           kNone,                  "" },
  { "doctype: a word leaves the text none", "doctype",              "auto",                 true,  Doctype,            0,           kNone,                  "" },
  { "doctype: quoted text is user",         "doctype",              "\"-//W3C//DTD HTML 4.01//EN\"", true, DoctypeMode, 4,        kNone,                  "" },
  { "doctype: quoted text is stored",       "doctype",              "'-//X//Y' rest",       true,  Doctype,            0,           "-//X//Y",              "" },
  { "doctype: user is not a word",          "doctype",              "user",                 false, DoctypeMode,        1,           kNone,                  bad("doctype") },
  { "doctype: unknown word",                "doctype",              "html5",                false, DoctypeMode,        1,           kNone,                  bad("doctype") },

  { "repeat: keep-first",                   "repeated-attributes",  "keep-first",           true,  RepeatedAttributes, 0,           kNone,                  "" },
  { "repeat: case ignored",                 "repeated-attributes",  "KEEP-LAST",            true,  RepeatedAttributes, 1,           kNone,                  "" },
  { "repeat: prefix",                       "repeated-attributes",  "keep",                 false, RepeatedAttributes, 1,           kNone,                  bad("repeated-attributes") },

  { "sort: alpha",                          "sort-attributes",      "alpha",                true,  SortAttributes,     1,           kNone,                  "" },
  { "sort: None",                           "sort-attributes",      "None",                 true,  SortAttributes,     0,           kNone,                  "" },
  { "sort: other word",                     "sort-attributes",      "beta",                 false, SortAttributes,     0,           kNone,                  bad("sort-attributes") },

  { "string: quoted keeps inner spaces",    "alt-text",             "\"a   b\"",            true,  AltText,            0,           "a   b",                "" },
  { "string: empty is stored",              "alt-text",             "",                     true,  AltText,            0,           "",                     "" },
  { "string: leading spaces dropped",       "alt-text",             "   x y  ",             true,  AltText,            0,           "x y  ",                "" },
  { "string: single quote ends the value",  "error-file",           "'out.txt' junk",       true,  ErrorFile,          0,           "out.txt",              "" },
  { "string: other quote kept",             "alt-text",             "'it\"s'",              true,  AltText,            0,           "it\"s",                "" },
  { "string: unterminated quote",           "alt-text",             "\"open",               true,  AltText,            0,           "open",                 "" },
  { "string: spaces inside quotes dropped", "alt-text",             "\"  x\"",              true,  AltText,            0,           "x",                    "" },
  { "string: ends at a line feed",          "alt-text",             "one\ntwo",             true,  AltText,            0,           "one",                  "" },
  { "string: missing",                      "alt-text",             nullptr,                false, AltText,            0,           kNone,                  bad("alt-text") },

  { "word: up to white space",              "slide-style",          "abc def",              true,  SlideStyle,         0,           "abc",                  "" },
  { "word: language",                       "language",             " en-GB",               true,  Language,           0,           "en-GB",                "" },
  { "word: empty",                          "language",             "",                     false, Language,           0,           kNone,                  bad("language") },
  { "word: spaces only",                    "language",             "   ",                  false, Language,           0,           kNone,                  bad("language") },

  { "css prefix: gets a hyphen",            "css-prefix",           "x",                    true,  CssPrefix,          0,           "x-",                   "" },
  { "css prefix: digit and hyphen later",   "css-prefix",           "a1-b",                 true,  CssPrefix,          0,           "a1-b-",                "" },
  { "css prefix: escaped digits",           "css-prefix",           "\\31x",                true,  CssPrefix,          0,           "\\31x-",               "" },
  { "css prefix: four escaped digits",      "css-prefix",           "\\1234a",              true,  CssPrefix,          0,           "\\1234a-",             "" },
  { "css prefix: escaped punctuation",      "css-prefix",           "\\_x",                 true,  CssPrefix,          0,           "\\_x-",                "" },
  { "css prefix: character above 160",      "css-prefix",           "\xe9t\xe9",            true,  CssPrefix,          0,           "\xe9t\xe9-",           "" },
  { "css prefix: digit first",              "css-prefix",           "1x",                   false, CssPrefix,          0,           kNone,                  bad("css-prefix") },
  { "css prefix: hyphen first",             "css-prefix",           "-x",                   false, CssPrefix,          0,           kNone,                  bad("css-prefix") },
  { "css prefix: five escaped digits",      "css-prefix",           "\\12345",              false, CssPrefix,          0,           kNone,                  bad("css-prefix") },
  { "css prefix: underscore",               "css-prefix",           "a_b",                  false, CssPrefix,          0,           kNone,                  bad("css-prefix") },
  { "css prefix: empty",                    "css-prefix",           "",                     false, CssPrefix,          0,           kNone,                  bad("css-prefix") },

  { "tag list: comma and space",            "new-inline-tags",      "foo, bar",             true,  NewInlineTags,      0,           "foo, bar",             "" },
  { "tag list: separators collapse",        "new-blocklevel-tags",  " a,,b \t c ,",         true,  NewBlocklevelTags,  0,           "a, b, c",              "" },
  { "tag list: built-in names kept in text","new-empty-tags",       "br x",                 true,  NewEmptyTags,       0,           "br, x",                "" },
  { "tag list: empty clears quietly",       "new-pre-tags",         "",                     false, NewPreTags,         0,           kNone,                  "" },
  { "tag list: only separators",            "new-pre-tags",         " , ,",                 false, NewPreTags,         0,           kNone,                  "" },

  { "internal option doctype-mode",         "doctype-mode",         "user",                 false, DoctypeMode,        1,           kNone,                  unknown("doctype-mode") },
  { "internal placeholder option",          "unknown!",             "1",                    false, Unknown,            0,           kNone,                  unknown("unknown!") },
  { "unknown name",                         "no-such-option",       "1",                    false, Wrap,               68,          kNone,                  unknown("no-such-option") },
};
// clang-format on

TEST_F(ValueParserTest, EverySyntaxAcceptsRejectsAndStores) {
  // Some rows store a text that differs from the input. A css prefix gets a hyphen appended, so x
  // becomes x- and a1-b becomes a1-b-. A tag list is rewritten with empty names dropped and the
  // rest joined by a comma and a space, so " a,,b \t c ," becomes "a, b, c"; a built-in name such
  // as br stays in that text.
  for (const ValueCase& c : kValueCases) {
    // Rejected rows expect the default in the slot, so a value left by an earlier row could make
    // them fail or hide a real failure. The reset also removes the tags that tag list rows
    // declare.
    resetOptionsToDefaults(*doc);
    // The error count is compared as a difference, so the result does not depend on whether the
    // reset clears it.
    std::uint32_t errorsBefore = doc->optionErrors;
    // Going by name tests two steps at once: the lookup, which ignores case, and the syntax of the
    // option found. An unknown name has no slot of its own to compare, so the last row samples
    // Wrap, which must still be 68.
    EXPECT_EQ(parseOptionByName(doc, c.option, c.input), c.accepted) << c.name;
    const OptionDef& row = kOptions[+c.checked];
    // The type of the checked option selects the slot, not that of the parsed one, since the two
    // can be different options.
    if (row.type == OptionType::String) {
      const char* text = doc->options.text[+c.checked];
      if (c.text)
        EXPECT_STREQ(text, c.text) << c.name;
      else
        EXPECT_EQ(text, nullptr) << c.name << ": " << text;
    } else {
      EXPECT_EQ(doc->options.value[+c.checked], c.value) << c.name;
    }
    // Messages are taken for accepted rows too. That shows they are silent and keeps one row's
    // report out of the next comparison.
    EXPECT_EQ(takeMessages(), c.messages) << c.name;
    // One report counts as one error. Rows that return false without a report, such as a tag list
    // of only separators, must leave the count alone.
    EXPECT_EQ(doc->optionErrors - errorsBefore, c.messages.empty() ? 0u : 1u) << c.name;
  }
}

TEST_F(ValueParserTest, LimitsCutLongWords) {
  struct Case {
    const char* name;
    OptionId id;
    std::size_t length;  // of a run of 'a'
    std::size_t kept;    // length of the stored text
  };
  // Overlong input is cut and still accepted. A word keeps 1022 characters and a string 8190. A
  // css prefix keeps 254 and then gets its hyphen, so 300 letters are stored as 254 + 1 = 255
  // characters.
  const Case cases[] = {
      {"word of 1022 kept whole", Language, 1022, 1022},
      {"word of 1023 cut", Language, 1023, 1022},
      {"string of 8190 kept whole", AltText, 8190, 8190},
      {"string of 9000 cut", AltText, 9000, 8190},
      {"css prefix of 254 plus hyphen", CssPrefix, 254, 255},
      {"css prefix of 300 cut", CssPrefix, 300, 255},
  };
  for (const Case& c : cases) {
    resetOptionsToDefaults(*doc);
    // The letter a is valid at every position in all of these syntaxes, so length is the only
    // thing that varies.
    std::string input(c.length, 'a');
    EXPECT_TRUE(parseOptionValue(doc, c.id, input.c_str())) << c.name;
    EXPECT_EQ(textLength(doc->options.text[+c.id]), c.kept) << c.name;
  }
  // Tag names longer than 1022 characters go on as a second name.
  std::string names(1030, 'b');
  EXPECT_TRUE(parseOptionValue(doc, NewInlineTags, names.c_str()));
  // The first name takes 1022 of the 1030 characters and 8 are left for the second. Both are
  // joined in the stored text just like names that were written separately.
  EXPECT_EQ(std::string(doc->options.text[+NewInlineTags]), std::string(1022, 'b') + ", " + std::string(8, 'b'));
  // An encoding word is cut at 62 characters, so no long word can match.
  std::string longName = "utf8" + std::string(70, ' ');
  // The input has 74 characters, but the word ends at the first space and is only four long, so
  // the limit is not reached and utf8 matches.
  EXPECT_TRUE(parseOptionValue(doc, InputEncoding, longName.c_str()));
  // None of the parses above may have reported anything: cutting happens silently.
  EXPECT_EQ(takeMessages(), "");
}

// Setting char-encoding writes its own slot and also the input and output encodings, which need
// not be equal. ascii reads as latin1 (3) and writes ascii (1); latin0, mac, win1252 and ibm858
// read as themselves but write ascii. The other names use their own value on both sides, as utf8
// does with 4 and 4.
TEST_F(ValueParserTest, CharEncodingSetsTheEncodingTriple) {
  struct Case {
    const char* name;
    std::uint32_t input;
    std::uint32_t output;
  };
  // Row order follows the encodings; the expected input and output encodings.
  const Case cases[] = {
      {"raw", 0, 0},     {"ascii", 3, 1},    {"latin0", 2, 1},   {"latin1", 3, 3},  {"utf8", 4, 4},
      {"iso2022", 5, 5}, {"mac", 6, 1},      {"win1252", 7, 1},  {"ibm858", 8, 1},  {"utf16le", 9, 9},
      {"utf16be", 10, 10}, {"utf16", 11, 11}, {"big5", 12, 12}, {"shiftjis", 13, 13},
  };
  // This is the expected char-encoding value, counted along with the rows. A row inserted out of
  // order would therefore shift the expectation for all rows after it.
  std::uint32_t value = 0;
  for (const Case& c : cases) {
    resetOptionsToDefaults(*doc);
    ASSERT_TRUE(parseOptionValue(doc, CharEncoding, c.name)) << c.name;
    EXPECT_EQ(doc->options.value[+CharEncoding], value) << c.name;
    EXPECT_EQ(doc->options.value[+InputEncoding], c.input) << c.name;
    EXPECT_EQ(doc->options.value[+OutputEncoding], c.output) << c.name;

    // The second route starts from the defaults as well. Otherwise the slots just written by the
    // parser would let setCharEncoding pass without storing anything.
    resetOptionsToDefaults(*doc);
    // Success is 0 here, whereas parseOptionValue answers true.
    EXPECT_EQ(setCharEncoding(doc, c.name), 0) << c.name;
    EXPECT_EQ(doc->options.value[+CharEncoding], value) << c.name;
    EXPECT_EQ(doc->options.value[+InputEncoding], c.input) << c.name;
    EXPECT_EQ(doc->options.value[+OutputEncoding], c.output) << c.name;
    ++value;
  }
  // input-encoding alone changes nothing else.
  resetOptionsToDefaults(*doc);
  // The defaults 1, 3, 1 equal the ascii row. Through char-encoding, win1252 would move the first
  // slot to 7, so finding 1 there shows that only the input side was written. The output slot
  // would be 1 either way.
  ASSERT_TRUE(parseOptionValue(doc, InputEncoding, "win1252"));
  EXPECT_EQ(doc->options.value[+CharEncoding], 1u);
  EXPECT_EQ(doc->options.value[+OutputEncoding], 1u);
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(ValueParserTest, SetCharEncodingRejectsUnknownNames) {
  // Case is ignored here as well. This call also moves the input encoding from its default 3 to 7,
  // so the last check can tell an untouched slot from one that was set back.
  EXPECT_EQ(setCharEncoding(doc, "WIN1252"), 0);
  EXPECT_EQ(doc->options.value[+InputEncoding], 7u);
  // The cast gives the null the same type as the decayed string literals. With a bare nullptr the
  // element type of the list could not be deduced.
  for (const char* name : {"utf-8", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(setCharEncoding(doc, name), -22) << (name ? name : "null");
    // Null and the empty name are reported too, under the option name char-encoding, just as if
    // that option had been parsed.
    EXPECT_EQ(takeMessages(), bad("char-encoding"));
  }
  EXPECT_EQ(doc->options.value[+InputEncoding], 7u) << "a rejected name changes nothing";
}

TEST_F(ValueParserTest, TagListDeclaresEachNameAndReplacesTheKind) {
  // A space alone separates names as well as a comma does.
  ASSERT_TRUE(parseOptionValue(doc, NewInlineTags, "foo bar"));
  const TagDef* foo = lookupTag(*doc, "foo");
  ASSERT_NE(foo, nullptr);
  EXPECT_TRUE(foo->model & Inline);
  EXPECT_TRUE(doc->userTagKinds & DeclaredInline);

  // A list of another kind is set between the two inline lists, so the second inline list can be
  // seen to clear only its own kind.
  ASSERT_TRUE(parseOptionValue(doc, NewBlocklevelTags, "blk"));
  ASSERT_TRUE(parseOptionValue(doc, NewInlineTags, "baz"));
  EXPECT_EQ(lookupTag(*doc, "foo"), nullptr) << "setting the list again removes the old names of its kind";
  EXPECT_EQ(lookupTag(*doc, "bar"), nullptr);
  EXPECT_NE(lookupTag(*doc, "baz"), nullptr);
  EXPECT_NE(lookupTag(*doc, "blk"), nullptr) << "other kinds stay";

  // False here means that the list holds no names, not that the call had no effect: baz is removed
  // and the stored text becomes none. A caller must not read the result as "unchanged".
  EXPECT_FALSE(parseOptionValue(doc, NewInlineTags, ""));
  EXPECT_EQ(lookupTag(*doc, "baz"), nullptr);
  EXPECT_EQ(doc->options.text[+NewInlineTags], nullptr);
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(ValueParserTest, TagListContinuesOnIndentedLines) {
  // A line that starts with a space or a tab still belongs to the value, and the line break acts
  // as a separator. The four names are therefore stored in one list, joined by commas.
  ASSERT_TRUE(parseOptionValue(doc, NewInlineTags, "foo, bar\n  baz\n\tqux"));
  EXPECT_STREQ(doc->options.text[+NewInlineTags], "foo, bar, baz, qux");
  ASSERT_TRUE(parseOptionValue(doc, NewInlineTags, "foo\nbar"));
  EXPECT_STREQ(doc->options.text[+NewInlineTags], "foo") << "an unindented line ends the list";
  // The first list had declared bar, so this shows two things: the second list removed the old
  // name, and the text after the line break was not read as a new one.
  EXPECT_EQ(lookupTag(*doc, "bar"), nullptr);
}

TEST_F(ValueParserTest, PublicOperationsTolerateMissingDocumentsAndIds) {
  // This id lies outside the option table, so the calls below have to test it before they use it
  // as an index.
  const OptionId outside = static_cast<OptionId>(89);
  // The integer getter has no separate error result: a missing document and an outside id both
  // read as 0, just like a slot that really holds 0.
  EXPECT_EQ(getOption(nullptr, Wrap), 0u);
  EXPECT_EQ(getOption(doc, outside), 0u);
  EXPECT_EQ(getOption(doc, Wrap), 68u);
  EXPECT_EQ(getOptionText(nullptr, AltText), nullptr);
  EXPECT_EQ(getOptionText(doc, outside), nullptr);
  // Setting reports failure through its result, so false means that nothing was stored. The valid
  // call further down returns true, and its 99 can be read back.
  EXPECT_FALSE(setOption(nullptr, Wrap, 1));
  EXPECT_FALSE(setOption(doc, outside, 1));
  EXPECT_TRUE(setOption(doc, Wrap, 99));
  EXPECT_EQ(getOption(doc, Wrap), 99u);
  EXPECT_FALSE(parseOptionValue(nullptr, Wrap, "1"));
  EXPECT_FALSE(parseOptionValue(doc, outside, "1"));
  EXPECT_FALSE(parseOptionByName(nullptr, "wrap", "1"));
  // With a document present, a missing name is reported like an unknown one, with NULL in its
  // place. The log must then hold exactly that one line, so the earlier calls with an outside id
  // reported nothing.
  EXPECT_FALSE(parseOptionByName(doc, nullptr, "1"));
  EXPECT_EQ(takeMessages(), unknown("NULL"));
  // A rejected name also gives -22, so the result does not tell a missing document from a bad
  // argument. The two file readers answer a missing document with the same number.
  EXPECT_EQ(setCharEncoding(nullptr, "utf8"), -22);
  EXPECT_EQ(loadConfigFile(nullptr, "x"), -22);
  EXPECT_EQ(readConfigFile(nullptr, "x", "ascii"), -22);
  ASSERT_TRUE(parseOptionValue(doc, AltText, "alt"));
  EXPECT_STREQ(getOptionText(doc, AltText), "alt");
}

// Calls the check directly, without the hyphen and the length limit that parsing adds.
TEST_F(ValueParserTest, CssPrefixCheckCharacterByCharacter) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The first character may be a letter, a backslash or a character above 160; digits and hyphens
  // are accepted later on. Up to four digits may follow a backslash, counted afresh each time:
  // \9999x passes, \99999 fails and \1\2345 passes. A backslash also admits characters refused on
  // their own, such as a space. 161 passes and 160 does not, which needs an unsigned comparison
  // where plain char is signed. Empty text passes here, although parsing css-prefix refuses it.
  const Case cases[] = {
      {"a", true},       {"Z9", true},     {"a-", true},      {"\\", true},      {"\\9", true},
      {"\\9999x", true}, {"\\99999", false}, {"\\1\\2345", true}, {"\\-", true}, {"\\ ", true},
      {"9", false},      {"-", false},     {"a.b", false},    {"a b", false},    {"\xa1", true},
      {"\xa0", false},   {"", true},
  };
  // The quotes in the failure text make the empty case and those with a space recognisable.
  for (const Case& c : cases) EXPECT_EQ(isValidCssPrefix(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vexa::test
