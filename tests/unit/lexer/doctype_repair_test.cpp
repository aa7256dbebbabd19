// The DOCTYPE repairs for HTML and XHTML output in every doctype-mode, the
// DOCTYPE node they make, the missing system identifier, the generator meta
// element and the XML declaration. The tables set the version state directly;
// the end-to-end cases build a tree, narrow the versions by its elements and
// attributes as reading would, and run the whole clean-and-repair step.

#include <string>
#include <vector>

#include "config/option_values.h"
#include "dict/attr_versions.h"
#include "lexer/version.h"
#include "report/summaries.h"
#include "tree_fixture.h"
#include "vexa/vexa.h"

namespace vexa::test {
namespace {

// Checks which DOCTYPE the repair leaves in a document and which version it records as chosen,
// along with the generator meta element and the XML declaration. A table row writes the possible
// and declared versions into the lexer, sets the options, runs one repair and compares the
// DOCTYPE, printed as text, with the expected string. The end-to-end cases narrow the versions
// from a built tree instead, so the tree must be complete before the narrowing, and the narrowing
// done before the cleaning. The tests share the fixture's document and lexer, which loops over
// cases rebuild with TearDown and SetUp after each row.
const std::string kW3 = "http://www.w3.org/TR/";
// These strings have the form doctypeText prints, so a row joins them with single spaces after the
// root name. Separate PUBLIC and SYSTEM strings let a row expect a public identifier alone or with
// a different system identifier.
const std::string kPublic32 = "PUBLIC=\"-//W3C//DTD HTML 3.2//EN\"";
const std::string kPublic401S = "PUBLIC=\"-//W3C//DTD HTML 4.01//EN\"";
const std::string kPublic401T = "PUBLIC=\"-//W3C//DTD HTML 4.01 Transitional//EN\"";
const std::string kSystem401S = "SYSTEM=\"" + kW3 + "html4/strict.dtd\"";
const std::string kSystem401T = "SYSTEM=\"" + kW3 + "html4/loose.dtd\"";
const std::string kXhtmlStrict =
    "PUBLIC=\"-//W3C//DTD XHTML 1.0 Strict//EN\" SYSTEM=\"" + kW3 + "xhtml1/DTD/xhtml1-strict.dtd\"";
const std::string kXhtmlTransitional =
    "PUBLIC=\"-//W3C//DTD XHTML 1.0 Transitional//EN\" SYSTEM=\"" + kW3 + "xhtml1/DTD/xhtml1-transitional.dtd\"";
const std::string kXhtmlFrameset =
    "PUBLIC=\"-//W3C//DTD XHTML 1.0 Frameset//EN\" SYSTEM=\"" + kW3 + "xhtml1/DTD/xhtml1-frameset.dtd\"";
const std::string kPublic11 = "PUBLIC=\"-//W3C//DTD XHTML 1.1//EN\"";
const std::string kSystem11 = "SYSTEM=\"" + kW3 + "xhtml11/DTD/xhtml11.dtd\"";
const std::string kPublicBasic = "PUBLIC=\"-//W3C//DTD XHTML Basic 1.0//EN\"";
const std::string kSystemBasic = "SYSTEM=\"" + kW3 + "xhtml-basic/xhtml-basic10.dtd\"";

/// Everything a reading leaves: the possible versions less the frameset
/// ones a body excludes.
constexpr VersionSet kAll = 0x6ffff & ~(0x490u);

/// The DOCTYPE of the input, or none when `root` is null.
struct InputDoctype {
  const char* root = nullptr;
  // Null means that the attribute is not created at all, which differs from an attribute with an
  // empty value.
  const char* publicId = nullptr;
  const char* systemId = nullptr;
};

// One row of the two repair tables. The version sets are bit masks, and chosen is compared even
// when no DOCTYPE results: it is 0 when nothing fits, but equals the declared version in the omit
// rows.
struct RepairCase {
  const char* name;
  InputDoctype input;
  VersionSet possible;
  VersionSet declared;
  std::uint32_t mode;
  const char* userDoctype;  // the doctype option's text, or null
  bool xhtmlOutput;         // output-xhtml and output-xml, else HTML output
  std::string doctype;      // the resulting DOCTYPE: root name and attributes, or "(none)"
  VersionSet chosen;
};

class DoctypeRepair : public TreeTest {
 public:
  void set(OptionId id, std::uint32_t value) { doc->options.value[+id] = value; }

