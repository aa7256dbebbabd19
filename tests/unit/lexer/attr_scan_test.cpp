// Attribute scanning: names, "=", quotes, unquoted values, "/>", a "<" inside
// a tag, normalisation, the missing-quote heuristic, server markup among the
// attributes, XML names, the end of the input inside a tag, and large tags.
#include <string>

#include "dict/attrs.h"
#include "lexer/scanners.h"
#include "token_fixture.h"

namespace vexa::test {
namespace {

// Feeds markup to the lexer and compares the attributes it attaches to a tag, the tokens that
// follow and the messages it gives. The parameterised suite covers short inputs: each is read to
// its end and written back as one line of tokens, and that line and the messages are compared as
// text. Single tests then inspect the nodes for what the line leaves out, such as quote marks,
// attribute definitions, server block text and message positions. The last group uses very long or
// malformed input. Tests that call nextToken own the nodes they get and must release them.
constexpr LexerMode kMixed = LexerMode::MixedText;
// Marks a row that runs with the default options.
constexpr OptionId kNone = OptionId::Unknown;

// Neighbouring rows often differ in one detail to show where a rule stops. For example, src=a.gif/
// keeps its slash because the value is a URL, clear=all/ gives its slash up to close the tag, and
// id=a/b keeps it because more of the value follows.
struct AttrCase {
  // Becomes part of the test's name, so it must still be unique after everything except letters
  // and digits is replaced by underscores.
  const char* name;
  // InputXml keeps the case of names and takes any XML name. LiteralAttributes keeps white space
  // and line feeds in values and turns off the missing-quote check, yet a backslash before a line
  // feed is still removed.
  OptionId option;  // set to 1 for the case, unless kNone
  // The missing-quote rows depend on a count of line feeds, less-than and greater-than signs in
  // the value. One greater-than sign and three marked-up lines make 1 + 9 = 10, which passes; a
  // fourth line makes 13 and gives the error. A value without a greater-than sign is not an error.
  // Script attributes, javascript URLs and values that open an xml island may hold any such run.
  const char* input;
  // Tokens are joined by a bar. Values stand in double quotes whatever the source used, and a
  // quote inside one is not escaped. A name alone is an attribute without a value, a server block
  // among the attributes appears as NULL, and a self-closed tag has its slash right after the
  // element name, before any attributes.
  const char* tokens;
  // One line for each message, in the order given and without its position; an empty string
  // demands silence. When the input ends inside a tag, that warning comes after those about the
  // attributes themselves, and the tag is still returned.
  const char* messages;
};

// Twelve line feeds, "<" and ">": with the ">" before it, more markup inside
// one value than a value should hold (the limit is ten).
#define MARKUP_RUN "x<br>\nx<br>\nx<br>\nx<br>\n"

// clang-format off
//  name                                    option                        input                                tokens                                      messages
const AttrCase kAttrCases[] = {
  // Names.
  { "names are lower-cased",                 kNone,                        "<P CLASS=X>",                       "<p class=\"X\">",                          "" },
  { "xml input keeps the name's case",       OptionId::InputXml,           "<P CLASS=X>",                       "<P CLASS=\"X\">",                          "" },
  { "xml input takes any XML name",          OptionId::InputXml,           "<p x\xc3\xa9:y=1>",                 "<p x\xc3\xa9:y=\"1\">",                    "" },
  { "html drops a non-ASCII name",           kNone,                        "<p x\xc3\xa9=1>",                   "<p>",                                      "Warning: <p> attribute name \"x\xc3\xa9\" (value=\"1\") is invalid\n" },
  { "xml drops what is no XML name",         OptionId::InputXml,           "<p 1a=1>",                          "<p>",                                      "Warning: <p> attribute name \"1a\" (value=\"1\") is invalid\n" },
  { "invalid name without value",            kNone,                        "<p %a>",                            "<p>",                                      "Warning: <p> attribute \"%a\" lacks value\n" },
  { "name ending in a quote",                kNone,                        "<p a\" b=1>",                       "<p b=\"1\">",                              "Warning: <p> attribute with missing trailing quote mark\n" },
  { "hyphen before a quote is the equals",   kNone,                        "<p class-\"x\">",                   "<p class=\"x\">",                          "" },
  { "stray equals before a name",            kNone,                        "<p =x>",                            "<p x>",                                    "Warning: <p> unexpected '=', expected attribute name\n" },
  { "stray quote before a name",             kNone,                        "<p 'id=a>",                         "<p id=\"a\">",                             "Warning: <p> unexpected or duplicate quote mark\n" },
  { "equals after a quoted value",           kNone,                        "<a href=\"x\"=y>",                  "<a href=\"x\" y>",                         "Warning: <a> unexpected '=', expected attribute name\n" },
  { "attribute without value",               kNone,                        "<td nowrap>",                       "<td nowrap>",                              "" },
  { "empty quoted value is no value",        kNone,                        "<td title=\"\">",                   "<td title>",                               "" },
  { "spaces around the equals",              kNone,                        "<p id = \"a\" >",                   "<p id=\"a\">",                             "" },
  { "quote right after the name opens it",   kNone,                        "<p id 'a'>",                        "<p id=\"a\">",                             "" },
  // Unquoted values.
  { "quote inside an unquoted value",        kNone,                        "<p class=a\"b>",                    "<p class=\"a\"b\">",                       "Warning: <p> unexpected or duplicate quote mark\n" },
  { "quote before the end stays",            kNone,                        "<input onclick=s(\"b\")>",          "<input onclick=\"s(\"b\")\">",             "Warning: <input> unexpected or duplicate quote mark\n"
                                                                                                                                                                "Warning: <input> unexpected or duplicate quote mark\n" },
  { "white space ends an unquoted value",    kNone,                        "<p id=a class=b>",                  "<p id=\"a\" class=\"b\">",                 "" },
  { "slash stays in a URL value",            kNone,                        "<img src=a.gif/>",                  "<img src=\"a.gif/\">",                     "" },
  { "slash closes other values",             kNone,                        "<br clear=all/>",                   "<br/ clear=\"all\">",                      "" },
  { "slash inside a value stays",            kNone,                        "<p id=a/b>",                        "<p id=\"a/b\">",                           "" },
  { "less-than ends the tag",                kNone,                        "<a href=x<b>t",                     "<a href=\"x\"> | <b> | \"t\"",             "Warning: <a> missing '>' for end of tag\n" },
  { "less-than before a name",               kNone,                        "<a <b>",                            "<a> | <b>",                                "Warning: <a> missing '>' for end of tag\n" },
  { "self-closing after a space",            kNone,                        "<br />",                            "<br/>",                                    "" },
  { "lone slash is a bad name",              kNone,                        "<p / id=a>",                        "<p id=\"a\">",                             "Warning: <p> attribute \"/\" lacks value\n" },
  // Quoted values and normalising.
  { "collapsed and trimmed",                 kNone,                        "<p class=\" a  b \">",              "<p class=\"a b\">",                        "" },
  { "alt keeps its edges",                   kNone,                        "<img alt=\" a  b \">",              "<img alt=\" a b \">",                      "" },
  { "title, value and prompt keep edges",    kNone,                        "<p title=\" t \" value=\" v \" prompt=\" p \">",
                                                                                                                  "<p title=\" t \" value=\" v \" prompt=\" p \">", "" },
  { "literal attributes keep white space",   OptionId::LiteralAttributes,  "<p class=\" a \n b \">",            "<p class=\" a \n b \">",                   "" },
  { "line feed in a value becomes a space",  kNone,                        "<p class=\"a\nb\">",                "<p class=\"a b\">",                        "" },
  { "line feed dropped from a URL",          kNone,                        "<a href=\"x\ny\">",                 "<a href=\"xy\">",                          "Warning: <a> discarding newline in URI reference\n" },
  { "literal URL keeps its line feed",       OptionId::LiteralAttributes,  "<a href=\"x\ny\">",                 "<a href=\"x\ny\">",                        "" },
  { "doubled space dropped from a URL",      kNone,                        "<a href=\"x  y\">",                 "<a href=\"x y\">",                         "Warning: <a> discarding whitespace in URI reference\n" },
  { "quoted value holds > and /",            kNone,                        "<p title='a>b/>'>",                 "<p title=\"a>b/>\">",                      "" },
  { "backslash before a line feed",          kNone,                        "<p onclick=\"a\\\nb\">",            "<p onclick=\"a b\">",                      "" },
  { "literal keeps that line feed",          OptionId::LiteralAttributes,  "<p onclick=\"a\\\nb\">",            "<p onclick=\"a\nb\">",                     "" },
  { "other backslashes stay",                kNone,                        "<p title=\"a\\b\\\">",              "<p title=\"a\\b\\\">",                     "" },
  { "reference in a value",                  kNone,                        "<p title=\"a&lt;b\">",              "<p title=\"a<b\">",                        "" },
  { "line feed reference becomes a space",   kNone,                        "<p class=\"a&#10;b\">",             "<p class=\"a b\">",                        "" },
  { "literal keeps the reference's feed",    OptionId::LiteralAttributes,  "<p class=\"a&#10;b\">",             "<p class=\"a\nb\">",                       "" },
  // A missing closing quote.
  { "much markup in a value is an error",    kNone,                        "<p class=\"a>" MARKUP_RUN "\">",    "<p class=\"a>x<br> x<br> x<br> x<br>\">",  "Error: missing quote mark for attribute value\n" },
  { "ten are not enough",                    kNone,                        "<p class=\"a>x<br>\nx<br>\nx<br>\n\">",
                                                                                                                  "<p class=\"a>x<br> x<br> x<br>\">",        "" },
  { "no greater-than, no error",             kNone,                        "<p class=\"\n\n\n\n\n\n\n\n\n\n\n<\">",
                                                                                                                  "<p class=\"<\">",                          "" },
  { "script values may hold markup",         kNone,                        "<p onclick=\"a>" MARKUP_RUN "\">",  "<p onclick=\"a>x<br> x<br> x<br> x<br>\">", "" },
  { "xml islands may hold markup",           kNone,                        "<p class=\"<xml >" MARKUP_RUN "\">",
                                                                                                                  "<p class=\"<xml >x<br> x<br> x<br> x<br>\">", "" },
  { "javascript URLs may hold markup",       kNone,                        "<a href=\"javascript:>" MARKUP_RUN "\">",
                                                                                                                  "<a href=\"javascript:>x<br>x<br>x<br>x<br>\">",
                                                                                                                                                              "Warning: <a> discarding newline in URI reference\n"
                                                                                                                                                              "Warning: <a> discarding newline in URI reference\n"
                                                                                                                                                              "Warning: <a> discarding newline in URI reference\n"
                                                                                                                                                              "Warning: <a> discarding newline in URI reference\n" },
  { "literal attributes are not judged",     OptionId::LiteralAttributes,  "<p class=\"a>" MARKUP_RUN "\">",    "<p class=\"a>" MARKUP_RUN "\">",           "" },
  // Server markup.
  { "asp value",                             kNone,                        "<a href=<%= url %>>",               "<a href=\"<%= url %>\">",                  "" },
  { "php value",                             kNone,                        "<a href=<?php echo $x ?>>t",        "<a href=\"<?php echo $x ?>\"> | \"t\"",    "" },
  { "less-than value ends at the tag end",   kNone,                        "<a href=<b>t",                      "<a href=\"<b\"> | \"t\"",                  "" },
  { "less-than value ends at a space",       kNone,                        "<a href=<b c=d>",                   "<a href=\"<b\" c=\"d\">",                  "" },
  { "quoted run in server markup",           kNone,                        "<a href=<%= \"a b\" %>>",           "<a href=\"<%= \"a b\" %>\">",              "" },
  { "greater-than cuts a run short",         kNone,                        "<a href=<%= \"a>b\" %>>",           "<a href=\"<%= \"a\"> | \"b\" %>>\"",         "Warning: <a> missing '>' for end of tag\n" },
  { "greater-than cuts a plain run short",   kNone,                        "<a href=<b\"c>",                    "<a href=\"<b\"c\">",                       "Warning: <a> missing '>' for end of tag\n" },
  { "asp block among the attributes",        kNone,                        "<p <% x %> id=a>",                  "<p NULL id=\"a\">",                        "" },
  { "php block among the attributes",        kNone,                        "<p <?php x ?>>",                    "<p NULL>",                                 "" },
  // The end of the input inside a tag: one message, the tag is kept.
  { "end inside a quoted value",             kNone,                        "<p class=\"x",                      "<p class=\"x\">",                          "Warning: <p> end of file while parsing attributes\n" },
  { "end inside an unquoted value",          kNone,                        "<p class=x",                        "<p class=\"x\">",                          "Warning: <p> end of file while parsing attributes\n" },
  { "end after a value",                     kNone,                        "<p class=x ",                       "<p class=\"x\">",                          "Warning: <p> end of file while parsing attributes\n" },
  { "end after a name",                      kNone,                        "<p class",                          "<p class>",                                "Warning: <p> end of file while parsing attributes\n" },
  { "end after the equals",                  kNone,                        "<p class=",                         "<p class>",                                "Warning: <p> end of file while parsing attributes\n" },
  { "end after the tag name",                kNone,                        "<p ",                               "<p>",                                      "Warning: <p> end of file while parsing attributes\n" },
  { "end right after the tag name",          kNone,                        "<p",                                "<p>",                                      "Warning: <p> end of file while parsing attributes\n" },
  { "end inside a server value",             kNone,                        "<a href=<%= \"x",                   "<a href=\"<%= \"x\">",                     "Warning: <a> end of file while parsing attributes\n" },
  { "end inside a server block",             kNone,                        "<p <% x",                           "<p NULL>",                                 "Warning: <p> end of file while parsing attributes\n" },
  { "end after a stray quote",               kNone,                        "<p id=a \"",                        "<p id=\"a\">",                             "Warning: <p> unexpected or duplicate quote mark\n"
                                                                                                                                                              "Warning: <p> end of file while parsing attributes\n" },
  // Repeated attributes.
  { "the last of a repeated attribute stays", kNone,                       "<p id=a id=b>",                     "<p id=\"b\">",                             "Warning: <p> dropping value \"a\" for repeated attribute \"id\"\n" },
  { "xml input resolves repeats as well",    OptionId::InputXml,           "<p id=a id=b>",                     "<p id=\"b\">",                             "Warning: <p> dropping value \"a\" for repeated attribute \"id\"\n" },
};
// clang-format on

class ScanAttrs : public TokenTest, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(ScanAttrs, GivesTheTokensAndMessages) {
  const AttrCase& c = GetParam();
  if (c.option != kNone) {
    // Stops the case if the option cannot be set, since the scan would then run under the default
    // rules and fail for a misleading reason.
    ASSERT_TRUE(setOption(doc, c.option, 1));
  }
  // Reads on to the end of the input, so text after the tag is compared as well and shows where
  // the tag was taken to end.
  EXPECT_EQ(readAll(c.input, kMixed), c.tokens);
  // Taken after the read, because the messages arise while the tokens are scanned.
  EXPECT_EQ(takeMessages(), c.messages);
}

// googletest accepts ASCII letters, digits and underscores in the name of a parameterised case,
// and the names must differ. Two rows whose names differ in punctuation alone would clash here.
INSTANTIATE_TEST_SUITE_P(Lexer, ScanAttrs, ::testing::ValuesIn(kAttrCases), [](const auto& row) {
  std::string name;
  // Any other byte becomes an underscore, so "keeps the name's case" turns into
  // keeps_the_name_s_case. Comparing against plain ranges keeps the outcome independent of the
  // locale.
  for (const char* p = row.param.name; *p; ++p)
    name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
  return name;
});

// ---- Details the token line does not show ------------------------------------

TEST_F(TokenTest, QuoteAndDefinitionOfEachAttribute) {
  // Each attribute gets its quote mark in another way. Single quotes are kept, a plain unquoted
  // value is given a double quote, and a server value that holds a double quote is given a single
  // one. The last value starts with a less-than sign and is cut off inside a quoted run, which
  // leaves the mark at 0.
  openInput("<a href='x' title=y class=<%= \"q\" %> id=<b\"c>");
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  struct Expected { const char* name; int quote; AttrId id; };
  const Expected expected[] = {
      {"href", '\'', AttrHref}, {"title", '"', AttrTitle}, {"class", '\'', AttrClass}, {"id", 0, AttrID}};
  // Attributes are linked in source order, so the list and the expected rows can be walked side by
  // side.
  const NodeAttr* attr = tag->attrs;
  for (const Expected& e : expected) {
    ASSERT_NE(attr, nullptr) << e.name;
    EXPECT_STREQ(attr->name, e.name);
    EXPECT_EQ(attr->quote, e.quote) << e.name;
    // All of these are known attribute names, so each must have a definition. The check stops the
    // test before a null one is read.
    ASSERT_NE(attr->def, nullptr) << e.name;
    EXPECT_EQ(attr->def->id, e.id) << e.name;
    attr = attr->next;
  }
  // Nothing may follow the last expected attribute. The stray quote in its value must not have
  // started another one.
  EXPECT_EQ(attr, nullptr);
  releaseNodes(*doc, tag);
}

// A server block among the attributes is itself an attribute, with a null name and a node of its
// own. The list here therefore holds the ASP block, id and the PHP block, in that order.
TEST_F(TokenTest, ServerBlocksAmongAttributesKeepTheirText) {
  openInput("<p <% a %> id=x <?php b ?>>after");
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  const NodeAttr* asp = tag->attrs;
  ASSERT_NE(asp, nullptr);
  ASSERT_NE(asp->aspNode, nullptr);
  EXPECT_EQ(asp->name, nullptr);
  EXPECT_EQ(asp->aspNode->kind, NodeKind::AspNode);
  // The span covers the text between the delimiters, white space included. The PHP span further
  // down starts with php, because those letters come after the opening question mark.
  EXPECT_EQ(spanOf(asp->aspNode), " a ");
  // Steps over id, which stands between the two blocks.
  const NodeAttr* php = asp->next->next;
  ASSERT_NE(php, nullptr);
  ASSERT_NE(php->phpNode, nullptr);
  EXPECT_EQ(php->phpNode->kind, NodeKind::PhpNode);
  // The greater-than sign that ends the PHP block does not end the tag; the one after it does, so
  // the next token has to be the text.
  Node* text = nextToken(*doc, kMixed);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(token(text), "\"after\"");
  // The text after the tag must not overwrite the blocks' spans.
  EXPECT_EQ(spanOf(asp->aspNode), " a ");
  EXPECT_EQ(spanOf(php->phpNode), "php b ");
  releaseNodes(*doc, text);
  releaseNodes(*doc, tag);
}

// Calls the value reader directly, with the input standing where an attribute name has just ended.
// Skipping the white space and the equals sign is thus part of its work. The true argument asks
// for lower case, which applies to the whole value and not just its first word.
TEST_F(TokenTest, ValueReaderFoldsCaseWhenAsked) {
  openInput(" = \"ABC d\"");
  // Both variables are passed for the reader to fill in; quote must come back as the mark that
  // surrounded the value.
  bool selfClosing = false;
  int quote = 0;
  char* value = scanAttrValue(*doc, "version", true, selfClosing, quote);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "abc d");
  EXPECT_EQ(quote, '"');
  // The value is a block from the document's allocator. No node has taken it over, so the caller
  // has to free it.
  doc->allocator->free(value);
}

// The first character must be an ASCII letter; after it digits, colon, hyphen, underscore and full
// stop are accepted too. That is why 1a and -a fail although both characters pass later in a name.
// Empty and null names are not plain either.
TEST_F(TokenTest, PlainAttributeNames) {
  EXPECT_TRUE(isPlainAttrName("a"));
  EXPECT_TRUE(isPlainAttrName("xml:lang"));
  EXPECT_TRUE(isPlainAttrName("data-x_1.y"));
  EXPECT_FALSE(isPlainAttrName("1a"));
  EXPECT_FALSE(isPlainAttrName("-a"));
  EXPECT_FALSE(isPlainAttrName("a b"));
  // In the rows above, XML input keeps a name with this letter while HTML input drops it.
  EXPECT_FALSE(isPlainAttrName("x\xc3\xa9"));
  EXPECT_FALSE(isPlainAttrName(""));
  EXPECT_FALSE(isPlainAttrName(nullptr));
}

TEST_F(TokenTest, AttributeMessageIsAtTheTag) {
  openInput("x\n  <p =a>");
  Node* text = nextToken(*doc, kMixed);
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  // captured still has the position in front of the message, which the rows of the case table
  // leave out.
  EXPECT_EQ(captured, "line 2 column 3 - Warning: <p> unexpected '=', expected attribute name\n");
  releaseNodes(*doc, text);
  releaseNodes(*doc, tag);
}

TEST_F(TokenTest, EndOfInputInAttributesIsAtTheEnd) {
  openInput("<p\n id=\"ab");
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(captured, "line 2 column 8 - Warning: <p> end of file while parsing attributes\n");
  releaseNodes(*doc, tag);
}

// ---- Large and hostile input: linear, bounded, no crash ----------------------

TEST_F(TokenTest, HundredThousandAttributes) {
  std::string input = "<p";
  // All names differ, so no attribute may be dropped. A repeat check that compared each attribute
  // with all earlier ones would need about five billion comparisons here, which would show as a
  // very slow test.
  for (int i = 0; i < 100000; ++i) input += " a" + std::to_string(i) + "=v";
  input += ">";
  openInput(input);
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  int count = 0;
  const NodeAttr* last = nullptr;
  // Leaves last at the final attribute, whose name then proves that the list kept its source order
  // to the end.
  for (const NodeAttr* a = tag->attrs; a; a = a->next, ++count) last = a;
  EXPECT_EQ(count, 100000);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->name, "a99999");
  // Silence rules out a name taken for a repeat by mistake.
  EXPECT_EQ(takeMessages(), "");
  releaseNodes(*doc, tag);
}

