// The HTML and XHTML tree printer on small hand-built trees: layout per
// indent mode, start and end tags, attributes and their values, preformatted
// content, script and style, body-only output.

#include <string>
#include <vector>

#include "print_fixture.h"

namespace vexa {
namespace {

using O = OptionId;
using test::OptionSetting;
using test::PrintTest;

// Layouts runs a row by applying options on top of the defaults, calling build on an emptied tree
// and comparing the printed text with output. build is a plain function pointer, so a row's lambda
// can't capture anything: whatever it needs must come through t or be written out in its body.
struct TreeCase {
  const char* name;
  // Applied in list order after the reset; an empty list means the plain defaults.
  // with(kIndentYes, {{O::ShowBodyOnly, 1}, {O::Wrap, 6}}) therefore yields four settings: Indent
  // 1, IndentSpaces 2, ShowBodyOnly 1, Wrap 6.
  std::vector<OptionSetting> options;
  // Usually goes through inBody. Two rows don't: the script-in-head row calls buildSkeleton itself
  // and reaches the head as body->prev, and the row without a body puts its p at the top with
  // t.top, so body-only output is just a line end there.
  void (*build)(PrintTest& t);  ///< Builds the tree under the root.
  // Compared in full, so blank lines and the last line end count. In the wrap 20 row the p tag and
  // "alpha beta gamma" take 19 columns and " delta" would make 25, so the break falls before
  // delta. In the wrap-attributes row the start tag up to the opening quote is 10 columns and "one
  // two three " 14, exactly the 24 allowed. In the ]]> row the two brackets stay, ]]> closes the
  // section, a new one opens and the > follows inside it.
  const char* output;
};

// A body holding the given children, inside html with an empty head.
template <class... Children>
void inBody(PrintTest& t, Node* first, Children*... rest) {
  // The children are arguments, so they are fully built before this line runs, and the skeleton
  // comes only afterwards. Building a child must not depend on html, head or body being there
  // already.
  Node* body = t.buildSkeleton();
  // Appends in argument order, so siblings stand as written in the row, although C++ leaves open
  // which argument is built first. The braced list needs one common type: every child has to be a
  // Node*. first guarantees at least one, so this helper can't make an empty body.
  for (Node* child : {first, rest...}) appendChild(body, child);
}

// Indent 2 is the auto mode and 1, below, is yes, as the row names show. IndentSpaces is set too,
// so that the expected text doesn't hang on its default: with 2, ul stands at column 2 and its li
// at 4. These lists must stay above kTreeCases, which copies them during start-up; objects in one
// file are initialised from top to bottom.
const std::vector<OptionSetting> kIndentAuto = {{O::Indent, 2}, {O::IndentSpaces, 2}};
// With this mode the full document nests by two per level: head and body at 2, div at 4, its text
// x at 6.
const std::vector<OptionSetting> kIndentYes = {{O::Indent, 1}, {O::IndentSpaces, 2}};
// Leaves html and head out of the expected text, so a row shows only the fragment it is about.
// Rows about the frame itself, such as the hide-endtags one, must not use it.
const std::vector<OptionSetting> kBodyOnly = {{O::ShowBodyOnly, 1}};
// The rows built on this expect a blank and a slash in empty tags, boolean attributes that repeat
// their name, and CDATA around style and script content.
const std::vector<OptionSetting> kXhtml = {{O::OutputXml, 1}, {O::OutputXhtml, 1}, {O::ShowBodyOnly, 1}};

// Takes base by value, so the shared constant stays as it is and each row gets a list of its own.
std::vector<OptionSetting> with(std::vector<OptionSetting> base, std::initializer_list<OptionSetting> more) {
  // Added at the end because settings are applied in order: an option named in both lists ends
  // with the value from more.
  base.insert(base.end(), more);
  return base;
}

// clang-format off
const TreeCase kTreeCases[] = {
  { "indent no: every block ends its line, nothing indented", {},
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("one")), t.element(TagP, t.text("two"))); },
    "<html>\n<head>\n<title></title>\n</head>\n<body>\n<p>one</p>\n<p>two</p>\n</body>\n</html>\n" },
  { "indent auto: list items indented, an empty line between siblings", kIndentAuto,
    [](PrintTest& t) { inBody(t, t.element(TagUl, t.element(TagLi, t.text("a")), t.element(TagLi, t.text("b")))); },
    "<html>\n<head>\n  <title></title>\n</head>\n\n<body>\n  <ul>\n    <li>a</li>\n\n    <li>b</li>\n  </ul>\n</body>\n</html>\n" },
  { "indent yes: li text on the start tag's line, end tag below", with(kIndentYes, {{O::ShowBodyOnly, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagUl, t.element(TagLi, t.text("text")))); },
    "<ul>\n  <li>text\n  </li>\n</ul>\n" },
  { "indent yes: head and body content indented", kIndentYes,
    [](PrintTest& t) { inBody(t, t.element(TagDiv, t.text("x"))); },
    "<html>\n  <head>\n    <title></title>\n  </head>\n  <body>\n    <div>\n      x\n    </div>\n  </body>\n</html>\n" },
  { "indent auto: p does not indent its content", with(kIndentAuto, {{O::ShowBodyOnly, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.element(TagB, t.text("x")))); },
    "<p><b>x</b></p>\n" },
  { "indent auto: a div ending with an image does not indent", with(kIndentAuto, {{O::ShowBodyOnly, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagDiv, t.text("x"), t.element(TagImg))); },
    "<div>x<img></div>\n" },
  { "hide-endtags: optional tags left out", {{O::HideEndtags, 1}},
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a")), t.element(TagP, t.text("b"))); },
    "<title></title>\n<p>a\n<p>b\n" },
  { "indent no: a block after text starts a new line", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.element(TagTd, t.text("a"), t.element(TagP, t.text("b")))); },
    "<td>a\n<p>b</p>\n</td>\n\n" },
  { "vertical-space: an empty line between blocks", with(kBodyOnly, {{O::VerticalSpace, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagDiv, t.element(TagP, t.text("a")), t.element(TagP, t.text("b")))); },
    "<div>\n<p>a</p>\n\n<p>b</p>\n</div>\n" },
  { "xhtml: br self-closed, the line ends after it", kXhtml,
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a"), t.element(TagBr), t.text("b"))); },
    "<p>a<br />\nb</p>\n\n" },
  { "break-before-br: a line end before br too", with(kBodyOnly, {{O::BreakBeforeBr, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a"), t.element(TagBr), t.text("b"))); },
    "<p>a\n<br>\nb</p>\n\n" },
  { "xhtml: a self-closed container gets its end tag", kXhtml,
    [](PrintTest& t) { inBody(t, t.element(TagDiv, NodeKind::EmptyTagNode)); },
    "<div></div>\n\n" },
  { "html: a self-closed script gets its end tag", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagScript, NodeKind::EmptyTagNode), "src", "a.js")); },
    "<script src=\"a.js\">\n</script>\n" },
  { "html: a self-closed unknown element gets its end tag", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.named("foo", NodeKind::EmptyTagNode)); },
    "<foo></foo>\n\n" },
  { "html: an empty element stays without end tag", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a"), t.element(TagImg, NodeKind::EmptyTagNode))); },
    "<p>a<img></p>\n\n" },
  { "uppercase-tags: ASCII letters only", with(kBodyOnly, {{O::UppercaseTags, 1}, {O::OutputEncoding, 4}}),
    [](PrintTest& t) { inBody(t, t.named("caf\xC3\xA9", t.element(TagB, t.text("x")))); },
    "<CAF\xC3\xA9><B>x</B></CAF\xC3\xA9>\n\n" },
  { "uppercase-attributes", with(kBodyOnly, {{O::UppercaseAttributes, 1}}),
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "class", "c")); },
    "<p CLASS=\"c\">x</p>\n\n" },
  { "pre: content at column 0 after a line break, never wrapped", with(kIndentYes, {{O::ShowBodyOnly, 1}, {O::Wrap, 6}}),
    [](PrintTest& t) { inBody(t, t.element(TagDiv, t.element(TagPre, t.text("a  b c d\n  e")))); },
    "<div>\n  <pre>\na  b c d\n  e\n</pre>\n</div>\n" },
  { "clean: nobr dropped, its blank made non-breaking", with(kBodyOnly, {{O::Clean, 1}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.element(TagNobr, t.text("a b")))); },
    "<p>a&nbsp;b</p>\n\n" },
  { "text wraps at its last blank before the column", with(kBodyOnly, {{O::Wrap, 20}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("alpha beta gamma delta epsilon"))); },
    "<p>alpha beta gamma\ndelta epsilon</p>\n\n" },
  { "a word longer than the column stands whole", with(kBodyOnly, {{O::Wrap, 10}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a abcdefghijklmnop b"))); },
    "<p>a\nabcdefghijklmnop\nb</p>\n\n" },
  { "wrap 0: lines are never wrapped", with(kBodyOnly, {{O::Wrap, 0}}),
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma"))); },
    "<p>alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma</p>\n\n" },
  { "indent-attributes: later attributes on lines of their own", with(kIndentYes, {{O::ShowBodyOnly, 1}, {O::IndentAttributes, 1}}),
    [](PrintTest& t) { inBody(t, t.attr(t.attr(t.attr(t.element(TagDiv, t.text("x")), "id", "a"), "class", "b"), "title", "c")); },
    "<div id=\"a\"\n     class=\"b\"\n     title=\"c\">\n  x\n</div>\n" },
  { "value quoted with double quotes", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "a\"b'c")); },
    "<p title=\"a&quot;b'c\">x</p>\n\n" },
  { "value quoted with double quotes, quote-marks", with(kBodyOnly, {{O::QuoteMarks, 1}}),
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "a\"b'c")); },
    "<p title=\"a&quot;b&#39;c\">x</p>\n\n" },
  { "value quoted with apostrophes", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "a\"b'c", '\'')); },
    "<p title='a\"b&#39;c'>x</p>\n\n" },
  { "value escapes markup and encodes for the output", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "a<b&c \xC3\xA9")); },
    "<p title=\"a&lt;b&amp;c &eacute;\">x</p>\n\n" },
  { "server code in a value stays raw", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagA, t.text("x")), "href", "<% =a & b %>")); },
    "<a href=\"<% =a & b %>\">x</a>\n" },
  { "short PHP echo in a value stays raw", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagA, t.text("x")), "href", "<?= $u ?>")); },
    "<a href=\"<?= $u ?>\">x</a>\n" },
  { "html: a valueless boolean attribute stays bare", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagInput, NodeKind::EmptyTagNode), "checked", nullptr)); },
    "<input checked>\n" },
  { "html: a valueless attribute of a known element gets an empty value", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", nullptr)); },
    "<p title=\"\">x</p>\n\n" },
  { "xhtml: a valueless boolean attribute repeats its name", kXhtml,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagInput, NodeKind::EmptyTagNode), "checked", nullptr)); },
    "<input checked=\"checked\" />\n" },
  { "wrap-attributes: a value breaks at its blanks, the line ending in a blank", with(kBodyOnly, {{O::WrapAttributes, 1}, {O::Wrap, 24}}),
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "one two three four five six")); },
    "<p title=\"one two three \n four five six\">x</p>\n\n" },
  { "values do not break without wrap-attributes", with(kBodyOnly, {{O::Wrap, 24}}),
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "title", "one two three four five six")); },
    "<p title=\n\"one two three four five six\">\nx</p>\n\n" },
  { "wrap-script-literals: a break in a string ends with a backslash", with(kBodyOnly, {{O::WrapScriptLiterals, 1}, {O::Wrap, 30}}),
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagP, t.text("x")), "onclick", "alert('one two three four five six')")); },
    "<p onclick=\"alert('one two\\\n three four five six')\">x</p>\n\n" },
  { "xhtml style: CDATA hidden in CSS comments", kXhtml,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagStyle, t.text("p {}\n")), "type", "text/css")); },
    "<style type=\"text/css\">\n/*<![CDATA[*/\np {}\n/*]]>*/\n</style>\n" },
  { "xhtml style: content with its own CDATA gets no wrapper", kXhtml,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagStyle, t.text("<![CDATA[p {}]]>\n")), "type", "text/css")); },
    "<style type=\"text/css\">\n<![CDATA[p {}]]>\n</style>\n" },
  { "xhtml script: a ]]> of the content splits the wrapper", kXhtml,
    [](PrintTest& t) { inBody(t, t.attr(t.element(TagScript, t.text("if (a[b[0]]>1) f();\n")), "type", "text/javascript")); },
    "<script type=\"text/javascript\">\n//<![CDATA[\nif (a[b[0]]]]><![CDATA[>1) f();\n//]]>\n</script>\n" },
  { "html script: raw content, not escaped", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.element(TagScript, t.text("if (a < b && c) f();\n"))); },
    "<script>\nif (a < b && c) f();\n</script>\n" },
  { "script in the head: its line is ended first", {},
    [](PrintTest& t) { Node* body = t.buildSkeleton(); appendChild(body->prev, t.element(TagScript, t.text("f();\n"))); },
    "<html>\n<head>\n<title></title>\n\n<script>\nf();\n</script>\n</head>\n<body>\n</body>\n</html>\n" },
  { "body only: only the body's content", kBodyOnly,
    [](PrintTest& t) { inBody(t, t.element(TagP, t.text("a"))); },
    "<p>a</p>\n\n" },
  { "body only without a body prints nothing", kBodyOnly,
    [](PrintTest& t) { t.top(t.element(TagP, t.text("a"))); },
    "\n" },
  { "comments, PIs and DOCTYPEs in pre add no line break", with(kBodyOnly, {{O::Wrap, 10}}),
    [](PrintTest& t) { inBody(t, t.element(TagPre, t.text("aaaa"), t.special(NodeKind::CommentNode, "c"), t.text("bbbb"),
                                           t.special(NodeKind::ProcInstrNode, " y"), t.text("cccc dddd"))); },
    "<pre>\naaaa<!--c-->bbbb<? y>cccc dddd\n</pre>\n" },
};
// clang-format on

class TreePrinter : public PrintTest {};

// All rows share one document, so each round first takes away what the round before left: options,
// then nodes. EXPECT_EQ, not ASSERT_EQ, lets the remaining rows run after a mismatch.
TEST_F(TreePrinter, Layouts) {
  for (const TreeCase& c : kTreeCases) {
    SCOPED_TRACE(c.name);
    // set changes only the options a row lists. Without the reset, ShowBodyOnly from the html
    // script row would still hold for the script-in-head row after it, whose expected text starts
    // at the html tag.
    resetOptionsToDefaults(*doc);
    for (const OptionSetting& s : c.options) set(s.id, s.value);
    // Must come before the pointers are cleared in the next statement, because root.firstChild is
    // the way to the old nodes.
    releaseNodes(*doc, doc->root.firstChild);
    // root is part of the document and lives on, but both its ends still point at released nodes.
    // Clearing just one would leave the next build a stale pointer.
    doc->root.firstChild = doc->root.lastChild = nullptr;
    c.build(*this);
    EXPECT_EQ(test::visible(printed()), test::visible(c.output));
  }
}

}  // namespace
}  // namespace vexa