  // Needs the html element in the tree already, because makeDoctypeNode returns null without one
  // and the result is used unchecked. PUBLIC is appended before SYSTEM, the order in which the
  // expected strings list them.
  Node* addDoctype(const InputDoctype& input) {
    if (!input.root) return nullptr;
    Node* doctype = makeDoctypeNode(*doc);
    doctype->element = dupString(*doc->allocator, input.root);
    if (input.publicId) appendNewAttr(*doc, doctype, "PUBLIC", input.publicId);
    if (input.systemId) appendNewAttr(*doc, doctype, "SYSTEM", input.systemId);
    return doctype;
  }

  /// "root ATTR="value" ATTR" for the document's DOCTYPE, "(none)" without one.
  std::string doctypeText() {
    const Node* doctype = doctypeOf(*doc);
    if (!doctype) return "(none)";
    std::string out = orNull(doctype->element);
    // Attributes are printed in list order, so the comparison also fixes the order in which a
    // repair leaves PUBLIC and SYSTEM.
    for (const NodeAttr* a = doctype->attrs; a; a = a->next) {
      out += " " + std::string(orNull(a->name));
      // A null value prints the bare name and an empty value prints quotes. This tells the
      // valueless PUBLIC of HTML5 from the empty SYSTEM that a user identifier gets in XHTML
      // output.
      if (a->value) out += "=\"" + std::string(a->value) + "\"";
    }
    return out;
  }

  /// The repair the cleaning step runs for the output options.
  void repair() {
    // output-html wins when both options are set, and with neither set the HTML repair runs.
    if (optionOn(*doc, OptionId::OutputXhtml) && !optionOn(*doc, OptionId::OutputHtml))
      repairXhtmlDoctype(*doc);
    else
      repairHtmlDoctype(*doc);
  }

  /// Narrows the versions by every element and attribute below the node, as
  /// the token reader and the attribute checks do while a document is read,
  /// and by the body, which rules out the frameset versions.
  void readTree(Node* node) {
    // Only nodes below the given one are examined, so the document root can be passed in. The
    // order of the walk does not matter for the result, since narrowing just takes versions away.
    for (Node* child = node->firstChild; child; child = child->next) {
      if (child->tag) {
        narrowVersions(*doc, child->tag->versions);
        // Clears the bits 0x10, 0x80 and 0x400, the same ones that kAll leaves out. The last is
        // the version the XHTML table expects for frameset content.
        if (child->tag->id == TagBody) narrowVersions(*doc, ~(0x490u));
      }
      // Runs for nodes without a tag too, so the PUBLIC and SYSTEM attributes of a DOCTYPE node
      // also pass through validateAttr.
      for (NodeAttr* a = child->attrs; a; a = a->next) validateAttr(*doc, child, a);
      readTree(child);
    }
  }

