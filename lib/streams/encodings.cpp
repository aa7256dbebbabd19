/*
 * Looks up encodings and code page characters by linear scans of the header's constant tables; the
 * name functions share one row search, and the reverse mappings share one template.
 */
#include "streams/encodings.h"

#include "lexer/strings.h"

namespace vexa {

static const EncodingDef* findEncoding(std::uint32_t encoding) {
  // Rows are not in numeric order (Ascii, value 1, is row 0), so the value cannot serve as an
  // index.
  for (const EncodingDef& row : kEncodings)
    if (static_cast<std::uint32_t>(row.encoding) == encoding) return &row;
  return nullptr;
}

const char* encodingOptionName(std::uint32_t encoding) {
  const EncodingDef* row = findEncoding(encoding);
  return row ? row->optionName : nullptr;
}

const char* encodingOptionNameOrUnknown(std::uint32_t encoding) {
  const char* name = encodingOptionName(encoding);
  return name ? name : "unknown";
}

const char* encodingName(std::uint32_t encoding) { return encodingOptionNameOrUnknown(encoding); }

int encodingByName(const char* name) {
  if (!name) return -1;
  for (const EncodingDef& row : kEncodings)
    if (compareFolded(row.optionName, name) == 0) return static_cast<int>(row.encoding);
  // Zero cannot mean failure here, because it is the value of Raw.
  return -1;
}

const char* charsetName(std::uint32_t encoding) {
  const EncodingDef* row = findEncoding(encoding);
  return row ? row->charsetName : nullptr;
}

const char* charsetNameOrUnknown(std::uint32_t encoding) {
  const char* name = charsetName(encoding);
  return name ? name : "unknown";
}

template <std::size_t N>
static int searchTable(const std::uint16_t (&table)[N], std::uint32_t c) {
  // Zero marks undefined bytes; without this test, Windows-1252 would return 0x81 for it.
  if (c == 0) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (table[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

// ASCII and 0xA0 to 0xFF give -1 here, since the table stops at byte 0x9F: 0xE9 yields -1, but
// 0x8E from unicodeToMac.
int unicodeToWin1252(std::uint32_t c) { return searchTable(kWin1252Table, c); }
int unicodeToMac(std::uint32_t c) { return searchTable(kMacRomanTable, c); }
int unicodeToIbm858(std::uint32_t c) { return searchTable(kIbm858Table, c); }

}  // namespace vexa
