// Tables, row groups, column groups and rows, with exiling.
#include "content_cases.h"

namespace vexa::test {
namespace {

// clang-format off
const ContentCase kTableCases[] = {
    {"text in a table is moved before it",
     "<table summary=\"s\">x<tr><td>1</table>",
     "\"x\"\n"
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: plain text isn't allowed in <table> elements\n"},
    {"td in a table gets a tr",
     "<table summary=\"s\"><td>1</table>",
     "<table summary=\"s\">\n"
     "  <tr implicit>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: missing <tr>\n"},
    {"empty row gets an empty td",
     "<table summary=\"s\"><tr></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td implicit>\n",
     "Warning: missing <td>\n"},
    {"inline elements are not re-opened in cells",
     "<b>x<table summary=\"s\"><tr><td>y</td></tr></table></b>",
     "<b>\n"
     "  \"x\"\n"
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"y\"\n",
     "Warning: missing </b> before <table>\n"
     "Warning: discarding unexpected </b>\n"},
    {"inline elements do not leak from cell to cell",
     "<table summary=\"s\"><tr><td><b>a<td>b</table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      <b>\n"
     "        \"a\"\n"
     "    <td>\n"
     "      \"b\"\n",
     "Warning: missing </b> before <td>\n"},
    {"row group rows and cells",
     "<table summary=\"s\"><thead><tr><th>h<tbody><tr><td>d</table>",
     "<table summary=\"s\">\n"
     "  <thead>\n"
     "    <tr>\n"
     "      <th>\n"
     "        \"h\"\n"
     "  <tbody>\n"
     "    <tr>\n"
     "      <td>\n"
     "        \"d\"\n",
     ""},
    {"cell in a row group gets a tr",
     "<table summary=\"s\"><tbody><td>a</tbody></table>",
     "<table summary=\"s\">\n"
     "  <tbody>\n"
     "    <tr implicit>\n"
     "      <td>\n"
     "        \"a\"\n",
     "Warning: missing <tr>\n"},
    {"text in a row is exiled before the table",
     "<table summary=\"s\"><tr>x<td>1</td></tr></table>",
     "\"x\"\n"
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: plain text isn't allowed in <tr> elements\n"},
    {"block in a row group is exiled and parsed",
     "<table summary=\"s\"><tbody><div>d</div><tr><td>1</table>",
     "<div>\n"
     "  \"d\"\n"
     "<table summary=\"s\">\n"
     "  <tbody>\n"
     "    <tr>\n"
     "      <td>\n"
     "        \"1\"\n",
     "Warning: <div> isn't allowed in <tbody> elements\n"},
    {"exiled element hands the table end tag back",
     "<table><tr><span>s</table>after",
     "<span>\n"
     "  \"s\"\n"
     "<span implicit>\n"
     "  \"after\"\n",
     "Warning: <span> isn't allowed in <tr> elements\n"
     "Warning: inserting implicit <span>\n"
     "Warning: missing </span>\n"
     "Warning: <table> lacks \"summary\" attribute\n"
     "Warning: trimming empty <tr>\n"
     "Warning: trimming empty <table>\n"},
    {"column groups hold cols",
     "<table summary=\"s\"><colgroup><col><col></colgroup><tr><td>1</table>",
     "<table summary=\"s\">\n"
     "  <colgroup>\n"
     "    <col>\n"
     "    <col>\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     ""},
    {"column group ends at a row",
     "<table summary=\"s\"><colgroup><col><tr><td>1</table>",
     "<table summary=\"s\">\n"
     "  <colgroup>\n"
     "    <col>\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     ""},
    {"caption",
     "<table summary=\"s\"><caption>c</caption><tr><td>1</table>",
     "<table summary=\"s\">\n"
     "  <caption>\n"
     "    \"c\"\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     ""},
    {"form in a row gets a cell",
     "<table summary=\"s\"><tr><form action=\"a\"><td>x</td></form></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td implicit>\n"
     "      <form action=\"a\">\n"
     "        \"x\"\n",
     "Warning: missing <td>\n"
     "Warning: discarding unexpected <td>\n"
     "Warning: missing </form>\n"
     "Error: discarding unexpected </form>\n"},
    {"style in a table goes to the head",
     "<table summary=\"s\"><style type=\"text/css\">p{}</style><tr><td>1</table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: <style> isn't allowed in <table> elements\n"},
    {"stray end tags in a table",
     "<table summary=\"s\"></td></b><tr><td>1</td></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: discarding unexpected </td>\n"
     "Warning: discarding unexpected </b>\n"},
    {"end tag of an enclosing block ends the table",
     "<div><table summary=\"s\"><tr><td>1</div>x",
     "<div>\n"
     "  \"x\"\n"
     "  <table summary=\"s\">\n"
     "    <tr>\n"
     "      <td>\n"
     "        \"1\"\n",
     "Warning: discarding unexpected </div>\n"
     "Warning: plain text isn't allowed in <tr> elements\n"
     "Warning: missing </table>\n"
     "Warning: missing </div>\n"},
    {"non-table start tag ends the table",
     "<table summary=\"s\"><tr><td>1</td></tr><li>x</table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n"
     "<ul implicit>\n"
     "  <li>\n"
     "    \"x\"\n",
     "Warning: <li> isn't allowed in <table> elements\n"
     "Warning: <li> isn't allowed in <body> elements\n"
     "Warning: inserting implicit <ul>\n"
     "Warning: discarding unexpected </table>\n"
     "Warning: missing </ul>\n"},
    {"table without end tag",
     "<table summary=\"s\"><tr><td>1",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: missing </table>\n"},
    {"nested table in a cell",
     "<table summary=\"s\"><tr><td><table summary=\"s\"><tr><td>in</table>out</table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      <table summary=\"s\">\n"
     "        <tr>\n"
     "          <td>\n"
     "            \"in\"\n"
     "      \"out\"\n",
     ""},
    {"header cell after a form in an implied cell",
     "<table summary=\"s\"><tr><form action=\"a\"><th>x</th></form></tr></table>",
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <th implicit>\n"
     "      <form action=\"a\">\n"
     "        \"x\"\n",
     "Warning: missing <td>\n"
     "Warning: discarding unexpected <th>\n"
     "Warning: discarding unexpected </th>\n"},
    {"caption is not allowed in a row",
     "<table summary=\"s\"><tr><caption>c</caption><td>1</table>",
     "\"c\"\n"
     "<table summary=\"s\">\n"
     "  <tr>\n"
     "    <td>\n"
     "      \"1\"\n",
     "Warning: <caption> isn't allowed in <tr> elements\n"
     "Warning: plain text isn't allowed in <tr> elements\n"
     "Warning: discarding unexpected </caption>\n"},
    {"row group ends at the next row group",
     "<table summary=\"s\"><thead><tr><td>h</td></tr><tfoot><tr><td>f</table>",
     "<table summary=\"s\">\n"
     "  <thead>\n"
     "    <tr>\n"
     "      <td>\n"
     "        \"h\"\n"
     "  <tfoot>\n"
     "    <tr>\n"
     "      <td>\n"
     "        \"f\"\n",
     ""},
    {"self-closed cell outside a table",
     "<dd><td/>x",
     "<dl implicit>\n"
     "  <dd>\n"
     "    \"x\"\n"
     "    <table implicit>\n"
     "      <tr implicit>\n"
     "        <td/>\n",
     "Warning: <dd> isn't allowed in <body> elements\n"
     "Warning: inserting implicit <dl>\n"
     "Warning: inserting implicit <table>\n"
     "Warning: missing <tr>\n"
     "Warning: plain text isn't allowed in <tr> elements\n"
     "Warning: missing </table>\n"
     "Warning: missing </dl>\n"
     "Warning: <table> lacks \"summary\" attribute\n"},
    {"self-closed header cell in a row group",
     "<table summary=\"s\"><tbody><th/>x</table>",
     "\"x\"\n"
     "<table summary=\"s\">\n"
     "  <tbody>\n"
     "    <tr implicit>\n"
     "      <th/>\n",
     "Warning: missing <tr>\n"
     "Warning: plain text isn't allowed in <tr> elements\n"},
};
// clang-format on

using TableTest = ContentParserTest;
// Runs once for each row of kTableCases, with that row's input, expected tree and expected
// messages. The implicit flag marks an inferred element: a bare td in a table comes out inside a
// tr marked implicit. Exiled content is expected as a sibling before the table, so the x written
// after the table's start tag stands above the table line. An implied cell can take the kind of
// the cell that follows: for a form and then a th in a row, the message reports a missing td while
// the tree holds an implicit th. Message order counts as well as wording.
TEST_P(TableTest, BuildsTheTreeAndReports) { check(GetParam()); }
// Makes one test of each array row; without it the body above would have no rows to run on. A new
// row needs no other registration. Googletest requires the names from caseName to be unique within
// the suite and to hold only letters, digits and underscores, while the row titles contain spaces
// and hyphens, so two titles that differ only in such characters are best avoided. The prefix
// Cases is used again for the pre tests; the suite name TableTest keeps the two sets apart, and a
// filter of Cases/TableTest.* picks just these rows.
INSTANTIATE_TEST_SUITE_P(Cases, TableTest, ::testing::ValuesIn(kTableCases), caseName);

}  // namespace
}  // namespace vexa::test