  void runCase(const RepairCase& c) {
    SCOPED_TRACE(c.name);
    // The skeleton comes first, since a DOCTYPE can be made only when there is an html element to
    // put it before.
    buildSkeleton();
    addDoctype(c.input);
    // Overwrites whatever building the tree left in the lexer, so the row alone decides which
    // versions fit.
    lexer->possibleVersions = c.possible;
    lexer->declaredVersion = c.declared;
    // Derived from the declared version, so a row that declares nothing counts as HTML input.
    lexer->xhtmlInput = (c.declared & kXhtmlVersions) != 0;
    set(OptionId::DoctypeMode, c.mode);
    // A null text leaves the doctype option untouched, which is the case of user mode without an
    // identifier.
    if (c.userDoctype) setOptionText(*doc, OptionId::Doctype, c.userDoctype);
    set(OptionId::OutputXhtml, c.xhtmlOutput);
    set(OptionId::OutputXml, c.xhtmlOutput);
    repair();
    EXPECT_EQ(doctypeText(), c.doctype);
    EXPECT_EQ(lexer->chosenVersion, c.chosen);
    EXPECT_EQ(takeMessages(), "") << "the repairs report nothing";
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
};

// clang-format off
//  name  input DOCTYPE  possible  declared  mode  user text  XHTML output  result  chosen
const std::vector<RepairCase> kHtmlCases = {
    {"no DOCTYPE: HTML 3.2 fits best and gets no system identifier", {}, kAll, 0, DoctypeAuto, nullptr, false,
     "html " + kPublic32, 0x2},
    {"only HTML5 fits: PUBLIC without value", {}, 0x2e000, 0, DoctypeAuto, nullptr, false, "html PUBLIC", 0x20000},
    {"a declared version that fits stays as read",
     {"HTML", "-//W3C//DTD HTML 4.01 Transitional//EN", nullptr}, 0xe2ea, 0x40, DoctypeAuto, nullptr, false,
     "HTML " + kPublic401T, 0x40},
    {"declared strict with font: transitional, system identifier rewritten",
     {"HTML", "-//W3C//DTD HTML 4.01//EN", "http://www.w3.org/TR/html4/strict.dtd"}, 0xe24a, 0x20, DoctypeAuto,
     nullptr, false, "html " + kPublic401T + " " + kSystem401T, 0x40},
    {"declared strict with font and no system identifier gets none",
     {"html", "-//W3C//DTD HTML 4.01//EN", nullptr}, 0xe24a, 0x20, DoctypeAuto, nullptr, false,
     "html " + kPublic401T, 0x40},
    {"omit deletes the DOCTYPE", {"html", "-//W3C//DTD HTML 4.01//EN", nullptr}, kAll, 0x20, DoctypeOmit, nullptr,
     false, "(none)", 0x20},
    {"strict makes HTML 4.01 Strict whatever the content", {"HTML", "-//W3C//DTD HTML 3.2//EN", nullptr}, 0xe24a,
     0x2, DoctypeStrict, nullptr, false, "html " + kPublic401S, 0x20},
    {"transitional keeps a system identifier",
     {"html", "-//W3C//DTD HTML 4.01//EN", "http://www.w3.org/TR/html4/strict.dtd"}, kAll, 0x20,
     DoctypeTransitional, nullptr, false, "html " + kPublic401T + " " + kSystem401T, 0x40},
    {"user: the DOCTYPE stays as read", {"HTML", "-//W3C//DTD HTML 3.2//EN", nullptr}, kAll, 0x2, DoctypeUser,
     "-//Acme//DTD Page//EN", false, "HTML " + kPublic32, 0},
    {"nothing fits: no DOCTYPE is made", {}, 0xe000, 0, DoctypeAuto, nullptr, false, "(none)", 0},
    {"nothing fits: a DOCTYPE that no longer fits stays",
     {"html", "-//W3C//DTD HTML 4.01//EN", nullptr}, 0xe002, 0x20, DoctypeAuto, nullptr, false,
     "html " + kPublic401S, 0},
    {"HTML output chooses among HTML versions only", {}, 0x61f00 | 0xe000, 0, DoctypeAuto, nullptr, false,
     "html PUBLIC", 0x20000},
};

const std::vector<RepairCase> kXhtmlCases = {
    {"omit deletes the DOCTYPE", {"html", "-//W3C//DTD XHTML 1.0 Strict//EN", nullptr}, kAll, 0x100,
     DoctypeOmit, nullptr, true, "(none)", 0x100},
    {"user without text leaves the DOCTYPE alone", {"HTML", "-//W3C//DTD XHTML 1.0 Strict//EN", nullptr}, kAll,
     0x100, DoctypeUser, nullptr, true, "HTML PUBLIC=\"-//W3C//DTD XHTML 1.0 Strict//EN\"", 0x100},
    {"user puts its identifier and an empty system one", {}, kAll, 0, DoctypeUser, "-//Acme//DTD Page//EN", true,
     "html PUBLIC=\"-//Acme//DTD Page//EN\" SYSTEM=\"\"", 0x100},
    {"strict whatever the content", {}, 0xe248, 0, DoctypeStrict, nullptr, true, "html " + kXhtmlStrict, 0x100},
    {"transitional whatever the content", {"HTML", "-//W3C//DTD XHTML 1.1//EN", nullptr}, 0xe800, 0x800,
     DoctypeTransitional, nullptr, true, "html " + kXhtmlTransitional, 0x200},
    {"declared XHTML 1.1 that fits keeps its identifier and gains a system one",
     {"html", "-//W3C//DTD XHTML 1.1//EN", nullptr}, kAll, 0x800, DoctypeAuto, nullptr, true,
     "html " + kPublic11 + " " + kSystem11, 0x800},
    {"declared XHTML 1.1 keeps its own system identifier",
     {"html", "-//W3C//DTD XHTML 1.1//EN", "xhtml11.dtd"}, kAll, 0x800, DoctypeAuto, nullptr, true,
     "html " + kPublic11 + " SYSTEM=\"xhtml11.dtd\"", 0x800},
    {"XHTML 1.1 when no HTML 4 or XHTML 1.0 variant fits", {}, 0x61800 | 0xe000, 0, DoctypeAuto, nullptr, true,
     "html " + kPublic11 + " " + kSystem11, 0x800},
    {"declared XHTML Basic that fits", {"html", "-//W3C//DTD XHTML Basic 1.0//EN", nullptr}, 0x71fff, 0x1000,
     DoctypeAuto, nullptr, true, "html " + kPublicBasic + " " + kSystemBasic, 0x1000},
    {"strict content", {"HTML", "-//W3C//DTD XHTML 1.0 Transitional//EN", nullptr}, kAll, 0x200, DoctypeAuto,
     nullptr, true, "html " + kXhtmlStrict, 0x100},
    {"strict HTML 4.01 that XHTML 1.0 Strict does not fit gets transitional", {}, (0x606e0 & kAll) | 0xe000, 0,
     DoctypeAuto, nullptr, true, "html " + kXhtmlTransitional, 0x200},
    {"frameset content", {}, 0x60490 | 0xe000, 0, DoctypeAuto, nullptr, true, "html " + kXhtmlFrameset, 0x400},
    {"transitional content", {}, 0xe24a, 0, DoctypeAuto, nullptr, true, "html " + kXhtmlTransitional, 0x200},
    {"only XHTML5 fits: no identifiers", {}, 0x40000 | 0xe000, 0, DoctypeAuto, nullptr, true, "html", 0x40000},
    {"nothing fits: the DOCTYPE is deleted", {"html", "-//W3C//DTD XHTML 1.0 Strict//EN", nullptr}, 0xe000, 0x100,
     DoctypeAuto, nullptr, true, "(none)", 0},
};
// clang-format on

TEST_F(DoctypeRepair, HtmlOutputInEveryMode) {
  for (const RepairCase& c : kHtmlCases) {
    runCase(c);
    // Each row needs a new document, or the DOCTYPE, options and versions of the row before would
    // carry over. Tearing down first and setting up last leaves a live fixture for the TearDown
    // that the framework calls after the test body.
    TearDown();
    SetUp();
  }
}

TEST_F(DoctypeRepair, XhtmlOutputInEveryMode) {
  for (const RepairCase& c : kXhtmlCases) {
    runCase(c);
    TearDown();
    SetUp();
  }
}

// With only a paragraph under the root there is no place for a DOCTYPE. Both repairs must accept
// that makeDoctypeNode gives null and leave the tree as it was.
TEST_F(DoctypeRepair, NoDoctypeWithoutAnHtmlElement) {
  appendChild(&doc->root, element(TagP));
  EXPECT_EQ(makeDoctypeNode(*doc), nullptr);
  repairHtmlDoctype(*doc);
  set(OptionId::OutputXhtml, 1);
  repairXhtmlDoctype(*doc);
  EXPECT_EQ(doctypeOf(*doc), nullptr);
  EXPECT_EQ(doc->root.firstChild->tag->id, TagP);
}

TEST_F(DoctypeRepair, MadeDoctypeStandsBeforeTheHtmlElement) {
  // The paragraph ahead of html makes "before the html element" differ from "first in the
  // document", so a DOCTYPE simply put at the front would fail the test.
  appendChild(&doc->root, element(TagP));
  buildSkeleton();
  Node* doctype = makeDoctypeNode(*doc);
  ASSERT_NE(doctype, nullptr);
  EXPECT_EQ(doctype->kind, NodeKind::DoctypeNode);
  EXPECT_EQ(doctype->next, htmlOf(*doc));
  EXPECT_EQ(doctype->prev, doc->root.firstChild);
  EXPECT_EQ(doctype->attrs, nullptr);
  // An empty span: no text in the lexer's buffer belongs to a DOCTYPE that was made and not read.
  EXPECT_EQ(doctype->start, doctype->end);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

// ---- The whole cleaning step on trees as reading leaves them ---------------

/// html with the attributes XHTML pages give it, holding head > title and body > content.
Node* xhtmlPage(DoctypeRepair& t, Node* content) {
  Node* html = t.element(TagHtml, t.element(TagHead, t.element(TagTitle)), t.element(TagBody, content));
  appendNewAttr(*t.doc, html, "xmlns", "http://www.w3.org/1999/xhtml");
  appendNewAttr(*t.doc, html, "xml:lang", "en");
  appendNewAttr(*t.doc, html, "lang", "en");
  appendChild(&t.doc->root, html);
  return html;
}

TEST_F(DoctypeRepair, XhtmlInputWrittenAsHtmlGetsAnHtmlDoctype) {
  struct Case {
    const char* publicId;
    std::string doctype;
    std::string summary;
  };
  // The rows with an XHTML DOCTYPE expect no note on the missing system identifier although the
  // new DOCTYPE has none. DoctypeLacksSystemId expects the same answer for XHTML input.
  const std::string looks401 = "Info: Document content looks like HTML 4.01 Strict\n";
  const Case cases[] = {
      {"-//W3C//DTD XHTML 1.0 Strict//EN", "html " + kPublic401S, looks401},
      {"-//W3C//DTD XHTML 1.0 Transitional//EN", "html " + kPublic401S, looks401},
      // xmlns and xml:lang without a DOCTYPE; lang on html rules out HTML 3.2.
      {nullptr, "html " + kPublic401S, looks401 + "Info: No system identifier in emitted doctype\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(orNull(c.publicId));
    xhtmlPage(*this, element(TagP, text("x")));
    if (c.publicId) {
      Node* doctype = addDoctype({"html", c.publicId, nullptr});
      // No reader runs here, so the declared version is set by hand. This has to happen before
      // cleaning, which replaces the DOCTYPE it is taken from.
      lexer->declaredVersion = versionFromDoctype(doctype, *doc);
    }
    // Must run while xmlns and xml:lang are still in the tree. They narrow the possible versions,
    // and the test shows that this does not keep HTML 4.01 Strict from being chosen.
    readTree(&doc->root);
    set(OptionId::OutputHtml, 1);  // -ashtml
    ASSERT_EQ(cleanAndRepair(doc), 0);
    EXPECT_EQ(doctypeText(), c.doctype);
    EXPECT_EQ(attrByName(htmlOf(*doc), "xmlns"), nullptr) << "HTML output drops it";
    // Drops the messages from reading and cleaning, so that the comparison below sees the document
    // summary alone.
    takeMessages();
    reportDocumentInfo(*doc);
    const std::string given =
        c.publicId ? "Info: Doctype given is \"" + std::string(c.publicId) + "\"\n" : std::string();
    EXPECT_EQ(takeMessages(), given + c.summary);
    TearDown();
    SetUp();
  }
}

TEST_F(DoctypeRepair, OnlyTheAttributesHtmlOutputDropsAreIgnored) {
  // xml:lang is dropped everywhere; xmlns stays on p, where only XHTML 1.1,
  // XHTML Basic and HTML5 allow it.
  Node* p = element(TagP, text("x"));
  appendNewAttr(*doc, p, "xml:lang", "en");
  appendNewAttr(*doc, p, "xmlns", "http://www.w3.org/1999/xhtml");
  appendChild(buildSkeleton(), p);
  readTree(&doc->root);
  // Both attributes count here. What xmlns on p allows is 0x61800, and xml:lang takes away
  // 0x60000, the two HTML5 bits, which leaves 0x1800. The bits 0xe000 stay set through every
  // narrowing.
  EXPECT_EQ(lexer->possibleVersions, 0x1800u | 0xe000u);
  // Without the effect of xml:lang the bits 0x60000 are back. Among these versions HTML output can
  // use just 0x20000, so HTML5 is chosen and PUBLIC has no value.
  EXPECT_EQ(htmlOutputVersions(*doc), 0x61800u | 0xe000u);
  ASSERT_EQ(cleanAndRepair(doc), 0);
  EXPECT_EQ(doctypeText(), "html PUBLIC");
  EXPECT_EQ(lexer->chosenVersion, Html5);
}

TEST_F(DoctypeRepair, LaterNarrowingAlsoNarrowsWhatXhtmlAttributesExcluded) {
  buildSkeleton();
  Node* html = htmlOf(*doc);
  NodeAttr* xmlns = appendNewAttr(*doc, html, "xmlns", "http://www.w3.org/1999/xhtml");
  // The mask 0x61f00 narrows possibleVersions but not the set for HTML output, because xmlns on
  // html will not be written there.
  narrowVersionsForAttr(*doc, html, xmlns, 0x61f00);
  EXPECT_EQ(htmlOutputVersions(*doc), kInitialPossibleVersions);
  // An element narrows both sets. From 0x61f00 the mask 0x6da leaves 0x600, while the untouched
  // HTML output set keeps all of 0x6da.
  narrowVersions(*doc, 0x6da);  // font
  EXPECT_EQ(lexer->possibleVersions, 0x600u | 0xe000u);
  EXPECT_EQ(htmlOutputVersions(*doc), 0x6dau | 0xe000u);
}

// The name attribute on form and img is allowed in HTML 4.01 Strict but not in XHTML 1.0 Strict,
// so a fit with the first must not be taken as a fit with the second. The action attribute is the
// control case that both allow.
TEST_F(DoctypeRepair, XhtmlStrictOnlyWhenTheContentFitsIt) {
  struct Case {
    const char* name;
    TagId tag;
    const char* attr;
    VersionSet chosen;
  };
  const Case cases[] = {
      {"form name", TagForm, "name", Xhtml10Transitional},
      {"img name", TagImg, "name", Xhtml10Transitional},
      {"form action", TagForm, "action", Xhtml10Strict},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An HTML page without DOCTYPE written as XHTML (-asxhtml).
    Node* node = element(c.tag);
    appendNewAttr(*doc, node, c.attr, "f");
    appendChild(buildSkeleton(), node);
    readTree(&doc->root);
    // Guards the premise of the test: if strict HTML 4.01 were already ruled out, a transitional
    // result would prove nothing about the XHTML check.
    EXPECT_NE(lexer->possibleVersions & Html401Strict, 0u) << "strict HTML 4.01 fits";
    set(OptionId::OutputXhtml, 1);
    set(OptionId::OutputXml, 1);
    ASSERT_EQ(cleanAndRepair(doc), 0);
    EXPECT_EQ(lexer->chosenVersion, c.chosen);
    EXPECT_EQ(doctypeText(), "html " + (c.chosen == Xhtml10Strict ? kXhtmlStrict : kXhtmlTransitional));
    TearDown();
    SetUp();
  }
}

// ---- The missing system identifier -------------------------------------------

TEST_F(DoctypeRepair, DoctypeLacksSystemId) {
  struct Case {
    const char* name;
    // Normally one version bit. The last row uses 0x60, the bits of HTML 4.01 Strict and
    // Transitional together, to check that a set matching no single version gives false.
    VersionSet chosen;
    bool xhtmlInput;
    InputDoctype doctype;
    bool lacks;
  };
  const Case cases[] = {
      {"HTML 4.01 without SYSTEM", Html401Strict, false, {"html", "-//W3C//DTD HTML 4.01//EN", nullptr}, true},
      {"HTML 4.01 with SYSTEM", Html401Strict, false, {"html", "-//W3C//DTD HTML 4.01//EN", "x"}, false},
      {"HTML 3.2 has no system identifier", Html32, false, {"html", "-//W3C//DTD HTML 3.2//EN", nullptr}, false},
      {"HTML5 has none", Html5, false, {"html", nullptr, nullptr}, false},
      {"XHTML input", Xhtml10Strict, true, {"html", "-//W3C//DTD XHTML 1.0 Strict//EN", nullptr}, false},
      {"no DOCTYPE", Html401Strict, false, {}, false},
      {"no row for the set", 0x60, false, {"html", nullptr, nullptr}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildSkeleton();
    addDoctype(c.doctype);
    lexer->chosenVersion = c.chosen;
    // Set independently of the chosen version, because the answer depends on how the input was
    // written as well as on what was chosen.
    lexer->xhtmlInput = c.xhtmlInput;
    EXPECT_EQ(docTypeLacksSystemId(*doc), c.lacks);
    TearDown();
    SetUp();
  }
}

// ---- Generator meta ----------------------------------------------------------------

constexpr const char* kGenerator =
    "HTML Vexa for Windows (vers 11 January 2012\nDEVELOPMENT VERSION, with HTML5 support), see www.w3.org";

Node* meta(DoctypeRepair& t, const char* name, const char* content) {
  Node* node = t.element(TagMeta, NodeKind::EmptyTagNode);
  appendNewAttr(*t.doc, node, "name", name);
  appendNewAttr(*t.doc, node, "content", content);
  return node;
}

TEST_F(DoctypeRepair, GeneratorMetaIsAddedFirstInTheHead) {
  buildSkeleton();
  ensureGeneratorMeta(*doc);
  EXPECT_EQ(dumpChildren(headOf(*doc)),
            std::string("<meta name=\"generator\" content=\"") + kGenerator + "\" implicit>\n<title>\n");
}

// The name matches in any letter case, and the content must begin with "HTML Vexa", also in any
// case. "HTML Vex" is one letter short and stays as it is.
TEST_F(DoctypeRepair, OwnGeneratorMetaIsUpdated) {
  struct Case {
    const char* name;
    const char* content;
    bool updated;
  };
  const Case cases[] = {
      {"GENERATOR", "html vexa for Linux/x86 (vers 1 September 2005)", true},
      {"generator", "HTML Vexa", true},
      {"generator", "HTML Vex", false},  // not this program's
      {"generator", "Acme Pages 3", false},
      {"author", "HTML Vexa", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    buildSkeleton();
    Node* head = headOf(*doc);
    Node* node = meta(*this, c.name, c.content);
    appendChild(head, node);
    set(OptionId::AccessibilityCheck, 1);  // adds nothing, updates its own
    ensureGeneratorMeta(*doc);
    EXPECT_EQ(std::string(attrByName(node, "content")->value), c.updated ? kGenerator : c.content);
    // An added element would stand first in the head, as the test before shows, so a title in
    // first place means that none was added.
    EXPECT_EQ(head->firstChild->tag->id, TagTitle) << "nothing added";
    TearDown();
    SetUp();
  }
}

// A missing head is not created just to hold the meta element; the tree stays unchanged.
TEST_F(DoctypeRepair, GeneratorMetaNeedsAHead) {
  appendChild(&doc->root, element(TagHtml, element(TagBody)));
  ensureGeneratorMeta(*doc);
  EXPECT_EQ(dumpChildren(&doc->root), "<html>\n  <body>\n");
}

// ---- XML declaration ------------------------------------------------------------

TEST_F(DoctypeRepair, XmlDeclaration) {
  struct Case {
    const char* name;
    CharEncoding output;
    bool existing;
    // The code uses this as the name alone and gives the attribute the value "x". It must be set
    // whenever existing is true.
    const char* existingAttr;  // name=value of an attribute the existing declaration has
    std::string attrs;
  };
  const Case cases[] = {
      {"UTF-8 output names no encoding", CharEncoding::Utf8, false, nullptr, " version=\"1.0\""},
      {"other output names its charset", CharEncoding::Latin1, false, nullptr,
       " encoding=\"iso-8859-1\" version=\"1.0\""},
      {"an encoding without charset name gives none", CharEncoding::Raw, false, nullptr, " version=\"1.0\""},
      {"an existing declaration keeps its encoding", CharEncoding::Latin1, true, "encoding", " encoding=\"x\" version=\"1.0\""},
      {"an existing declaration keeps its version", CharEncoding::Utf8, true, "version", " version=\"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildSkeleton();
    if (c.existing) {
      Node* decl = allocNode(*doc->allocator, lexer);
      decl->kind = NodeKind::XmlDeclNode;
      appendNewAttr(*doc, decl, c.existingAttr, "x");
      prependChild(&doc->root, decl);
    }
    set(OptionId::OutputEncoding, +c.output);
    ensureXmlDecl(*doc);
    // Must neither repeat an attribute nor put in a second declaration. The check that html
    // follows directly would catch the latter.
    ensureXmlDecl(*doc);  // a second call finds it complete
    const Node* decl = doc->root.firstChild;
    ASSERT_EQ(decl->kind, NodeKind::XmlDeclNode);
    EXPECT_EQ(decl->next, htmlOf(*doc));
    std::string attrs;
    for (const NodeAttr* a = decl->attrs; a; a = a->next) attrs += " " + std::string(a->name) + "=\"" + a->value + "\"";
    EXPECT_EQ(attrs, c.attrs);
    TearDown();
    SetUp();
  }
}

TEST_F(DoctypeRepair, MadeXmlDeclarationIsClosedWithAnEmptySpan) {
  appendRaw("<p>ab");  // text in the buffer before it: none of it is its own
  buildSkeleton();
  ensureXmlDecl(*doc);
  const Node* decl = xmlDeclOf(*doc);
  ASSERT_NE(decl, nullptr);
  EXPECT_TRUE(decl->closed);
  EXPECT_EQ(decl->start, decl->end);
  // The span sits at the end of the buffer, behind the text added above. A span starting at 0 and
  // ending here would claim that text as the declaration's own.
  EXPECT_EQ(decl->start, lexer->size);
}

}  // namespace
}  // namespace vexa::test
