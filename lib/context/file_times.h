#pragma once
// A file's access and modification times, as whole seconds since 1970, for
// keep-time: captured when the input is opened and put back on the file that
// a save writes.

#include <cstdint>

namespace vexa {

struct Document;

struct FileTimes {
  std::int64_t accessTime = 0;  ///< Seconds since 1 January 1970.
  std::int64_t modifyTime = 0;
};

/// Reads the times of an open file; false when they cannot be read.
[[nodiscard]] bool readFileTimes(int file, FileTimes& times);
/// Reads the times of the named file; false when they cannot be read.
[[nodiscard]] bool readFileTimes(const char* path, FileTimes& times);
/// Sets the named file's access and modification times (whole seconds);
/// false when that fails.
bool writeFileTimes(const char* path, const FileTimes& times);

/// When doc.keepAccessTime is not zero, puts doc.keepAccessTime and
/// doc.keepModifyTime on the file, then clears both. Called after a save has
/// closed the file it wrote.
void restoreKeptFileTimes(Document& doc, const char* path);

}  // namespace vexa
