/*
 * Keeps a document's options in two sets that own their texts separately, the current doc.options
 * and doc.snapshot. Taking a snapshot first settles the implications between options, then copies
 * the current set. Restoring copies it back and re-declares tags only for tag lists whose text
 * differed, so a snapshot must have been taken before.
 */
#include "config/option_values.h"

#include "config/config_reader.h"
#include "config/option_table.h"
#include "context/document.h"
#include "dict/tags.h"
#include "lexer/strings.h"
#include "streams/encodings.h"

namespace vexa {

// Wrap width that means "never wrap".
static constexpr std::uint32_t kNoWrap = 0x7FFFFFFF;

// The tag-list options in the order restore re-declares them.
static constexpr OptionId kTagListOptions[] = {
    OptionId::NewInlineTags,
    OptionId::NewBlocklevelTags,
    OptionId::NewEmptyTags,
    OptionId::NewPreTags,
};

// Replaces one text slot with a copy; copying first keeps a text that is the
// slot's own value intact.
static void storeText(Allocator& a, char*& slot, const char* text) {
  char* copy = dupString(a, text);
  a.free(slot);
  slot = copy;
}

static void copyValues(Allocator& a, OptionValues& to, const OptionValues& from) {
  for (std::uint32_t i = 0; i < kOptionCount; ++i) {
    to.value[i] = from.value[i];
    storeText(a, to.text[i], from.text[i]);
  }
}

static void freeTexts(Allocator& a, OptionValues& values) {
  for (char*& text : values.text) {
    a.free(text);
    // The null lets a later storeText or freeTexts pass over this slot without releasing the same
    // block twice.
    text = nullptr;
  }
}

void setOptionText(Document& doc, OptionId id, const char* text) {
  if (+id >= kOptionCount) return;
  storeText(*doc.allocator, doc.options.text[+id], text);
}

const char* optionPickWord(const Document& doc, OptionId id) {
  const OptionDef* row = optionById(id);
  if (!row || !row->pickList) return nullptr;
  std::uint32_t value = doc.options.value[+id];
  const char* const* word = row->pickList;
  // The list ends with a null and carries no length, so each word is checked before stepping past
  // it. With two words, value 2 lands on the null and value 3 stops there early; both give null.
  for (std::uint32_t i = 0; i < value; ++i, ++word)
    if (!*word) return nullptr;
  return *word;
}

const char* optionEncodingName(const Document& doc, OptionId id) {
  // An id outside the table must not index the values; kEncodingCount gives it the same name as an
  // invalid encoding.
  if (+id >= kOptionCount) return encodingName(kEncodingCount);
  return encodingName(doc.options.value[+id]);
}

void resetOptionsToDefaults(Document& doc) {
  freeTexts(*doc.allocator, doc.options);
  for (const OptionDef& row : kOptions) doc.options.value[+row.id] = row.defaultValue;
  freeDeclaredTags(doc, 0);
}

static bool isOn(const Document& doc, OptionId id) { return doc.options.value[+id] != 0; }
static void set(Document& doc, OptionId id, std::uint32_t value) { doc.options.value[+id] = value; }

// Output encodings whose XML needs no declaration to be read correctly.
static bool xmlDeclOptional(std::uint32_t encoding) {
  switch (static_cast<CharEncoding>(encoding)) {
    case CharEncoding::Raw:
    case CharEncoding::Ascii:
    case CharEncoding::Utf8:
    case CharEncoding::Utf16le:
    case CharEncoding::Utf16be:
    case CharEncoding::Utf16: return true;
    default: return false;
  }
}

static bool isUtf16(std::uint32_t encoding) {
  auto e = static_cast<CharEncoding>(encoding);
  return e == CharEncoding::Utf16le || e == CharEncoding::Utf16be || e == CharEncoding::Utf16;
}

void adjustOptions(Document& doc) {
  if (isOn(doc, OptionId::EncloseBlockText)) set(doc, OptionId::EncloseText, 1);
  if (!isOn(doc, OptionId::Indent)) set(doc, OptionId::IndentSpaces, 0);
  // The new width is itself nonzero, so a second run leaves it alone.
  if (!isOn(doc, OptionId::Wrap)) set(doc, OptionId::Wrap, kNoWrap);
  if (isOn(doc, OptionId::Word2000)) {
    doc.userTagKinds |= DeclaredInline;
    declareTag(doc, DeclaredInline, "o:p");
  }
  // Comes before the XHTML test so that XML input wins: with both options at 1, OutputXhtml drops
  // to 0, the next block is skipped and the uppercase options keep their values.
  if (isOn(doc, OptionId::InputXml)) set(doc, OptionId::OutputXhtml, 0);
  if (isOn(doc, OptionId::OutputXhtml)) {
    set(doc, OptionId::OutputXml, 1);
    set(doc, OptionId::UppercaseTags, 0);
    set(doc, OptionId::UppercaseAttributes, 0);
  }
  if (isOn(doc, OptionId::InputXml)) {
    set(doc, OptionId::OutputXml, 1);
    set(doc, OptionId::AssumeXmlProcins, 1);
  }
  // Tested last, because either block above may just have turned OutputXml on.
  if (isOn(doc, OptionId::OutputXml)) {
    std::uint32_t encoding = doc.options.value[+OptionId::OutputEncoding];
    if (!xmlDeclOptional(encoding)) set(doc, OptionId::AddXmlDecl, 1);
    if (isUtf16(encoding)) set(doc, OptionId::OutputBom, 1);
    set(doc, OptionId::QuoteAmpersand, 1);
    set(doc, OptionId::HideEndtags, 0);
  }
}

void takeOptionSnapshot(Document& doc) {
  adjustOptions(doc);
  copyValues(*doc.allocator, doc.snapshot, doc.options);
}

void restoreOptionSnapshot(Document& doc) {
  // Differences are gathered as kind bits before the copy below, which makes both texts equal and
  // would hide them.
  std::uint32_t differing = 0;
  for (OptionId id : kTagListOptions)
    if (compareExact(doc.options.text[+id], doc.snapshot.text[+id]) != 0) differing |= tagListKind(id);

  copyValues(*doc.allocator, doc.options, doc.snapshot);

  for (OptionId id : kTagListOptions) {
    std::uint32_t kind = tagListKind(id);
    if (!(differing & kind)) continue;
    freeDeclaredTags(doc, kind);
    // The parser clears the text and declares the names again; a list that
    // was none has nothing to declare and must not be reported as malformed.
    const char* text = doc.options.text[+id];
    if (!text) continue;
    // The text pointer refers to the slot that parsing clears, so the names are read from a
    // scratch copy, with one extra byte for the terminator.
    ScratchBlock copy(*doc.allocator, textLength(text) + 1);
    copyString(copy.as<char>(), text);
    (void)parseOptionText(doc, kOptions[+id], copy.as<char>());
  }
}

// The reset comes first so that the snapshot then copies null texts over its own, freeing the old
// ones on the way.
void releaseOptions(Document& doc) {
  resetOptionsToDefaults(doc);
  takeOptionSnapshot(doc);
  freeTexts(*doc.allocator, doc.snapshot);
}

}  // namespace vexa
