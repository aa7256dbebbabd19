#pragma once
// Shared by the accessibility tests: the tree fixture plus a small builder
// that turns compact markup into a tree exactly as written (no element is
// inferred, moved or closed for the writer), and a run that gives back the
// codes reported, in order.
//
// Builder markup: <name a="v" b=v c>, </name>, <!DOCTYPE text>, <!--text-->
// and text. Elements whose tag is Empty take no content. The attribute
// `implicit` is not kept: it marks the element as inferred. Each node gets
// the line and column at which it is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access.h"
#include "config/options.h"
#include "lexer/strings.h"
#include "report/report.h"
#include "unit/lexer/tree_fixture.h"

namespace vexa::test {

/// A DOCTYPE the checks accept and a link that counts as style-sheet use, so
/// element cases are not mixed with the whole-document reports.
inline constexpr const char* kQuietPrelude = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><link rel=\"stylesheet\">";

inline const char* const kTableHeaderAdviceText =
    " \n"
    "      - First, search left from the cell's position to find row header cells.\n"
    "      - Then search upwards to find column header cells.\n"
    "      - The search in a given direction stops when the edge of the table is\n"
    "        reached or when a data cell is found after a header cell.\n"
    "      - Row headers are inserted into the list in the order they appear in\n"
    "        the table. \n"
    "      - For left-to-right tables, headers are inserted from left to right.\n"
    "      - Column headers are inserted after row headers, in \n"
    "        the order they appear in the table, from top to bottom. \n"
    "      - If a header cell has the headers attribute set, then the headers \n"
    "        referenced by this attribute are inserted into the list and the \n"
    "        search stops for the current direction.\n"
    "        TD cells that set the axis attribute are also treated as header cells.\n"
    " \n";

inline const char* const kBanner = "\nAccessibility Checks: Version 0.1\n\n";

class AccessTest : public TreeTest {
 public:
  /// Appends the markup's nodes to the root.
  void build(const std::string& markup) {
    std::vector<Node*> open{&doc->root};
    std::size_t i = 0;
    const std::size_t n = markup.size();
    int line = 1;
    std::size_t lineStart = 0;
    auto place = [&](Node* node, std::size_t at) {
      for (std::size_t k = positionSeen_; k < at; ++k)
        if (markup[k] == '\n') {
          ++line;
          lineStart = k + 1;
        }
      positionSeen_ = at;
      node->line = line;
      node->column = static_cast<int>(at - lineStart) + 1;
      appendChild(open.back(), node);
    };
    positionSeen_ = 0;
    while (i < n) {
      if (markup.compare(i, 10, "<!DOCTYPE ") == 0) {
        const std::size_t end = markup.find('>', i);
        Node* node = spanNode(NodeKind::DoctypeNode, markup.substr(i + 10, end - i - 10));
        place(node, i);
        i = end + 1;
      } else if (markup.compare(i, 4, "<!--") == 0) {
        const std::size_t end = markup.find("-->", i);
        place(spanNode(NodeKind::CommentNode, markup.substr(i + 4, end - i - 4)), i);
        i = end + 3;
      } else if (markup.compare(i, 2, "</") == 0) {
        const std::size_t end = markup.find('>', i);
        const std::string name = markup.substr(i + 2, end - i - 2);
        for (std::size_t k = open.size(); k-- > 1;)
          if (orNull(open[k]->element) == name) {
            open.resize(k);
            break;
          }
        i = end + 1;
      } else if (markup[i] == '<') {
        std::size_t k = i + 1;
        while (k < n && markup[k] != ' ' && markup[k] != '>') ++k;
        Node* node = namedElement(markup.substr(i + 1, k - i - 1));
        k = readAttributes(markup, k, node);
        place(node, i);
        if (!(node->tag && (node->tag->model & Empty))) open.push_back(node);
        i = k + 1;
      } else {
        std::size_t end = markup.find('<', i);
        if (end == std::string::npos) end = n;
        place(text(markup.substr(i, end - i).c_str()), i);
        i = end;
      }
    }
  }

