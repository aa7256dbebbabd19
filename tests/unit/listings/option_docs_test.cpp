// Option documentation rows, see-also lists and the option descriptions the
// configuration listings print.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/option_docs.h"
#include "config/option_table.h"
#include "context/document.h"
#include "vexa/vexa.h"

namespace vexa {
namespace {

// Creates and releases a document around each test. Within one test, however, option values stay
// in place from one case to the next.
class OptionDocsTest : public ::testing::Test {
 protected:
  void SetUp() override { doc = createDocument(); }
  void TearDown() override { releaseDocument(doc); }
  Document* doc = nullptr;
};

// Turns a null pointer into a visible word, so that EXPECT_EQ compares text instead of addresses
// and an absent value can be compared and printed like the others.
std::string orNone(const char* s) { return s ? s : "(none)"; }

// One option with the description expected for it. The option's name is not repeated here, because
// the test takes it from the option table.
struct DescribeCase {
  const char* name;
  OptionId id;
  const char* setting;  // parsed into the option first; null keeps the default
  const char* category;
  const char* type;
  const char* values;   // null: none
  const char* current;  // null: none
  // Whether the description asks for an example. In the table below it is false just for the rows
  // of type String.
  bool example;
};

// clang-format off
const DescribeCase kDescribeCases[] = {
//  name                                     id                              setting                  category       type         values                                       current                          example
  { "encoding shows its name",               OptionId::CharEncoding,         nullptr,                 "encoding",    "Encoding",  nullptr,                                     "ascii",                         true },
  { "input encoding follows the triple",     OptionId::InputEncoding,        nullptr,                 "encoding",    "Encoding",  nullptr,                                     "latin1",                        true },
  { "an encoding set by name",               OptionId::OutputEncoding,       "utf16be",               "encoding",    "Encoding",  nullptr,                                     "utf16be",                       true },
  { "newline is platform dependent",         OptionId::Newline,              "lf",                    "encoding",    "enum",      nullptr,                                     "<em>Platform dependent</em>",   true },
  { "repeated attributes shows its word",    OptionId::RepeatedAttributes,   "keep-first",            "markup",      "enum",      nullptr,                                     "keep-first",                    true },
  { "accessibility level shows its word",    OptionId::AccessibilityCheck,   "2",                     "diagnostics", "enum",      nullptr,                                     "2 (Priority 2 Checks)",         true },
  { "accessibility level beyond the words",  OptionId::AccessibilityCheck,   "7",                     "diagnostics", "enum",      nullptr,                                     nullptr,                         true },
  { "the internal doctype mode",             OptionId::DoctypeMode,          nullptr,                 "markup",      "Integer",   "0, 1, 2, ...",                              "1",                             true },
  { "doctype shows the mode word",           OptionId::Doctype,              "strict",                "markup",      "DocType",   nullptr,                                     "strict",                        true },
  { "a quoted doctype shows mode user",      OptionId::Doctype,              "\"-//X//DTD Y//EN\"",   "markup",      "DocType",   nullptr,                                     "user",                          true },
  { "tag lists show the placeholder",        OptionId::NewInlineTags,        "foo bar",               "markup",      "Tag names", "tagX, tagY, ...",                           nullptr,                         true },
  { "auto-boolean integer is AutoBool",      OptionId::Indent,               "auto",                  "print",       "AutoBool",  "auto, y/n, yes/no, t/f, true/false, 1/0",   "auto",                          true },
  { "output-bom defaults to auto",           OptionId::OutputBom,            nullptr,                 "encoding",    "AutoBool",  "auto, y/n, yes/no, t/f, true/false, 1/0",   "auto",                          true },
  { "wrap has its own values text",          OptionId::Wrap,                 "100",                   "print",       "Integer",   "0 (no wrapping), 1, 2, ...",                "100",                           true },
  { "other integers show their number",      OptionId::TabSize,              nullptr,                 "print",       "Integer",   "0, 1, 2, ...",                              "8",                             true },
  { "a pick list without yes is Integer",    OptionId::SortAttributes,       "alpha",                 "print",       "Integer",   "0, 1, 2, ...",                              "1",                             true },
  { "a boolean shows its word",              OptionId::Clean,                "y",                     "markup",      "Boolean",   "y/n, yes/no, t/f, true/false, 1/0",         "yes",                           true },
  { "an unset string has no value",          OptionId::AltText,              nullptr,                 "markup",      "String",    nullptr,                                     nullptr,                         false },
  { "a string shows its text",               OptionId::AltText,              "a picture",             "markup",      "String",    nullptr,                                     "a picture",                     false },
  { "a misc string option",                  OptionId::ErrorFile,            nullptr,                 "misc",        "String",    nullptr,                                     nullptr,                         false },
};
// clang-format on

TEST_F(OptionDocsTest, DescribesOptions) {
  // One document serves the whole table, so the order of rows matters. A row with a null setting
  // sees whatever an earlier row left behind: the row for an unset alt-text must stay above the
  // one that sets it to "a picture".
  for (const DescribeCase& c : kDescribeCases) {
    if (c.setting) {
      // Without the setting, the checks below would compare against a leftover value, so a refused
      // setting ends the test.
      ASSERT_TRUE(parseOptionValue(doc, c.id, c.setting)) << c.name;
    }
    OptionDescription d;
    ASSERT_TRUE(describeOption(*doc, c.id, d)) << c.name;
    EXPECT_EQ(orNone(d.name), orNone(optionById(c.id)->name)) << c.name;
    EXPECT_EQ(orNone(d.category), orNone(c.category)) << c.name;
    EXPECT_EQ(orNone(d.type), orNone(c.type)) << c.name;
    EXPECT_EQ(orNone(d.values), orNone(c.values)) << c.name;
    // A null here means that the listing has no value to show. Accessibility level 7, for example,
    // is accepted as a setting but has no word, so its current value is absent.
    EXPECT_EQ(orNone(d.current), orNone(c.current)) << c.name;
    EXPECT_EQ(d.example, c.example) << c.name;
  }
}

// kOptionCount is one past the last valid id. The name is filled in beforehand to prove that
// describeOption clears the description even when it returns false, so that a caller reusing the
// struct does not see the previous option.
TEST_F(OptionDocsTest, UnknownIdIsNotDescribed) {
  OptionDescription d;
  d.name = "stale";
  EXPECT_FALSE(describeOption(*doc, static_cast<OptionId>(kOptionCount), d));
  EXPECT_EQ(d.name, nullptr);
}

TEST_F(OptionDocsTest, OutOfRangeEncodingValueIsNamedUnknown) {
  // Stores the number directly, since parsing goes by encoding names and so offers no way to reach
  // a value outside the table.
  ASSERT_TRUE(setOption(doc, OptionId::InputEncoding, 99));
  OptionDescription d;
  ASSERT_TRUE(describeOption(*doc, OptionId::InputEncoding, d));
  // The lookup must fall back to a word for such a number instead of leaving the value absent.
  EXPECT_EQ(orNone(d.current), "unknown");
}

// Compares two texts character by character, including the single space at the end, which
// fragmentProblem also requires.
TEST(OptionDocs, QuotedRowsAreExact) {
  EXPECT_STREQ(optionDoc(OptionId::Wrap),
               "This option specifies the right margin Vexa uses for line wrapping. Vexa tries to wrap lines so that "
               "they do not exceed this length. Set wrap to zero if you want to disable line wrapping. ");
  EXPECT_STREQ(optionDoc(OptionId::DropEmptyParas), "This option specifies if Vexa should discard empty paragraphs. ");
}

// Exactly the options the listings show by name are documented, so the XML
// listing never warns about an undocumented option.
TEST(OptionDocs, EveryOptionButTheInternalOnesIsDocumented) {
  for (std::uint32_t id = 0; id < kOptionCount; ++id) {
    const OptionDef* row = optionById(static_cast<OptionId>(id));
    bool internal = optionIsInternal(row);
    // Comparing the two conditions with each other checks both directions: a listed option without
    // a text fails, and so does an internal option that has one.
    EXPECT_EQ(optionDoc(static_cast<OptionId>(id)) == nullptr, internal) << row->name;
    // A listed option without related options must still have a list, though an empty one. Null is
    // kept for internal options.
    EXPECT_EQ(optionSeeAlso(static_cast<OptionId>(id)) == nullptr, internal) << row->name;
  }
}

// The XML listing prints the texts unescaped, so each must be a well-formed
// XML fragment: only the predefined entities (or numeric references), and
// only balanced code, em and br elements (br written self-closed).
std::string fragmentProblem(const std::string& text) {
  // Names of the elements opened and not yet closed, innermost last. An end tag may close only the
  // last one, so crossed elements such as code, em, /code are reported.
  std::vector<std::string> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The closing bracket of a tag is skipped together with the tag further down, so one seen here
    // stands in plain text.
    if (c == '>') return "bare > at " + std::to_string(i);
    if (c == '&') {
      // Takes everything up to the next semicolon as the name, however far away it is. In "&nbsp;"
      // that gives "nbsp", which is rejected because XML does not predefine it.
      std::size_t end = text.find(';', i);
      if (end == std::string::npos) return "unterminated reference at " + std::to_string(i);
      std::string name = text.substr(i + 1, end - i - 1);
      // Accepts decimal references only. "#160" passes because digits follow the hash sign, while
      // a lone "#" is too short and the hexadecimal form "#xA0" fails on the x.
      bool numeric = name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos;
      if (!numeric && name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
        return "reference &" + name + "; at " + std::to_string(i);
      // Moves to the semicolon; the loop's own increment then steps past it.
      i = end;
      continue;
    }
    if (c != '<') continue;
    std::size_t end = text.find('>', i);
    if (end == std::string::npos) return "unterminated tag at " + std::to_string(i);
    std::string tag = text.substr(i + 1, end - i - 1);
    i = end;
    // Compared exactly, so "br" and "br/" are both refused as elements that are not allowed.
    if (tag == "br /") continue;
    // An exact comparison again, which means that a tag with attributes is reported as a foreign
    // element.
    if (tag == "code" || tag == "em") {
      open.push_back(tag);
    } else if (tag == "/code" || tag == "/em") {
      // Dropping the slash turns "/code" into "code" for the comparison with the innermost open
      // element. The empty test has to come first, because back() needs at least one entry.
      if (open.empty() || open.back() != tag.substr(1)) return "unbalanced <" + tag + ">";
      open.pop_back();
    } else {
      return "element <" + tag + ">";
    }
  }
  if (!open.empty()) return "unclosed <" + open.back() + ">";
  // The size test comes first so that the index of the second-to-last character cannot wrap
  // around. It also makes an empty text a problem.
  if (text.size() < 2 || text.back() != ' ' || text[text.size() - 2] == ' ') return "does not end in one space";
  // An empty result means that no problem was found.
  return "";
}

// Tests the checker itself, since a checker that accepted everything would make the test over the
// real texts pass without proving anything. Both good and bad texts are included, and only the
// presence of a problem is compared, not its wording.
TEST(OptionDocs, FragmentCheckCatchesMalformedTexts) {
  // clang-format off
  const std::pair<const char*, bool> cases[] = {
    { "Plain text. ",                        true  },
    { "Write &lt;p&gt; and &amp;#160;. ",    true  },
    { "A <code>word</code> and <br /> end. ", true },
    { "Bare <p> element. ",                  false },
    { "Unclosed <code>word. ",               false },
    { "HTML entity &nbsp; here. ",           false },
    { "Stray ampersand & here. ",            false },
    { "Stray x > y. ",                       false },
    { "No final space.",                     false },
    { "Two final spaces.  ",                 false },
  };
  // clang-format on
  for (const auto& [text, good] : cases) EXPECT_EQ(fragmentProblem(text).empty(), good) << text;
}

TEST(OptionDocs, EveryTextIsAWellFormedFragment) {
  for (std::uint32_t id = 0; id < kOptionCount; ++id) {
    const char* text = optionDoc(static_cast<OptionId>(id));
    // Options without a text are skipped here. Whether the text may be missing is decided by the
    // test that compares documentation with the internal options.
    if (text) {
      EXPECT_EQ(fragmentProblem(text), "") << optionById(static_cast<OptionId>(id))->name;
    }
  }
}

// Follows the list up to its end marker, OptionId::Unknown, and translates the ids into names. A
// null list gives an empty result, just as an empty list does.
std::vector<std::string> seeAlsoNames(OptionId id) {
  std::vector<std::string> names;
  for (const OptionId* p = optionSeeAlso(id); p && *p != OptionId::Unknown; ++p) names.push_back(optionById(*p)->name);
  return names;
}

// An option and the names of its related options, in the order in which they are stored.
struct SeeAlsoCase {
  OptionId id;
  std::vector<std::string> expected;
};

TEST(OptionDocs, SeeAlsoLists) {
  // clang-format off
  const SeeAlsoCase cases[] = {
    { OptionId::AddXmlDecl,         { "char-encoding", "output-encoding" } },
    { OptionId::JoinStyles,         { "join-classes", "repeated-attributes" } },
    { OptionId::NewPreTags,         { "new-blocklevel-tags", "new-empty-tags", "new-inline-tags" } },
    { OptionId::NumericEntities,    { "doctype", "preserve-entities" } },
    { OptionId::OutputEncoding,     { "char-encoding" } },
    { OptionId::OutputFile,         { "error-file" } },
    { OptionId::Wrap,               {} },
  };
  // clang-format on
  for (const SeeAlsoCase& c : cases) EXPECT_EQ(seeAlsoNames(c.id), c.expected) << optionById(c.id)->name;
  // Checked directly, because seeAlsoNames returns the same empty vector for a null list and for
  // the empty list of wrap.
  EXPECT_EQ(optionSeeAlso(OptionId::DoctypeMode), nullptr);
  EXPECT_EQ(optionSeeAlso(OptionId::Unknown), nullptr);
}

}  // namespace
}  // namespace vexa
