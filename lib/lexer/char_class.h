#pragma once
// Character classes for the lexer: a process-wide table of 128 class sets for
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

/// ORs the class bits into the table. Idempotent; every document creation runs it.
void buildCharClassMap();

/// The class set of a code point (0 above 127).
std::uint32_t charClassOf(std::uint32_t c);

bool isDigitChar(std::uint32_t c);
bool isLetterChar(std::uint32_t c);
bool isNamePartChar(std::uint32_t c);
bool isSpaceChar(std::uint32_t c);
bool isLineBreakChar(std::uint32_t c);
bool isUpperChar(std::uint32_t c);
bool isHexChar(std::uint32_t c);

/// ASCII letters converted by the case bits; every other code point unchanged.
std::uint32_t lowerChar(std::uint32_t c);
std::uint32_t upperChar(std::uint32_t c);

/// XML 1.0 Letter: BaseChar or Ideographic.
bool isXmlLetterChar(std::uint32_t c);
/// XML 1.0 NameChar: Letter, Digit, ".", "-", "_", ":", CombiningChar or Extender.
bool isXmlNamePartChar(std::uint32_t c);

}  // namespace vexa
