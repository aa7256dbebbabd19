// The repairs the parser and the cleaner share, with their reports.
#include <functional>

#include "tree_fixture.h"

#include "config/option_values.h"
#include "dict/tags.h"

namespace vexa::test {
namespace {

// ---- Renaming --------------------------------------------------------------

TEST_F(TreeTest, RenameElementKeepsContentAndReports) {
  // The two flags go straight to renameElement and choose the wording of the report.
  struct Case {
    const char* name;
    bool obsolete, unexpected;
    const char* message;
  };
  const Case cases[] = {
      {"obsolete wins over unexpected", true, true, "Warning: replacing obsolete element <font> by <span>\n"},
      {"unexpected", false, true, "Warning: replacing unexpected <font> by <span>\n"},
      {"plain", false, false, "Warning: replacing <font> by <span>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* body = buildSkeleton();
    // Starts as an empty tag so that the change to a start tag, which its text child requires, can
    // be seen.
    Node* font = element(TagFont, NodeKind::EmptyTagNode);
    appendNewAttr(*doc, font, "color", "red");
    appendChild(font, text("x"));
    appendChild(body, font);
    renameElement(*doc, font, TagSpan, c.obsolete, c.unexpected);
    EXPECT_EQ(font->kind, NodeKind::StartTagNode);
    EXPECT_EQ(font->tag, tagById(TagSpan));
    // The attribute and the text survive, the node is marked implicit, and the old tag is
    // remembered, which the dump shows as "was=font".
    EXPECT_EQ(dumpChildren(body), "<span color=\"red\" implicit was=font>\n  \"x\"\n");
    EXPECT_EQ(takeMessages(), c.message);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
    // buildSkeleton appends to the root, so without this the next case would find a second html
    // element beside the first.
    releaseNodes(*doc, &doc->root);
  }
}

// ---- Pruning ---------------------------------------------------------------

TEST_F(TreeTest, PruningRules) {
  struct Case {
    const char* name;
    TagId id;
    const char* attr;  // an attribute to add, or null
    bool prunable;
  };
  // Several rows differ in one point only. A <div> is prunable when bare but not with a class, a
  // <span> is prunable with a class but not with id, name or datafld, and a <script> is prunable
  // until it has a src.
  const Case cases[] = {
      {"empty inline element", TagB, nullptr, true},
      {"inline element with attributes", TagSpan, "class", true},
      {"block with attributes", TagDiv, "class", false},
      {"block without attributes", TagDiv, nullptr, true},
      {"anchor with attributes", TagA, "href", false},
      {"paragraph while drop-empty-paras is off", TagP, nullptr, false},
      {"table cell", TagTd, nullptr, false},
      {"empty element", TagBr, nullptr, false},
      {"applet", TagApplet, nullptr, false},
      {"object", TagObject, nullptr, false},
      {"script with src", TagScript, "src", false},
      {"script without src", TagScript, nullptr, true},
      {"title", TagTitle, nullptr, false},
      {"iframe", TagIframe, nullptr, false},
      {"textarea", TagTextarea, nullptr, false},
      {"inline element with id", TagSpan, "id", false},
      {"inline element with name", TagSpan, "name", false},
      {"inline element with datafld", TagSpan, "datafld", false},
      {"body", TagBody, nullptr, false},
      {"colgroup", TagColgroup, nullptr, false},
  };
  // Must be off before the loop, since the paragraph row expects an empty <p> to stay.
  setOption(doc, OptionId::DropEmptyParas, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = element(c.id);
    if (c.attr) appendNewAttr(*doc, node, c.attr, "v");
    EXPECT_EQ(isPrunable(node, *doc), c.prunable);
    releaseNodes(*doc, node);
  }

  Node* withChild = element(TagB, text("x"));
  EXPECT_FALSE(isPrunable(withChild, *doc));
  // The answer is true even though the text is "x", so isPrunable does not look at a text node's
  // content. Whoever offers text for pruning has to make sure first that it is empty.
  EXPECT_TRUE(isPrunable(withChild->firstChild, *doc)) << "text offered for pruning is always prunable";
  releaseNodes(*doc, withChild);
  Node* comment = makeTokenOfKind(*doc, NodeKind::CommentNode);
  EXPECT_FALSE(isPrunable(comment, *doc)) << "a node without a tag stays";
  releaseNodes(*doc, comment);
  declareTag(*doc, DeclaredInline, "mytag");
  // The node is built by hand because element() takes the id of a built-in tag, and a declared tag
  // is found by name.
  Node* declared = allocNode(*doc->allocator, lexer);
  declared->kind = NodeKind::StartTagNode;
  declared->tag = lookupTag(*doc, "mytag");
  // A node without a tag is not prunable either, as the comment node showed, so a failed lookup
  // would let the next check pass for the wrong reason.
  ASSERT_NE(declared->tag, nullptr);
  EXPECT_FALSE(isPrunable(declared, *doc)) << "a declared tag stays";
  releaseNodes(*doc, declared);
}

TEST_F(TreeTest, PruneEmptyTreeRemovesChildrenBeforeParents) {
  struct Case {
    const char* name;
    bool dropEmptyParas;
    const char* tree;
    const char* messages;
  };
  const Case cases[] = {
      {"paragraph emptied by pruning goes too", true, "",
       "Warning: trimming empty <b>\nWarning: trimming empty <p>\n"},
      {"paragraph stays while drop-empty-paras is off", false, "<p>\n", "Warning: trimming empty <b>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setOption(doc, OptionId::DropEmptyParas, c.dropEmptyParas);
    Node* body = buildSkeleton();
    // The <b> goes first, which leaves the <p> without children. With the option on, the <p> is
    // then pruned as well, and the messages must come in that order.
    appendChild(body, element(TagP, element(TagB)));
    pruneEmptyTree(*doc, body->firstChild);
    EXPECT_EQ(dumpChildren(body), c.tree);
    EXPECT_EQ(takeMessages(), c.messages);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
    releaseNodes(*doc, &doc->root);
  }
}

TEST_F(TreeTest, PruneEmptyTreeKeepsWhatMustStay) {
  Node* body = buildSkeleton();
  // Empty, but kept because it has an attribute.
  Node* anchor = element(TagA);
  appendNewAttr(*doc, anchor, "name", "x");
  appendChild(body, anchor);
  // The cell is not prunable, and as long as it stays, the row and the table each have a child and
  // stay too.
  appendChild(body, element(TagTable, element(TagTr, element(TagTd))));
  Node* emptyText = text("");
  appendChild(body, element(TagDiv, text("kept"), emptyText, element(TagI)));
  // Starts at the anchor but also has to deal with the siblings after it: the <i> that must go
  // sits in the third one.
  pruneEmptyTree(*doc, body->firstChild);
  EXPECT_EQ(dumpChildren(body),
            "<a name=\"x\">\n"
            "<table>\n"
            "  <tr>\n"
            "    <td>\n"
            "<div>\n"
            "  \"kept\"\n");
  EXPECT_EQ(takeMessages(), "Warning: trimming empty <i>\n") << "empty text goes without a message";
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, PruneEmptyTreeHandlesDeepNesting) {
  // Deep enough that a walk using a stack frame per level would be likely to overflow the call
  // stack. That applies to the link check at the end as much as to the pruning.
  constexpr int kDepth = 100000;
  Node* body = buildSkeleton();
  Node* parent = body;
  for (int i = 0; i < kDepth; ++i) {
    Node* b = element(TagB);
    appendChild(parent, b);
    parent = b;
  }
  doc->options.value[+OptionId::ShowWarnings] = 0;  // counted, not written
  // The count may already be above zero, so the difference is compared: one warning for each of
  // the 100000 elements.
  const std::uint32_t before = doc->warnings;
  pruneEmptyTree(*doc, body->firstChild);
  EXPECT_EQ(body->firstChild, nullptr);
  EXPECT_EQ(doc->warnings - before, static_cast<std::uint32_t>(kDepth));
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

// ---- Edge spaces -----------------------------------------------------------

// The buffer as the lexer leaves it: a tag's name is cut off and the text
// after the tag starts where the tag began.
struct ShedCase {
  const char* name;
  TagId id;
  const char* before;        // text before the element, or null
  const char* content;       // the element's text
  // Two spaces per level, one node per line, as dump writes it.
  const char* after;         // dump of the parent's children
  // Whether the lexer still owes a space after the call. For "x" and <b> " y ", the leading space
  // joins the text before, giving "x ", and the trailing one is owed to what follows. With a
  // single " " the leading side takes it, and nothing is owed.
  bool pendingSpace;
};

TEST_F(TreeTest, ShedEdgeSpaces) {
  const ShedCase cases[] = {
      {"inline element: spaces move out", TagB, "x", " y ", "\"x \"\n<b>\n  \"y\"\n", true},
      {"preceding text already ends in a space", TagB, "x ", " y", "\"x \"\n<b>\n  \"y\"\n", false},
      {"no preceding text: a space node is made", TagEm, nullptr, " y", "\" \"\n<em>\n  \"y\"\n", false},
      {"block element: spaces are dropped", TagDiv, "x", " y ", "\"x\"\n<div>\n  \"y\"\n", false},
      {"form field: spaces are dropped", TagTextarea, "x", " y ", "\"x\"\n<textarea>\n  \"y\"\n", false},
      {"pre keeps its spaces", TagPre, "x", " y ", "\"x\"\n<pre>\n  \" y \"\n", false},
      {"single space", TagI, "x", " ", "\"x \"\n<i>\n  \"\"\n", false},
  };
  for (const ShedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* body = buildSkeleton();
    // The lexer is shared by the cases and the first one leaves this set, so it has to be cleared
    // each time.
    lexer->pendingSpace = false;
    if (c.before) appendChild(body, text(c.before));
    Node* el = element(c.id);
    // Set after the preceding text is stored and before the content is, so the element's span is
    // empty and sits between the two, as it would after reading.
    el->start = el->end = lexer->size;
    appendChild(el, text(c.content));
    appendChild(body, el);
    shedEdgeSpaces(el, *doc);
    EXPECT_EQ(dumpChildren(body), c.after);
    EXPECT_EQ(lexer->pendingSpace, c.pendingSpace);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
    releaseNodes(*doc, &doc->root);
  }
}

// In the table above the same " y " in a <b> loses both spaces. Here <pre> is the parent, so the
// check has to look above the element itself, and no space may be owed either.
TEST_F(TreeTest, ShedEdgeSpacesSkipsContentInsidePre) {
  Node* body = buildSkeleton();
  Node* b = element(TagB);
  b->start = b->end = lexer->size;
  appendChild(b, text(" y "));
  appendChild(body, element(TagPre, b));
  shedEdgeSpaces(b, *doc);
  EXPECT_EQ(dumpChildren(body), "<pre>\n  <b>\n    \" y \"\n");
  EXPECT_FALSE(lexer->pendingSpace);
}

// ---- Placing tokens ----------------------------------------------------------

TEST_F(TreeTest, PlaceMiscNode) {
  // Has to be declared before the row that looks it up is run.
  declareTag(*doc, DeclaredEmpty, "myempty");
  Node* body = buildSkeleton();
  struct Case {
    const char* name;
    // A function rather than a node, so that each node is made only when its case runs.
    std::function<Node*()> make;
    bool placed;
  };
  const Case cases[] = {
      {"comment", [&] { return makeTokenOfKind(*doc, NodeKind::CommentNode); }, true},
      {"processing instruction", [&] { return makeTokenOfKind(*doc, NodeKind::ProcInstrNode); }, true},
      {"cdata", [&] { return makeTokenOfKind(*doc, NodeKind::CDataNode); }, true},
      {"section", [&] { return makeTokenOfKind(*doc, NodeKind::SectionNode); }, true},
      {"asp", [&] { return makeTokenOfKind(*doc, NodeKind::AspNode); }, true},
      {"jste", [&] { return makeTokenOfKind(*doc, NodeKind::JsteNode); }, true},
      {"php", [&] { return makeTokenOfKind(*doc, NodeKind::PhpNode); }, true},
      {"declared empty tag",
       [&] {
         // Borrows a <br> element and swaps its tag. The plain <br> row is refused, so it is the
         // declared tag that decides.
         Node* n = element(TagBr);
         n->tag = lookupTag(*doc, "myempty");
         return n;
       },
       true},
      {"built-in empty element", [&] { return element(TagBr); }, false},
      {"text", [&] { return text("x"); }, false},
      {"doctype", [&] { return makeTokenOfKind(*doc, NodeKind::DoctypeNode); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = c.make();
    // The result tells who owns the node. A placed node belongs to body and is freed with the
    // tree; a refused one has no parent and must be released by the caller.
    EXPECT_EQ(placeMiscNode(body, node), c.placed);
    EXPECT_EQ(node->parent, c.placed ? body : nullptr);
    if (!c.placed) releaseNodes(*doc, node);
  }
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, XmlDeclarationGoesFirstInTheRootOnlyOnce) {
  Node* body = buildSkeleton();
  Node* first = makeTokenOfKind(*doc, NodeKind::XmlDeclNode);
  // Although body is passed, the declaration must land in front of html under the root.
  EXPECT_TRUE(placeMiscNode(body, first));
  EXPECT_EQ(doc->root.firstChild, first);
  Node* second = makeTokenOfKind(*doc, NodeKind::XmlDeclNode);
  // The root already starts with a declaration, so the second is refused and left unlinked for the
  // caller to release.
  EXPECT_FALSE(placeMiscNode(body, second));
  EXPECT_EQ(second->parent, nullptr);
  releaseNodes(*doc, second);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

// A content parser that records its calls.
static int parserCalls = 0;
static void recordingParser(Document&, Node*, LexerMode mode) {
  // The function gets no place to record into, so it counts in a static variable that the test
  // sets to zero before each call.
  ++parserCalls;
  EXPECT_EQ(mode, LexerMode::MixedText);
}

TEST_F(TreeTest, RunTagParser) {
  struct Case {
    const char* name;
    ContentModel model;
    bool hasParser;
    NodeKind kind;
    bool lastWasSpace, pendingSpace;  // after the call; both start set
    int calls;
  };
  // The Empty model clears lastWasSpace and leaves the owed space alone, Block drops the owed
  // space, and Inline changes neither. A self-closed block still drops the owed space although its
  // parser is not called.
  const Case cases[] = {
      {"empty tag without parser", Empty, false, NodeKind::StartTagNode, false, true, 0},
      {"empty tag with parser", Empty, true, NodeKind::StartTagNode, false, true, 1},
      {"block element", Block, true, NodeKind::StartTagNode, true, false, 1},
      {"inline element keeps the owed space", Inline, true, NodeKind::StartTagNode, true, true, 1},
      {"self-closed element is not parsed", Block, true, NodeKind::EmptyTagNode, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives on the stack for one pass; the node that points to it is released before the pass
    // ends.
    TagDef tag;
    tag.name = "x";
    tag.model = c.model;
    tag.parser = c.hasParser ? recordingParser : nullptr;
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = c.kind;
    node->tag = &tag;
    // Both start set so that a flag the call clears can be told from one it leaves alone.
    lexer->lastWasSpace = lexer->pendingSpace = true;
    parserCalls = 0;
    runTagParser(*doc, node, LexerMode::MixedText);
    EXPECT_EQ(lexer->lastWasSpace, c.lastWasSpace);
    EXPECT_EQ(lexer->pendingSpace, c.pendingSpace);
    EXPECT_EQ(parserCalls, c.calls);
    releaseNodes(*doc, node);
  }
}

TEST_F(TreeTest, MisplacedDoctype) {
  Node* body = buildSkeleton();
  Node* p = element(TagP);
  appendChild(body, p);

  Node* doctype = makeTokenOfKind(*doc, NodeKind::DoctypeNode);
  handleMisplacedDoctype(*doc, p, doctype);
  EXPECT_EQ(doc->root.firstChild, doctype) << "moved in front of html";
  EXPECT_EQ(doctype->next, htmlOf(*doc));
  EXPECT_EQ(takeMessages(), "Warning: <!DOCTYPE> isn't allowed after elements\n");

  // No pointer to this node is kept, because the call releases it when a doctype is already in
  // place.
  handleMisplacedDoctype(*doc, p, makeTokenOfKind(*doc, NodeKind::DoctypeNode));
  EXPECT_EQ(doc->root.firstChild->next, htmlOf(*doc)) << "the second one is released";
  EXPECT_EQ(takeMessages(), "Warning: discarding unexpected <!DOCTYPE>\n");
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, RelocateToHead) {
  Node* body = buildSkeleton();
  Node* meta = element(TagMeta);
  appendChild(body, element(TagP));
  appendChild(body, meta);
  relocateToHead(*doc, body, meta);
  // The element is appended behind the title, not put in front of it.
  EXPECT_EQ(dumpChildren(headOf(*doc)), "<title>\n<meta>\n");
  EXPECT_EQ(dumpChildren(body), "<p>\n");
  std::string messages = takeMessages();
  // Compares the first message only, with its newline. If there were no message, find would give
  // npos, adding 1 would wrap to 0, and the empty result would fail the comparison.
  EXPECT_EQ(messages.substr(0, messages.find('\n') + 1), "Warning: <meta> isn't allowed in <body> elements\n");

  Node* stray = text("x");
  appendChild(body, stray);
  // Plain text is released instead of moved, so `stray` must not be used after this call.
  relocateToHead(*doc, body, stray);
  EXPECT_EQ(dumpChildren(body), "<p>\n");
  EXPECT_EQ(takeMessages(), "Warning: discarding unexpected plain text\n");
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, RelocateToBodyAndFormProblems) {
  Node* body = buildSkeleton();
  Node* html = body->parent;
  Node* p = element(TagP);
  // Puts the paragraph beside body, directly under html, which is the position relocateToBody has
  // to correct.
  appendChild(html, p);
  relocateToBody(*doc, p);
  EXPECT_EQ(p->parent, body);

  // unlinkNode returns the node it detached, so the release can follow at once. The paragraph
  // inside goes with it, and neither `body` nor `p` may be used from here on.
  releaseNodes(*doc, unlinkNode(body));
  Node* q = element(TagP);
  appendChild(html, q);
  relocateToBody(*doc, q);
  EXPECT_EQ(q->parent, html) << "without a body nothing happens";
  EXPECT_TRUE(verifyTreeLinks(&doc->root));

  // Shows that the moves above set no form problem, so the value checked below comes from
  // noteMisplacedForm.
  EXPECT_EQ(doc->formProblems, 0u);
  noteMisplacedForm(*doc);
  EXPECT_NE(doc->formProblems, 0u);
}

}  // namespace
}  // namespace vexa::test
