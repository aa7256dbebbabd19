// Write-back through the real program: the file keeps its times when asked,
// the backups rotate, and no temporary file is left beside the input. Every
// way a write-back can fail is made with real files (directories in the way,
// long names, full and read-only file systems, read-only folders); after each
// the input's content is still under its name or its backup name, and the
// exit code and the messages say what happened.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Runs the real program with -m on files in temporary folders and compares what is on disk
// afterwards with this page, the input of nearly all cases. The first fixture covers runs that
// succeed: times, mode, owner, links and backup names. The second walks a table in which a setup
// function makes one failure possible or gives a reason to skip it, then checks the kept content,
// leftover files and messages. The last test calls makeBackup directly and compares the whole
// folder with a table.
const char kPage[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html><head><title>t</title></head><body><p>hi</p></body></html>\n";

// GoogleTest makes a new fixture object for each test, so each one starts with an empty folder,
// and TearDown also runs after a failed ASSERT in the test body.
class WriteBackRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = (fs::temp_directory_path() / "vexa-writeback-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    dir_ = base;
    // The program's run.stdout and run.stderr land in dir_ itself. Keeping the input one level
    // down lets namesIn("sub") list just the input and what the write-back left beside it.
    fs::create_directory(dir_ / "sub");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(const char* name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  // A file that cannot be opened reads as an empty string, so a missing backup shows up as a
  // mismatch with the expected contents.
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
  // The first entry is the access time, the second the modification time; the nanoseconds are 0,
  // so comparing st_mtime in whole seconds is exact.
  struct timespec times[2] = {{981173106, 0}, {981173106, 0}};  // 2001-02-03 04:05:06
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / "sub/page.html").c_str(), times, 0), 0);

  auto outcome = console_test::runProgram(dir_, {"-q", "-m", "-keep-time", "yes", "sub/page.html"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << read("run.stderr");

  struct stat info {};
  ASSERT_EQ(stat((dir_ / "sub/page.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, 981173106);
  // Shows that a write-back took place, since an untouched input would have kept its time as well.
  EXPECT_EQ(read("sub/page.old"), kPage);
}

TEST_F(WriteBackRun, BackupsRotateAndNothingElseIsLeft) {
  write("sub/page.html", kPage);
  write("sub/page.old", "first\n");
  write("sub/page.bak", "stale\n");

  auto outcome = console_test::runProgram(dir_, {"-q", "-m", "sub/page.html"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << read("run.stderr");

  // page.old is taken, so it stays as it is and the input goes to page.bak, replacing "stale".
  EXPECT_EQ(read("sub/page.old"), "first\n");
  EXPECT_EQ(read("sub/page.bak"), kPage);
  // Compares the complete set of names, so a temporary file left behind fails the test whatever it
  // is called.
  EXPECT_EQ(namesIn("sub"), (std::set<std::string>{"page.bak", "page.html", "page.old"}));
}

TEST_F(WriteBackRun, NewFileKeepsTheInputsModeAndOwner) {
  struct ModeCase {
    mode_t mode;
    bool otherOwner;  // the input belongs to another user and group
  };
  // 0444 shows that the input need not be writable itself: the new file takes its place, which
  // needs write permission on the folder only.
  const ModeCase cases[] = {{0600, false}, {0444, false}, {0640, false}, {0755, false}, {0640, true}};
  const fs::path page = dir_ / "sub/page.html";
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.otherOwner ? " owned by another user" : ""));
    // Clears the last case's files. An old page.old would send the next backup to page.bak and
    // still satisfy the content check, and writing into an existing page.html would keep its
    // former mode and owner.
    fs::remove(dir_ / "sub/page.old");
    fs::remove(page);
    write("sub/page.html", kPage);
    ASSERT_EQ(chmod(page.c_str(), c.mode), 0);
    // Giving a file away normally needs root, so for other users this case is reported as skipped
    // and the loop goes on.
    if (c.otherOwner && chown(page.c_str(), 65534, 65534) != 0) {
      std::printf("[ SKIPPED  ] owner and group: this user cannot give a file away\n");
      continue;
    }
    // Read after chmod and chown, because in most cases the owner and group are just those the
    // test happens to run with.
    struct stat before {};
    ASSERT_EQ(stat(page.c_str(), &before), 0);

    auto outcome = console_test::runProgram(dir_, {"-q", "-m", "sub/page.html"});
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 0) << read("run.stderr");

    struct stat after {};
    ASSERT_EQ(stat(page.c_str(), &after), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-ID and sticky
    // bits.
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The content checks alone could not tell a replaced file from one rewritten in place; the
    // inode number can.
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file takes the input's place";
    EXPECT_EQ(read("sub/page.old"), kPage);
  }
}

TEST_F(WriteBackRun, SymbolicLinkWritesItsTarget) {
  write("sub/page.html", kPage);
  // A relative target is resolved from the link's own folder, so this points to
  // dir_/sub/page.html.
  fs::create_symlink("sub/page.html", dir_ / "link.html");

  // kPage starts with "<", so asking for a byte order mark makes the new document differ from the
  // input in its first bytes.
  auto outcome = console_test::runProgram(dir_, {"-q", "--output-bom", "yes", "-utf8", "-m", "link.html"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0) << read("run.stderr");

  ASSERT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_EQ(fs::read_symlink(dir_ / "link.html"), "sub/page.html");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "sub/page.html")));
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(read("sub/page.html").rfind("\xEF\xBB\xBF", 0), 0u) << "the target holds the new document";
  EXPECT_EQ(read("sub/page.old"), kPage);
  // symlink_status does not follow links, so a link.old that points nowhere would be noticed too.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "link.old")));
  EXPECT_EQ(namesIn("sub"), (std::set<std::string>{"page.html", "page.old"}));
}

// ---- Failures -------------------------------------------------------------

// Prepares the case's files in the folder; returns why the environment
// cannot make this failure, or "" when it is ready.
using Setup = std::string (*)(const fs::path& dir);

// The temporary stream is closed at the end of the statement, so the bytes have been handed to the
// file system before the next setup step, such as a remount, runs.
static void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A small file system of its own at dir/fs, for full and read-only disks.
static std::string mountTmpfs(const fs::path& dir, const char* options) {
  fs::create_directory(dir / "fs");
  // Mounting needs privileges. The text returned here makes the test skip the case instead of
  // failing it.
  if (mount("tmpfs", (dir / "fs").c_str(), "tmpfs", 0, options) != 0)
    return std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
  return "";
}

// page.old is taken, so the backup name falls to page.bak, which is the input's own name.
static std::string backupIsTheInput(const fs::path& dir) {
  put(dir / "page.bak", kPage);
  put(dir / "page.old", "first\n");
  return "";
}

// 253 bytes fit in the usual limit of 255 for a file name, but the name has no dot, so ".old" is
// appended and makes 257.
static const std::string kLongName(253, 'p');

static std::string backupNameTooLong(const fs::path& dir) {
  put(dir / kLongName, kPage);
  return "";
}

// A folder counts as taking the name page.old, so the backup moves on to page.bak, where a folder
// cannot be replaced by a file. The file inside shows afterwards that the folder was left alone.
static std::string backupIsAFullDirectory(const fs::path& dir) {
  put(dir / "page.html", kPage);
  fs::create_directory(dir / "page.old");
  fs::create_directory(dir / "page.bak");
  put(dir / "page.bak" / "inside", "x\n");
  return "";
}

// Three pages: the input and both backups fill it, so the new file cannot grow.
static std::string fullFileSystem(const fs::path& dir) {
  // With 4 KiB pages 12k is three pages, and each small file uses one. The temporary file can
  // still be created but not filled, hence (-5) in the message where a failed creation gives (-2).
  if (auto reason = mountTmpfs(dir, "size=12k"); !reason.empty()) return reason;
  put(dir / "fs/page.html", kPage);
  put(dir / "fs/page.old", "first\n");
  put(dir / "fs/page.bak", "second\n");
  return "";
}

// Room for the folder and the input only: no temporary file can be created.
static std::string noFreeFileEntries(const fs::path& dir) {
  // The root folder of the mount takes one inode and page.html the other.
  if (auto reason = mountTmpfs(dir, "nr_inodes=2"); !reason.empty()) return reason;
  put(dir / "fs/page.html", kPage);
  return "";
}

static std::string readOnlyFileSystem(const fs::path& dir) {
  if (auto reason = mountTmpfs(dir, "size=64k"); !reason.empty()) return reason;
  put(dir / "fs/page.html", kPage);
  // Has to come after the page is written, since nothing can be put there any more.
  if (mount("tmpfs", (dir / "fs").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
    return std::string("cannot make the tmpfs read-only: ") + std::strerror(errno);
  return "";
}

static std::string readOnlyFolder(const fs::path& dir) {
  fs::create_directory(dir / "ro");
  put(dir / "ro/page.html", kPage);
  // Leaves reading and searching allowed, so the page can still be loaded but no file can be
  // created beside it.
  chmod((dir / "ro").c_str(), 0555);
  // A process that may write anyway (root) cannot be stopped by the mode.
  const fs::path probe = dir / "ro/probe";
  if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
    std::fclose(f);
    fs::remove(probe);
    return "this user may write into read-only folders";
  }
  return "";
}

struct FailureCase {
  const char* name;
  Setup setup;
  std::vector<std::string> words;      // the command line
  std::string keptAs;                  // where the input's content is afterwards
  std::vector<std::pair<std::string, std::string>> unchanged;  // other files and their contents
  // A text is split where the temporary file's name varies: one piece ends at ".vexa-" and the
  // next begins at ".tmp".
  std::vector<std::string> messages;   // texts of standard error, in this order
};

// Ends with -m so that withBom can add the input right after it. Must stay above kFailureCases,
// like kLongName, because objects in one source file are initialized in order and the table uses
// both.
static const std::vector<std::string> kBom = {"-q", "--output-bom", "yes", "-utf8", "-m"};

static std::vector<std::string> withBom(const std::string& input) {
  std::vector<std::string> words = kBom;
  words.push_back(input);
  return words;
}

// clang-format off
const FailureCase kFailureCases[] = {
  { "the .bak name is the input itself", backupIsTheInput,
    {"-q", "-m", "page.bak"}, "page.bak", {{"page.old", "first\n"}},
    {"ERROR: FILE page.bak COULD NOT BE BACKED UP!\nFollowing 3 commands ...\n-q -m page.bak \n"
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "the backup name is too long", backupNameTooLong,
    {"-q", "-m", kLongName}, kLongName, {},
    {"ERROR: FILE " + kLongName + " COULD NOT BE BACKED UP!\nERROR: " + kLongName + ".old: File name too long\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "both backup names are folders, page.bak not empty", backupIsAFullDirectory,
    {"-q", "-m", "page.html"}, "page.html", {{"page.bak/inside", "x\n"}},
    {"ERROR: FILE page.html COULD NOT BE BACKED UP!\nERROR: page.bak: Is a directory\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "the file system is full", fullFileSystem,
    withBom("fs/page.html"), "fs/page.html", {{"fs/page.old", "first\n"}, {"fs/page.bak", "second\n"}},
    {"ERROR: FILE fs/page.html COULD NOT BE WRITTEN BACK! (-5)\nERROR: fs/.vexa-", ".tmp: No space left on device\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "no temporary file can be created", noFreeFileEntries,
    withBom("fs/page.html"), "fs/page.html", {},
    {"ERROR: FILE fs/page.html COULD NOT BE WRITTEN BACK! (-2)\nERROR: fs/.vexa-", ".tmp: No space left on device\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "the file system is read-only", readOnlyFileSystem,
    withBom("fs/page.html"), "fs/page.html", {},
    {"ERROR: FILE fs/page.html COULD NOT BE WRITTEN BACK! (-2)\nERROR: fs/.vexa-", ".tmp: Read-only file system\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
  { "the folder is read-only", readOnlyFolder,
    withBom("ro/page.html"), "ro/page.html", {},
    {"ERROR: FILE ro/page.html COULD NOT BE WRITTEN BACK! (-2)\nERROR: ro/.vexa-", ".tmp: Permission denied\n",
     "ERROR: ABORTING APPLICATION! Error Level 3!\n"} },
};
// clang-format on

class WriteBackFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = (fs::temp_directory_path() / "vexa-writefail-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    root_ = base;
  }
  void TearDown() override {
    std::error_code ec;
    // Prepares the tree for remove_all: a folder with mode 0555 would not let its files be
    // deleted, and a mount point cannot be removed while mounted. Errors are ignored, as calls on
    // a read-only or unmounted folder may fail.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec)) {
      if (entry.is_directory(ec)) chmod(entry.path().c_str(), 0755);
      if (entry.path().filename() == "fs") umount2(entry.path().c_str(), MNT_DETACH);
    }
    fs::remove_all(root_, ec);
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names of temporary files left anywhere below the folder.
  static std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Looks for the prefix only, because the folder also holds run.stdout, run.stderr and the
    // setup's own files.
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      if (entry.path().filename().string().rfind(".vexa-", 0) == 0) names.push_back(entry.path().string());
    return names;
  }
  fs::path root_;
};

TEST_F(WriteBackFailure, InputKeptAndFailureReported) {
  int index = 0;
  for (const FailureCase& c : kFailureCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a numbered folder, so mounts and modes from one setup do not reach the next.
    const fs::path dir = root_ / std::to_string(index++);
    fs::create_directory(dir);
    if (std::string reason = c.setup(dir); !reason.empty()) {
      // Prints and continues, because GTEST_SKIP would return from the test and drop the remaining
      // cases.
      std::printf("[ SKIPPED  ] %s: %s\n", c.name, reason.c_str());
      continue;
    }

    auto outcome = console_test::runProgram(dir, c.words);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 3);

    EXPECT_EQ(read(dir / c.keptAs), kPage);
    for (const auto& [file, text] : c.unchanged) EXPECT_EQ(read(dir / file), text) << file;
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{});

    const std::string err = read(dir / "run.stderr");
    std::size_t at = 0;
    for (const std::string& text : c.messages) {
      std::size_t found = err.find(text, at);
      EXPECT_NE(found, std::string::npos) << "missing, in this order: " << text << "\nin:\n" << err;
      // The next search starts behind this match, which enforces the order. After a miss the
      // position stays, so the later texts are still looked for.
      if (found != std::string::npos) at = found + text.size();
    }
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

struct BackupCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> before;  // file, contents
  const char* input;
  std::vector<std::pair<const char*, const char*>> after;   // every file afterwards
  // Defaults to true so that only the row where the backup is refused has to name it.
  bool made = true;                                          // the input was moved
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
                                         {{"page.old", "first"}, {"page.bak", "mine"}},             false },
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

    // Runs in the test process, without the program, on an absolute path.
    const vexa::BackupResult result = vexa::makeBackup((dir / c.input).c_str());
    EXPECT_EQ(result.made, c.made) << c.name;
    // Also 0 when made is false: an input that already has the backup's name is refused without a
    // system error. That is why the matching row of kFailureCases expects no second ERROR line
    // with a reason.
    EXPECT_EQ(result.error, 0) << c.name;

    std::set<std::string> expectedNames, names;
    for (const auto& [file, text] : c.after) {
      expectedNames.insert(file);
      std::ifstream in(dir / file, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text)
          << c.name << ": " << file;
    }
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    // Catches files beyond the expected ones. page.html is in no "after" list because makeBackup
    // only moves the input away; with page.old present the folder ends as page.old and page.bak.
    EXPECT_EQ(names, expectedNames) << c.name;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
