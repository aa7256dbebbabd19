/*
 * Finds option rows by id or name and walks the table or a pick list one step per call. The
 * caller's position variable is the only iteration state: it starts at 1, is advanced by each
 * successful call and becomes 0 at the end, and 0 passed back in yields null. Returned rows and
 * words point into the constant tables, so callers never free them.
 */
#include "config/option_table.h"

#include "lexer/strings.h"

namespace vexa {

// Positions above this give no pick word, whatever the list holds.
static constexpr std::uint32_t kLastPickPosition = 15;

const OptionDef* optionById(OptionId id) {
  return +id < kOptionCount ? &kOptions[+id] : nullptr;
}

const OptionDef* optionByName(const char* name) {
  if (!name) return nullptr;
  for (const OptionDef& row : kOptions)
    if (compareFolded(row.name, name) == 0) return &row;
  return nullptr;
}

std::uint32_t firstOptionPosition() { return 1; }

const OptionDef* nextOption(std::uint32_t& position) {
  if (position == 0 || position >= kOptionCount) {
    position = 0;
    return nullptr;
  }
  const OptionDef* row = &kOptions[position];
  position = position + 1 < kOptionCount ? position + 1 : 0;
  return row;
}

OptionId optionId(const OptionDef* row) { return row ? row->id : static_cast<OptionId>(kOptionCount); }

const char* optionName(const OptionDef* row) { return row ? row->name : nullptr; }

int optionType(const OptionDef* row) { return row ? static_cast<int>(row->type) : -1; }

int optionCategory(const OptionDef* row) { return row ? static_cast<int>(row->category) : -1; }

bool optionIsInternal(const OptionDef* row) { return !row || row->syntax == ValueSyntax::NoSyntax; }

bool optionHasPickList(const OptionDef* row) { return row && row->pickList; }

const char* nextPickWord(const OptionDef* row, std::uint32_t& position) {
  if (!row || !row->pickList || position == 0 || position > kLastPickPosition) {
    position = 0;
    return nullptr;
  }
  // Walk up to the position so that a short list is never read past its end.
  const char* const* word = row->pickList;
  for (std::uint32_t i = 1; i < position; ++i, ++word) {
    if (!*word) {
      position = 0;
      return nullptr;
    }
  }
  if (!*word) {
    position = 0;
    return nullptr;
  }
  // Looking one word ahead makes the position 0 together with the last word, not one call later.
  // With "no", "yes", null, position 1 gives "no" and becomes 2, then position 2 gives "yes" and
  // becomes 0.
  position = word[1] ? position + 1 : 0;
  return *word;
}

const char* categoryWord(int category) {
  return category >= 0 && category < static_cast<int>(std::size(kCategoryWords)) ? kCategoryWords[category] : nullptr;
}

}  // namespace vexa
