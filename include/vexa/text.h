#pragma once
// Text helpers shared by the library and its callers. Texts are NUL-terminated
// byte strings holding UTF-8; comparisons are byte-wise, each byte taken as a
// signed 8-bit value, and case folding is ASCII only.

#include <cstddef>

namespace vexa {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
/// The text, or "NULL" for null (what a %s of it should print).
inline const char* orNull(const char* s) { return s ? s : "NULL"; }

/// Length in bytes; 0 for null.
std::size_t textLength(const char* s);

/// 0 when equal, else -1 or 1 by the first differing byte as a signed value.
/// A null text sorts before every other text. Usable at compile time, so the
/// constant tables check and index their names with it.
constexpr int compareExact(const char* a, const char* b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  for (;; ++a, ++b) {
    const auto ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}
/// compareExact after ASCII lower-casing.
int compareFolded(const char* a, const char* b);

}  // namespace vexa
