// Anchors (registration, first-match lookup, duplicates, removal with their
// element) and the alphabetical sort of attribute lists over a tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/attr_values.h"
#include "unit/dict/attr_fixture.h"

namespace vexa {
namespace {

// Drives the anchor functions and the attribute sort on hand-built elements and judges them by the
// state they leave. The fixture's two helpers walk the linked list that hangs from the document's
// attribute dictionary, so a test can compare the stored list with what a lookup by name answers.
// Warnings are compared as text through takeMessages. The sort tests build attribute lists, sort
// one list or a whole subtree, and compare the result as one string from attrsOf.
class AnchorTest : public test::AttrCheckTest {
 protected:
  std::size_t anchorCount() const {
    std::size_t n = 0;
    for (const Anchor* a = doc->attrDictionary.anchors; a; a = a->next) ++n;
    return n;
  }
  // Each name is followed by a space, the last one too, so a list holding only top reads "top ".
  std::string anchorNames() const {
    std::string out;
    for (const Anchor* a = doc->attrDictionary.anchors; a; a = a->next) out += std::string(a->name) + " ";
    return out;
  }
};

TEST_F(AnchorTest, NamesAreStoredLowerCasedAndFoundIgnoringCase) {
  Node* a = loose(TagA);
  registerAnchor(a, *doc, "Top");
  EXPECT_EQ(anchorNames(), "top ");
  EXPECT_EQ(anchorTarget(*doc, "TOP"), a);
  EXPECT_EQ(anchorTarget(*doc, "top"), a);
  EXPECT_EQ(anchorTarget(*doc, "to"), nullptr);
  EXPECT_EQ(anchorTarget(*doc, nullptr), nullptr);
}

TEST_F(AnchorTest, TheFirstRegisteredWinsAndRemovalGoesInOrder) {
  Node* first = loose(TagA);
  Node* second = loose(TagImg);
  registerAnchor(first, *doc, "x");
  // X is stored as x, so after the next line the list holds three anchors of one name: first,
  // second, first. Each removal takes the earliest anchor of the given element, and the lookup
  // answers first, then second, then first again, then null.
  registerAnchor(second, *doc, "X");
  registerAnchor(first, *doc, "x");
  EXPECT_EQ(anchorTarget(*doc, "x"), first);
  // True although first is itself the answer of the lookup, because second has registered the name
  // as well.
  EXPECT_TRUE(anchorHeldElsewhere(*doc, "x", first));
  unregisterAnchors(*doc, first);
  EXPECT_EQ(anchorCount(), 2u) << "only the first anchor of the element goes";
  EXPECT_EQ(anchorTarget(*doc, "x"), second) << "the second registration now comes first";
  unregisterAnchors(*doc, second);
  EXPECT_EQ(anchorTarget(*doc, "x"), first);
  unregisterAnchors(*doc, first);
  unregisterAnchors(*doc, first);
  EXPECT_EQ(anchorCount(), 0u);
  EXPECT_EQ(anchorTarget(*doc, "x"), nullptr);
  registerAnchor(second, *doc, "y");
  EXPECT_EQ(anchorNames(), "y ") << "the list stays usable after emptying";
}

// Releasing an element's attributes takes its anchors with them, so that no
// anchor is left pointing at an element that is about to be freed.
TEST_F(AnchorTest, ReleasingAnElementsAttributesRemovesItsAnchors) {
  Node* a = loose(TagA);
  Node* div = loose(TagDiv);
  appendNewAttr(*doc, a, "name", "n");
  appendNewAttr(*doc, a, "id", "i");
  appendNewAttr(*doc, div, "id", "d");
  registerAnchor(a, *doc, "n");
  registerAnchor(a, *doc, "i");
  registerAnchor(div, *doc, "d");
  // The element holds two anchors, and one unregisterAnchors call takes only one, so both n and i
  // must be gone here while the div's d stays.
  releaseAttrList(*doc, a);
  EXPECT_EQ(anchorNames(), "d ");
  releaseAttrList(*doc, div);
  EXPECT_EQ(anchorCount(), 0u) << "ids on elements that carry no anchors of their own go too";
}

TEST_F(AnchorTest, NameAndIdChecksFindDuplicates) {
  struct Case {
    const char* name;
    TagId firstTag;
    const char* firstAttr;
    TagId secondTag;
    const char* secondAttr;
    const char* messages;
  };
  const Case cases[] = {
      {"two named anchors", TagA, "name=x", TagA, "name=X", "Warning: <a> anchor \"X\" already defined\n"},
      {"a name then an id", TagA, "name=x", TagP, "id=x", "Warning: <p> anchor \"x\" already defined\n"},
      {"ids on any element", TagDiv, "id=y", TagSpan, "id=y", "Warning: <span> anchor \"y\" already defined\n"},
      {"names off carriers are no anchors", TagInput, "name=z", TagA, "name=z", ""},
  };
  for (const Case& c : cases) {
    Node* one = tagWith(c.firstTag, {c.firstAttr});
    Node* two = tagWith(c.secondTag, {c.secondAttr});
    // Going through the attribute's own definition picks the name or the id check as the case
    // demands. In the last case the input registers nothing, so the link after it draws no
    // warning.
    one->attrs->def->check(*doc, one, one->attrs);
    two->attrs->def->check(*doc, two, two->attrs);
    EXPECT_EQ(takeMessages(), c.messages) << c.name;
    // Without this the x of the first case would still be registered in the second, and its first
    // element would draw a warning too.
    clearAnchors(*doc);
  }
  Node* both = tagWith(TagA, {"name=x", "id=x"});
  vetName(*doc, both, both->attrs);
  vetId(*doc, both, both->attrs->next);
  EXPECT_EQ(takeMessages(), "") << "one element may carry the same name twice";
  EXPECT_EQ(anchorCount(), 2u);
}

TEST_F(AnchorTest, ClearingFreesEveryAnchor) {
  const std::size_t before = alloc.live();
  for (int i = 0; i < 300; ++i) registerAnchor(loose(TagA), *doc, ("n" + std::to_string(i)).c_str());
  clearAnchors(*doc);
  EXPECT_EQ(anchorCount(), 0u);
  EXPECT_EQ(anchorTarget(*doc, "n1"), nullptr);
  // The live count was taken before these elements were made, so they must be released as well
  // before it can match.
  for (Node* node : owned) releaseNodes(*doc, node);
  owned.clear();
  EXPECT_EQ(alloc.live(), before);
}

// A hundred thousand ids: each check asks whether its id is taken. With a
// scan of the list that is five billion comparisons; the index keeps it
// linear. Every answer is still the first registration of the name.
TEST_F(AnchorTest, AHundredThousandIdsStayLinear) {
  constexpr int kCount = 100000;
  std::vector<Node*> divs;
  for (int i = 0; i < kCount; ++i) {
    Node* div = tagWith(TagDiv, {("id=Id" + std::to_string(i)).c_str()});
    vetId(*doc, div, div->attrs);
    divs.push_back(div);
  }
  // Differs only in case from Id99999, the last one registered. The warning quotes the spelling of
  // the new attribute, and the count below stays at 100000 because the duplicate is not added.
  Node* other = tagWith(TagDiv, {"id=ID99999"});
  vetId(*doc, other, other->attrs);
  EXPECT_EQ(takeMessages(), "Warning: <div> anchor \"ID99999\" already defined\n");
  EXPECT_EQ(anchorCount(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; i += 997) EXPECT_EQ(anchorTarget(*doc, ("id" + std::to_string(i)).c_str()), divs[i]);
  for (Node* div : divs) unregisterAnchors(*doc, div);
  EXPECT_EQ(anchorCount(), 0u);
}

class SortTest : public test::AttrCheckTest {};

TEST_F(SortTest, ListsSortStablyBySignedBytes) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> attrs;
    const char* sorted;
  };
  const Case cases[] = {
      {"alphabetical", {"src=x", "alt=y", "width=1"}, "alt=y src=x width=1"},
      {"equal names keep their order", {"b=1", "a=1", "b=2", "a=2", "b=3"}, "a=1 a=2 b=1 b=2 b=3"},
      {"bytes above 127 sort first", {"b", "\xc3\xa9", "a"}, "\xc3\xa9 a b"},
      {"upper case before lower", {"b", "B", "a"}, "B a b"},
      {"server blocks stay in place", {"d", "c", "%", "b", "a", "%"}, "c d % a b %"},
      {"leading server block", {"%", "b", "a"}, "% a b"},
      {"only server blocks", {"%", "%"}, "% %"},
      {"one attribute", {"z"}, "z"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    Node* node = tagWith(TagP, c.attrs);
    // The sort returns the new head, which has to be stored because another attribute may now come
    // first. Server blocks cut the list into runs sorted on their own: d c % b a % becomes c d % a
    // b %. Bytes compare as signed, so 0xC3 counts as -61 and precedes a at 97.
    node->attrs = sortAttrList(1, node->attrs);
    EXPECT_EQ(attrsOf(node), c.sorted) << c.name;
  }
  Node* node = tagWith(TagP, {"b", "a"});
  node->attrs = sortAttrList(0, node->attrs);
  EXPECT_EQ(attrsOf(node), "b a") << "order none sorts nothing";
}

TEST_F(SortTest, TheWholeTreeIsSortedWithoutRecursion) {
  Node* body = buildSkeleton();
  // A deep chain: the walk must not recurse.
  Node* parent = body;
  for (int i = 0; i < 100000; ++i) {
    Node* div = element(TagDiv);
    appendNewAttr(*doc, div, "title", "t");
    appendNewAttr(*doc, div, "id", "i");
    appendChild(parent, div);
    parent = div;
  }
  Node* img = element(TagImg);
  for (const char* name : {"width", "src", "alt"}) appendNewAttr(*doc, img, name, "v");
  // Added after the chain, the image is the next sibling of the outermost div, so the walk has to
  // cover that sibling as well as the whole depth.
  appendChild(body, img);
  sortTreeAttrs(*doc, &doc->root, 1);
  std::size_t divs = 0;
  for (Node* div = body->firstChild; div && div->tag && div->tag->id == TagDiv; div = div->firstChild, ++divs)
    ASSERT_EQ(attrsOf(div), "id=i title=t");
  EXPECT_EQ(divs, 100000u);
  EXPECT_EQ(attrsOf(img), "alt=v src=v width=v");
}

TEST_F(SortTest, OnlyTheNodeItsFollowingSiblingsAndTheirDescendants) {
  Node* body = buildSkeleton();
  Node* first = element(TagP);
  Node* second = element(TagP);
  Node* inner = element(TagB);
  Node* after = element(TagP);
  for (Node* n : {first, second, inner, after}) {
    appendNewAttr(*doc, n, "title", "t");
    appendNewAttr(*doc, n, "class", "c");
  }
  appendChild(body, first);
  appendChild(body, second);
  appendChild(second, inner);
  Node* div = element(TagDiv);
  appendChild(body->parent, div);  // a sibling of body's parent's children, not of second
  appendNewAttr(*doc, div, "title", "t");
  appendNewAttr(*doc, div, "class", "c");
  appendChild(div, after);
  // Starts at second, which has no later sibling: second and its child are sorted, and the walk
  // must not go on to body's own sibling div.
  sortTreeAttrs(*doc, second, 1);
  EXPECT_EQ(attrsOf(first), "title=t class=c") << "an earlier sibling is left alone";
  EXPECT_EQ(attrsOf(second), "class=c title=t");
  EXPECT_EQ(attrsOf(inner), "class=c title=t");
  EXPECT_EQ(attrsOf(div), "title=t class=c") << "the walk stops at the parent";
  EXPECT_EQ(attrsOf(after), "title=t class=c");
}

TEST_F(SortTest, TheXmlDeclarationKeepsVersionFirst) {
  Node* decl = loose(TagUnknown);
  decl->kind = NodeKind::XmlDeclNode;
  appendNewAttr(*doc, decl, "version", "1.0");
  appendNewAttr(*doc, decl, "encoding", "utf-8");
  // Plain alphabetical order would put encoding before version, but an XML declaration must begin
  // with its version.
  sortTreeAttrs(*doc, decl, 1);
  EXPECT_EQ(attrsOf(decl), "version=1.0 encoding=utf-8");
}

}  // namespace
}  // namespace vexa
