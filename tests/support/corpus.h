#pragma once
// The html5lib tree-construction corpus that sits beside the checkout, read
// in place by the tests that run hostile inputs: its folder, its files and
// the documents of their "#data" sections.

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vexa::test {

/// VEXA_CORPUS_DIR when set; else the corpus beside the checkout, or beside
/// the folder that holds the work trees; "" when there is none.
inline std::string corpusDir() {
  const char* given = std::getenv("VEXA_CORPUS_DIR");
  if (given && *given) return given;
  for (const char* up : {"/../../shared/corpus/html5lib-tree", "/../../../shared/corpus/html5lib-tree"}) {
    const std::string candidate = std::string(VEXA_TEST_DATA_DIR) + up;
    if (DIR* dir = opendir(candidate.c_str())) {
      closedir(dir);
      return candidate;
    }
  }
  return "";
}

/// The names of the corpus's ".dat" files, sorted; empty without a corpus.
inline std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  const std::string folder = corpusDir();
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (!dir) return files;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) files.push_back(name);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

/// The documents of one corpus file: the lines after each "#data" up to the
/// next line that starts a section, joined by line feeds (no final one).
inline std::vector<std::string> dataSections(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> documents;
  std::string line;
  bool inData = false;
  std::string current;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') {
      if (inData) documents.push_back(current);
      inData = line == "#data";
      current.clear();
      continue;
    }
    if (inData) current += (current.empty() ? "" : "\n") + line;
  }
  if (inData) documents.push_back(current);
  return documents;
}

}  // namespace vexa::test
