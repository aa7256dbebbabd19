/*
 * Copies, compares, searches and formats NUL-terminated byte strings for the rest of the library.
 * The bounded writers reserve the last byte for the NUL and return the length actually written, so
 * appending builds on the bounded copy. The comparisons share one rule for ordering two differing
 * bytes, and the folded search is built on the folded prefix comparison.
 */
#include "lexer/strings.h"

#include <cstdio>
#include <cstring>

namespace vexa {

std::size_t textLength(const char* s) { return s ? std::strlen(s) : 0; }

char* dupString(Allocator& a, const char* s) {
  if (!s) return nullptr;
  const std::size_t n = std::strlen(s);
  auto* copy = static_cast<char*>(a.alloc(n + 1));
  std::memcpy(copy, s, n + 1);
  return copy;
}

char* dupPrefix(Allocator& a, const char* s, std::size_t n) {
  if (!s || n == 0) return nullptr;
  // Looks for the NUL only within n bytes, so s may be an unterminated slice. An empty s with n
  // above 0 gives an allocated "", not null.
  std::size_t len = 0;
  while (len < n && s[len]) ++len;
  auto* copy = static_cast<char*>(a.alloc(len + 1));
  std::memcpy(copy, s, len);
  copy[len] = '\0';
  return copy;
}

std::size_t copyBounded(char* dst, const char* src, std::size_t size) {
  if (size == 0) return 0;
  std::size_t n = 0;
  if (src)
    for (; n + 1 < size && src[n]; ++n) dst[n] = src[n];
  dst[n] = '\0';
  return n;
}

std::size_t copyString(char* dst, const char* src) {
  const std::size_t n = textLength(src);
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
  return n;
}

std::size_t appendString(char* dst, const char* src, std::size_t size) {
  std::size_t used = 0;
  while (used < size && dst[used]) ++used;
  // No NUL within size: dst is left untouched and size itself is returned.
  if (used >= size) return used;
  return used + copyBounded(dst + used, src, size - used);
}

static int signOf(char a, char b) {
  // Bytes from 0x80 up become negative and sort before ASCII: 0xC3 is -61, below 'A' at 65. Equal
  // bytes would give 1, so callers test for a difference first.
  const auto ca = static_cast<signed char>(a), cb = static_cast<signed char>(b);
  return ca < cb ? -1 : 1;
}

int compareExactN(const char* a, const char* b, std::size_t n) {
  if (a == b || n == 0) return 0;
  if (!a) return -1;
  if (!b) return 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return signOf(a[i], b[i]);
    if (a[i] == '\0') return 0;
  }
  return 0;
}

int compareFolded(const char* a, const char* b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  for (;; ++a, ++b) {
    const char ca = asciiLower(*a), cb = asciiLower(*b);
    if (ca != cb) return signOf(ca, cb);
    if (ca == '\0') return 0;
  }
}

int compareFoldedN(const char* a, const char* b, std::size_t n) {
  if (a == b || n == 0) return 0;
  if (!a) return -1;
  if (!b) return 1;
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = asciiLower(a[i]), cb = asciiLower(b[i]);
    if (ca != cb) return signOf(ca, cb);
    if (ca == '\0') return 0;
  }
  return 0;
}

const char* findInBuffer(const char* haystack, std::size_t len, const char* needle) {
  const std::size_t n = textLength(needle);
  if (!haystack || n > len) return nullptr;
  for (std::size_t i = 0; i + n <= len; ++i)
    if (std::memcmp(haystack + i, needle, n) == 0) return haystack + i;
  return nullptr;
}

const char* findFolded(const char* text, const char* needle) {
  if (!text || !needle) return nullptr;
  const std::size_t n = std::strlen(needle);
  for (const char* p = text; *p; ++p)
    if (compareFoldedN(p, needle, n) == 0) return p;
  // With an empty needle, only an empty text gets here; otherwise the loop has already matched at
  // the first byte.
  return n == 0 ? text : nullptr;
}

void lowerInPlace(char* s) {
  if (s)
    for (; *s; ++s) *s = asciiLower(*s);
}

void upperInPlace(char* s) {
  if (s)
    for (; *s; ++s) *s = asciiUpper(*s);
}

std::size_t formatIntoV(char* buf, std::size_t size, const char* format, va_list args) {
  if (size == 0) return 0;
  const int n = std::vsnprintf(buf, size, format, args);
  buf[size - 1] = '\0';
  if (n < 0) {
    buf[0] = '\0';
    return 0;
  }
  // vsnprintf returns the uncut length: 12 characters into 8 bytes give n = 12, reported as 7.
  return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
}

std::size_t formatInto(char* buf, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::size_t n = formatIntoV(buf, size, format, args);
  va_end(args);
  return n;
}

}  // namespace vexa
