#pragma once
// What the help and configuration listings read from the library: the names
// and pick words of the option table, how an option of a document is
// described, the option documentation, and the tags declared through the
// tag-list options. None of these allocates; every text returned is static
// or owned by the document and valid until the option changes.

#include <cstdint>

#include "vexa/option_id.h"

namespace vexa {

struct Document;
struct TagDef;

// ---- The option table (no document needed) --------------------------------
// Listings visit the ids 1 to kOptionCount - 1 in order; id 0 is never listed.

/// The option's name ("indent-spaces"), or null for an id outside the table.
const char* optionName(OptionId id);
/// True for the options only the program sets (no value parser reads them)
/// and for an id outside the table.
bool optionIsInternal(OptionId id);
/// The word of the option's pick list that names `value` ("CRLF" for newline
/// 1), or null when the option has no pick list or the value lies outside it.
const char* optionValueWord(OptionId id, std::uint32_t value);
/// True for the four options that declare tags (new-empty-tags,
/// new-inline-tags, new-blocklevel-tags, new-pre-tags).
bool optionDeclaresTags(OptionId id);

// ---- Option descriptions and documentation --------------------------------

/// How the configuration listings show one option of a document. Texts are
/// static, owned by the document's option values, or held in `number`; the
/// record is valid while the option keeps its value and the record is not moved.
struct OptionDescription {
  const char* name = nullptr;
  const char* category = nullptr;  ///< "markup", "diagnostics", "print", "encoding" or "misc".
  const char* type = nullptr;      ///< "Encoding", "enum", "DocType", "Tag names", "AutoBool", "Integer", "Boolean", "String".
  const char* values = nullptr;    ///< Allowable values, or null (the pick words are used).
  const char* current = nullptr;   ///< Current value, or null.
  bool example = false;            ///< False for String options: no allowable values are shown.
  char number[12] = {};            ///< Holds the decimal current value of Integer options.
};

/// Fills `description` for one option of the document; false (and an empty
/// record) without a document or for an id outside the table.
bool describeOption(const Document* doc, OptionId id, OptionDescription& description);

/// The documentation text of an option (an HTML fragment), or null when it
/// has no row.
const char* optionDoc(OptionId id);
/// The related options of an option, ending with OptionId::Unknown (possibly
/// at once), or null when it has no row.
const OptionId* optionSeeAlso(OptionId id);

// ---- Declared tags ---------------------------------------------------------

/// Walking the tags declared through one tag-list option, newest first:
///   for (auto pos = firstDeclaredTag(doc); const char* name = nextDeclaredTag(doc, id, pos);) ...
/// The walk is empty without a document and for any other option. Declaring
/// or removing tags ends the walk's validity.
using DeclaredTagPosition = const TagDef*;
DeclaredTagPosition firstDeclaredTag(const Document* doc);
const char* nextDeclaredTag(const Document* doc, OptionId option, DeclaredTagPosition& position);

}  // namespace vexa
