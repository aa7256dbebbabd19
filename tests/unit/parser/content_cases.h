#pragma once
// Table-driven content parser cases: an input parsed as a whole document, the
// tree under the body and the messages. Besides the lines the parser fixture
// drops, the runner drops "inserting implicit <body>" (every fragment gets
// one) and the "previously mentioned" follow-up lines.

#include <ostream>
#include <string>

#include "parser_fixture.h"

namespace vexa::test {

struct ContentCase {
  const char* name;
  const char* input;
  const char* tree;      ///< dumpChildren of the body
  const char* messages;  ///< one per line, without position prefix
};

inline std::ostream& operator<<(std::ostream& out, const ContentCase& c) { return out << c.name; }

class ContentParserTest : public ParserTest, public ::testing::WithParamInterface<ContentCase> {
 public:
  /// The messages without the lines every fragment produces.
  std::string caseMessages() {
    std::string out;
    const std::string all = takeMessages();
    std::size_t pos = 0;
    while (pos < all.size()) {
      const std::size_t end = all.find('\n', pos);
      const std::string line = all.substr(pos, end - pos);
      pos = end + 1;
      if (line == "Warning: inserting implicit <body>" || line.find("previously mentioned") != std::string::npos)
        continue;
      out += line + "\n";
    }
    return out;
  }

  void check(const ContentCase& c) {
    Node* body = parse(c.input);
    EXPECT_EQ(dumpChildren(body), c.tree) << c.input;
    EXPECT_EQ(caseMessages(), c.messages) << c.input;
  }
};

/// A readable test name from the case name.
inline std::string caseName(const ::testing::TestParamInfo<ContentCase>& info) {
  std::string out;
  bool upper = true;
  for (const char* p = info.param.name; *p; ++p) {
    const char c = *p;
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      upper = true;
      continue;
    }
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return out;
}

}  // namespace vexa::test
