#pragma once
// Runs the real program in a folder for the console tests: the configuration
// variables cleared, standard output and error captured in run.stdout and
// run.stderr of that folder, a hang ended after 60 seconds.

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

namespace console_test {

struct Outcome {
  bool exited = false;
  int code = -1;
  int signal = 0;
  bool timedOut = false;
};

// Runs the program in `dir` with the words; its output goes to files there.
inline Outcome runProgram(const std::filesystem::path& dir, const std::vector<std::string>& words) {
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

}  // namespace console_test
