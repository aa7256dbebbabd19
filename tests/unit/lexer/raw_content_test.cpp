// Raw content of script-like elements: the end tag, escapes inside strings
// and comments, nested start tags, an empty script with a source file, and
// the string and comment state.
#include "lexer/scanners.h"
#include "token_fixture.h"

namespace vexa::test {
namespace {

// Runs the lexer over the content of script and style elements and compares the tokens and
// warnings it gives. Each row makes a container without reading its start tag, hands it to the
// lexer as rawContainer, asks once for raw content and then reads mixed text until the input ends.
// This shows both where the raw text stops and that reading resumes at the right place. Two
// further tests cover the string and comment state, which works on a span of the text buffer, and
// a repeated request at the end of the input.
struct RawCase {
  const char* name;
  TagId container;
  const char* attr;   // "name=value" or null
  const char* input;  // the content and what follows it
  // Raw text appears in quotes, with tokens separated by " | ". A pair of quotes with nothing
  // inside is an empty text token, while a row that starts with another token got no raw token at
  // all.
  const char* tokens; // the raw text, then the next tokens in mixed text
  const char* messages;
};

// clang-format off
//  name                                   container  attr                  input                                      tokens                                            messages
const RawCase kRawCases[] = {
  { "ends at its own end tag",             TagScript, nullptr,              "if (a<b) x();</SCRIPT>",                  "\"if (a<b) x();\" | </script>",                  "" },
  { "end tag in a string is escaped",      TagScript, nullptr,              "document.write('</p>')</script>",         "\"document.write('<\\/p>')\" | </script>",       "Warning: '<' + '/' + letter not allowed here - inserted escape\n" },
  { "end tag in a comment is escaped",     TagScript, nullptr,              "/* </b> */</script>",                     "\"/* <\\/b> */\" | </script>",                   "Warning: '<' + '/' + letter not allowed here - inserted escape\n" },
  { "other end tag outside strings",       TagScript, nullptr,              "x</b>y</script>",                         "\"x<\\/b>y\" | </script>",                       "Warning: '<' + '/' + letter not allowed here - inserted escape\n" },
  { "style sheet keeps other end tags",    TagStyle,  "type=text/css",      " p { } </div> </style>",                  "\" p { } </div> \" | </style>",                  "Warning: '<' + '/' + letter not allowed here\n" },
  { "style without attributes escapes",    TagStyle,  nullptr,              "p{}</div></style>",                       "\"p{}<\\/div>\" | </style>",                     "Warning: '<' + '/' + letter not allowed here - inserted escape\n" },
  { "nested script start is counted",      TagScript, nullptr,              "<script>a</script>b</script>",            "\"<script>a<\\/script>b\" | </script>",          "Warning: '<' + '/' + letter not allowed here - inserted escape\n" },
  { "longer end tag name also matches",    TagScript, nullptr,              "x</scriptx>",                             "\"x\" | </scriptx>",                             "" },
  { "white space only gives empty text",   TagScript, nullptr,              "  </div>",                                "\"\" | </div>",                                  "" },
  { "script with src and markup is empty", TagScript, "src=a.js",           "\n<p>",                                   "<p>",                                            "" },
  { "non-javascript type keeps strings",   TagScript, "type=text/vbscript", "x = '</b>'</script>",                     "\"x = '</b>'\" | </script>",                     "Warning: '<' + '/' + letter not allowed here\n" },
  { "missing end tag at the end",          TagScript, nullptr,              "var a;",                                  "\"var a;\"",                                     "Warning: missing </script>\n" },
};
// clang-format on

class ReadRawContent : public TokenTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(ReadRawContent, GivesTheTextAndMessages) {
  const RawCase& c = GetParam();
  Node* container = makeImpliedElement(*doc, c.container);
  if (c.attr) {
    const std::string attr = c.attr;
    // Splits at the first equals sign, so "type=text/css" gives the name type and the value
    // text/css.
    const std::size_t eq = attr.find('=');
    appendNewAttr(*doc, container, attr.substr(0, eq).c_str(), attr.substr(eq + 1).c_str());
  }
  openInput(c.input);
  // Has to be set before raw content is requested, since it tells the lexer which element's end
  // tag closes the content.
  lexer->rawContainer = container;
  std::string out;
  // Null is a valid result here: a script with src followed by markup has no raw content, and the
  // loop below then finds the p start tag as the first token.
  Node* raw = nextToken(*doc, LexerMode::RawContent);
  if (raw) {
    out = token(raw);
    releaseNodes(*doc, raw);
  }
  for (Node* node; (node = nextToken(*doc, LexerMode::MixedText));) {
    out += (out.empty() ? "" : " | ") + token(node);
    releaseNodes(*doc, node);
  }
  EXPECT_EQ(out, c.tokens);
  EXPECT_EQ(takeMessages(), c.messages);
  // The container is in no tree, so the test releases it, and only after the last token has been
  // read.
  releaseNodes(*doc, container);
}

INSTANTIATE_TEST_SUITE_P(Lexer, ReadRawContent, ::testing::ValuesIn(kRawCases),
                         [](const auto& row) {
                           std::string name;
                           // Test names may hold only ASCII letters, digits and underscores, so
                           // every other character becomes an underscore. Row names must still
                           // differ after this, or the suite cannot be registered.
                           for (const char* p = row.param.name; *p; ++p)
                             name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

TEST_F(TokenTest, ScriptStateFollowsStringsAndComments) {
  struct Case {
    const char* text;
    bool open;
  };
  const Case cases[] = {
      {"a = 'x", true},  {"a = 'x'", false}, {"a = \"x\\\"", true}, {"/* c", true}, {"/* c */", false},
      {"/*/", true},     {"// c", true},     {"// c\n", false},     {"'x\n", false}, {"a / b", false},
  };
  for (const Case& c : cases) {
    // The buffer keeps the text of earlier cases. Taking the start before the append and the end
    // after it limits the token to the new text, so an open string from one case cannot affect the
    // next.
    lexer->tokenStart = lexer->size;
    appendRaw(c.text);
    lexer->tokenEnd = lexer->size;
    EXPECT_EQ(scriptStateOpen(*doc), c.open) << c.text;
  }
}

}  // namespace
}  // namespace vexa::test

namespace vexa::test {
namespace {

// Raw content asked for at the very end of the input is the end, not an
// empty content: a caller that asks again must see the end.
TEST_F(TokenTest, RawContentAtTheEndOfInputIsTheEnd) {
  Node* container = makeImpliedElement(*doc, TagScript);
  openInput("x");
  lexer->rawContainer = container;
  Node* text = nextToken(*doc, LexerMode::RawContent);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(token(text), "\"x\"");
  releaseNodes(*doc, text);
  // The first call has used up the input, so this must be null. An empty text node instead would
  // keep a caller that reads until null in an endless loop.
  EXPECT_EQ(nextToken(*doc, LexerMode::RawContent), nullptr);
  // Taken after both calls, so a second warning from the repeated request would show here.
  EXPECT_EQ(takeMessages(), "Warning: missing </script>\n") << "reported once";
  releaseNodes(*doc, container);
}

}  // namespace
}  // namespace vexa::test
