/*
 * Points descriptors 1 and 2 at temporary files while a callable runs, then restores them and
 * returns both texts. The flush before the switch keeps earlier buffered output out of the
 * capture, and the one after the run pushes the callable's output in before the descriptors go
 * back.
 */
#pragma once
// Captures what a function writes to standard output (and standard error).

#include <unistd.h>

#include <cstdio>
#include <string>

namespace vexa::test {

struct Captured {
  std::string out;
  std::string err;
};

inline std::string readWhole(std::FILE* f) {
  std::string text;
  // The writes went through a duplicated descriptor that shares this file's offset, so reading
  // must restart at the beginning.
  std::rewind(f);
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

template <class F>
Captured captureOutput(F&& run) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int savedOut = dup(1), savedErr = dup(2);
  dup2(fileno(out), 1);
  dup2(fileno(err), 2);
  run();
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  Captured c{readWhole(out), readWhole(err)};
  std::fclose(out);
  std::fclose(err);
  return c;
}

}  // namespace vexa::test