// The opposite extreme: each id replaces the one before it. 99999 values are dropped, and the one
// attribute left must have the last value.
TEST_F(TokenTest, HundredThousandRepeatedAttributes) {
  std::string input = "<p";
  for (int i = 0; i < 100000; ++i) input += " id=v" + std::to_string(i);
  input += ">";
  // With warnings on, every dropped value would add a message of its own, 99999 in all.
  ASSERT_TRUE(setOption(doc, OptionId::ShowWarnings, 0));
  openInput(input);
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  ASSERT_NE(tag->attrs, nullptr);
  EXPECT_EQ(tag->attrs->next, nullptr);
  EXPECT_STREQ(tag->attrs->value, "v99999");
  releaseNodes(*doc, tag);
}

// 1 << 20 makes 1048576 bytes, used in turn as a quoted value, an attribute name and an unquoted
// value, so that each place where attribute text is gathered has to cope with this length.
TEST_F(TokenTest, MegabyteValueAndName) {
  const std::string big(1 << 20, 'x');
  openInput("<p title=\"" + big + "\" " + big + "=1 class=" + big + ">t");
  Node* tag = nextToken(*doc, kMixed);
  ASSERT_NE(tag, nullptr);
  const NodeAttr* title = tag->attrs;
  ASSERT_NE(title, nullptr);
  // Compared in full, so a value cut short or damaged at any point fails.
  EXPECT_EQ(std::string(title->value), big);
  ASSERT_NE(title->next, nullptr);
  EXPECT_EQ(std::string(title->next->name), big);
  ASSERT_NE(title->next->next, nullptr);
  EXPECT_EQ(std::string(title->next->next->value), big);
  // The next token shows that the scanner stopped exactly at the end of the tag after all that
  // text.
  Node* text = nextToken(*doc, kMixed);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(token(text), "\"t\"");
  EXPECT_EQ(takeMessages(), "");
  releaseNodes(*doc, text);
  releaseNodes(*doc, tag);
}

