#pragma once
// String helpers used all over the library. Texts are NUL-terminated byte
// strings holding UTF-8; comparisons are byte-wise, each byte taken as a signed
// 8-bit value, and case folding is ASCII only.

#include <cstdarg>
#include <cstddef>

#include "context/allocator.h"
#include "vexa/text.h"

namespace vexa {

// asciiLower, asciiUpper, orNull, textLength, compareExact and compareFolded
// are public, in vexa/text.h.

/// An allocated copy; null for null.
[[nodiscard]] char* dupString(Allocator& a, const char* s);
/// An allocated copy of at most n bytes (fewer when s ends first); null for a
/// null source or n of 0.
[[nodiscard]] char* dupPrefix(Allocator& a, const char* s, std::size_t n);

/// Copies src into dst of `size` bytes, cutting it to fit; dst is always
/// NUL-terminated when size > 0. Returns the length written.
std::size_t copyBounded(char* dst, const char* src, std::size_t size);
/// Copies src (null as "") into dst, which must be large enough. Returns the length.
std::size_t copyString(char* dst, const char* src);
/// Appends src to the text in dst of `size` bytes, cutting it to fit. Returns the new length.
std::size_t appendString(char* dst, const char* src, std::size_t size);

/// compareExact over at most n bytes.
int compareExactN(const char* a, const char* b, std::size_t n);
/// compareExactN after ASCII lower-casing.
int compareFoldedN(const char* a, const char* b, std::size_t n);

/// First occurrence of needle in the first len bytes of haystack, or null.
const char* findInBuffer(const char* haystack, std::size_t len, const char* needle);
/// First occurrence of needle in text, ignoring ASCII case, or null.
const char* findFolded(const char* text, const char* needle);

void lowerInPlace(char* s);
void upperInPlace(char* s);

/// printf-style formatting into a buffer of `size` bytes whose last byte is
/// always NUL; the output is cut to fit. Returns the length written.
std::size_t formatInto(char* buf, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::size_t formatIntoV(char* buf, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

}  // namespace vexa
