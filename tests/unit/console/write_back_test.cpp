// Write-back through the real program: the file keeps its times when asked,
// the backups rotate, and no temporary file is left beside the input.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "unit/console/run_program.h"

namespace {

namespace fs = std::filesystem;

const char kPage[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html><head><title>t</title></head><body><p>hi</p></body></html>\n";

class WriteBackRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = (fs::temp_directory_path() / "vexa-writeback-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    dir_ = base;
    fs::create_directory(dir_ / "sub");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(const char* name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::string read(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> namesIn(const char* sub) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / sub)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path dir_;
};

TEST_F(WriteBackRun, KeepTimeKeepsTheInputTimes) {
  write("sub/page.html", kPage);
  struct timespec times[2] = {{981173106, 0}, {981173106, 0}};  // 2001-02-03 04:05:06
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / "sub/page.html").c_str(), times, 0), 0);

  auto outcome = console_test::runProgram(dir_, {"-q", "-m", "-keep-time", "yes", "sub/page.html"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << read("run.stderr");

  struct stat info {};
  ASSERT_EQ(stat((dir_ / "sub/page.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, 981173106);
  EXPECT_EQ(read("sub/page.old"), kPage);
}

TEST_F(WriteBackRun, BackupsRotateAndNothingElseIsLeft) {
  write("sub/page.html", kPage);
  write("sub/page.old", "first\n");
  write("sub/page.bak", "stale\n");

  auto outcome = console_test::runProgram(dir_, {"-q", "-m", "sub/page.html"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << read("run.stderr");

  EXPECT_EQ(read("sub/page.old"), "first\n");
  EXPECT_EQ(read("sub/page.bak"), kPage);
  EXPECT_EQ(namesIn("sub"), (std::set<std::string>{"page.bak", "page.html", "page.old"}));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

struct BackupCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> before;  // file, contents
  const char* input;
  std::vector<std::pair<const char*, const char*>> after;   // every file afterwards
};

// clang-format off
const BackupCase kBackupCases[] = {
  { "first backup is .old",             {{"page.html", "new"}},                                     "page.html",
                                         {{"page.old", "new"}} },
  { "with .old present the input goes to .bak", {{"page.html", "new"}, {"page.old", "first"}},       "page.html",
                                         {{"page.old", "first"}, {"page.bak", "new"}} },
  { "an older .bak is replaced",        {{"page.html", "new"}, {"page.old", "1"}, {"page.bak", "2"}}, "page.html",
                                         {{"page.old", "1"}, {"page.bak", "new"}} },
  { "no dot appends .old",              {{"page", "new"}},                                          "page",
                                         {{"page.old", "new"}} },
  { "the input named .bak is kept",     {{"page.bak", "mine"}, {"page.old", "first"}},              "page.bak",
                                         {{"page.old", "first"}, {"page.bak", "mine"}} },
  { "the input named .old goes to .bak", {{"page.old", "mine"}},                                    "page.old",
                                         {{"page.bak", "mine"}} },
};
// clang-format on

TEST(MakeBackup, Rotation) {
  for (const BackupCase& c : kBackupCases) {
    std::string base = (fs::temp_directory_path() / "vexa-backup-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    fs::path dir = base;
    for (const auto& [file, text] : c.before) std::ofstream(dir / file, std::ios::binary) << text;

    vexa::makeBackup((dir / c.input).c_str());

    std::set<std::string> expectedNames, names;
    for (const auto& [file, text] : c.after) {
      expectedNames.insert(file);
      std::ifstream in(dir / file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text)
          << c.name << ": " << file;
    }
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, expectedNames) << c.name;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
