// Documents on different threads share nothing: eight threads each create,
// configure, parse, clean, diagnose, save and release documents of their own
// at the same time, and every result must be the one the same work gives on
// one thread. Some documents write their messages to an error file of their
// own, some to the standard error they all share: there every line must
// arrive whole, never mixed with another document's bytes.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vexa/vexa.h"

namespace vexa {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 6;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A configuration whose every line draws a message: unknown names, bad
// values and bytes that are no characters in ascii (each one a warning), so
// that one document gathers more than a buffer's worth of message lines.
std::string badConfiguration() {
  std::string text = "no-such-option: 1\nwrap: lots\nindent: sideways\n";
  for (int i = 0; i < 400; ++i) text += "alt-text: x\x81y\x9f" + std::to_string(i) + "\n";
  return text;
}

struct Job {
  const char* name;
  std::string page;           ///< The input document's bytes.
  std::string configuration;  ///< Read before the parse; empty: none.
  bool errorFile;             ///< Messages to a file of the document's own, else to standard error.
};

const std::vector<Job>& jobs() {
  static const std::vector<Job> list = {
      {"plain page, messages to its file", "<p>text</p>\n", "", true},
      {"bad configuration, messages to its file", "<p>text</p>\n", badConfiguration(), true},
      {"UTF-16 mark while latin1, messages to its file", std::string("\xff\xfe<\0p\0>\0", 8), "", true},
      {"bad configuration, messages to standard error", "<p>x</p>\n", badConfiguration(), false},
      {"UTF-8 mark while latin1, messages to standard error", "\xef\xbb\xbf<p>caf\xc3\xa9</p>\n", "", false},
  };
  return list;
}

struct Result {
  int parsed = 0, cleaned = 0, diagnosed = 0, saved = 0;
  int errors = 0, warnings = 0;
  std::string output;    ///< The saved file.
  std::string messages;  ///< The error file, when the job has one.

  bool operator==(const Result&) const = default;
};

// One document from creation to release; its files are named after `tag`,
// so that no two runs share one.
Result runJob(const Job& job, const std::string& dir, const std::string& tag) {
  const std::string page = dir + "/page-" + tag + ".html";
  const std::string config = dir + "/config-" + tag + ".txt";
  const std::string out = dir + "/out-" + tag + ".html";
  const std::string errors = dir + "/errors-" + tag + ".txt";
  writeFile(page, job.page);
  if (!job.configuration.empty()) writeFile(config, job.configuration);

  Result r;
  Document* doc = createDocument();
  if (job.errorFile) {
    EXPECT_NE(setErrorFile(doc, errors.c_str()), nullptr);
  }
  if (!job.configuration.empty()) {
    EXPECT_EQ(loadConfigFile(doc, config.c_str()), 1);
  }
  r.parsed = parseFile(doc, page.c_str());
  r.cleaned = cleanAndRepair(doc);
  r.diagnosed = runDiagnostics(doc);
  r.saved = saveToFile(doc, out.c_str());
  r.errors = errorCount(doc);
  r.warnings = warningCount(doc);
  releaseDocument(doc);  // closes the error file

  r.output = readFile(out);
  if (job.errorFile) r.messages = readFile(errors);
  for (const std::string& path : {page, config, out, errors}) std::remove(path.c_str());
  return r;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Standard error goes to a file for the life of the object.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    dup2(fd, 2);
    close(fd);
  }
  ~CapturedStandardError() { restore(); }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;

  /// Everything written since the capture began; standard error is back.
  std::string finish() {
    restore();
    const std::string text = readFile(path_);
    std::remove(path_.c_str());
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

TEST(Threads, DocumentsOnEightThreadsGiveTheirOneThreadResults) {
  char dirName[] = "/tmp/vexa-threads-XXXXXX";
  ASSERT_NE(mkdtemp(dirName), nullptr);
  const std::string dir = dirName;
  const std::vector<Job>& list = jobs();

  // The reference: every job once, on this thread alone.
  std::vector<Result> expected;
  std::string expectedErrors;
  {
    CapturedStandardError capture(dir + "/stderr-one.txt");
    for (std::size_t j = 0; j < list.size(); ++j) expected.push_back(runJob(list[j], dir, "one-" + std::to_string(j)));
    expectedErrors = capture.finish();
  }
  ASSERT_FALSE(expectedErrors.empty()) << "the standard-error jobs print messages";
  ASSERT_GT(expectedErrors.size(), 16u * 1024) << "more than one buffer of message lines";
  for (std::size_t j = 1; j < list.size(); ++j) {
    if (list[j].errorFile) {
      EXPECT_FALSE(expected[j].messages.empty()) << list[j].name;
    }
  }

  // The same jobs on eight threads at once, several rounds each.
  std::vector<std::vector<Result>> got(kThreads);
  std::string sharedErrors;
  {
    CapturedStandardError capture(dir + "/stderr-many.txt");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int round = 0; round < kRounds; ++round)
          for (std::size_t j = 0; j < list.size(); ++j)
            got[t].push_back(runJob(list[j], dir, std::to_string(t) + "-" + std::to_string(round) + "-" + std::to_string(j)));
      });
    }
    for (std::thread& thread : threads) thread.join();
    sharedErrors = capture.finish();
  }

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(got[t].size(), kRounds * list.size());
    for (std::size_t i = 0; i < got[t].size(); ++i) {
      const std::size_t j = i % list.size();
      EXPECT_TRUE(got[t][i] == expected[j]) << "thread " << t << ", round " << i / list.size() << ": " << list[j].name;
    }
  }

  // Standard error holds every line of the one-thread run, once per run, each
  // whole: lines of different documents may alternate, but never mix.
  std::map<std::string, int> want, have;
  for (const std::string& line : linesOf(expectedErrors)) want[line] += kThreads * kRounds;
  for (const std::string& line : linesOf(sharedErrors)) ++have[line];
  EXPECT_TRUE(want == have) << "standard error lines differ from the one-thread run repeated";
  EXPECT_EQ(sharedErrors.size(), expectedErrors.size() * kThreads * kRounds);

  rmdir(dir.c_str());
}

}  // namespace
}  // namespace vexa
