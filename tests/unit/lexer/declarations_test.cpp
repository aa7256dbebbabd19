// Comments, DOCTYPEs, processing instructions, marked sections, CDATA, server
// blocks, and what is kept when the input ends inside one of them.
#include "token_fixture.h"

namespace vexa::test {
namespace {

// One row of the table: an input and the exact tokens and messages it must give. There is no
// column for options or mode, so cases that need another setting have tests of their own further
// down.
struct DeclCase {
  const char* name;
  // Several inputs sit at the edge of a closing sequence. In "<!-- x --->" the last two hyphens
  // close the comment and the first becomes "=". In "<![CDATA[a]]]>" the last two brackets close
  // the section and the first stays as content.
  const char* input;
  // Tokens are printed in order with " | " between them. Words after the content are flags:
  // "linebreak" when a line feed after the comment was consumed, "closed" when an instruction
  // ended with "?>". The unterminated instruction therefore has no "closed". A DOCTYPE literal
  // keeps the quote character it was written with.
  const char* tokens;
  // The space before the line feed in "unexpected end of file \n" is part of the message: a name
  // follows it for the instruction foo, and nothing for CDATA or server blocks. A comment cut off
  // by the end of input gives the hyphen warning instead.
  const char* messages;
};

// clang-format off
//  name                                 input                                           tokens                                               messages
const DeclCase kDeclCases[] = {
  { "comment keeps its white space",     "<!-- a  b -->x",                               "comment \" a  b \" | \"x\"",                        "" },
  { "double hyphen fixed to equals",     "<!-- a -- b -->",                              "comment \" a == b \"",                              "Warning: adjacent hyphens within comment\n" },
  { "three hyphens before the end",      "<!-- x --->",                                  "comment \" x =\"",                                  "Warning: adjacent hyphens within comment\n" },
  { "empty comment",                     "<!---->",                                      "comment \"\"",                                      "" },
  { "line feed after comment consumed",  "<!--x-->\n<p>",                                "comment \"x\" linebreak | <p>",                     "" },
  { "comment at the end of input",       "<!-- open",                                    "comment \" open\"",                                 "Warning: adjacent hyphens within comment\n" },
  { "text before a comment first",       "a<!--c-->b",                                   "\"a\" | comment \"c\" | \"b\"",                     "" },
  { "plain doctype",                     "<!DOCTYPE html>",                              "<!DOCTYPE html>",                                   "" },
  { "doctype with system literal",       "<!DOCTYPE html SYSTEM \"about:legacy-compat\">", "<!DOCTYPE html SYSTEM=\"about:legacy-compat\">",    "" },
  { "doctype keeps root name case",      "<!doctype HTML PUBLIC '-//W3C//DTD HTML 4.01//EN'>", "<!DOCTYPE HTML PUBLIC='-//W3C//DTD HTML 4.01//EN'>", "" },
  { "doctype internal subset",           "<!DOCTYPE x [<!ENTITY a \"b\">]>",             "<!DOCTYPE x [<!ENTITY a \"b\">]>",                  "" },
  { "empty doctype dropped",             "<!DOCTYPE>x",                                  "\"x\"",                                             "Warning: discarding malformed <!DOCTYPE>\n" },
  { "unclosed literal ends at the >",    "<!DOCTYPE html PUBLIC \"-//X><p>",             "<!DOCTYPE html PUBLIC=\"-//X\"> | <p>",             "" },
  { "html processing instruction",       "<?xml-stylesheet href='a.css'?>",              "pi xml-stylesheet \" href='a.css'\" closed",        "" },
  { "php block",                         "<?php echo 1 ?>",                              "php \"php echo 1 \"",                               "" },
  { "upper-case php is an instruction",  "<?PHP echo 1 ?>",                              "pi PHP \" echo 1 \" closed",                        "" },
  { "cdata with brackets inside",        "<![CDATA[a]]b]]>",                             "cdata \"a]]b\"",                                    "" },
  { "cdata ending in three brackets",    "<![CDATA[a]]]>",                               "cdata \"a]\"",                                      "" },
  { "marked section",                    "<![if !x]>",                                   "section \"if !x\"",                                 "" },
  { "asp block",                         "<%= x %>",                                     "asp \"= x \"",                                      "" },
  { "jste block",                        "<# y #>",                                      "jste \" y \"",                                      "" },
  { "percent off is kept at the end",    "50 <% off",                                    "\"50 \" | asp \" off\"",                            "Warning: unexpected end of file \n" },
  { "unterminated cdata is kept",        "<![CDATA[abc",                                 "cdata \"abc\"",                                     "Warning: unexpected end of file \n" },
  { "unterminated instruction is kept",  "<?foo bar",                                    "pi foo \" bar\"",                                   "Warning: unexpected end of file foo\n" },
};
// clang-format on

class ReadDeclarations : public TokenTest, public ::testing::WithParamInterface<DeclCase> {};

// Reads the row in mixed text mode with the options as the fixture leaves them. What was read
// before the end of input has to appear in the tokens, so losing an unterminated block fails the
// row even if its warning is right.
TEST_P(ReadDeclarations, GivesTheTokensAndMessages) {
  const DeclCase& c = GetParam();
  EXPECT_EQ(readAll(c.input, LexerMode::MixedText), c.tokens);
  EXPECT_EQ(takeMessages(), c.messages);
}

// The description becomes part of the test name, which lets a single row be picked with a filter,
// such as one ending in plain_doctype. Descriptions must stay distinct after the conversion,
// because GoogleTest does not accept duplicates.
INSTANTIATE_TEST_SUITE_P(Lexer, ReadDeclarations, ::testing::ValuesIn(kDeclCases),
                         [](const auto& row) {
                           std::string name;
                           // Anything but an ASCII letter or digit turns into an underscore, as
                           // GoogleTest allows no spaces or punctuation in these names.
                           for (const char* p = row.param.name; *p; ++p)
                             name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

// With the option off, the first hyphen of the pair survives and the second still becomes "=". The
// same input gives " a == b " in the table, where the option is left alone.
TEST_F(TokenTest, CommentHyphensKeptWithoutTheFixOption) {
  ASSERT_TRUE(setOption(doc, OptionId::FixBadComments, 0));
  EXPECT_EQ(readAll("<!-- a -- b -->", LexerMode::MixedText), "comment \" a -= b \"");
  // The messages are taken but not compared, so this test settles the comment's text and leaves
  // the warning open.
  takeMessages();
}

TEST_F(TokenTest, HyphenMessagePointsAtTheHyphens) {
  readAll("\n  <!-- a -- b -->", LexerMode::SpaceIgnoring);
  EXPECT_EQ(captured, "line 2 column 10 - Warning: adjacent hyphens within comment\n");
}

// A lone ">" must stay in the content under this option, and the instruction runs on to "?>". The
// text "z" after it shows that scanning resumes directly behind the closing pair.
TEST_F(TokenTest, XmlStyleInstructionsEndOnlyAtQuestionMarkAndGreaterThan) {
  ASSERT_TRUE(setOption(doc, OptionId::AssumeXmlProcins, 1));
  EXPECT_EQ(readAll("<?a x > y?>z", LexerMode::MixedText), "pi a \" x > y\" closed | \"z\"");
}

}  // namespace
}  // namespace vexa::test
