/*
 * Runs single tree-cleaning passes over small bodies and compares a dump of the body's children
 * with the expected tree. Each case names its pass through a function pointer, so one loop serves
 * them all; a separate test gives the nested-emphasis pass an extremely deep tree.
 */
#include <string>

#include "clean/word2000.h"
#include "clean_fixture.h"

namespace vexa::test {
namespace {

class EmphasisTest : public CleanTest {};

struct EmphasisCase {
  const char* name;
  void (*pass)(Document&, Node*);
  const char* body;
  const char* expected;
};

// clang-format off
const EmphasisCase kCases[] = {
  { "a nested b is stripped", dropNestedEmphasis,
    "<b>a <b>b</b> c</b>",
    "<b>\n  \"a \"\n  \"b\"\n  \" c\"\n" },
  { "nested i three deep, an empty one last", dropNestedEmphasis,
    "<i><i><i>x</i></i><i></i></i><b><i><b>y</b></i></b>",
    "<i>\n  \"x\"\n<b>\n  <i>\n    <b>\n      \"y\"\n" },
  { "logical emphasis renames i and b", useLogicalEmphasis,
    "<i class=\"k\">x</i><b>y</b>",
    "<em class=\"k\">\n  \"x\"\n<strong>\n  \"y\"\n" },
  { "a list holding one inferred item becomes an indent", listsToIndents,
    "<ul><li implicit! style=\"color: red\"><p>x</p></li></ul>",
    "<div style=\"margin-left: 2em\" implicit>\n  <p>\n    \"x\"\n" },
  { "three nested inferred lists give 6em", listsToIndents,
    "<ul><li implicit!><ol><li implicit!><dir><li implicit!>x</li></dir></li></ol></li></ul>",
    "<div style=\"margin-left: 6em\" implicit>\n  \"x\"\n" },
  { "a written item is kept", listsToIndents,
    "<ul><li>x</li></ul><ul><li implicit!>a</li><li implicit!>b</li></ul>",
    "<ul>\n  <li>\n    \"x\"\n<ul>\n  <li implicit>\n    \"a\"\n  <li implicit>\n    \"b\"\n" },
};
// clang-format on

TEST_F(EmphasisTest, Passes) {
  for (const EmphasisCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The loop runs inside one test, so the fixture is reset by hand to give each case a fresh
    // document. TearDown comes first because the framework has already called SetUp, and this
    // order keeps the calls paired.
    TearDown();
    SetUp();
    Node* body = buildBody(c.body);
    c.pass(*doc, &doc->root);
    EXPECT_EQ(dumpChildren(body), c.expected);
    EXPECT_EQ(takeMessages(), "");
    EXPECT_TRUE(verifyTreeLinks(&doc->root));
  }
}

TEST_F(EmphasisTest, DeepNestedBold) {
  Node* body = buildSkeleton();
  Node* at = body;
  // A pass that called itself once per level would need a million stack frames here.
  for (int i = 0; i < 1000000; ++i) {
    Node* b = element(TagB);
    appendChild(at, b);
    at = b;
  }
  appendChild(at, text("x"));
  dropNestedEmphasis(*doc, &doc->root);
  EXPECT_EQ(dumpChildren(body), "<b>\n  \"x\"\n");
}

}  // namespace
}  // namespace vexa::test
