// select, optgroup, option and textarea.
#include "content_cases.h"

namespace vexa::test {
namespace {

// clang-format off
const ContentCase kFormCases[] = {
    {"select keeps options only",
     "<select><b>x</b><option>y</select>",
     "<select>\n"
     "  <option>\n"
     "    \"y\"\n",
     "Warning: discarding unexpected <b>\n"
     "Warning: discarding unexpected plain text\n"
     "Warning: discarding unexpected </b>\n"},
    {"unclosed select ends at an enclosing end tag",
     "<div><select><option>a</div>after",
     "<div>\n"
     "  <select>\n"
     "    <option>\n"
     "      \"a\"\n"
     "\"after\"\n",
     "Warning: missing </select> before </div>\n"},
    {"unclosed optgroup ends at the select end tag",
     "<select><optgroup><option>a</select>after",
     "<select>\n"
     "  <optgroup>\n"
     "    <option>\n"
     "      \"a\"\n"
     "\"after\"\n",
     ""},
    {"unclosed optgroup ends at an enclosing end tag",
     "<div><select><optgroup><option>a</div>after",
     "<div>\n"
     "  <select>\n"
     "    <optgroup>\n"
     "      <option>\n"
     "        \"a\"\n"
     "\"after\"\n",
     "Warning: missing </select> before </div>\n"},
    {"optgroup in optgroup",
     "<select><optgroup><optgroup><option>a</optgroup></optgroup></select>",
     "<select>\n"
     "  <optgroup>\n"
     "    <optgroup>\n"
     "      <option>\n"
     "        \"a\"\n",
     "Warning: <optgroup> can't be nested\n"},
    {"option ends at the next option",
     "<select><option>a<option>b</select>",
     "<select>\n"
     "  <option>\n"
     "    \"a\"\n"
     "  <option>\n"
     "    \"b\"\n",
     ""},
    {"inline markup in an option is dropped",
     "<select><option>a<b>b</b>c</option></select>",
     "<select>\n"
     "  <option>\n"
     "    \"a\"\n"
     "    \"b\"\n"
     "    \"c\"\n",
     "Warning: discarding unexpected <b>\n"
     "Warning: discarding unexpected </b>\n"},
    {"select without end tag",
     "<select><option>a",
     "<select>\n"
     "  <option>\n"
     "    \"a\"\n",
     "Warning: missing </select>\n"},
    {"textarea keeps its text",
     "<textarea> a  b </textarea>",
     "<textarea>\n"
     "  \"a  b\"\n",
     ""},
    {"block ends a textarea",
     "<textarea>a<div>b</div>",
     "<textarea>\n"
     "  \"a\"\n"
     "<div>\n"
     "  \"b\"\n",
     "Warning: missing </textarea> before <div>\n"},
};
// clang-format on

using FormTest = ContentParserTest;
// The check parses the input as a whole document but compares only what lies under the body, and
// the messages after caseMessages() has dropped the implicit body warning. Both comparisons run
// even if the first fails. The rows also fix what stays silent: with a div end tag after an open
// select, optgroup and option, only the select is reported as missing its end tag.
TEST_P(FormTest, BuildsTheTreeAndReports) { check(GetParam()); }
// caseName turns "optgroup in optgroup" into OptgroupInOptgroup, since GoogleTest wants names of
// letters and digits that are unique within the suite. It drops spaces and punctuation, so two
// rows must differ in more than those: "a b" and "a-b" would both become AB.
INSTANTIATE_TEST_SUITE_P(Cases, FormTest, ::testing::ValuesIn(kFormCases), caseName);

}  // namespace
}  // namespace vexa::test
