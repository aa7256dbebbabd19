// The public forms of the option-table, description and declared-tag
// operations that the listings use: they take a document pointer and
// tolerate null like every public operation, and they hand out ids and texts
// only, never the library's own records.

#include "vexa/option_listing.h"

#include "config/option_docs.h"
#include "config/option_table.h"
#include "context/document.h"
#include "dict/tags.h"

namespace vexa {

const char* optionName(OptionId id) { return optionName(optionById(id)); }

bool optionIsInternal(OptionId id) { return optionIsInternal(optionById(id)); }

const char* optionValueWord(OptionId id, std::uint32_t value) {
  const OptionDef* row = optionById(id);
  if (!row || !row->pickList) return nullptr;
  // Walk up to the value so that a short list is never read past its end.
  for (std::uint32_t i = 0; row->pickList[i]; ++i)
    if (i == value) return row->pickList[i];
  return nullptr;
}

bool optionDeclaresTags(OptionId id) { return tagListKind(id) != 0; }

bool describeOption(const Document* doc, OptionId id, OptionDescription& description) {
  if (!doc) {
    description = OptionDescription{};
    return false;
  }
  return describeOption(*doc, id, description);
}

DeclaredTagPosition firstDeclaredTag(const Document* doc) { return doc ? firstDeclaredTag(*doc) : nullptr; }

const char* nextDeclaredTag(const Document* doc, OptionId option, DeclaredTagPosition& position) {
  if (!doc) return nullptr;
  return nextDeclaredTag(*doc, option, position);
}

}  // namespace vexa
