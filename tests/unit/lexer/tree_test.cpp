// Creating, copying, releasing, linking and querying tree nodes.
#include <functional>

#include "tree_fixture.h"

namespace vexa::test {
namespace {

// ---- Creating nodes ------------------------------------------------------

TEST_F(TreeTest, CreatedNodesTakeLexerPositionAndSpans) {
  // The calls below read this state: position 7:3 and the half-open span 1 to 4, which covers
  // bytes 1, 2 and 3 of the buffer, "bcd".
  lexer->line = 7;
  lexer->column = 3;
  appendRaw("abcdef");
  lexer->tokenStart = 1;
  lexer->tokenEnd = 4;

  Node* plain = allocNode(*doc->allocator, nullptr);
  EXPECT_EQ(plain->kind, NodeKind::TextNode);
  EXPECT_EQ(plain->line, 0);

  Node* token = textNodeFromToken(*lexer);
  EXPECT_EQ(token->line, 7);
  EXPECT_EQ(token->column, 3);
  EXPECT_EQ(spanOf(token), "bcd");

  // The newline is appended to the buffer behind the six bytes of "abcdef", which fill offsets 0
  // to 5, so its span starts at 6. Nodes hold offsets into the buffer, so the span of an earlier
  // node still names the same bytes after an append.
  Node* newline = makeNewlineText(*lexer);
  EXPECT_EQ(spanOf(newline), "\n");
  EXPECT_EQ(newline->start, 6u);

  // Each byte is appended as a code point: Latin-1 bytes become UTF-8 pairs.
  Node* latin = makeTextFromString(*lexer, "caf\xE9");
  // The literal has four bytes but the span has five: 0xE9 is code point U+00E9, which UTF-8
  // writes as C3 A9.
  EXPECT_EQ(spanOf(latin), "caf\xC3\xA9");
  // The byte just past the used size has to be a terminator after an append. It is not counted in
  // the size.
  EXPECT_EQ(lexer->text[lexer->size], '\0');

  // The appends above did not move the current token, so the span is still 1 to 4 and the comment
  // covers "bcd" as well.
  Node* comment = makeTokenOfKind(*doc, NodeKind::CommentNode);
  EXPECT_EQ(comment->kind, NodeKind::CommentNode);
  EXPECT_EQ(spanOf(comment), "bcd");

  // These nodes have no parent and are not linked to each other, so each one has to be released by
  // itself.
  for (Node* n : {plain, token, newline, latin, comment}) releaseNodes(*doc, n);
}

TEST_F(TreeTest, TagTokensCopyTheNameAndGetTheirTag) {
  // One buffer serves all cases: the span 1 to 3 reads "td", 0 to 3 reads "xtd", which is no known
  // tag, and 2 to 2 is empty.
  appendRaw("xtd");
  struct Case {
    const char* name;
    std::uint32_t start, end;
    NodeKind kind;
    const char* element;
    TagId tag;  // TagUnknown: no tag expected
  };
  const Case cases[] = {
      {"start tag", 1, 3, NodeKind::StartTagNode, "td", TagTd},
      {"end tag", 1, 3, NodeKind::EndTagNode, "td", TagTd},
      {"empty tag", 1, 3, NodeKind::EmptyTagNode, "td", TagTd},
      {"unknown name keeps a null tag", 0, 3, NodeKind::StartTagNode, "xtd", TagUnknown},
      {"empty span gives a null name", 2, 2, NodeKind::StartTagNode, nullptr, TagUnknown},
      {"other kinds are not looked up", 1, 3, NodeKind::DoctypeNode, "td", TagUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // makeTagToken takes the name from the lexer's current span, so the span must be set before
    // the call.
    lexer->tokenStart = c.start;
    lexer->tokenEnd = c.end;
    Node* node = makeTagToken(*doc, c.kind);
    EXPECT_EQ(node->kind, c.kind);
    // In the empty-span case both sides are null, and compareExact has to report them as equal.
    // orNull keeps the failure message printable in that case.
    EXPECT_EQ(compareExact(node->element, c.element), 0) << orNull(node->element);
    EXPECT_EQ(node->start, c.start);
    // The name now lives in element, so the node's own span is collapsed to its start: for the
    // token 1 to 3, both start and end are 1.
    EXPECT_EQ(node->end, c.start);
    EXPECT_EQ(node->tag, c.tag == TagUnknown ? nullptr : tagById(c.tag));
    releaseNodes(*doc, node);
  }
}

TEST_F(TreeTest, ImpliedElementIsAnImplicitStartTag) {
  // The token span is empty and nothing was appended, so the name "ul" can come only from the tag
  // id.
  lexer->tokenStart = lexer->tokenEnd = 0;
  Node* node = makeImpliedElement(*doc, TagUl);
  EXPECT_EQ(node->kind, NodeKind::StartTagNode);
  EXPECT_EQ(node->tag, tagById(TagUl));
  EXPECT_STREQ(node->element, "ul");
  EXPECT_TRUE(node->implicit);
  releaseNodes(*doc, node);
}

TEST_F(TreeTest, ShallowCopyIsIndependentOfItsSource) {
  // These eight bytes, offsets 0 to 8, are the text that the server attribute's node is pointed at
  // below.
  appendRaw("<%= x %>");
  Node* body = buildSkeleton();
  Node* source = element(TagB, text("child"));
  // closed and implicit have to carry over to the copy, while originalTag has to come out null.
  // Setting all three on the source makes both outcomes visible.
  source->closed = true;
  source->implicit = true;
  source->originalTag = tagById(TagFont);
  // This attribute is given no name or value, just a node for the server block. describe prints
  // the missing name as NULL.
  NodeAttr* server = allocAttr(*doc);
  server->aspNode = makeTokenOfKind(*doc, NodeKind::AspNode);
  server->aspNode->start = 0;
  server->aspNode->end = 8;
  appendNewAttr(*doc, source, "class", "x");
  appendNewAttr(*doc, source, "title", nullptr);
  appendAttr(source->attrs, server);
  appendChild(body, source);

  Node* copy = copyElementShallow(*doc, source);
  EXPECT_EQ(copy->parent, body);
  EXPECT_EQ(copy->kind, NodeKind::StartTagNode);
  EXPECT_TRUE(copy->closed);
  EXPECT_TRUE(copy->implicit);
  EXPECT_EQ(copy->tag, source->tag);
  EXPECT_EQ(copy->originalTag, nullptr);
  EXPECT_EQ(copy->firstChild, nullptr);
  // The copy does not repeat the source's span; it starts at the end of the used buffer.
  EXPECT_EQ(copy->start, lexer->size);
  // Different addresses show that the name was duplicated. With a shared string, releasing one
  // node would leave the other with a dangling name.
  EXPECT_NE(copy->element, source->element);
  EXPECT_EQ(describe(copy), "<b class=\"x\" title NULL implicit>");

  // The server block keeps its text; names and values are separate copies.
  NodeAttr* copiedServer = copy->attrs->next->next;
  // The copied list keeps the source's order, so the server attribute is the third one, two steps
  // from the head. ASSERT ends the test on a null, because the lines after it use the node.
  ASSERT_NE(copiedServer->aspNode, nullptr);
  EXPECT_NE(copiedServer->aspNode, server->aspNode);
  EXPECT_EQ(spanOf(copiedServer->aspNode), "<%= x %>");
  // Writing into the source's string tests the copy directly: the source now reads "y", and the
  // copy must still read "x".
  source->attrs->value[0] = 'y';
  EXPECT_STREQ(copy->attrs->value, "x");
  EXPECT_NE(copy->attrs->name, source->attrs->name);

  // The copy took over the parent pointer without being linked among body's children. Clearing it
  // makes the copy a free-standing node before the release, and the check afterwards shows that
  // the source's place in the tree was left alone.
  copy->parent = nullptr;
  releaseNodes(*doc, copy);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, ShallowCopyWithoutSourceIsAnEmptyText) {
  // With three bytes in the buffer, the empty span is expected at its end, 3 to 3, and not at 0.
  appendRaw("abc");
  Node* copy = copyElementShallow(*doc, nullptr);
  EXPECT_EQ(copy->kind, NodeKind::TextNode);
  EXPECT_EQ(copy->start, 3u);
  EXPECT_EQ(copy->end, 3u);
  releaseNodes(*doc, copy);
}

// ---- Attributes ------------------------------------------------------------

TEST_F(TreeTest, AttributeListOperations) {
  Node* node = element(TagP);
  NodeAttr* a = appendNewAttr(*doc, node, "a", "1");
  NodeAttr* b = appendNewAttr(*doc, node, "B", nullptr);
  // appendNewAttr has no quote parameter, so the double quote is its default. makeAttr below takes
  // the quote from its caller.
  EXPECT_EQ(a->quote, '"');
  EXPECT_EQ(b->value, nullptr);
  EXPECT_EQ(attrByName(node, "B"), b);
  EXPECT_EQ(attrByName(node, "b"), nullptr) << "names compare case-sensitively";

  prependAttr(node, makeAttr(*doc, "first", "v", '\''));
  EXPECT_EQ(describe(node), "<p first=\"v\" a=\"1\" B>");
  EXPECT_EQ(node->attrs->quote, '\'');

  NodeAttr* loose = makeAttr(*doc, "loose", nullptr, '"');
  unlinkAttr(node, loose);  // not in the list: nothing happens
  EXPECT_EQ(describe(node), "<p first=\"v\" a=\"1\" B>");
  releaseAttr(*doc, loose);

  // Unlinking leaves ownership with the caller: the attribute stays readable, its next is cleared
  // so that it no longer leads into the list, and the test must release it. dropAttr below unlinks
  // and releases in one call.
  unlinkAttr(node, a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(describe(node), "<p first=\"v\" B>");
  releaseAttr(*doc, a);
  // The head of the list is the prepended "first", so dropping it has to move node->attrs on to B.
  dropAttr(*doc, node, node->attrs);
  EXPECT_EQ(describe(node), "<p B>");
  releaseNodes(*doc, node);
}

TEST_F(TreeTest, PutAttrValue) {
  struct Case {
    const char* name;
    const char* before;  // attributes set up with appendNewAttr; "-" for none
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {"an attribute without value gets one", "title", "t", "<p title=\"t\">"},
      {"a null value removes the old one", "title=old", nullptr, "<p title>"},
      {"an existing value is replaced", "title=old", "new", "<p title=\"new\">"},
      {"a missing attribute is appended", "-", "t", "<p id=\"1\" title=\"t\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = element(TagP);
    std::string before = c.before;
    // The "-" case still gets an id attribute. The title is then missing from a list that is not
    // empty, and the new attribute must go behind the existing one.
    if (before == "-") {
      appendNewAttr(*doc, node, "id", "1");
    } else if (auto eq = before.find('='); eq != std::string::npos) {
      // "title=old" splits at position 5 into "title" and "old". The temporary strings die at the
      // end of this statement, so appendNewAttr has to copy both.
      appendNewAttr(*doc, node, before.substr(0, eq).c_str(), before.substr(eq + 1).c_str());
    } else {
      appendNewAttr(*doc, node, before.c_str(), nullptr);
    }
    NodeAttr* result = putAttrValue(*doc, node, "title", c.value);
    // Comparing with a fresh lookup shows that the returned pointer is the attribute in the node's
    // list, whether it was already there or has just been appended.
    EXPECT_EQ(result, attrByName(node, "title"));
    EXPECT_EQ(describe(node), c.after);
    releaseNodes(*doc, node);
  }

  // The new value may be the attribute's own value (a use after free otherwise).
  Node* node = element(TagP);
  NodeAttr* title = appendNewAttr(*doc, node, "title", "same");
  // The argument points at the string that is about to be replaced, so putAttrValue has to copy it
  // before it releases the old value.
  putAttrValue(*doc, node, "title", title->value);
  EXPECT_EQ(describe(node), "<p title=\"same\">");
  releaseNodes(*doc, node);
}

// ---- Changing links ------------------------------------------------------

// Each case starts from body > (em "1", b, i) and runs one link operation.
struct LinkCase {
  const char* name;
  // The fixture is passed as TreeTest because LinkTest is defined further down. The cases cast it
  // back to LinkTest when they need made(), which is valid because run() passes itself.
  std::function<void(TreeTest&, Node* body)> run;
  const char* expected;  // dump of the body's children
};

// Runs each LinkCase on a fresh tree. The cases get the fixture as an argument because their
// lambdas capture nothing.
class LinkTest : public TreeTest {
 public:
  // Checks the result twice: the dump shows order and nesting, and verifyTreeLinks also covers the
  // pointers back, such as prev, parent and lastChild. The tree stays below doc->root, so the
  // caller has to release it before the next case.
  void run(const LinkCase& c) {
    Node* body = buildSkeleton();
    appendChild(body, element(TagEm, text("1")));
    appendChild(body, element(TagB));
    appendChild(body, element(TagI));
    c.run(*this, body);
    EXPECT_EQ(dumpChildren(body), c.expected);
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
  // Lets the lambdas create elements through the fixture reference, since they have no this of
  // their own.
  Node* made(TagId id) { return element(id); }
};

TEST_F(LinkTest, OperationsKeepLinksConsistent) {
  // The first case also relies on unlinkNode clearing next. releaseNodes frees following siblings
  // too, so a link left from em to b would take b and i along.
  const LinkCase cases[] = {
      {"unlink first child",
       [](TreeTest& t, Node* body) { releaseNodes(*t.doc, unlinkNode(body->firstChild)); },
       "<b>\n<i>\n"},
      {"unlink middle child keeps its children with it",
       [](TreeTest& t, Node* body) {
         // b is remembered before the unlink, because afterwards body->firstChild->next leads to
         // i.
         Node* b = body->firstChild->next;
         appendChild(b, static_cast<LinkTest&>(t).made(TagU));
         unlinkNode(b);
         // Just the links to the surroundings are cut. The u stays below b and is released
         // together with it.
         EXPECT_EQ(b->parent, nullptr);
         EXPECT_NE(b->firstChild, nullptr);
         releaseNodes(*t.doc, b);
       },
       "<em>\n  \"1\"\n<i>\n"},
      {"unlink last child moves lastChild back",
       [](TreeTest& t, Node* body) {
         // unlinkNode returns the node it took out, so the result can go straight to releaseNodes.
         releaseNodes(*t.doc, unlinkNode(body->lastChild));
         EXPECT_STREQ(body->lastChild->element, "b");
       },
       "<em>\n  \"1\"\n<b>\n"},
      {"deleteNode returns the next sibling",
       [](TreeTest& t, Node* body) { EXPECT_EQ(deleteNode(*t.doc, body->firstChild), body->firstChild); },
       "<b>\n<i>\n"},
      {"deleteNode on the last child returns null",
       [](TreeTest& t, Node* body) {
         // i is the last child, so there is no next sibling to return. A null node is accepted as
         // well and gives null.
         EXPECT_EQ(deleteNode(*t.doc, body->lastChild), nullptr);
         EXPECT_STREQ(body->lastChild->element, "b");
         EXPECT_EQ(deleteNode(*t.doc, nullptr), nullptr);
       },
       "<em>\n  \"1\"\n<b>\n"},
      {"prependChild into an element without children",
       [](TreeTest& t, Node* body) {
         // b starts empty, so u becomes both its first and its last child. The s then goes in
         // front of it, which is why the dump lists s before u although it was added later.
         Node* b = body->firstChild->next;
         prependChild(b, static_cast<LinkTest&>(t).made(TagU));
         prependChild(b, static_cast<LinkTest&>(t).made(TagS));
       },
       "<em>\n  \"1\"\n<b>\n  <s>\n  <u>\n<i>\n"},
      {"appendChild after the last child",
       [](TreeTest& t, Node* body) { appendChild(body, static_cast<LinkTest&>(t).made(TagU)); },
       "<em>\n  \"1\"\n<b>\n<i>\n<u>\n"},
      {"placeBefore the first child makes it firstChild",
       [](TreeTest& t, Node* body) { placeBefore(body->firstChild, static_cast<LinkTest&>(t).made(TagU)); },
       "<u>\n<em>\n  \"1\"\n<b>\n<i>\n"},
      {"placeBefore a middle child",
       [](TreeTest& t, Node* body) { placeBefore(body->lastChild, static_cast<LinkTest&>(t).made(TagU)); },
       "<em>\n  \"1\"\n<b>\n<u>\n<i>\n"},
      {"placeAfter the last child makes it lastChild",
       [](TreeTest& t, Node* body) {
         // i was the last child, so inserting behind it has to move the parent's lastChild as well
         // as the sibling links.
         placeAfter(body->lastChild, static_cast<LinkTest&>(t).made(TagU));
         EXPECT_STREQ(body->lastChild->element, "u");
       },
       "<em>\n  \"1\"\n<b>\n<i>\n<u>\n"},
      {"placeAfter a middle child",
       [](TreeTest& t, Node* body) { placeAfter(body->firstChild, static_cast<LinkTest&>(t).made(TagU)); },
       "<em>\n  \"1\"\n<u>\n<b>\n<i>\n"},
      {"wrapNode around a middle child",
       [](TreeTest& t, Node* body) { wrapNode(static_cast<LinkTest&>(t).made(TagU), body->firstChild->next); },
       "<em>\n  \"1\"\n<u>\n  <b>\n<i>\n"},
      {"wrapNode around the only child leaves one child, the wrapper",
       [](TreeTest& t, Node* body) {
         // The text "1" is both first and last child of em, so putting the wrapper in its place
         // has to update both pointers of em.
         Node* em = body->firstChild;
         wrapNode(static_cast<LinkTest&>(t).made(TagU), em->firstChild);
         EXPECT_EQ(em->firstChild, em->lastChild);
       },
       "<em>\n  <u>\n    \"1\"\n<b>\n<i>\n"},
      {"wrapNode around the first and the last child",
       [](TreeTest& t, Node* body) {
         // The first call changes the head of the list and leaves i at its end, so the second call
         // still wraps i. Here the wrapper has to replace firstChild once and lastChild once.
         wrapNode(static_cast<LinkTest&>(t).made(TagU), body->firstChild);
         wrapNode(static_cast<LinkTest&>(t).made(TagS), body->lastChild);
       },
       "<u>\n  <em>\n    \"1\"\n<b>\n<s>\n  <i>\n"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
    // Empties the root, so that the next case builds its skeleton in a bare document. The root
    // record itself survives this.
    releaseNodes(*doc, &doc->root);
  }
}

// ---- Integrity check -------------------------------------------------------

TEST_F(TreeTest, VerifyTreeLinksCatchesEveryBrokenLink) {
  struct Case {
    const char* name;
    std::function<void(Node* p, Node* a, Node* b, Node* c)> breakIt;
  };
  // p > (a, b > c); each case breaks one link and must be caught.
  const Case cases[] = {
      {"prev does not point back", [](Node*, Node* a, Node* b, Node*) { b->prev = a->prev; }},
      {"next does not point back", [](Node*, Node* a, Node*, Node*) { a->next = nullptr; }},
      {"next points at the node itself", [](Node*, Node* a, Node*, Node*) { a->next = a; }},
      {"first child is not the parent's firstChild", [](Node* p, Node*, Node* b, Node*) { p->firstChild = b; }},
      {"last child is not the parent's lastChild", [](Node* p, Node* a, Node*, Node*) { p->lastChild = a; }},
      {"child's parent is wrong", [](Node* p, Node*, Node*, Node* c) { c->parent = p; }},
      {"lastChild without children", [](Node*, Node* a, Node*, Node* c) { a->lastChild = c; }},
      {"siblings form a ring", [](Node*, Node* a, Node* b, Node*) { b->next = a; a->prev = b; }},
      {"a child is the checked node itself", [](Node* p, Node*, Node*, Node* c) { c->firstChild = c->lastChild = p; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* cNode = element(TagI);
    Node* a = element(TagEm);
    Node* b = element(TagB, cNode);
    Node* p = element(TagDiv, a, b);
    // The intact tree has to pass first; otherwise a false result below would say nothing about
    // the broken link.
    ASSERT_TRUE(verifyTreeLinks(p));
    // Holds five links for each of the four nodes. Saving all of them lets one repair loop serve
    // every case, whichever pointers the case changes.
    Node* saved[4][5];
    Node* all[4] = {p, a, b, cNode};
    for (int i = 0; i < 4; ++i) {
      Node* n = all[i];
      Node* fields[5] = {n->parent, n->prev, n->next, n->firstChild, n->lastChild};
      std::copy(fields, fields + 5, saved[i]);
    }
    c.breakIt(p, a, b, cNode);
    // The call must also come to an end. In the ring case a and b lead to each other, and in the
    // last case p is found again below its own descendant c.
    EXPECT_FALSE(verifyTreeLinks(p));
    for (int i = 0; i < 4; ++i) {  // repair, so that the tree can be released
      Node* n = all[i];
      // The indices follow the order of fields above: parent, prev, next, firstChild, lastChild.
      n->parent = saved[i][0], n->prev = saved[i][1], n->next = saved[i][2];
      n->firstChild = saved[i][3], n->lastChild = saved[i][4];
    }
    releaseNodes(*doc, p);
  }
  EXPECT_TRUE(verifyTreeLinks(nullptr));
}

// ---- Releasing -------------------------------------------------------------

TEST_F(TreeTest, ReleasingTheRootEmptiesItButKeepsTheRecord) {
  Node* body = buildSkeleton();
  Node* p = element(TagP, text("x"));
  appendNewAttr(*doc, p, "class", "c");
  appendChild(body, p);
  appendChild(&doc->root, makeTokenOfKind(*doc, NodeKind::CommentNode));
  // Taken once the tree is complete, so that a lower count after the release shows that memory was
  // given back.
  const std::size_t before = alloc.live();

  // The root is part of the document and not a node of its own on the heap. Its descendants are
  // freed, its kind is kept, and its child pointers are cleared because they would otherwise lead
  // to freed nodes.
  releaseNodes(*doc, &doc->root);
  EXPECT_EQ(doc->root.firstChild, nullptr);
  EXPECT_EQ(doc->root.lastChild, nullptr);
  EXPECT_EQ(doc->root.kind, NodeKind::RootNode);
  EXPECT_LT(alloc.live(), before);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));

  // The emptied root takes new children normally.
  appendChild(&doc->root, element(TagHtml));
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

TEST_F(TreeTest, ReleasesFollowingSiblingsToo) {
  Node* first = element(TagB, text("1"), element(TagI));
  Node* second = element(TagU);
  // The two are joined by hand because they have no parent whose child list could hold them.
  first->next = second;
  second->prev = first;
  const std::size_t before = alloc.live();
  // Passing first also frees second. This is why a node inside a tree has to be unlinked before it
  // is released by itself: its later siblings would go with it.
  releaseNodes(*doc, first);
  EXPECT_LT(alloc.live(), before);
  // TearDown checks that nothing is left.
}

TEST_F(TreeTest, DeepAndWideTreesAreCheckedAndReleasedWithoutRecursion) {
  // With a million levels, one stack frame per level would be likely to exhaust the stack, so
  // checking and releasing have to walk the links in a loop.
  constexpr int kDepth = 1000000;
  Node* body = buildSkeleton();
  Node* parent = body;
  for (int i = 0; i < kDepth; ++i) {
    Node* child = allocNode(*doc->allocator, lexer);
    child->kind = NodeKind::StartTagNode;
    appendChild(parent, child);
    // The extra node is appended after child and becomes the lastChild of that level. This happens
    // for i = 0, 1000 and so on up to 999000, which makes 1000 extra nodes.
    if (i % 1000 == 0) appendChild(parent, allocNode(*doc->allocator, lexer));  // some width too
    parent = child;
  }
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
  // parent is now the deepest node, made at i = 999999. That is no multiple of 1000, so it has no
  // sibling and was its parent's lastChild; putting it back below restores the tree exactly.
  parent->parent->lastChild = nullptr;  // one broken link, deep down
  EXPECT_FALSE(verifyTreeLinks(&doc->root));
  parent->parent->lastChild = parent;
  // body is taken out first, so that the root and html stay in place and can still be checked
  // after the deep part is gone.
  releaseNodes(*doc, unlinkNode(body));
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

// ---- Queries ---------------------------------------------------------------

TEST_F(TreeTest, TagQueries) {
  struct Case {
    TagId id;
    NodeKind kind;
    // 1 to 6 for headings and 0 for other tags. isHeadingTag is expected to be true exactly when
    // this is not 0.
    int rank;
    // Depends on both tag and kind: b is a container as a start tag but not as an empty tag, while
    // hr and br are not containers even as start tags.
    bool container;
    bool inlineModel;
  };
  const Case cases[] = {
      {TagH1, NodeKind::StartTagNode, 1, true, false},
      {TagH6, NodeKind::StartTagNode, 6, true, false},
      {TagHr, NodeKind::StartTagNode, 0, false, false},
      {TagB, NodeKind::StartTagNode, 0, true, true},
      {TagB, NodeKind::EmptyTagNode, 0, false, true},
      {TagBr, NodeKind::StartTagNode, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(tagById(c.id)->name);
    Node* node = element(c.id, c.kind);
    EXPECT_EQ(headingRank(node), c.rank);
    EXPECT_EQ(isHeadingTag(node), c.rank != 0);
    EXPECT_EQ(isContainerStartTag(node), c.container);
    EXPECT_EQ(modelIsInline(node), c.inlineModel);
    EXPECT_TRUE(isElementKind(node));
    EXPECT_FALSE(hasUserTagFlag(node));
    releaseNodes(*doc, node);
  }
  // This element has no tag, so there is no model to consult and each query falls back on a fixed
  // answer.
  Node* unknown = allocNode(*doc->allocator, nullptr);
  unknown->kind = NodeKind::StartTagNode;
  EXPECT_TRUE(isContainerStartTag(unknown)) << "an unknown element is a container";
  EXPECT_TRUE(hasUserTagFlag(unknown)) << "no tag counts as user-defined";
  // The mask has all bits set, so the false result comes from the missing tag and not from a mask
  // that misses.
  EXPECT_FALSE(modelHas(unknown, ~0u));
  releaseNodes(*doc, unknown);
  // Null nodes are accepted too. hasUserTagFlag treats them like a node without a tag, and the
  // other queries here answer false or 0.
  EXPECT_TRUE(hasUserTagFlag(nullptr));
  EXPECT_FALSE(isTextKind(nullptr));
  EXPECT_FALSE(isElementKind(nullptr));
  EXPECT_EQ(headingRank(nullptr), 0);
}

TEST_F(TreeTest, AncestorQueries) {
  Node* body = buildSkeleton();
  // The finished chain is body > pre > b > unknown > i > "x". It is built from the leaf upwards
  // because element() takes its children as arguments.
  Node* leaf = text("x");
  Node* unknown = allocNode(*doc->allocator, lexer);
  unknown->kind = NodeKind::StartTagNode;
  appendChild(unknown, element(TagI, leaf));
  appendChild(body, element(TagPre, element(TagB, unknown)));

  // From the leaf, the inline i is passed over and unknown ends the search. From unknown the
  // search starts at its parent, passes over b and finds pre, so a node is not its own block
  // ancestor.
  EXPECT_EQ(blockAncestor(leaf), unknown) << "an ancestor without a tag is not inline";
  EXPECT_EQ(blockAncestor(unknown)->tag, tagById(TagPre));
  EXPECT_EQ(blockAncestor(&doc->root), nullptr);
  EXPECT_EQ(blockAncestor(nullptr), nullptr);
  EXPECT_TRUE(insideTag(leaf, TagB));
  EXPECT_TRUE(insideTag(leaf, TagBody));
  EXPECT_FALSE(insideTag(leaf->parent, TagI)) << "only proper ancestors count";
  EXPECT_TRUE(insidePreParsed(leaf));
  EXPECT_FALSE(insidePreParsed(body->firstChild)) << "the pre itself is not inside pre";
}

TEST_F(TreeTest, SpaceOnlyText) {
  // Offsets 0 and 1 hold spaces and offset 2 holds the letter; the cases pick their spans from
  // these.
  appendRaw("  x");
  struct Case {
    std::uint32_t start, end;
    NodeKind kind;
    // True needs a text node whose span is empty or a single space. Two spaces already fail, and
    // so does a comment over the same single space.
    bool expected;
  };
  const Case cases[] = {
      {1, 1, NodeKind::TextNode, true},    // empty
      {0, 1, NodeKind::TextNode, true},    // one space
      {0, 2, NodeKind::TextNode, false},   // two spaces
      {2, 3, NodeKind::TextNode, false},   // a letter
      {0, 1, NodeKind::CommentNode, false},
  };
  for (const Case& c : cases) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = c.kind;
    node->start = c.start;
    node->end = c.end;
    EXPECT_EQ(isSpaceOnlyText(*lexer, node), c.expected) << c.start << "-" << c.end;
    releaseNodes(*doc, node);
  }
}

TEST_F(TreeTest, DocumentLandmarks) {
  // The lookups have to cope with an empty root, before there is an html element to descend into.
  EXPECT_EQ(htmlOf(*doc), nullptr);
  EXPECT_EQ(headOf(*doc), nullptr);
  EXPECT_EQ(titleOf(*doc), nullptr);
  EXPECT_EQ(bodyOf(*doc), nullptr);

  // The comment goes first, so the lookups have to search the root's children and cannot simply
  // take the first one.
  appendChild(&doc->root, makeTokenOfKind(*doc, NodeKind::CommentNode));
  Node* decl = makeTokenOfKind(*doc, NodeKind::XmlDeclNode);
  Node* doctype = makeTokenOfKind(*doc, NodeKind::DoctypeNode);
  appendChild(&doc->root, decl);
  appendChild(&doc->root, doctype);
  // The skeleton is appended below the root as html with head and body, and title inside head. The
  // returned body is the handle from which the expected nodes are reached.
  Node* body = buildSkeleton();
  EXPECT_EQ(xmlDeclOf(*doc), decl);
  EXPECT_EQ(doctypeOf(*doc), doctype);
  EXPECT_EQ(htmlOf(*doc), body->parent);
  EXPECT_EQ(headOf(*doc), body->parent->firstChild);
  EXPECT_EQ(titleOf(*doc), body->parent->firstChild->firstChild);
  EXPECT_EQ(bodyOf(*doc), body);

  // A frameset document's body is the first body of the frameset's first noframes.
  Node* html = body->parent;
  // body is removed so that the frameset can take its place below html.
  releaseNodes(*doc, unlinkNode(body));
  Node* frameset = element(TagFrameset, element(TagFrame));
  appendChild(html, frameset);
  EXPECT_EQ(bodyOf(*doc), nullptr) << "no noframes";
  Node* innerBody = element(TagBody);
  // The p in front shows that the body need not be the first child of noframes. The second
  // noframes has a body as well, which must not be chosen.
  appendChild(frameset, element(TagNoframes, element(TagP), innerBody));
  appendChild(frameset, element(TagNoframes, element(TagBody)));
  EXPECT_EQ(bodyOf(*doc), innerBody);
  EXPECT_TRUE(verifyTreeLinks(&doc->root));
}

}  // namespace
}  // namespace vexa::test
