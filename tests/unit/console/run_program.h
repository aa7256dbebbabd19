#pragma once
// Runs the real program in a folder for the console tests: the configuration
// variables cleared, standard output and error captured in run.stdout and
// run.stderr of that folder, a hang ended after 60 seconds.

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace console_test {

using Outcome = vexa::test::ProgramOutcome;

// Runs the program in `dir` with the words; its output goes to files there.
inline Outcome runProgram(const std::filesystem::path& dir, const std::vector<std::string>& words) {
  vexa::test::ProgramRun run;
  run.binary = VEXA_BINARY;
  run.words = words;
  run.workDir = dir;
  run.stdoutPath = "run.stdout";
  run.stderrPath = "run.stderr";
  run.distinctSanitizerExits = true;
  return vexa::test::runProgram(run);
}

}  // namespace console_test
