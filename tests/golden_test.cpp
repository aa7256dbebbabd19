// Golden cases: the real program run on the case folders below the golden
// directory, one test per folder <area>/<case>.
//
// A case folder holds:
//   args            the command-line words after the program name, one per line
//                   (an empty or missing file means no words);
//   env             optional NAME=VALUE lines set for the run;
//   absent          optional file names that must not exist after the run;
//   stdout-to       optional path standard output is sent to instead of being
//                   captured (such as /dev/full, to make every write fail);
//   expected.out    standard output (missing = must be empty);
//   expected.err    standard error (missing = must be empty);
//   expected.exit   the exit code (missing = 0);
//   expected.files/ optional files that must exist afterwards with these bytes;
//   anything else   copied into a fresh empty folder, the run's working directory.
// In args, env and the expected texts, @DIR@ stands for that folder's absolute
// path. The run starts with HTML_VEXA, HOME, HOMEDRIVE and HOMEPATH cleared,
// and the program's first word (its name) is "vexa".

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  std::string name;  // "<area>/<case>"
  fs::path dir;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> listCases() {
  std::vector<GoldenCase> cases;
  std::error_code ec;
  fs::path root = VEXA_GOLDEN_DIR;
  if (!fs::is_directory(root, ec)) return cases;
  for (const auto& area : fs::directory_iterator(root, ec)) {
    if (!area.is_directory()) continue;
    for (const auto& one : fs::directory_iterator(area.path(), ec)) {
      if (!one.is_directory()) continue;
      cases.push_back({area.path().filename().string() + "/" + one.path().filename().string(),
                       one.path()});
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
  return cases;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Lines of a text file; a final line feed does not start another (empty) line,
// but empty lines in between are kept as empty words.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool isControlFile(const std::string& name) {
  return name == "args" || name == "env" || name == "absent" || name == "stdout-to" ||
         name.rfind("expected.", 0) == 0;
}

// Shows a byte string readably: control bytes and bytes above 126 escaped.
std::string visible(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A readable account of how two byte strings differ: the first differing line
// and both texts in full.
std::string describeMismatch(const std::string& what, const std::string& expected,
                             const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  auto line = 1 + std::count(expected.begin(), expected.begin() + static_cast<long>(at), '\n');
  std::ostringstream msg;
  msg << what << " differs at byte " << at << " (line " << line << ")\n"
      << "--- expected (" << expected.size() << " bytes) ---\n"
      << visible(expected) << "\n--- actual (" << actual.size() << " bytes) ---\n"
      << visible(actual) << "\n--- end ---";
  return msg.str();
}

struct RunResult {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs the program in `workDir` with the given words and environment; standard
// output and error go to files in `captureDir`, standard output to `stdoutTo`
// instead when that is given.
RunResult runProgram(const fs::path& workDir, const fs::path& captureDir,
                     const std::vector<std::string>& words, const std::vector<std::string>& env,
                     const fs::path& stdoutTo) {
  vexa::test::ProgramRun run;
  run.binary = VEXA_BINARY;
  // The program sees itself as plain "vexa", as when it is found on the PATH,
  // so that texts quoting the program name do not depend on the build folder.
  run.programName = "vexa";
  run.words = words;
  run.env = env;
  run.workDir = workDir;
  run.stdoutPath = stdoutTo.empty() ? captureDir / "stdout" : stdoutTo;
  run.stderrPath = captureDir / "stderr";
  const vexa::test::ProgramOutcome outcome = vexa::test::runProgram(run);

  RunResult result;
  result.exited = outcome.exited;
  result.exitCode = outcome.code;
  result.signal = outcome.signal;
  result.timedOut = outcome.timedOut;
  if (stdoutTo.empty()) result.out = readFile(run.stdoutPath).value_or("");
  result.err = readFile(run.stderrPath).value_or("");
  return result;
}

fs::path makeTempDir(const char* label) {
  std::string base = (fs::temp_directory_path() / (std::string("vexa-golden-") + label + "-XXXXXX")).string();
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return fs::canonical(buf.data());
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, MatchesExpected) {
  const GoldenCase& c = GetParam();
  fs::path work = makeTempDir("work");
  fs::path capture = makeTempDir("capture");
  ASSERT_FALSE(work.empty()) << "cannot make a working folder";
  ASSERT_FALSE(capture.empty()) << "cannot make a capture folder";
  const std::string dirText = work.string();

  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(c.dir)) {
    std::string name = entry.path().filename().string();
    if (isControlFile(name)) continue;
    fs::copy(entry.path(), work / name, fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "cannot copy " << name << ": " << ec.message();
  }

  std::vector<std::string> words, env;
  if (auto text = readFile(c.dir / "args")) words = splitLines(replaceAll(*text, "@DIR@", dirText));
  if (auto text = readFile(c.dir / "env")) env = splitLines(replaceAll(*text, "@DIR@", dirText));

  fs::path stdoutTo;
  if (auto text = readFile(c.dir / "stdout-to")) {
    auto lines = splitLines(*text);
    if (!lines.empty()) stdoutTo = lines[0];
  }
  RunResult run = runProgram(work, capture, words, env, stdoutTo);

  EXPECT_FALSE(run.timedOut) << c.name << ": the program did not finish within 60 seconds";
  EXPECT_TRUE(run.exited) << c.name << ": the program ended by signal " << run.signal;

  int expectedExit = 0;
  if (auto text = readFile(c.dir / "expected.exit")) expectedExit = std::atoi(text->c_str());
  EXPECT_EQ(run.exitCode, expectedExit) << c.name << ": exit code\nstderr:\n" << visible(run.err);

  std::string expectedOut = replaceAll(readFile(c.dir / "expected.out").value_or(""), "@DIR@", dirText);
  std::string expectedErr = replaceAll(readFile(c.dir / "expected.err").value_or(""), "@DIR@", dirText);
  if (run.out != expectedOut) ADD_FAILURE() << c.name << ": " << describeMismatch("standard output", expectedOut, run.out);
  if (run.err != expectedErr) ADD_FAILURE() << c.name << ": " << describeMismatch("standard error", expectedErr, run.err);

  fs::path wantedFiles = c.dir / "expected.files";
  if (fs::is_directory(wantedFiles, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(wantedFiles)) {
      if (!entry.is_regular_file()) continue;
      fs::path rel = fs::relative(entry.path(), wantedFiles);
      std::string wanted = replaceAll(readFile(entry.path()).value_or(""), "@DIR@", dirText);
      auto actual = readFile(work / rel);
      if (!actual) {
        ADD_FAILURE() << c.name << ": expected file " << rel.string() << " does not exist";
      } else if (*actual != wanted) {
        ADD_FAILURE() << c.name << ": " << describeMismatch("file " + rel.string(), wanted, *actual);
      }
    }
  }
  if (auto text = readFile(c.dir / "absent")) {
    for (const auto& name : splitLines(replaceAll(*text, "@DIR@", dirText))) {
      if (name.empty()) continue;
      EXPECT_FALSE(fs::exists(work / name, ec)) << c.name << ": file " << name << " should not exist";
    }
  }

  fs::remove_all(work, ec);
  fs::remove_all(capture, ec);
}

std::string caseTestName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name;
  for (char ch : info.param.name) {
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    name += ok ? ch : '_';
  }
  return name;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenTest);
INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(listCases()), caseTestName);

}  // namespace
