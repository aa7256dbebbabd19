// Preformatted text.
#include "content_cases.h"

namespace vexa::test {
namespace {

// clang-format off
const ContentCase kPreCases[] = {
    {"block splits a pre",
     "<pre>a<div>b</div>c</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "<div>\n"
     "  \"b\"\n"
     "<pre implicit>\n"
     "  \"c\"\n",
     "Warning: missing </pre> before <div>\n"
     "Warning: inserting implicit <pre>\n"},
    {"p in pre becomes br",
     "<pre>a<p>b</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "  <br implicit was=p>\n"
     "  \"b\"\n",
     "Warning: using <br> in place of <p>\n"
     "Warning: replacing <p> by <br>\n"},
    {"inline elements are kept in pre",
     "<pre>a <b> b </b> c</pre>",
     "<pre>\n"
     "  \"a \"\n"
     "  <b>\n"
     "    \" b \"\n"
     "  \" c\"\n",
     ""},
    {"open inline elements are re-opened in pre",
     "<b>x<pre>y</pre></b>",
     "<b>\n"
     "  \"x\"\n"
     "<pre>\n"
     "  <b implicit>\n"
     "    \"y\"\n",
     "Warning: missing </b> before <pre>\n"
     "Warning: discarding unexpected </b>\n"},
    {"list item ends a pre",
     "<pre>a<li>b",
     "<pre>\n"
     "  \"a\"\n"
     "<ul implicit>\n"
     "  <li>\n"
     "    \"b\"\n",
     "Warning: missing </pre> before <li>\n"
     "Warning: <li> isn't allowed in <body> elements\n"
     "Warning: inserting implicit <ul>\n"
     "Warning: missing </ul>\n"},
    {"head content in pre goes to the head",
     "<pre>a<title>t</title>b</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "  \"b\"\n",
     "Warning: <title> isn't allowed in <pre> elements\n"},
    {"structure tags in pre are discarded",
     "<pre>a<body>b<html>c</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "  \"b\"\n"
     "  \"c\"\n",
     "Warning: discarding unexpected <body>\n"
     "Warning: discarding unexpected <html>\n"},
    {"enclosing end tag ends a pre",
     "<div><pre>a</div>b",
     "<div>\n"
     "  <pre>\n"
     "    \"a\"\n"
     "\"b\"\n",
     "Warning: missing </pre> before </div>\n"},
    {"stray end tags in pre are discarded",
     "<pre>a</p>b</span>c</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "  \"b\"\n"
     "  \"c\"\n",
     "Warning: discarding unexpected </p>\n"
     "Warning: discarding unexpected </span>\n"},
    {"table part ends a pre",
     "<pre>a<td>b</pre>",
     "<pre>\n"
     "  \"a\"\n"
     "<table implicit>\n"
     "  <tr implicit>\n"
     "    <td>\n"
     "      \"b\"\n",
     "Warning: missing </pre> before <td>\n"
     "Warning: <td> isn't allowed in <body> elements\n"
     "Warning: inserting implicit <table>\n"
     "Warning: missing <tr>\n"
     "Warning: discarding unexpected </pre>\n"
     "Warning: missing </table>\n"
     "Warning: <table> lacks \"summary\" attribute\n"},
    {"pre without end tag",
     "<pre>a",
     "<pre>\n"
     "  \"a\"\n",
     "Warning: missing </pre>\n"},
    {"xmp is read as pre",
     "<xmp>a <b>b</b></xmp>",
     "<pre implicit was=xmp>\n"
     "  \"a \"\n"
     "  <b>\n"
     "    \"b\"\n",
     "Warning: replacing obsolete element <xmp> by <pre>\n"},
    {"block split from a pre sheds its spaces",
     "<pre>p<div>a<b> x </b>y</div></pre>",
     "<pre>\n"
     "  \"p\"\n"
     "<div>\n"
     "  \"a \"\n"
     "  <b>\n"
     "    \"x\"\n"
     "  \" y\"\n",
     "Warning: missing </pre> before <div>\n"
     "Warning: inserting implicit <pre>\n"
     "Warning: trimming empty <pre>\n"},
};
// clang-format on

using PreTest = ContentParserTest;
// Runs once for each row of kPreCases. A block inside a pre splits it: a, div, c gives a pre with
// a, the div beside it, then an implicit pre with c. When nothing follows the div, that second pre
// is still reported as inserted and then as trimmed, so the last row expects both messages but no
// second pre in the tree. Spaces show which rules apply: b inside a pre keeps " b ", while inside
// the split-off div " x " becomes "x" and its spaces move to the neighbouring texts.
TEST_P(PreTest, BuildsTheTreeAndReports) { check(GetParam()); }
// ValuesIn takes the rows in array order and caseName turns each into the last part of the test's
// name. Texts on either side of a discarded tag stay separate nodes, so a new row with a stray tag
// between a and b must expect two text lines, not one. A replaced element is written with its new
// name and a was= mark, as in br implicit was=p.
INSTANTIATE_TEST_SUITE_P(Cases, PreTest, ::testing::ValuesIn(kPreCases), caseName);

}  // namespace
}  // namespace vexa::test
