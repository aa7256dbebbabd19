// Comments, DOCTYPE, processing instructions, the XML declaration, CDATA,
// sections and server blocks, and the XML tree printer.

#include <string>
#include <vector>

#include "print_fixture.h"

namespace vexa {
namespace {

using O = OptionId;
using test::OptionSetting;
using test::PrintTest;

// Prints small hand-built trees and compares the bytes with a table of expected strings. Each row
// holds option settings, a function that builds the tree through the fixture, and the output; the
// helpers below make the node kinds the builders need. The test runs the rows in order on one
// document, so before each row it restores the options and empties the root, then builds, prints
// and compares. The options also decide which printer runs: printed() takes printXmlNode when
// OutputXml is on without OutputXhtml, which is why the XHTML rows set both.
struct NodeCase {
  const char* name;
  std::vector<OptionSetting> options;
  // A lambda without captures converts to this plain pointer, so a builder works through the
  // fixture it is given.
  void (*build)(PrintTest& t);
  // Includes the line end that endCapture adds after the tree. Where the tree has already finished
  // its last line, as after a paragraph, the string ends in two line feeds.
  const char* output;
};

// The identifiers are stored as attributes named PUBLIC and SYSTEM. A null identifier adds no
// attribute, which is how the rows get a DOCTYPE with a system identifier only, or with neither.
Node* doctype(PrintTest& t, const char* root, const char* publicId, const char* systemId) {
  Node* node = t.named(root);
  node->kind = NodeKind::DoctypeNode;
  if (publicId) t.attr(node, "PUBLIC", publicId);
  if (systemId) t.attr(node, "SYSTEM", systemId);
  return node;
}

// The target goes into the element name and the rest into the text span, so rest must bring its
// own leading blank: "x" and " y" print as x y. closed tells whether the source ended with ?> and
// not just >.
Node* pi(PrintTest& t, const char* target, const char* rest, bool closed) {
  Node* node = t.special(NodeKind::ProcInstrNode, rest);
  node->element = dupString(*t.doc->allocator, target);
  node->closed = closed;
  return node;
}

// linebreak records that a line break followed the comment in the source; when it is set, the text
// after the comment starts on a new line.
Node* comment(PrintTest& t, const char* text, bool linebreak) {
  Node* node = t.special(NodeKind::CommentNode, text);
  node->linebreak = linebreak;
  return node;
}

// An XML element: the dictionary's catch-all entry, as the XML parser gives.
template <class... Children>
Node* xml(PrintTest& t, const char* name, Children*... children) {
  // Names such as a, b and p are also HTML tags, so the tag that named() looked up is replaced
  // below; otherwise these nodes would carry HTML entries.
  Node* node = t.named(name);
  node->tag = t.doc->tagDictionary.xmlTag;
  (appendChild(node, children), ...);
  // Without children the node is still a start tag, so it prints as a start and end tag pair; a
  // self-closed element needs named() with EmptyTagNode.
  return node;
}

// Must stay above kNodeCases: both are initialized at run time in the order they are defined, and
// the table copies this vector.
const std::vector<OptionSetting> kXml = {{O::OutputXml, 1}, {O::IndentSpaces, 2}};

// Takes base by value, so kXml itself is not changed. The additions come last and the test applies
// settings in order, so an addition wins over a base setting of the same option.
std::vector<OptionSetting> with(std::vector<OptionSetting> base, std::initializer_list<OptionSetting> more) {
  base.insert(base.end(), more);
  return base;
}

// clang-format off
const NodeCase kNodeCases[] = {
  { "a comment followed by a line break keeps it", {},
    [](PrintTest& t) { t.top(comment(t, " c ", true)); t.top(t.text("x")); },
    "<!-- c -->\nx\n" },
  { "a comment followed by text stays on its line", {},
    [](PrintTest& t) { t.top(comment(t, " c ", false)); t.top(t.text("x")); },
    "<!-- c -->x\n" },
  { "comment text is not escaped", {},
    [](PrintTest& t) { t.top(comment(t, "a<b&c", false)); },
    "<!--a<b&c-->\n" },
  { "DOCTYPE: the system identifier on a line of its own", {},
    [](PrintTest& t) { t.top(doctype(t, "HTML", "-//W3C//DTD HTML 4.01//EN", "http://www.w3.org/TR/html4/strict.dtd"));
                       // The first line is 49 characters and the quoted system identifier with its
                       // closing bracket is 40; that gap of 9 is not filled. In the next row the
                       // lengths are 36 and 33, and the gap of 3 becomes the indent.
                       t.top(t.element(TagHtml)); },
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\n\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n</html>\n" },
  { "DOCTYPE: a short system identifier indented to end under the public one", {{O::IndentSpaces, 2}},
    [](PrintTest& t) { t.top(doctype(t, "x", "-//A//DTD B//EN", "0123456789abcdefghij0123456789")); t.top(t.element(TagHtml)); },
    "<!DOCTYPE x PUBLIC \"-//A//DTD B//EN\"\n   \"0123456789abcdefghij0123456789\">\n<html>\n</html>\n" },
  { "DOCTYPE: system identifier only", {},
    [](PrintTest& t) { t.top(doctype(t, "html", nullptr, "about:legacy-compat")); t.top(t.element(TagHtml)); },
    "<!DOCTYPE html SYSTEM \"about:legacy-compat\">\n<html>\n</html>\n" },
  { "DOCTYPE: the internal subset", {},
    [](PrintTest& t) { Node* d = t.top(doctype(t, "x", nullptr, nullptr)); appendChild(d, t.text("<!ENTITY a \"b\">")); },
    "<!DOCTYPE x\n[<!ENTITY a \"b\">]>\n\n" },
  { "PI that ended with > only keeps it in HTML", {},
    [](PrintTest& t) { t.top(pi(t, "x", " y", false)); },
    "<?x y>\n\n" },
  { "PI gets ?> in XHTML", {{O::OutputXml, 1}, {O::OutputXhtml, 1}},
    [](PrintTest& t) { t.top(pi(t, "x", " y", false)); },
    "<?x y?>\n\n" },
  { "PI that ended with ?> keeps it", {},
    [](PrintTest& t) { t.top(pi(t, "x", " y", true)); },
    "<?x y?>\n\n" },
  { "XML declaration: attributes ordered, lower case, closed with ?>", {{O::UppercaseAttributes, 1}, {O::OutputXml, 1}, {O::OutputXhtml, 1}},
    [](PrintTest& t) {
      // The declaration's span is empty and the byte before it is a "?" of
      // other text: it must not stand in for the declaration's own "?".
      t.appendRaw("?");
      Node* decl = t.top(t.special(NodeKind::XmlDeclNode, ""));
      // The innermost call runs first, so the attributes are appended as standalone, encoding,
      // version. The expected order is the reverse, so printing them in list order would fail the
      // row.
      t.attr(t.attr(t.attr(decl, "standalone", "yes"), "encoding", "utf-8"), "version", "1.0");
      t.top(t.element(TagHtml));
    },
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<html>\n</html>\n" },
  { "CDATA at column 0 without indent-cdata", {{O::Indent, 1}, {O::IndentSpaces, 2}},
    [](PrintTest& t) { t.top(t.element(TagDiv, t.special(NodeKind::CDataNode, "a<b"))); },
    "<div>\n<![CDATA[a<b]]>\n</div>\n" },
  { "CDATA at the indent with indent-cdata", {{O::Indent, 1}, {O::IndentSpaces, 2}, {O::IndentCdata, 1}},
    [](PrintTest& t) { t.top(t.element(TagDiv, t.special(NodeKind::CDataNode, "a<b"), t.text("x"))); },
    "<div>\n  <![CDATA[a<b]]>\n  x\n</div>\n" },
  { "ASP block", {{O::Wrap, 10}},
    [](PrintTest& t) { t.top(t.element(TagP, t.text("aaa bbb"), t.special(NodeKind::AspNode, " ccc ddd "))); },
    "<p>aaa\nbbb<% ccc ddd %></p>\n\n" },
  { "JSTE block", {{O::WrapAsp, 0}, {O::Wrap, 10}},
    [](PrintTest& t) { t.top(t.element(TagP, t.text("aaa bbb"), t.special(NodeKind::JsteNode, " c "))); },
    "<p>aaa\nbbb<# c #></p>\n\n" },
  { "PHP block", {{O::WrapPhp, 0}, {O::Wrap, 10}},
    [](PrintTest& t) { t.top(t.element(TagP, t.text("aaa bbb"), t.special(NodeKind::PhpNode, "php x "))); },
    "<p>aaa\nbbb<?php x ?></p>\n\n" },
  { "marked section", {{O::WrapSections, 0}, {O::Wrap, 10}},
    [](PrintTest& t) { t.top(t.element(TagP, t.text("aaa bbb"), t.special(NodeKind::SectionNode, "if IE"))); },
    "<p>aaa\nbbb<![if IE]></p>\n\n" },
  { "server blocks among attributes", {},
    [](PrintTest& t) {
      Node* p = t.top(t.element(TagP, t.text("x")));
      // Built by hand because attr() needs a name and a value, while this entry only carries a
      // server block.
      NodeAttr* a = allocAttr(*t.doc);
      // The block hangs on the attribute and is not appended to the paragraph, so it prints inside
      // the start tag and not in the content.
      a->aspNode = t.special(NodeKind::AspNode, " if a ");
      appendAttr(p->attrs, a);
    },
    "<p <% if a %>>x</p>\n\n" },
  { "xml: element content indented, one child per line", kXml,
    [](PrintTest& t) { t.top(xml(t, "a", xml(t, "b", t.text("x y")), xml(t, "c", xml(t, "d")))); },
    "<a>\n  <b>x y</b>\n  <c>\n    <d></d>\n  </c>\n</a>\n" },
  { "xml: self-closed element", kXml,
    [](PrintTest& t) { t.top(xml(t, "a", t.named("b", NodeKind::EmptyTagNode))); },
    "<a>\n  <b />\n</a>\n" },
  { "xml: mixed content printed as it stands", with(kXml, {{O::Wrap, 8}}),
    [](PrintTest& t) { t.top(xml(t, "a", t.text("x x x "), xml(t, "b", t.text("y")), t.text(" z z z"))); },
    "<a>x x x <b>y</b> z z z</a>\n" },
  { "xml: element-only children of mixed content get no line breaks", kXml,
    [](PrintTest& t) { t.top(xml(t, "a", t.text("x"), xml(t, "b", xml(t, "c", t.text("y"))), t.special(NodeKind::CommentNode, "k"))); },
    "<a>x<b><c>y</c></b><!--k--></a>\n" },
  { "xml: lines of mixed text are not indented", kXml,
    [](PrintTest& t) { t.top(xml(t, "a", xml(t, "b", t.text("1\n2")))); },
    "<a>\n  <b>1\n2</b>\n</a>\n" },
  { "xml: xml:space preserve keeps its content exactly", with(kXml, {{O::Wrap, 8}}),
    [](PrintTest& t) { t.top(xml(t, "a", t.attr(xml(t, "p", xml(t, "b", t.text("y"))), "xml:space", "preserve"))); },
    "<a>\n  <p xml:space=\"preserve\"><b>y</b></p>\n</a>\n" },
  { "xml: CDATA in mixed content stays in the line", kXml,
    [](PrintTest& t) { t.top(xml(t, "a", t.text("x"), t.special(NodeKind::CDataNode, "<y>"), t.text("z"))); },
    "<a>x<![CDATA[<y>]]>z</a>\n" },
  { "xml: unknown characters become numeric references", {{O::OutputXml, 1}, {O::InputXml, 1}},
    [](PrintTest& t) { t.top(xml(t, "a", t.utf8("\xC3\xA9<"))); },
    "<a>&#233;&lt;</a>\n" },
  { "add-xml-space marks preserving elements", {{O::OutputXml, 1}, {O::OutputXhtml, 1}, {O::AddXmlSpace, 1}},
    [](PrintTest& t) { t.top(t.element(TagPre, t.text("x"))); },
    "<pre xml:space=\"preserve\">\nx\n</pre>\n" },
};
// clang-format on

class SpecialNodes : public PrintTest {};

TEST_F(SpecialNodes, Output) {
  for (const NodeCase& c : kNodeCases) {
    SCOPED_TRACE(c.name);
    // The rows share one document, so settings of the previous row would otherwise carry over.
    // This has to come before the row's own settings.
    resetOptionsToDefaults(*doc);
    for (const OptionSetting& s : c.options) set(s.id, s.value);
    releaseNodes(*doc, doc->root.firstChild);
    // The released nodes must be unlinked before building, or top() would append behind a freed
    // last child.
    doc->root.firstChild = doc->root.lastChild = nullptr;
    c.build(*this);
    // Both sides go through visible(), so a mismatch shows line feeds and bytes outside printable
    // ASCII as escapes.
    EXPECT_EQ(test::visible(printed()), test::visible(c.output));
  }
}

}  // namespace
}  // namespace vexa
