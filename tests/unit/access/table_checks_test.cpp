// The table checks: summary, header markup, caption, the header examination
// of rows and columns, linearisation and abbreviations. The header facts are
// kept per table.

#include "unit/access/access_fixture.h"

namespace vexa::test {
namespace {

// Runs small table markups through the accessibility checks at levels 1, 2 and 3 and compares the
// codes reported, in order, with one expected string per level. The rows of kTableCases feed a
// single parameterised test, which calls codesFor once for each level. The two markups defined
// first are used alone and joined in both orders, to show that what is learnt about one table does
// not reach the next. The last test builds a very long table from nodes and runs level 3 only.
const std::string kColumnHeaded =
    "<table summary=\"s\"><caption>c</caption><tr><th>Name</th><th>Age</th></tr><tr><td>a</td><td>1</td></tr></table>";
// Both strings must be defined above the case table, which reads and joins them: objects at
// namespace scope in one source file are initialised in the order of their definitions. Alone,
// this one gives 1050 and the one above gives 1056 at level 2, so the joined cases expect 1056
// 1050, or 1050 1056 when the order is swapped.
const std::string kNoHeaders =
    "<table summary=\"Prices\"><caption>Prices</caption><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>";

// clang-format off
const LevelCase kTableCases[] = {
//  name                                  markup                                                                                   level 1              level 2                       level 3
  { "empty table",                        "<table></table>",                                                                       "",                  "1061",                       "1050" },
  { "data table without headers",         kNoHeaders,                                                                              "1050",              "1050",                       "1050" },
  { "single-row layout table",            "<table><tr><td>x</td></tr></table>",                                                    "1050",              "1061 1055 1050",             "1061 1057 1055 1050" },
  { "every column headed",                kColumnHeaded,                                                                           "",                  "1056",                       "1056" },
  { "every row headed",                   "<table summary=\"s\"><caption>c</caption><tr><th>A</th><td>1</td></tr><tr><th>B</th><td>2</td></tr></table>", "", "1056", "1056" },
  { "some rows headed",                   "<table summary=\"s\"><caption>c</caption><tr><th>A</th><td>1</td></tr><tr><th>B</th><td>2</td></tr><tr><td>C</td><td>3</td></tr></table>", "1052", "1056 1052", "1056 1052" },
  { "a blank header does not count",      "<table summary=\"s\"><caption>c</caption><tr><th> </th><td>1</td></tr><tr><th>B</th><td>2</td></tr></table>", "1050", "1056 1050", "1056 1050" },
  { "rows are not examined under headed columns", "<table summary=\"s\"><caption>c</caption><tr><th>A</th><th>B</th></tr><tr><th>C</th><td>1</td></tr><tr><td>D</td><td>2</td></tr></table>", "", "1056", "1056" },
  { "some columns headed",                "<table summary=\"s\"><caption>c</caption><tr><th>A</th><th>B</th><td>x</td></tr><tr><td>1</td><td>2</td><td>3</td></tr></table>", "1051", "1056 1051", "1056 1051" },
  { "header spanning rows",               "<table summary=\"s\"><caption>c</caption><tr><th rowspan=\"2\">A</th><td>1</td></tr><tr><td>2</td></tr></table>", "1054 advice 1050", "1054 advice 1056 1050", "1054 advice 1056 1050" },
  { "later row led by a spanning header", "<table summary=\"s\"><caption>c</caption><tr><th>A</th><th>B</th></tr><tr><th rowspan=\"3\">C</th><td>1</td></tr></table>", "1054 advice", "1054 advice 1056", "1054 advice 1056" },
  { "header spanning columns",            "<table summary=\"s\"><caption>c</caption><tr><th colspan=\"2\">AB</th></tr><tr><td>a</td><td>b</td></tr></table>", "1053 advice", "1053 advice 1056", "1053 advice 1056" },
  { "spanning both ways",                 "<table summary=\"s\"><caption>c</caption><tr><th rowspan=\"2\" colspan=\"2\">AB</th></tr><tr><td>a</td></tr></table>", "1054 advice 1053 advice", "1054 advice 1053 advice 1056", "1054 advice 1053 advice 1056" },
  { "summaries that say nothing",         "<table summary=\"\" summary=\"  \" summary=\"Summary of the TABLE\"><caption>c</caption><tr><th>A</th></tr></table>", "", "1055 1056", "1058 1059 1060 1055 1056" },
  { "blank caption",                      "<table summary=\"s\"><caption> </caption><tr><td>a</td></tr><tr><td>b</td></tr></table>", "1050",           "1061 1050",                  "1061 1050" },
  { "facts are kept per table",           kColumnHeaded + kNoHeaders,                                                              "1050",              "1056 1050",                  "1056 1050" },
  { "facts do not flow back",             kNoHeaders + kColumnHeaded,                                                              "1050",              "1050 1056",                  "1050 1056" },
  { "long headers need abbreviations",    "<table summary=\"s\"><caption>c</caption><tr><th>A very long header</th><th abbr=\"\">Another long header</th><th abbr=\" \">Yet another long one</th><th abbr=\"Short\">Header that is long</th><th>Fifteen bytes..</th></tr></table>",
                                                                                                                                   "",                  "1055 1056",                  "1055 1056 1062 1063 1064" },
  { "table colours",                      "<table bgcolor=\"black\" text=\"navy\" summary=\"s\"><caption>c</caption><tr><td>a</td></tr><tr><td>b</td></tr></table>", "1050", "1050", "1033 1050" },
};
// clang-format on

class TableChecks : public AccessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TableChecks, ReportsAtEachLevel) {
  const LevelCase& c = GetParam();
  // A higher level does not just append to the result of a lower one, so each level has its own
  // full string. The empty table gives 1061 at level 2 but 1050 at level 3, and the single-row
  // table gets 1057 between 1061 and 1055 at level 3. EXPECT_EQ lets the test go on after a
  // mismatch, so one run shows all three levels.
  EXPECT_EQ(codesFor(c.markup, 1), c.level1) << "level 1";
  EXPECT_EQ(codesFor(c.markup, 2), c.level2) << "level 2";
  EXPECT_EQ(codesFor(c.markup, 3), c.level3) << "level 3";
}

// Each row of the array becomes a test of its own, so a new case needs only a new row. No name
// generator is given, so the tests are numbered by position, and a row inserted in the middle
// shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Tables, TableChecks, ::testing::ValuesIn(kTableCases));

// A table of 100,000 rows, each led by a header cell: every row is examined
// once, so this stays linear.
TEST_F(AccessTest, LongTableIsExaminedOnce) {
  build(kQuietPrelude);
  Node* table = element(TagTable);
  appendChild(&doc->root, table);
  // The first row has a header over only one of its two columns, so the columns are not all headed
  // and the examination must go on to the rows. Going through the rows again for each row would
  // cost billions of visits.
  for (int i = 0; i < 100000; ++i) appendChild(table, element(TagTr, element(TagTh, text("Row")), element(TagTd)));
  runAt(3);
  // The 1056 comes once for the table, not once per row, just as in the case where every row is
  // headed. 1061 and 1057 also appear for the single-row table, which likewise has neither summary
  // nor caption.
  EXPECT_EQ(takeCodes(), "1061 1057 1056");
}

}  // namespace
}  // namespace vexa::test
