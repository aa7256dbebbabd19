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
#include "vexa/option_listing.h"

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

// optionDoc, optionSeeAlso and the OptionDescription record are public, in
// vexa/option_listing.h.

/// Fills `description` for one option of the document; false (and an empty
/// record) for an id outside the table.
bool describeOption(const Document& doc, OptionId id, OptionDescription& description);

}  // namespace vexa
