// Deep nesting through the content parsers: every level is a nested parser
// call, made through the deep-call mechanism, so any depth is parsed whole.
#include <ostream>
#include <string>

#include "support/deep_levels.h"
#include "parser_fixture.h"

namespace vexa::test {
namespace {

// The deepest level under the node, by a loop.
static int depthUnder(const Node* top) {
  int depth = 0, deepest = 0;
  const Node* node = top;
  for (;;) {
    if (node->firstChild) {
      node = node->firstChild;
      if (++depth > deepest) deepest = depth;
      continue;
    }
    while (node != top && !node->next) {
      node = node->parent;
      --depth;
    }
    if (node == top) return deepest;
    node = node->next;
  }
}

static std::string repeat(const char* text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct DeepCase {
  const char* name;
  const char* open;  ///< repeated
  int times;
  int levelsEach;    ///< tree levels one repetition adds
};

std::ostream& operator<<(std::ostream& out, const DeepCase& c) { return out << c.name; }

// clang-format off
const DeepCase kDeepCases[] = {
//  name                    open                times   levels
  { "Divs",                 "<div>",            100000, 1 },
  { "UnclosedBoldItalic",   "<b><i>",           50000,  2 },
  { "Lists",                "<ul><li>",         20000,  2 },
  { "Tables",               "<table><tr><td>",  10000,  3 },
  { "ObjectWindows",        "<object>",         20000,  1 },
  { "DefinitionLists",      "<dl><dd>",         20000,  2 },
  { "FormsInCells",         "<table><tr><form><td>", 5000, 4 },
};
// clang-format on

class DeepContentTest : public ParserTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepContentTest, IsParsedWhole) {
  const DeepCase& c = GetParam();
  const int times = deepLevels(c.times);
  Node* body = parse(repeat(c.open, times) + "x");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(depthUnder(body), times * c.levelsEach + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepContentTest, ::testing::ValuesIn(kDeepCases),
                         [](const ::testing::TestParamInfo<DeepCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vexa::test
