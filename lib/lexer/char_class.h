#pragma once
// Character classes for the lexer: a constant table of 128 class sets for
// the ASCII codes, and the XML name-character tests for the whole code space.
// Every code point above 127 belongs to no ASCII class; the end-of-input marker
// (-1, i.e. 0xFFFFFFFF) belongs to none either.

#include <cstdint>

namespace vexa {

/// Class bits of the ASCII table.
inline constexpr std::uint32_t kDigitClass = 0x01;      ///< "0123456789"
inline constexpr std::uint32_t kLetterClass = 0x02;     ///< a-z, A-Z
inline constexpr std::uint32_t kNamePartClass = 0x04;   ///< letters, digits and "-.:_"
inline constexpr std::uint32_t kSpaceClass = 0x08;      ///< space, tab, LF, CR, FF
inline constexpr std::uint32_t kLineBreakClass = 0x10;  ///< LF, CR, FF
inline constexpr std::uint32_t kLowerClass = 0x20;      ///< a-z
inline constexpr std::uint32_t kUpperClass = 0x40;      ///< A-Z
inline constexpr std::uint32_t kHexClass = 0x80;        ///< "0123456789abcdefABCDEF"

/// The ASCII class table, fixed when the program is compiled: every document
/// and every thread reads the same constant words, so nothing is built or
/// written at run time.
struct CharClassTable {
  std::uint32_t map[128] = {};
};

namespace detail {
constexpr void orClass(std::uint32_t (&map)[128], const char* chars, std::uint32_t bits) {
  for (; *chars; ++chars) map[static_cast<unsigned char>(*chars)] |= bits;
}
consteval CharClassTable makeCharClassTable() {
  CharClassTable t;
  orClass(t.map, "\r\n\f", kSpaceClass | kLineBreakClass);
  orClass(t.map, " \t", kSpaceClass);
  orClass(t.map, "-.:_", kNamePartClass);
  orClass(t.map, "0123456789", kDigitClass | kNamePartClass | kHexClass);
  orClass(t.map, "abcdefghijklmnopqrstuvwxyz", kLetterClass | kNamePartClass | kLowerClass);
  orClass(t.map, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kLetterClass | kNamePartClass | kUpperClass);
  orClass(t.map, "abcdefABCDEF", kHexClass);
  return t;
}
}  // namespace detail

inline constexpr CharClassTable kCharClasses = detail::makeCharClassTable();
static_assert(kCharClasses.map[static_cast<unsigned char>('0')] == 0x85, "digits: digit, name, hex");
static_assert(kCharClasses.map[static_cast<unsigned char>('a')] == 0xa6, "a: letter, name, lower, hex");
static_assert(kCharClasses.map[static_cast<unsigned char>('z')] == 0x26, "z: letter, name, lower");
static_assert(kCharClasses.map[static_cast<unsigned char>('F')] == 0xc6, "F: letter, name, upper, hex");
static_assert(kCharClasses.map[static_cast<unsigned char>('\n')] == 0x18, "line feed: space, line break");
static_assert(kCharClasses.map[static_cast<unsigned char>('\t')] == 0x08, "tab: space");
static_assert(kCharClasses.map[static_cast<unsigned char>('_')] == 0x04, "underscore: name");
static_assert(kCharClasses.map[static_cast<unsigned char>('<')] == 0, "markup characters have no class");

/// Kept for the document creation that calls it: the table is constant, so
/// there is nothing left to build.
inline void buildCharClassMap() {}

// WARNING: called per input character; these stay inline table lookups.

/// The class set of a code point (0 above 127).
constexpr std::uint32_t charClassOf(std::uint32_t c) { return c < 128 ? kCharClasses.map[c] : 0; }

constexpr bool isDigitChar(std::uint32_t c) { return (charClassOf(c) & kDigitClass) != 0; }
constexpr bool isLetterChar(std::uint32_t c) { return (charClassOf(c) & kLetterClass) != 0; }
constexpr bool isNamePartChar(std::uint32_t c) { return (charClassOf(c) & kNamePartClass) != 0; }
constexpr bool isSpaceChar(std::uint32_t c) { return (charClassOf(c) & kSpaceClass) != 0; }
constexpr bool isLineBreakChar(std::uint32_t c) { return (charClassOf(c) & kLineBreakClass) != 0; }
constexpr bool isUpperChar(std::uint32_t c) { return (charClassOf(c) & kUpperClass) != 0; }
constexpr bool isHexChar(std::uint32_t c) { return (charClassOf(c) & kHexClass) != 0; }

/// ASCII letters converted by the case bits; every other code point unchanged.
constexpr std::uint32_t lowerChar(std::uint32_t c) { return (charClassOf(c) & kUpperClass) ? c + ('a' - 'A') : c; }
constexpr std::uint32_t upperChar(std::uint32_t c) { return (charClassOf(c) & kLowerClass) ? c - ('a' - 'A') : c; }

/// XML 1.0 Letter: BaseChar or Ideographic.
bool isXmlLetterChar(std::uint32_t c);
/// XML 1.0 NameChar: Letter, Digit, ".", "-", "_", ":", CombiningChar or Extender.
bool isXmlNamePartChar(std::uint32_t c);

}  // namespace vexa
