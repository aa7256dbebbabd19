// Random command lines and argument files run through the real program: every
// run must end with an exit code from 0 to 3, never by a signal or a hang.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "commands.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  bool exited = false;
  int code = -1;
  int signal = 0;
  bool timedOut = false;
};

// Runs the program in `dir` with the words; its output goes to files there.
Outcome runProgram(const fs::path& dir, const std::vector<std::string>& words) {
  std::string binary = VEXA_BINARY;
  std::vector<std::string> store(words);
  std::vector<char*> argv{binary.data()};
  for (auto& w : store) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("HTML_VEXA=", 0) == 0 || entry.rfind("HOME=", 0) == 0 ||
        entry.rfind("HOMEDRIVE=", 0) == 0 || entry.rfind("HOMEPATH=", 0) == 0)
      continue;
    envStore.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string work = dir.string();

  Outcome outcome;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = open("run.stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("run.stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid < 0) return outcome;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class RandomWords {
 public:
  explicit RandomWords(unsigned seed) : rng_(seed) {}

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
        "@long.txt", "@missing.txt", "@empty.txt", "/?", "-", "--", "---", "-imu", "-bq",
        "-bcemnqu", "--wrap", "--indent-spaces", "--no-such-option", "--quiet", "--error-file",
        "--output-file", "-wrap", "x", "0", "yes", "auto", "utf8", "", "errors.txt", "out.html",
        "-f", "-o", "-config", "cfg.txt", "-m", "-keep-time", "-access", "4294967296"};
    switch (below(6)) {
      case 0: {
        const vexa::CommandDef& row = vexa::kCommands[below(vexa::kCommandCount)];
        std::string spelling = row.spellings[0];
        return spelling.substr(0, spelling.find(' '));
      }
      case 1: return binary(1 + below(40));
      case 2: return std::string(below(4) == 0 ? 100000 : 300, "a-@\"/;"[below(6)]);
      default: return kFixed[below(std::size(kFixed))];
    }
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
  writeFile(dir / "self.txt", "-q\n@self.txt\n");
  writeFile(dir / "binary.txt", random.binary(2000));
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += (i % 7 == 0 ? "; comment\n" : "-q\n");
  writeFile(dir / "long.txt", lines);
  std::string args;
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
    std::vector<std::string> words = random.line(8);
    Outcome outcome = runProgram(dir, words);
    std::string shown;
    for (const auto& w : words) shown += "[" + (w.size() > 60 ? w.substr(0, 60) + "..." : w) + "] ";
    EXPECT_FALSE(outcome.timedOut) << "run " << run << ": " << shown;
    ASSERT_TRUE(outcome.exited) << "run " << run << " ended by signal " << outcome.signal << ": " << shown;
    EXPECT_GE(outcome.code, 0) << "run " << run << ": " << shown;
    EXPECT_LE(outcome.code, 3) << "run " << run << ": " << shown;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
