#include "context/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "context/document.h"

namespace vexa {

// Whole seconds since 1970, cut toward zero like a signed division of a
// count of 100-nanosecond intervals (a time before 1970 with at least one
// such interval past the second rounds up). Worked out on the seconds
// themselves: some file systems keep times far too large to count in ticks.
static std::int64_t wholeSeconds(const struct timespec& t) {
  const auto seconds = static_cast<std::int64_t>(t.tv_sec);
  return seconds < 0 && t.tv_nsec >= 100 ? seconds + 1 : seconds;
}

static void fromStat(const struct stat& st, FileTimes& times) {
  times.accessTime = wholeSeconds(st.st_atim);
  times.modifyTime = wholeSeconds(st.st_mtim);
}

bool readFileTimes(int file, FileTimes& times) {
  struct stat st;
  if (fstat(file, &st) != 0) return false;
  fromStat(st, times);
  return true;
}

bool readFileTimes(const char* path, FileTimes& times) {
  struct stat st;
  if (!path || stat(path, &st) != 0) return false;
  fromStat(st, times);
  return true;
}

bool writeFileTimes(const char* path, const FileTimes& times) {
  if (!path) return false;
  struct timespec both[2];
  both[0].tv_sec = static_cast<time_t>(times.accessTime);
  both[0].tv_nsec = 0;
  both[1].tv_sec = static_cast<time_t>(times.modifyTime);
  both[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, path, both, 0) == 0;
}

void restoreKeptFileTimes(Document& doc, const char* path) {
  if (doc.keepAccessTime == 0) return;
  writeFileTimes(path, FileTimes{doc.keepAccessTime, doc.keepModifyTime});
  doc.keepAccessTime = 0;
  doc.keepModifyTime = 0;
}

}  // namespace vexa
