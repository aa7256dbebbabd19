// Every "#data" section of the tree-construction corpus that sits beside the
// project (read in place; VEXA_CORPUS_DIR names another folder; skipped when
// it is absent) goes through the whole pipeline with XHTML output, as the
// library's user would run it: parseBuffer, cleanAndRepair, saveToSink with
// output-xhtml, force-output and quiet. Two properties are checked:
//   - the output is well-formed XML: xmllint (skipped when it is not
//     installed) reads the outputs in batches, many files per run;
//   - cleaning the output again changes nothing: the output parsed, cleaned
//     and saved once more with the same options gives the same bytes.
// The inputs for which a property does not hold yet are listed, with the
// reason, in corpus_known_failures.txt beside this file; the test fails for
// any other input, so a new failure is caught, and it names listed inputs
// that now pass so that the list can shrink.

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/corpus.h"
#include "vexa/option_id.h"
#include "vexa/vexa.h"

namespace {

using vexa::test::corpusDir;
using vexa::test::corpusFiles;
using vexa::test::dataSections;

bool appendToString(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return true;
}

// One run of the pipeline with XHTML output; the saved bytes.
std::string cleanAsXhtml(const std::string& input) {
  vexa::Document* doc = vexa::createDocument();
  std::string out;
  if (!doc) return out;
  vexa::setOption(doc, vexa::OptionId::OutputXhtml, 1);
  vexa::setOption(doc, vexa::OptionId::ForceOutput, 1);
  vexa::setOption(doc, vexa::OptionId::Quiet, 1);
  std::FILE* errors = vexa::setErrorFile(doc, "/dev/null");
  (void)errors;  // owned and closed by the document
  (void)vexa::parseBuffer(doc, input.data(), input.size());
  (void)vexa::cleanAndRepair(doc);
  (void)vexa::saveToSink(doc, appendToString, &out);
  vexa::releaseDocument(doc);
  return out;
}

bool haveXmllint() { return std::system("xmllint --version >/dev/null 2>&1") == 0; }

// The lines of xmllint's report about files, by file name (without folder).
// Undefined entities are left out when the output declares a DOCTYPE: its
// external subset (which xmllint does not read) defines them, so they are
// not a well-formedness error; without a DOCTYPE they are one.
std::map<std::string, std::string> xmllintProblems(const std::string& folder,
                                                   const std::vector<std::string>& names,
                                                   const std::map<std::string, bool>& hasDoctype) {
  std::map<std::string, std::string> problems;
  const std::size_t batch = 200;
  for (std::size_t first = 0; first < names.size(); first += batch) {
    std::string command = "cd '" + folder + "' && xmllint --noout --nonet";
    for (std::size_t i = first; i < names.size() && i < first + batch; ++i) command += " " + names[i];
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) continue;
    std::string report;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) report.append(buf, n);
    pclose(pipe);
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = line.substr(0, colon);
      auto known = hasDoctype.find(name);
      if (known == hasDoctype.end()) continue;  // a context line of the previous message
      if (line.find("error") == std::string::npos) continue;
      if (known->second && line.find("Entity '") != std::string::npos &&
          line.find("' not defined") != std::string::npos)
        continue;
      std::string& text = problems[name];
      if (text.empty()) text = line.substr(colon + 1);
    }
  }
  return problems;
}

// corpus_known_failures.txt: "<property> <file>#<section>" per line, the
// properties being well-formed and idempotent; "#" starts a comment.
std::set<std::string> knownFailures() {
  std::set<std::string> known;
  std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/unit/print/corpus_known_failures.txt");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t hash = line.find(" #");
    if (hash != std::string::npos) line.erase(hash);
    if (line.empty() || line[0] == '#') continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    known.insert(line);
  }
  return known;
}

struct TempFolder {
  std::string path;
  TempFolder() {
    char name[] = "/tmp/vexa-corpus-XXXXXX";
    if (mkdtemp(name)) path = name;
  }
  ~TempFolder() {
    if (!path.empty()) (void)std::system(("rm -rf '" + path + "'").c_str());
  }
};

TEST(CorpusOutputTest, XhtmlOutputIsWellFormedAndStable) {
  const std::vector<std::string> files = corpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << corpusDir();
  const bool lint = haveXmllint();
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());

  std::vector<std::string> names;            // output file names, in order
  std::map<std::string, std::string> ids;    // output file name -> "<file>#<section>"
  std::map<std::string, bool> hasDoctype;    // output file name -> declares a DOCTYPE
  std::map<std::string, std::string> found;  // "<property> <id>" -> why
  for (const std::string& file : files) {
    const std::vector<std::string> pages = dataSections(corpusDir() + "/" + file);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string id = file + "#" + std::to_string(i + 1);
      const std::string once = cleanAsXhtml(pages[i]);
      const std::string twice = cleanAsXhtml(once);
      if (once != twice) {
        std::size_t at = 0;
        while (at < once.size() && at < twice.size() && once[at] == twice[at]) ++at;
        found["idempotent " + id] = "second clean differs at byte " + std::to_string(at);
      }
      const std::string name = file.substr(0, file.size() - 4) + "-" + std::to_string(i + 1) + ".xhtml";
      std::ofstream(folder.path + "/" + name, std::ios::binary) << once;
      names.push_back(name);
      ids[name] = id;
      hasDoctype[name] = once.find("<!DOCTYPE") != std::string::npos;
    }
  }
  if (lint) {
    for (const auto& [name, why] : xmllintProblems(folder.path, names, hasDoctype))
      found["well-formed " + ids[name]] = why;
  }

  const std::set<std::string> known = knownFailures();
  std::ostringstream fresh;
  std::ostringstream mended;
  for (const auto& [what, why] : found)
    if (!known.count(what)) fresh << "  " << what << ":" << why << "\n";
  for (const std::string& what : known) {
    if (found.count(what)) continue;
    if (!lint && what.rfind("well-formed ", 0) == 0) continue;
    mended << "  " << what << "\n";
  }
  EXPECT_TRUE(fresh.str().empty()) << "inputs that fail and are not in corpus_known_failures.txt:\n"
                                   << fresh.str();
  if (!mended.str().empty())
    std::printf("listed in corpus_known_failures.txt but now passing:\n%s", mended.str().c_str());
  if (!lint) GTEST_SKIP() << "xmllint is not installed: only the second clean was checked";
}

}  // namespace
