#pragma once
// Character entity dictionary: the named character references, their code
// points and the markup versions each name exists in.
//
// The table is constant and shared by every document. The answer of record
// for a lookup is the first matching row of a front-to-back search; both
// directions go through compile-time sorted indexes instead, which give the
// same row because names and code points are each unique.

#include <cstddef>
#include <cstdint>

#include "dict/tags.h"

namespace vexa {

/// One named character reference.
struct EntityDef {
  const char* name = nullptr;  ///< Case-sensitive entity name without "&" and ";".
  VersionSet versions = 0;     ///< Versions in which the name is defined.
  std::uint32_t code = 0;      ///< Unicode code point.
};

/// Rows of the table: the 252 HTML 4.01 entities and apos.
inline constexpr std::size_t kEntityRows = 253;

extern const EntityDef kEntities[kEntityRows];

/// The row with exactly this name (case-sensitive), or null for a null, empty
/// or unknown name.
const EntityDef* entityByName(const char* name);

/// What a character reference stands for.
struct CharRef {
  bool known = false;
  std::uint32_t code = 0;  ///< The code point; 0 when unknown.
  VersionSet versions = 0; ///< Versions the reference narrows the document to.
};

/// Resolves the text of a reference: it starts with the "&" and carries no
/// ";". "&#" followed by decimal digits, or "&#x" (also "&#X" unless isXml)
/// followed by hexadecimal digits, is numeric: the digits up to the first
/// other byte give the code point, saturating at 0xFFFFFFFF rather than
/// wrapping round. Anything else is looked up by name. Unknown references get
/// XmlVersion under isXml and the proprietary versions otherwise.
CharRef resolveCharRef(const char* text, bool isXml);

/// The name of the entity for this code point when it is defined in one of the
/// given versions, or null.
const char* entityNameFor(std::uint32_t code, VersionSet versions);

}  // namespace vexa