  /// Sets the level and runs the checker.
  void runAt(std::uint32_t level) {
    doc->options.value[+OptionId::AccessibilityCheck] = level;
    runAccessibilityChecks(*doc);
  }

  /// Builds the markup (after the quiet prelude unless bare), runs at the
  /// level and gives the codes reported: "1001 1008", with "advice" for each
  /// table-header advice text. Other output shows as "?" and the line.
  std::string codesFor(const std::string& markup, std::uint32_t level, bool bare = false) {
    releaseNodes(*doc, &doc->root);
    captured.clear();
    build(bare ? markup : kQuietPrelude + markup);
    runAt(level);
    return takeCodes();
  }

  /// The captured output after the banner, as codes; then cleared.
  std::string takeCodes() {
    std::string out = captured;
    captured.clear();
    if (out.rfind(kBanner, 0) != 0) return "no banner: " + out;
    out.erase(0, std::string(kBanner).size());
    std::string codes;
    std::size_t pos = 0;
    auto add = [&codes](const std::string& word) { codes += (codes.empty() ? "" : " ") + word; };
    while (pos < out.size()) {
      if (out.compare(pos, std::string(kTableHeaderAdviceText).size(), kTableHeaderAdviceText) == 0) {
        add("advice");
        pos += std::string(kTableHeaderAdviceText).size();
        continue;
      }
      std::size_t end = out.find('\n', pos);
      if (end == std::string::npos) end = out.size();
      std::string line = out.substr(pos, end - pos);
      pos = end + 1;
      if (line.rfind("line ", 0) == 0) line = line.substr(line.find(" - ") + 3);
      add(codeOfLine(line));
    }
    return codes;
  }

  static std::string codeOfLine(const std::string& line) {
    if (line.rfind("Access: ", 0) == 0) {
      for (std::uint32_t code = 1001; code <= 1131; ++code) {
        const char* format = messageFormat(static_cast<MessageCode>(code));
        if (format && line.substr(8) == format) return std::to_string(code);
      }
    }
    return "?" + line;
  }

 private:
  Node* spanNode(NodeKind kind, const std::string& content) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = kind;
    node->start = lexer->size;
    appendRaw(content.c_str());
    node->end = lexer->size;
    return node;
  }

  Node* namedElement(const std::string& name) {
    Node* node = allocNode(*doc->allocator, lexer);
    node->kind = NodeKind::StartTagNode;
    node->element = dupString(*doc->allocator, name.c_str());
    node->tag = lookupTag(*doc, node->element);
    node->start = node->end = lexer->size;
    return node;
  }

  // Reads attributes up to the closing ">", returning its index.
  std::size_t readAttributes(const std::string& markup, std::size_t k, Node* node) {
    const std::size_t n = markup.size();
    for (;;) {
      while (k < n && markup[k] == ' ') ++k;
      if (k >= n || markup[k] == '>') return k;
      std::size_t nameEnd = k;
      while (nameEnd < n && markup[nameEnd] != '=' && markup[nameEnd] != ' ' && markup[nameEnd] != '>') ++nameEnd;
      const std::string name = markup.substr(k, nameEnd - k);
      k = nameEnd;
      if (k < n && markup[k] == '=') {
        ++k;
        std::string value;
        if (markup[k] == '"') {
          const std::size_t close = markup.find('"', k + 1);
          value = markup.substr(k + 1, close - k - 1);
          k = close + 1;
        } else {
          std::size_t end = k;
          while (end < n && markup[end] != ' ' && markup[end] != '>') ++end;
          value = markup.substr(k, end - k);
          k = end;
        }
        appendNewAttr(*doc, node, name.c_str(), value.c_str());
      } else if (name == "implicit") {
        node->implicit = true;
      } else {
        appendNewAttr(*doc, node, name.c_str(), nullptr);
      }
    }
  }

  std::size_t positionSeen_ = 0;
};

/// One case: markup and the codes expected at levels 1, 2 and 3.
struct LevelCase {
  const char* name;
  std::string markup;
  const char* level1;
  const char* level2;
  const char* level3;
};

inline std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }

}  // namespace vexa::test
