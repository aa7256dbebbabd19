#pragma once
// Runs the real program for the tests that need a whole process: fork, exec
// with the configuration variables (HTML_VEXA, HOME, HOMEDRIVE, HOMEPATH)
// cleared, standard input from /dev/null, standard output and error into
// files, and a hang ended after 60 seconds.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace vexa::test {

/// One run of a program.
struct ProgramRun {
  std::string binary;                     ///< The program file to execute.
  std::string programName;                ///< Its first word (argv[0]); empty: the binary's path.
  std::vector<std::string> words;         ///< The words after the program name.
  std::vector<std::string> env;           ///< NAME=VALUE entries set on top; others are skipped.
  std::filesystem::path workDir;          ///< The working directory of the run.
  std::filesystem::path stdoutPath;       ///< Where standard output goes.
  std::filesystem::path stderrPath;       ///< Where standard error goes.
  bool distinctSanitizerExits = false;    ///< Make sanitizer reports exit 97-99, never a code of the program's.
};

/// How a run ended.
struct ProgramOutcome {
  bool exited = false;  ///< Ended by exit; `code` holds its status.
  int code = -1;
  int signal = 0;       ///< The signal that ended it, when not exited.
  bool timedOut = false;
};

/// The environment of a run: ours without the configuration variables, with
/// the run's own entries on top.
inline std::vector<std::string> runEnvironment(const ProgramRun& run) {
  std::vector<std::string> envStore;
  static const char* const kCleared[] = {"HTML_VEXA=", "HOME=", "HOMEDRIVE=", "HOMEPATH="};
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool cleared = false;
    for (const char* c : kCleared) cleared = cleared || entry.rfind(c, 0) == 0;
    if (!cleared) envStore.push_back(entry);
  }
  for (const auto& e : run.env) {
    // Only NAME=VALUE lines set a variable: a blank line (or one without "=")
    // would otherwise match, and remove, every variable of the environment.
    auto eq = e.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string key = e.substr(0, eq + 1);
    std::erase_if(envStore, [&](const std::string& s) { return s.rfind(key, 0) == 0; });
    envStore.push_back(e);
  }
  if (run.distinctSanitizerExits) {
    // A sanitizer report must not pass for one of the program's own exit codes.
    const std::pair<const char*, const char*> kSanitizerExits[] = {
        {"ASAN_OPTIONS=", "exitcode=99"}, {"UBSAN_OPTIONS=", "exitcode=98"}, {"LSAN_OPTIONS=", "exitcode=97"}};
    for (const auto& exit : kSanitizerExits) {
      const std::string prefix = exit.first;
      std::string value;
      std::erase_if(envStore, [&](const std::string& entry) {
        if (entry.rfind(prefix, 0) != 0) return false;
        value = entry.substr(prefix.size());
        return true;
      });
      envStore.push_back(prefix + value + (value.empty() ? "" : ":") + exit.second);
    }
  }
  return envStore;
}

inline ProgramOutcome runProgram(const ProgramRun& run) {
  std::string binary = run.binary;
  std::string programName = run.programName.empty() ? run.binary : run.programName;
  std::vector<std::string> argStore(run.words);
  std::vector<char*> argv{programName.data()};
  for (auto& w : argStore) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore = runEnvironment(run);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string outPath = run.stdoutPath.string();
  const std::string errPath = run.stderrPath.string();
  const std::string work = run.workDir.string();

  ProgramOutcome outcome;
  pid_t pid = fork();
  if (pid == 0) {
    // Relative capture paths name files in the working directory.
    if (chdir(work.c_str()) != 0) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(binary.c_str(), argv.data(), envp.data());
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

}  // namespace vexa::test
