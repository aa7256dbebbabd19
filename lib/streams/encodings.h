#pragma once
// Character encodings: their numbers, the names used in options and on the
// command line, the charset names written into documents and messages, and
// the three single-byte code pages that map bytes 0x80 and up to Unicode.

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace vexa {

/// The numbers are also the option values of char-encoding, input-encoding
/// and output-encoding.
enum class CharEncoding : std::uint32_t {
  Raw = 0,
  Ascii = 1,
  Latin0 = 2,
  Latin1 = 3,
  Utf8 = 4,
  Iso2022 = 5,
  Mac = 6,
  Win1252 = 7,
  Ibm858 = 8,
  Utf16le = 9,
  Utf16be = 10,
  Utf16 = 11,
  Big5 = 12,
  ShiftJis = 13,
};

inline constexpr std::uint32_t kEncodingCount = 14;

/// The number of an encoding: +CharEncoding::Utf8 == 4.
constexpr std::uint32_t operator+(CharEncoding e) { return static_cast<std::uint32_t>(e); }

/// One row of the encoding table: the value, its option name and its charset
/// name (null where the encoding has none).
struct EncodingDef {
  CharEncoding encoding;
  const char* optionName;
  const char* charsetName;
};

// The rows in the order in which lookups scan them.
// clang-format off
inline constexpr EncodingDef kEncodings[] = {
//  encoding                 option name  charset name
  { CharEncoding::Ascii,     "ascii",     "us-ascii"     },
  { CharEncoding::Latin0,    "latin0",    "iso-8859-15"  },
  { CharEncoding::Latin1,    "latin1",    "iso-8859-1"   },
  { CharEncoding::Utf8,      "utf8",      "utf-8"        },
  { CharEncoding::Mac,       "mac",       "macintosh"    },
  { CharEncoding::Win1252,   "win1252",   "windows-1252" },
  { CharEncoding::Ibm858,    "ibm858",    "ibm00858"     },
  { CharEncoding::Utf16le,   "utf16le",   "utf-16"       },
  { CharEncoding::Utf16be,   "utf16be",   "utf-16"       },
  { CharEncoding::Utf16,     "utf16",     "utf-16"       },
  { CharEncoding::Big5,      "big5",      "big5"         },
  { CharEncoding::ShiftJis,  "shiftjis",  "shift_jis"    },
  { CharEncoding::Iso2022,   "iso2022",   nullptr        },
  { CharEncoding::Raw,       "raw",       nullptr        },
};
// clang-format on
static_assert(std::size(kEncodings) == kEncodingCount, "one row per encoding");
static_assert(kEncodings[0].encoding == CharEncoding::Ascii && kEncodings[13].encoding == CharEncoding::Raw,
              "ascii first, raw last");
static_assert(kEncodings[12].charsetName == nullptr && kEncodings[13].charsetName == nullptr,
              "iso2022 and raw have no charset name");

/// The command-line name of an encoding; "unknown" outside 0..13.
const char* encodingName(std::uint32_t encoding);
/// The option name of a row; null for a value not in the table.
const char* encodingOptionName(std::uint32_t encoding);
/// The same with "unknown" instead of null.
const char* encodingOptionNameOrUnknown(std::uint32_t encoding);
/// The value whose option name equals the name, ASCII case ignored; -1 when
/// none does (charset names such as "utf-8" are not option names).
int encodingByName(const char* name);
/// The charset name; null for iso2022, raw and values not in the table.
const char* charsetName(std::uint32_t encoding);
/// The same with "unknown" instead of null.
const char* charsetNameOrUnknown(std::uint32_t encoding);

// Code pages: each entry is the Unicode code point of byte 0x80 + i; 0 marks
// a byte that has no character.

/// Windows-1252, bytes 0x80 to 0x9F (the rest of the page is Latin-1).
// clang-format off
inline constexpr std::uint16_t kWin1252Table[32] = {
  0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  // 88-8F
  0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,  // 98-9F
};

/// Mac OS Roman, bytes 0x80 to 0xFF, in its form with the euro sign at 0xDB
/// and the Apple logo in the private use area at 0xF0.
inline constexpr std::uint16_t kMacRomanTable[128] = {
  0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80-87
  0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88-8F
  0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90-97
  0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98-9F
  0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0-A7
  0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8-AF
  0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0-B7
  0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8-BF
  0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0-C7
  0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8-CF
  0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0-D7
  0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8-DF
  0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0-E7
  0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8-EF
  0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0-F7
  0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8-FF
};

/// IBM code page 858, bytes 0x80 to 0xFF: code page 850 with the euro sign at 0xD5.
inline constexpr std::uint16_t kIbm858Table[128] = {
  0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
  0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
  0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
  0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98-9F
  0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
  0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
  0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0-B7
  0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8-BF
  0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0-C7
  0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8-CF
  0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE,  // D0-D7
  0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8-DF
  0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0-E7
  0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8-EF
  0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0-F7
  0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};
// clang-format on

static_assert(kWin1252Table[0x80 - 0x80] == 0x20AC && kWin1252Table[0x85 - 0x80] == 0x2026 &&
                  kWin1252Table[0x93 - 0x80] == 0x201C && kWin1252Table[0x9F - 0x80] == 0x0178,
              "Windows-1252 spot rows");
static_assert(kWin1252Table[0x81 - 0x80] == 0 && kWin1252Table[0x8D - 0x80] == 0 && kWin1252Table[0x8F - 0x80] == 0 &&
                  kWin1252Table[0x90 - 0x80] == 0 && kWin1252Table[0x9D - 0x80] == 0,
              "Windows-1252 leaves five bytes undefined");
static_assert(kMacRomanTable[0x80 - 0x80] == 0x00C4 && kMacRomanTable[0xA5 - 0x80] == 0x2022 &&
                  kMacRomanTable[0xDB - 0x80] == 0x20AC && kMacRomanTable[0xF0 - 0x80] == 0xF8FF,
              "Mac OS Roman spot rows");
static_assert(kIbm858Table[0x80 - 0x80] == 0x00C7 && kIbm858Table[0xB0 - 0x80] == 0x2591 &&
                  kIbm858Table[0xD5 - 0x80] == 0x20AC && kIbm858Table[0xFF - 0x80] == 0x00A0,
              "IBM 858 spot rows");

/// The code point of a Windows-1252 byte 0x80..0x9F (0 when undefined);
/// other values are returned unchanged.
constexpr std::uint32_t win1252ToUnicode(std::uint32_t c) {
  return c >= 0x80 && c <= 0x9F ? kWin1252Table[c - 0x80] : c;
}
/// The code point of a Mac OS Roman byte 0x80..0xFF; other values unchanged.
constexpr std::uint32_t macToUnicode(std::uint32_t c) { return c >= 0x80 && c <= 0xFF ? kMacRomanTable[c - 0x80] : c; }
/// The code point of an IBM 858 byte 0x80..0xFF; other values unchanged.
constexpr std::uint32_t ibm858ToUnicode(std::uint32_t c) { return c >= 0x80 && c <= 0xFF ? kIbm858Table[c - 0x80] : c; }

/// Reverse searches: the byte 0x80 + i of the first table entry equal to the
/// code point, or -1 when the table has none (0 itself is never found).
int unicodeToWin1252(std::uint32_t c);
int unicodeToMac(std::uint32_t c);
int unicodeToIbm858(std::uint32_t c);

}  // namespace vexa
