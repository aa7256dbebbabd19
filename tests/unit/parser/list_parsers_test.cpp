// Lists and definition lists.
#include "content_cases.h"

namespace vexa::test {
namespace {

// clang-format off
const ContentCase kListCases[] = {
    {"text in a ul gets an implied li",
     "<ul>text</ul>",
     "<ul>\n"
     "  <li style=\"list-style: none\" implicit>\n"
     "    \"text\"\n",
     "Warning: missing <li>\n"},
    {"a block in a ul gets an inline implied li",
     "<ul><div>x</div></ul>",
     "<ul>\n"
     "  <li style=\"list-style: none; display: inline\" implicit>\n"
     "    <div>\n"
     "      \"x\"\n",
     "Warning: missing <li>\n"},
    {"ol continues in its last li",
     "<ol><li>a</li>b</ol>",
     "<ol>\n"
     "  <li>\n"
     "    \"a\"\n"
     "    \"b\"\n",
     "Warning: missing <li>\n"},
    {"unknown element in an ol item terminates",
     "<ol><li>a<foo>",
     "<ol>\n"
     "  <li>\n"
     "    \"a\"\n",
     "Error: <foo> is not recognized!\n"
     "Warning: discarding unexpected <foo>\n"
     "Warning: missing </ol>\n"},
    {"unknown element after text in a ul terminates",
     "<ul>x<foo>",
     "<ul>\n"
     "  <li style=\"list-style: none\" implicit>\n"
     "    \"x\"\n",
     "Warning: missing <li>\n"
     "Error: <foo> is not recognized!\n"
     "Warning: discarding unexpected <foo>\n"
     "Warning: missing </ul>\n"},
    {"inline end tag in a list is discarded",
     "<ul><li>a</li></b></ul>",
     "<ul>\n"
     "  <li>\n"
     "    \"a\"\n",
     "Warning: discarding unexpected </b>\n"},
    {"end tag of an enclosing block ends the list",
     "<div><ul><li>a</div>b",
     "<div>\n"
     "  <ul>\n"
     "    <li>\n"
     "      \"a\"\n"
     "\"b\"\n",
     "Warning: missing </ul> before </div>\n"},
    {"stray end tag in a list",
     "<ul></div><li>a</ul>",
     "<ul>\n"
     "  <li>\n"
     "    \"a\"\n",
     "Warning: discarding unexpected </div>\n"},
    {"form end tag in a list is an error",
     "<ul></form><li>a</ul>",
     "<ul>\n"
     "  <li>\n"
     "    \"a\"\n",
     "Error: discarding unexpected </form>\n"},
    {"list without end tag",
     "<ul><li>a",
     "<ul>\n"
     "  <li>\n"
     "    \"a\"\n",
     "Warning: missing </ul>\n"},
    {"text in a dl gets an implied dt",
     "<dl>a</dl>",
     "<dl>\n"
     "  <dt implicit>\n"
     "    \"a\"\n",
     "Warning: missing <dt>\n"},
    {"inline in a dl gets an implied dd",
     "<dl><b>x</b></dl>",
     "<dl>\n"
     "  <dd implicit>\n"
     "    <b>\n"
     "      \"x\"\n",
     "Warning: missing <dd>\n"},
    {"dt and dd",
     "<dl><dt>t<dd>d</dl>",
     "<dl>\n"
     "  <dt>\n"
     "    \"t\"\n"
     "  <dd>\n"
     "    \"d\"\n",
     ""},
    {"center in a dl goes next to it",
     "<dl><dt>a<center>c</center><dd>d</dl>",
     "<dl>\n"
     "  <dt>\n"
     "    \"a\"\n"
     "<center>\n"
     "  \"c\"\n"
     "<dl implicit>\n"
     "  <dd>\n"
     "    \"d\"\n",
     ""},
    {"end tag of an enclosing block ends the dl",
     "<div><dl><dt>a</div>b",
     "<div>\n"
     "  <dl>\n"
     "    <dt>\n"
     "      \"a\"\n"
     "\"b\"\n",
     "Warning: missing </dl> before </div>\n"},
    {"frame in a dl is not allowed",
     "<dl><dt>a<frame></dl>",
     "<dl>\n"
     "  <dt>\n"
     "    \"a\"\n",
     "Warning: <frame> isn't allowed in <dl> elements\n"
     "Warning: <frame> isn't allowed in <body> elements\n"
     "Warning: discarding unexpected <frame>\n"
     "Warning: discarding unexpected </dl>\n"},
    {"list inferred in a cell ends at a block",
     "<table summary=\"s\"><tr><td><li>a<div>b</div></td></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      <ul implicit>\n"
     "        <li>\n"
     "          \"a\"\n"
     "      <div>\n"
     "        \"b\"\n",
     "Warning: inserting implicit <ul>\n"
     "Warning: missing </ul> before <div>\n"},
};
// clang-format on

using ListTest = ContentParserTest;
// A row passes only if the tree and the filtered messages both match exactly, in order. Several
// rows pin small differences that a change can easily upset: bare text in a ul gets an implied li
// with "list-style: none", while a div there also gets "display: inline". Text after a closed li
// in an ol joins that li, yet the missing li is still reported. A center in a dl splits it, so the
// dd that follows lands in a second, implied dl.
TEST_P(ListTest, BuildsTheTreeAndReports) { check(GetParam()); }
// Each row becomes a test of its own, named by caseName: "dt and dd" runs as
// Cases/ListTest.BuildsTheTreeAndReports/DtAndDd. A new row needs no other change, but its name
// must stay unique once spaces and punctuation are gone. The expected messages must leave out the
// "previously mentioned" lines, which caseMessages() removes: the row with a frame in a dl lists
// the two warnings that it isn't allowed, without any Info line after them.
INSTANTIATE_TEST_SUITE_P(Cases, ListTest, ::testing::ValuesIn(kListCases), caseName);

}  // namespace
}  // namespace vexa::test
