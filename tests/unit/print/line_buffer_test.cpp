// The line buffer: wrap points, the two indent slots, line ends, wrap
// suspension, growth; and printing very deep trees and very long lines.

#include <algorithm>
#include <string>

#include "print_fixture.h"

namespace vexa {
namespace {

using O = OptionId;

class LineBuffer : public test::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    resetOptionsToDefaults(*doc);
  }
};

TEST_F(LineBuffer, ParagraphLinesStayBelowTheColumn) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += i % 3 ? "word " : "longerword ";
  beginCapture();
  printText(*doc, 0, 0, top(text(words.c_str())));
  const std::string out = endCapture();
  std::size_t start = 0, lines = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    EXPECT_LE(line.size(), 67u) << line;
    if (!line.empty()) {
      EXPECT_NE(line[0], ' ') << line;
    }
    start = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 5u);
}

TEST_F(LineBuffer, EmptyLines) {
  beginCapture();
  endLineIfAny(*doc, 0);
  EXPECT_EQ(output, "") << "nothing to end";
  endLine(*doc, 0);
  EXPECT_EQ(output, "\n") << "an empty line for vertical space";
  endCapture();
}

TEST_F(LineBuffer, RefusedWrapPointGivesTheContinuationIndent) {
  set(O::Wrap, 10);
  beginCapture();
  addLineText(*doc, "012");
  EXPECT_TRUE(markWrapPoint(*doc, 0));
  addLineText(*doc, "3456789AB");
  EXPECT_FALSE(markWrapPoint(*doc, 4)) << "12 characters do not fit";
  EXPECT_TRUE(wrapIfFull(*doc));
  EXPECT_EQ(endCapture(), "012\n    3456789AB\n");
}

TEST_F(LineBuffer, SuspendedWrappingBreaksNothing) {
  set(O::Wrap, 10);
  beginCapture();
  const std::uint32_t saved = suspendWrap(*doc);
  printText(*doc, 0, 0, top(text("aaa bbb ccc ddd eee")));
  endLine(*doc, 0);
  resumeWrap(*doc, saved);
  EXPECT_EQ(optionValue(*doc, O::Wrap), 10u);
  EXPECT_EQ(endCapture(), "aaa bbb ccc ddd eee\n\n");
}

TEST_F(LineBuffer, IndentWrittenOnlyWhenTheLineLeaves) {
  beginCapture();
  endLine(*doc, 4);
  addLineText(*doc, "x");
  EXPECT_EQ(output, "\n") << "the line is still in the buffer";
  endLine(*doc, 0);
  EXPECT_EQ(output, "\n    x\n");
  endCapture();
}

TEST_F(LineBuffer, GrowsByDoublingWithoutPerCharacterAllocation) {
  const std::string word(1 << 20, 'x');  // one unbreakable 1 MB line
  Node* node = top(text(word.c_str()));
  beginCapture();
  const std::size_t before = alloc.allocations();
  printText(*doc, 0, 0, node);
  EXPECT_LE(alloc.allocations() - before, 16u) << "the buffer doubles from 256 entries";
  EXPECT_EQ(doc->printer.lineCapacity, 1u << 21) << "first power-of-two multiple of 256 above 1M + 1";
  EXPECT_EQ(endCapture(), word + "\n");
}

// A chain of nested elements of one tag, each holding the next.
Node* nest(test::PrintTest& t, TagId id, int depth, Node* innermost) {
  Node* inner = innermost;
  for (int i = 0; i < depth; ++i) {
    Node* outer = t.element(id);
    appendChild(outer, inner);
    inner = outer;
  }
  return inner;
}

constexpr int kDeep = 1000000;

TEST_F(LineBuffer, MillionDeepBlocksPrint) {
  top(nest(*this, TagDiv, kDeep, text("x")));
  const std::string out = printed();
  // Every start tag and every end tag on a line of its own, but the innermost
  // "<div>x</div>"; the save's last line end adds an empty line.
  EXPECT_EQ(out.size(), std::size_t{kDeep} * 13 + 1);
  EXPECT_EQ(out.substr(0, 12), "<div>\n<div>\n");
}

TEST_F(LineBuffer, MillionDeepInlineElementsPrint) {
  set(O::ShowBodyOnly, 1);
  Node* body = buildSkeleton();
  appendChild(body, nest(*this, TagB, kDeep, text("x")));
  const std::string out = printed();
  std::size_t tags = 0;
  for (std::size_t at = out.find("<b>"); at != std::string::npos; at = out.find("<b>", at + 3)) ++tags;
  EXPECT_EQ(tags, std::size_t{kDeep});
  EXPECT_EQ(out.substr(out.size() - 9), "</b></b>\n");
  // Once a line is full each start tag that follows white space ends it:
  // 23 start tags of 3 characters reach the column, and the save ends the last line.
  EXPECT_EQ(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')), std::size_t{kDeep} / 23 + 1);
}

TEST_F(LineBuffer, MillionDeepXmlPrints) {
  set(O::OutputXml, 1);
  set(O::IndentSpaces, 0);
  Node* inner = text("x");
  for (int i = 0; i < kDeep; ++i) {
    Node* outer = named("e");
    outer->tag = doc->tagDictionary.xmlTag;
    appendChild(outer, inner);
    inner = outer;
  }
  top(inner);
  const std::string out = printed();
  EXPECT_EQ(out.substr(0, 8), "<e>\n<e>\n");
  EXPECT_EQ(out.substr(out.size() - 10), "</e>\n</e>\n");
}

}  // namespace
}  // namespace vexa
