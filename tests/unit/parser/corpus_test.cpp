// Every #data section of the html5lib tree-construction inputs goes through
// the HTML parser: none may crash, hang, leak or upset the sanitizers, and
// every tree must keep its links. The inputs are read where they are; the
// test is skipped when the folder is absent. VEXA_HTML5LIB_TREE names another
// folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parser_fixture.h"

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

static fs::path corpusFolder() {
  if (const char* given = std::getenv("VEXA_HTML5LIB_TREE")) return given;
  for (const fs::path& candidate : {fs::path(VEXA_TEST_DATA_DIR) / "../../shared/corpus/html5lib-tree",
                                    fs::path("/work/shared/corpus/html5lib-tree")})
    if (fs::is_directory(candidate)) return candidate;
  return {};
}

// The inputs of one file: the lines after each "#data" up to the next line
// that starts a section, without the last line break.
static std::vector<std::string> dataSections(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> sections;
  std::string line;
  bool inData = false;
  std::string data;
  while (std::getline(in, line)) {
    if (line == "#data") {
      if (inData) sections.push_back(data);
      inData = true;
      data.clear();
      continue;
    }
    if (inData && !line.empty() && line[0] == '#') {
      if (!data.empty() && data.back() == '\n') data.pop_back();
      sections.push_back(data);
      inData = false;
      continue;
    }
    if (inData) data += line + "\n";
  }
  if (inData) sections.push_back(data);
  return sections;
}

using CorpusTest = ParserTest;

TEST_F(CorpusTest, EveryTreeConstructionInputParses) {
  const fs::path folder = corpusFolder();
  if (folder.empty()) GTEST_SKIP() << "no html5lib tree-construction folder";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".dat") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  std::size_t inputs = 0;
  for (const fs::path& file : files) {
    const std::vector<std::string> sections = dataSections(file);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      SCOPED_TRACE(file.filename().string() + " #" + std::to_string(i + 1));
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
