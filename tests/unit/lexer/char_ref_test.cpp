// Character references: named and numeric, with and without ";", the
// Windows-1252 range, numbers no character has, the options that keep
// references as written, and the positions of their messages.
#include <string>

#include "lexer/scanners.h"
#include "token_fixture.h"

namespace vexa::test {
namespace {

constexpr LexerMode kMixed = LexerMode::MixedText;
constexpr LexerMode kPre = LexerMode::PreformattedText;
// Marks a row that runs with the options as the fixture leaves them.
constexpr OptionId kNone = OptionId::Unknown;

// One row of the table: an input, the setting it is read under, and the exact text that must come
// out. Both expected strings are compared whole, so an extra token or warning fails the row just
// as a missing one does.
struct RefCase {
  const char* name;
  // A row can change one option at most. With PreserveEntities on, "&lt;" stays as written and
  // "&eacute" gains its semicolon, but "&#0;" is still replaced, so preserving does not let an
  // impossible number through.
  OptionId option;     // set to `value` for the case, unless kNone
  // Zero is a real setting here, as in the rows that switch QuoteAmpersand or Ncr off, so it
  // cannot be used to mean that there is nothing to set.
  std::uint32_t value;
  // The mode decides some results: "&nbsp;" becomes a plain space in preformatted text and stays
  // U+00A0 in mixed text, unless the input is XML. Text that ignores markup leaves "&lt;"
  // unresolved.
  LexerMode mode;
  // A missing semicolon does not have one fixed outcome. "&#65a" gives "Aa" with a warning,
  // whereas "&#8230 " stays as text and is reported as unknown. In "&#8230 " and "&#150 " the
  // space that ends the input is absent from the expected text.
  const char* input;
  // The tokens as readAll prints them, with text in double quotes. The bytes between the quotes
  // are UTF-8, so "&#233;" is expected as c3 a9.
  const char* tokens;
  // The warnings in the order they are raised, one per line, without positions. Invalid numbers
  // are printed in decimal however they were written, so "&#x9f;" is reported as 159. The number
  // 4294967361 is 2^32 + 65: wrapping round would yield 'A', so the row demands the saturated
  // 4294967295 and a replacement character instead.
  const char* messages;
};

// U+FFFD in UTF-8. It is a macro so that the compiler can join it to the literals beside it.
// Keeping the pieces separate matters: a hex escape takes in as many hex digits as follow, so a
// "b" written straight after \xbd in the same literal would become part of the escape.
#define REPLACED "\xef\xbf\xbd"

// clang-format off
//  name                                   option                      value  mode    input              tokens                    messages
const RefCase kRefCases[] = {
  // Named references.
  { "less-than is resolved",                kNone,                      0,     kMixed, "a&lt;b",          "\"a<b\"",                "" },
  { "ampersand is resolved",                kNone,                      0,     kMixed, "a&amp;b",         "\"a&b\"",                "" },
  { "ampersand stays escaped",              OptionId::QuoteAmpersand,   0,     kMixed, "a&amp;b",         "\"a&amp;b\"",            "" },
  { "latin-1 name without semicolon",       kNone,                      0,     kMixed, "&eacute,",        "\"\xc3\xa9,\"",          "Warning: entity \"&eacute\" doesn't end in ';'\n" },
  { "names are case-sensitive",             kNone,                      0,     kMixed, "&Eacute;&EACUTE;", "\"\xc3\x89&EACUTE;\"",  "Warning: unescaped & or unknown entity \"&EACUTE\"\n" },
  { "symbol name with semicolon",           kNone,                      0,     kMixed, "&hellip;",        "\"\xe2\x80\xa6\"",       "" },
  { "symbol name without it stays",         kNone,                      0,     kMixed, "&hellip x",       "\"&hellip x\"",          "Warning: unescaped & or unknown entity \"&hellip\"\n" },
  { "unknown name stays with its semicolon", kNone,                     0,     kMixed, "&foo;",           "\"&foo;\"",              "Warning: unescaped & or unknown entity \"&foo\"\n" },
  { "bare ampersand stays",                 kNone,                      0,     kMixed, "a & b",           "\"a & b\"",              "Warning: unescaped & which should be written as &amp;\n" },
  { "ampersand at the end",                 kNone,                      0,     kMixed, "a &",             "\"a &\"",                "Warning: unescaped & which should be written as &amp;\n" },
  { "ampersand before a semicolon keeps it", kNone,                     0,     kMixed, "a &; b",          "\"a &; b\"",             "Warning: unescaped & which should be written as &amp;\n" },
  { "apos is for XML only",                 kNone,                      0,     kMixed, "&apos;",          "\"'\"",                  "Warning: named entity &apos; only defined in XML/XHTML\n" },
  { "apos in XHTML output",                 OptionId::OutputXhtml,      1,     kMixed, "&apos;",          "\"'\"",                  "" },
  { "apos in XML output",                   OptionId::OutputXml,        1,     kMixed, "&apos;",          "\"'\"",                  "" },
  { "preserved entity gets its semicolon",  OptionId::PreserveEntities, 1,     kMixed, "&eacute x",       "\"&eacute; x\"",         "Warning: entity \"&eacute\" doesn't end in ';'\n" },
  { "preserved entity stays as written",    OptionId::PreserveEntities, 1,     kMixed, "&lt;&#65;",       "\"&lt;&#65;\"",          "" },
  { "no-break space in pre is a space",     kNone,                      0,     kPre,   "a&nbsp;b",        "\"a b\"",                "" },
  { "no-break space elsewhere stays",       kNone,                      0,     kMixed, "a&nbsp;b",        "\"a\xc2\xa0" "b\"",      "" },
  { "XML keeps the no-break space in pre",  OptionId::InputXml,         1,     kPre,   "a&nbsp;b&#160;c", "\"a\xc2\xa0" "b\xc2\xa0" "c\"", "" },
  { "XML keeps a literal no-break space",   OptionId::InputXml,         1,     kPre,   "a\xc2\xa0" "b",   "\"a\xc2\xa0" "b\"",      "" },
  { "markup-ignoring text keeps references", kNone,                     0,     LexerMode::MarkupIgnoring, "&lt;", "\"&lt;\"",     "" },
  // Numeric references.
  { "decimal",                              kNone,                      0,     kMixed, "&#65;&#233;",     "\"A\xc3\xa9\"",          "" },
  { "hexadecimal",                          kNone,                      0,     kMixed, "&#x41;&#x20ac;",  "\"A\xe2\x82\xac\"",      "" },
  { "upper-case X in HTML",                 kNone,                      0,     kMixed, "&#X41;",          "\"A\"",                  "" },
  { "upper-case X is no reference in XML",  OptionId::InputXml,         1,     kMixed, "&#X41;",          "\"&#X41;\"",             "Warning: unescaped & or unknown entity \"&#\"\n" },
  { "digits end at the first other byte",   kNone,                      0,     kMixed, "&#65a",           "\"Aa\"",                 "Warning: entity \"&#65\" doesn't end in ';'\n" },
  { "large number without semicolon stays", kNone,                      0,     kMixed, "&#8230 ",         "\"&#8230\"",             "Warning: unescaped & or unknown entity \"&#8230\"\n" },
  { "hash without digits",                  kNone,                      0,     kMixed, "&#;",             "\"&#;\"",                "Warning: unescaped & or unknown entity \"&#\"\n" },
  { "without ncr the reference is text",    OptionId::Ncr,              0,     kMixed, "&#65;",           "\"&#65;\"",              "" },
  { "Big5 input keeps it as text",          OptionId::InputEncoding,    12,    kMixed, "&#65;",           "\"&#65;\"",              "" },
  { "Shift_JIS input keeps it as text",     OptionId::InputEncoding,    13,    kMixed, "&#65;",           "\"&#65;\"",              "" },
  { "Shift_JIS still reads names",          OptionId::InputEncoding,    13,    kMixed, "&lt;",            "\"<\"",                  "" },
  { "128 is the euro sign",                 kNone,                      0,     kMixed, "&#128;",          "\"\xe2\x82\xac\"",       "Warning: replacing invalid numeric character reference 128\n" },
  { "159 through Windows-1252",             kNone,                      0,     kMixed, "&#x9f;",          "\"\xc5\xb8\"",           "Warning: replacing invalid numeric character reference 159\n" },
  { "129 is discarded",                     kNone,                      0,     kMixed, "a&#129;b",        "\"ab\"",                 "Warning: discarding invalid numeric character reference 129\n" },
  { "150 without semicolon",                kNone,                      0,     kMixed, "&#150 ",          "\"\xe2\x80\x93\"",       "Warning: numeric character reference \"&#150\" doesn't end in ';'\n"
                                                                                                                                  "Warning: replacing invalid numeric character reference 150\n" },
  { "160 is no Windows-1252 byte",          kNone,                      0,     kMixed, "&#160;",          "\"\xc2\xa0\"",           "" },
  { "highest code point",                   kNone,                      0,     kMixed, "&#x10FFFF;",      "\"\xf4\x8f\xbf\xbf\"",   "" },
  // Numbers no character has: never a NUL, a surrogate or a wrapped-round value.
  { "zero",                                 kNone,                      0,     kMixed, "a&#0;b",          "\"a" REPLACED "b\"",     "Warning: replacing invalid numeric character reference 0\n" },
  { "zero in hexadecimal",                  kNone,                      0,     kMixed, "&#x0000;",        "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 0\n" },
  { "first surrogate",                      kNone,                      0,     kMixed, "&#xD800;",        "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 55296\n" },
  { "last surrogate",                       kNone,                      0,     kMixed, "&#57343;",        "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 57343\n" },
  { "surrogate without semicolon",          kNone,                      0,     kMixed, "&#xDC00 ",        "\"" REPLACED "\"",       "Warning: numeric character reference \"&#xDC00\" doesn't end in ';'\n"
                                                                                                                                  "Warning: replacing invalid numeric character reference 56320\n" },
  { "beyond Unicode",                       kNone,                      0,     kMixed, "&#x110000;",      "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 1114112\n" },
  { "beyond 32 bits saturates",             kNone,                      0,     kMixed, "&#4294967361;",   "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 4294967295\n" },
  { "hexadecimal beyond 32 bits",           kNone,                      0,     kMixed, "&#x100000041;",   "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 4294967295\n" },
  { "zero kept out of preserved text",      OptionId::PreserveEntities, 1,     kMixed, "&#0;",            "\"" REPLACED "\"",       "Warning: replacing invalid numeric character reference 0\n" },
};
// clang-format on

class ScanRefs : public TokenTest, public ::testing::WithParamInterface<RefCase> {};

// Runs one row: set the option, read the input, then compare the tokens and the messages. The
// option has to be set before readAll, since it governs how that input is scanned.
TEST_P(ScanRefs, GivesTheTextAndMessages) {
  const RefCase& c = GetParam();
  if (c.option != kNone) {
    // An option that is refused ends the row here, as the comparisons below would otherwise judge
    // the wrong settings.
    ASSERT_TRUE(setOption(doc, c.option, c.value));
  }
  EXPECT_EQ(readAll(c.input, c.mode), c.tokens);
  // Taken after the read, which is what raises the messages. Rows with an empty string require
  // that the read gave no warning at all.
  EXPECT_EQ(takeMessages(), c.messages);
}

// Turns the row's description into the last part of the test name, so "less-than is resolved" runs
// as less_than_is_resolved. GoogleTest needs these names to be unique and not empty, so two
// descriptions that differ in punctuation alone would clash.
INSTANTIATE_TEST_SUITE_P(Lexer, ScanRefs, ::testing::ValuesIn(kRefCases), [](const auto& row) {
  std::string name;
  // Plain ASCII ranges keep the result independent of the locale, and any other byte becomes an
  // underscore.
  for (const char* p = row.param.name; *p; ++p)
    name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
  return name;
});

// References in attribute values follow the rules for text, in quoted and unquoted values alike.
// "&eacute" ends at the next "&" and is resolved with a warning, "&foo;" stays as written, and the
// unquoted a&amp;b becomes a&b without a message.
TEST_F(TokenTest, ReferencesInAttributeValues) {
  EXPECT_EQ(readAll("<p title=\"&#0;&eacute&#128;&foo;\" id=a&amp;b>", kMixed),
            "<p title=\"" REPLACED "\xc3\xa9\xe2\x82\xac&foo;\" id=\"a&b\">");
  // The order is that of the references in the tag, from left to right.
  EXPECT_EQ(takeMessages(),
            "Warning: replacing invalid numeric character reference 0\n"
            "Warning: entity \"&eacute\" doesn't end in ';'\n"
            "Warning: replacing invalid numeric character reference 128\n"
            "Warning: unescaped & or unknown entity \"&foo\"\n");
}

// The replaced number must also leave a mark on the document, beyond its warning. The mask picks
// out the one bit, so other bits set during the read do not matter.
TEST_F(TokenTest, InvalidNumericReferenceSetsItsCharacterProblem) {
  readAll("&#0;", kMixed);
  EXPECT_EQ(doc->charProblems & 0x40u, 0x40u);
}

// A known reference removes the versions that lack it. The expected mask has bits 2 to 15 set.
// Compared with the 0x6ffff that the next test expects when nothing is narrowed, bits 0, 1, 17 and
// 18 are gone.
TEST_F(TokenTest, ReferencesNarrowTheVersions) {
  readAll("&hellip;", kMixed);
  EXPECT_EQ(lexer->possibleVersions, 0x1ffcu | 0xe000u) << "hellip exists from HTML 4.0 to XHTML Basic";
}

TEST_F(TokenTest, UnknownReferencesDoNotNarrow) {
  // Two ways to fail as a reference: "&foo;" has no known name, and "&hellip" is a known symbol
  // name without its semicolon. Both stay text, so the second must not narrow the versions
  // although the same name with a semicolon does.
  readAll("&foo; &hellip", kMixed);
  EXPECT_EQ(lexer->possibleVersions, 0x6ffffu);
}

// Messages must point at the "&" and not at the place where scanning stopped. In the second line,
// " cd " fills columns 1 to 4, so "&eacute" starts at column 5. It runs to column 11, and after "
// x " the next reference starts at column 15.
TEST_F(TokenTest, EntityMessageIsAtTheAmpersand) {
  // The token is fetched directly instead of through readAll, because its line and column are
  // checked as well as the messages.
  openInput("ab\n cd &eacute x &#128; y");
  Node* text = nextToken(*doc, kMixed);
  // The position checks below dereference the token, so a null one has to end the test here.
  ASSERT_NE(text, nullptr);
  // The captured text includes the position of each message, which takeMessages leaves out of what
  // the other tests compare.
  EXPECT_EQ(captured,
            "line 2 column 5 - Warning: entity \"&eacute\" doesn't end in ';'\n"
            "line 2 column 15 - Warning: replacing invalid numeric character reference 128\n");
  // The text token keeps the position where it starts.
  EXPECT_EQ(text->line, 1);
  EXPECT_EQ(text->column, 1);
  // The node was obtained here with nextToken, so the test hands it back itself once its position
  // has been read.
  releaseNodes(*doc, text);
}

// The name is 2^20 characters long, so work that grew with the square of the length would take
// around 10^12 steps. No time is measured: such a slowdown would show as a test that hardly
// finishes.
TEST_F(TokenTest, LongReferenceNamesStayLinear) {
  const std::string name(1 << 20, 'e');
  EXPECT_EQ(readAll("&" + name + ";", kMixed), "\"&" + name + ";\"");
  const std::string messages = takeMessages();
  // Searching backwards from position 0 can match at the very start only, which makes this a
  // prefix test that does not search the whole message. The rest of the message is left open, and
  // a failure prints at most 80 characters of it.
  EXPECT_EQ(messages.rfind("Warning: unescaped & or unknown entity \"&eee", 0), 0u) << messages.substr(0, 80);
}

}  // namespace
}  // namespace vexa::test
