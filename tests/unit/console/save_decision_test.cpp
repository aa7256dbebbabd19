// Whether a run writes the document, through the real program: errors keep
// the output file from being made and the input from being backed up or
// rewritten unless force-output is set, and the exit code stays 2 either way.
// An error file that cannot be opened is the error here: it is reported at
// error level and counted like any problem in the document.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/console/run_program.h"

namespace {

namespace fs = std::filesystem;

const char kPage[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html><head><title>t</title></head><body><p>hi</p></body></html>\n";

struct SaveCase {
  const char* name;
  std::vector<std::string> words;
  int exitCode;
  bool outputMade;   // out.html exists afterwards
  bool backupMade;   // page.old exists afterwards, holding the input
};

// clang-format off
const SaveCase kSaveCases[] = {
  { "clean run writes the output file",
    {"-q", "-o", "out.html", "page.html"},                                                   0, true,  false },
  { "errors keep the output file from being made",
    {"-q", "-f", "nodir/errs.txt", "-o", "out.html", "page.html"},                           2, false, false },
  { "force-output writes despite errors, exit code still 2",
    {"-q", "-f", "nodir/errs.txt", "--force-output", "yes", "-o", "out.html", "page.html"}, 2, true,  false },
  { "errors leave a write-back input untouched",
    {"-q", "-f", "nodir/errs.txt", "-m", "page.html"},                                       2, false, false },
  { "force-output writes back despite errors after the backup",
    {"-q", "-f", "nodir/errs.txt", "--force-output", "yes", "-m", "page.html"},             2, false, true  },
};
// clang-format on

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveDecision, ErrorsAndForceOutput) {
  for (const SaveCase& c : kSaveCases) {
    std::string base = (fs::temp_directory_path() / "vexa-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const fs::path dir = base;
    std::ofstream(dir / "page.html", std::ios::binary) << kPage;

    console_test::Outcome outcome = console_test::runProgram(dir, c.words);
    ASSERT_TRUE(outcome.exited) << c.name << ": signal " << outcome.signal;
    EXPECT_EQ(outcome.code, c.exitCode) << c.name << "\n" << readAll(dir / "run.stderr");
    EXPECT_EQ(fs::exists(dir / "out.html"), c.outputMade) << c.name;
    EXPECT_EQ(fs::exists(dir / "page.old"), c.backupMade) << c.name;
    if (c.backupMade) {
      EXPECT_EQ(readAll(dir / "page.old"), kPage) << c.name;
      EXPECT_TRUE(fs::exists(dir / "page.html")) << c.name;
    } else {
      EXPECT_EQ(readAll(dir / "page.html"), kPage) << c.name;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
