/*
 * Ties a uniquely named file to an object's lifetime, so a test can pass its path to code that
 * reads or writes files.
 */
#pragma once
// A file under /tmp with given contents, removed when the test is done.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace vexa::test {

class TempFile {
 public:
  explicit TempFile(const std::string& contents = "") {
    char name[] = "/tmp/vexa-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
    // The unnamed stream closes at the end of this statement, so the contents are flushed before
    // the constructor returns.
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const char* path() const { return path_.c_str(); }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

}  // namespace vexa::test
