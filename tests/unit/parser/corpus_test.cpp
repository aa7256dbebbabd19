// Every #data section of the html5lib tree-construction inputs goes through
// the HTML parser: none may crash, hang, leak or upset the sanitizers, and
// every tree must keep its links. The inputs are read where they are; the
// test is skipped when the folder is absent. VEXA_CORPUS_DIR names another
// folder.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parser_fixture.h"
#include "support/corpus.h"

namespace vexa::test {
namespace {


using CorpusTest = ParserTest;

TEST_F(CorpusTest, EveryTreeConstructionInputParses) {
  const std::vector<std::string> files = corpusFiles();
  if (files.empty()) GTEST_SKIP() << "no html5lib tree-construction folder";

  std::size_t inputs = 0;
  for (const std::string& file : files) {
    const std::vector<std::string> sections = dataSections(corpusDir() + "/" + file);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      SCOPED_TRACE(file + " #" + std::to_string(i + 1));
      parse(sections[i]);
      ASSERT_TRUE(verifyTreeLinks(&doc->root));
      ASSERT_TRUE(htmlOf(*doc)) << sections[i];
      captured.clear();
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 1000u);
}

}  // namespace
}  // namespace vexa::test
