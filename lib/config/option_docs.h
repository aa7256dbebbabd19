#pragma once
// Option documentation for the configuration listings: one text and one list
// of related options per documented option, and the description record the
// listings print for an option of a document (type word, allowable values,
// current value).
//
// The texts are HTML fragments: markup meant literally is written with
// entities ("&lt;p&gt;"), and they may hold <code> and <br /> elements. They
// are well-formed XML fragments, since the XML listing prints them unescaped.

#include <cstddef>

#include "vexa/option_id.h"

namespace vexa {

struct Document;

/// One documented option. `seeAlso` ends with OptionId::Unknown.
struct OptionDocRow {
  OptionId id;
  const char* text;
  const OptionId* seeAlso;
};

/// Every option except `unknown!` and `doctype-mode`, in a fixed order.
inline constexpr std::size_t kOptionDocRows = 87;
/// The rows, followed by an end row {Unknown, null, null}.
extern const OptionDocRow kOptionDocs[kOptionDocRows + 1];

/// The documentation text of an option, or null when it has no row.
const char* optionDoc(OptionId id);
/// The related options of an option, ending with OptionId::Unknown (possibly
/// at once), or null when it has no row.
const OptionId* optionSeeAlso(OptionId id);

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
/// record) for an id outside the table.
bool describeOption(const Document& doc, OptionId id, OptionDescription& description);

}  // namespace vexa
