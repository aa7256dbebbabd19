// Random command lines and argument files run through the real program: every
// run must end with an exit code from 0 to 3, never by a signal or a hang.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands.h"
#include "unit/console/run_program.h"

namespace {

namespace fs = std::filesystem;
using console_test::Outcome;
using console_test::runProgram;

// Builds random but repeatable command lines, fills a folder with pages and awkward argument
// files, and runs the real program there 150 times. One generator supplies both the file contents
// and the words, so the order of the draws is part of the test: the folder is prepared first, then
// the line is drawn. Only the way a run ends is checked, not what it writes.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class RandomWords {
 public:
  // The same seed gives the same mt19937 numbers, but the standard leaves the distribution's
  // mapping open, so another standard library may produce other command lines.
  explicit RandomWords(unsigned seed) : rng_(seed) {}

  // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap to the largest size_t.
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  // Bytes other than NUL and "/", so that every file the program may create
  // stays inside the working folder.
  std::string binary(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      char c = static_cast<char>(1 + below(255));
      text += c == '/' ? 'x' : c;
    }
    return text;
  }

  std::string word() {
    static const char* const kFixed[] = {
        "page.html", "empty.html", "missing.html", "@args.txt", "@self.txt", "@binary.txt",
        "@long.txt", "@huge.txt", "@missing.txt", "@empty.txt", "/?", "-", "--", "---", "-imu", "-bq",
        "-bcemnqu", "--wrap", "--indent-spaces", "--no-such-option", "--quiet", "--error-file",
        "--output-file", "-wrap", "x", "0", "yes", "auto", "utf8", "", "errors.txt", "out.html",
        "-f", "-o", "-config", "cfg.txt", "-m", "-keep-time", "-access", "4294967296"};
    // Half of the draws (3, 4 and 5) take a fixed word; a command spelling, random bytes and one
    // long repeated character get a sixth each.
    switch (below(6)) {
      case 0: {
        const vexa::CommandDef& row = vexa::kCommands[below(vexa::kCommandCount)];
        std::string spelling = row.spellings[0];
        return spelling.substr(0, spelling.find(' '));
      }
      case 1: return binary(1 + below(40));
      // below(6) must match the six characters of the literal. One word in four has 100,000
      // characters, the others 300.
      case 2: return std::string(below(4) == 0 ? 100000 : 300, "a-@\"/;"[below(6)]);
      default: return kFixed[below(std::size(kFixed))];
    }
  }

  // Commands that do not end the run early, each with a value it accepts,
  // then the input file: these runs go through the whole pipeline.
  std::vector<std::string> validLine() {
    static const char* const kValues[] = {"0", "1", "3", "72", "auto", "yes", "no", "en"};
    std::vector<std::string> words;
    for (std::size_t n = below(6); n > 0; --n) {
      const vexa::CommandDef& row = vexa::kCommands[below(vexa::kCommandCount)];
      // A skipped row is not replaced by another draw, so the line may end up with fewer commands
      // than n.
      if (row.category == 3 || row.handler == vexa::kCommands[1].handler) continue;  // listings, -config
      std::string spelling = row.spellings[0];
      words.push_back(spelling.substr(0, spelling.find(' ')));
      if (row.arg == vexa::CommandArg::Next)
        words.push_back(words.back() == "-output" || words.back() == "-file" ? "out.txt" : kValues[below(std::size(kValues))]);
    }
    words.push_back("page.html");
    return words;
  }

  std::vector<std::string> line(std::size_t maxWords) {
    std::vector<std::string> words;
    std::size_t n = below(maxWords + 1);
    for (std::size_t i = 0; i < n; ++i) words.push_back(word());
    return words;
  }

 private:
  std::mt19937 rng_;
};

// Leaves only what a run may not change so every run sees the same folder.
void prepareFolder(const fs::path& dir, RandomWords& random) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  writeFile(dir / "page.html", "<html><body><p>hello</p></body></html>\n");
  writeFile(dir / "empty.html", "");
  writeFile(dir / "empty.txt", "");
  writeFile(dir / "cfg.txt", "wrap: 72\nindent: auto\nnonsense here\n");
  // Names itself, so following it without a limit would not end.
  writeFile(dir / "self.txt", "-q\n@self.txt\n");
  writeFile(dir / "binary.txt", random.binary(2000));
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += (i % 7 == 0 ? "; comment\n" : "-q\n");
  writeFile(dir / "long.txt", lines);
  writeFile(dir / "huge.txt", "-o " + std::string(200000, 'h') + "\n--wrap\n");
  std::string args;
  // An empty word would only make a blank line, and a leading "@" would name a further file, so
  // both become "x".
  for (const auto& w : random.line(12)) args += (w.empty() || w[0] == '@' ? "x" : w) + "\n";
  writeFile(dir / "args.txt", args);
}

TEST(RandomCommandLines, NeverCrash) {
  std::string base = (fs::temp_directory_path() / "vexa-random-XXXXXX").string();
  ASSERT_NE(mkdtemp(base.data()), nullptr);
  fs::path dir = base;

  RandomWords random(20120111u);
  for (int run = 0; run < 150; ++run) {
    prepareFolder(dir, random);
    // Runs 0, 3, 6 up to 147 use valid lines: 50 of the 150.
    std::vector<std::string> words = run % 3 == 0 ? random.validLine() : random.line(8);
    Outcome outcome = runProgram(dir, words);
    std::string shown;
    // Cuts words to 60 bytes so that a 100,000-character word does not flood the failure message.
    for (const auto& w : words) shown += "[" + (w.size() > 60 ? w.substr(0, 60) + "..." : w) + "] ";
    EXPECT_FALSE(outcome.timedOut) << "run " << run << ": " << shown;
    // Ends the test at the first such run, so the timeout is checked before it and a hang is still
    // reported as one.
    ASSERT_TRUE(outcome.exited) << "run " << run << " ended by signal " << outcome.signal << ": " << shown;
    EXPECT_GE(outcome.code, 0) << "run " << run << ": " << shown;
    EXPECT_LE(outcome.code, 3) << "run " << run << ": " << shown;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