// An unknown element name of this length must come back whole, and the attribute after it must be
// read as usual.
TEST_F(TokenTest, MegabyteTagName) {
  const std::string big(1 << 20, 'q');
  EXPECT_EQ(readAll("<" + big + " id=a>t", kMixed), "<" + big + " id=\"a\"> | \"t\"");
}

// The length is passed because a string made from the literal alone would stop at the first zero
// byte and lose the rest of the tag. A zero byte neither ends a name or value nor leaves a gap, so
// i and d join to form id.
TEST_F(TokenTest, NulBytesVanishFromNamesAndValues) {
  EXPECT_EQ(readAll(std::string("<p i\0d=\"a\0b\">", 14), kMixed), "<p id=\"ab\">");
}

// Byte 0xff cannot occur in UTF-8, and 0xc3 starts a two-byte sequence that the quote cannot
// complete. Each becomes U+FFFD, written ef bf bd in UTF-8. The quote after 0xc3 must not be
// swallowed with it, since it still has to close the value.
TEST_F(TokenTest, InvalidUtf8InAValueBecomesReplacementCharacters) {
  // The literals are split because a hexadecimal escape takes in every hex digit that follows, so
  // the b after it would be read as part of the number.
  EXPECT_EQ(readAll("<p title=\"a\xff" "b\xc3\">", kMixed), "<p title=\"a\xef\xbf\xbd" "b\xef\xbf\xbd\">");
}

}  // namespace
}  // namespace vexa::test
