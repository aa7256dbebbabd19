// Version detection: the DOCTYPE table, its lookups, the narrowing of the
// possible versions while a document is read, and the version a DOCTYPE
// declares. The table is searched front to back; it is short and read a few
// times per document.

#include "lexer/version.h"

#include <iterator>

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

// The system identifiers are the standards body's addresses.
// clang-format off
constexpr DoctypeDef kDoctypes[] = {
//  score  versions  name                      public identifier                           system identifier
  { 2,     0x1,      "HTML 2.0",               "-//IETF//DTD HTML 2.0//EN",                  nullptr },
  { 2,     0x1,      "HTML 2.0",               "-//IETF//DTD HTML//EN",                      nullptr },
  { 2,     0x1,      "HTML 2.0",               "-//W3C//DTD HTML 2.0//EN",                   nullptr },
  { 1,     0x2,      "HTML 3.2",               "-//W3C//DTD HTML 3.2//EN",                   nullptr },
  { 1,     0x2,      "HTML 3.2",               "-//W3C//DTD HTML 3.2 Final//EN",             nullptr },
  { 1,     0x2,      "HTML 3.2",               "-//W3C//DTD HTML 3.2 Draft//EN",             nullptr },
  { 6,     0x4,      "HTML 4.0 Strict",        "-//W3C//DTD HTML 4.0//EN",                   "http://www.w3.org/TR/REC-html40/strict.dtd" },
  { 8,     0x8,      "HTML 4.0 Transitional",  "-//W3C//DTD HTML 4.0 Transitional//EN",      "http://www.w3.org/TR/REC-html40/loose.dtd" },
  { 7,     0x10,     "HTML 4.0 Frameset",      "-//W3C//DTD HTML 4.0 Frameset//EN",          "http://www.w3.org/TR/REC-html40/frameset.dtd" },
  { 3,     0x20,     "HTML 4.01 Strict",       "-//W3C//DTD HTML 4.01//EN",                  "http://www.w3.org/TR/html4/strict.dtd" },
  { 5,     0x40,     "HTML 4.01 Transitional", "-//W3C//DTD HTML 4.01 Transitional//EN",     "http://www.w3.org/TR/html4/loose.dtd" },
  { 4,     0x80,     "HTML 4.01 Frameset",     "-//W3C//DTD HTML 4.01 Frameset//EN",         "http://www.w3.org/TR/html4/frameset.dtd" },
  { 9,     0x100,    "XHTML 1.0 Strict",       "-//W3C//DTD XHTML 1.0 Strict//EN",           "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd" },
  { 11,    0x200,    "XHTML 1.0 Transitional", "-//W3C//DTD XHTML 1.0 Transitional//EN",     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd" },
  { 10,    0x400,    "XHTML 1.0 Frameset",     "-//W3C//DTD XHTML 1.0 Frameset//EN",         "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd" },
  { 12,    0x800,    "XHTML 1.1",              "-//W3C//DTD XHTML 1.1//EN",                  "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd" },
  { 13,    0x1000,   "XHTML Basic 1.0",        "-//W3C//DTD XHTML Basic 1.0//EN",            "http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd" },
  { 20,    0x20000,  "HTML5",                  nullptr,                                      nullptr },
  { 21,    0x40000,  "XHTML5",                 nullptr,                                      nullptr },
};
// clang-format on

namespace {

consteval bool rowsComplete() {
  for (const DoctypeDef& row : kDoctypes) {
    if (!row.name || !row.score) return false;
    // One version per row, never a proprietary or the XML one.
    if (!row.versions || (row.versions & (row.versions - 1)) || (row.versions & 0x1e000)) return false;
  }
  return true;
}

// Equal scores only where rows name the same version (its alternative identifiers).
consteval bool scoresRankVersions() {
  for (std::size_t i = 0; i < std::size(kDoctypes); ++i)
    for (std::size_t j = i + 1; j < std::size(kDoctypes); ++j)
      if ((kDoctypes[i].score == kDoctypes[j].score) != (kDoctypes[i].versions == kDoctypes[j].versions))
        return false;
  return true;
}

}  // namespace

static_assert(std::size(kDoctypes) == kDoctypeRows, "three HTML 2.0 and three HTML 3.2 identifiers, 13 more versions");
static_assert(rowsComplete(), "every row has a name, a score and exactly one markup version");
static_assert(scoresRankVersions(), "each version has its own score");
static_assert(kDoctypes[3].score == 1 && kDoctypes[3].versions == Html32, "HTML 3.2 is the first choice");
static_assert(kDoctypes[9].versions == Html401Strict && kDoctypes[9].score == 3);
static_assert(kDoctypes[15].versions == Xhtml11 && kDoctypes[15].systemId);
static_assert(kDoctypes[17].versions == Html5 && !kDoctypes[17].publicId && !kDoctypes[17].systemId);
static_assert(kDoctypes[18].versions == Xhtml5 && kDoctypes[18].score == 21);

static const DoctypeDef* rowOfVersion(VersionSet versions) {
  for (const DoctypeDef& row : kDoctypes)
    if (row.versions == versions) return &row;
  return nullptr;
}

const char* publicIdOfVersion(VersionSet versions) {
  const DoctypeDef* row = rowOfVersion(versions);
  return row ? row->publicId : nullptr;
}

const char* systemIdOfVersion(VersionSet versions) {
  const DoctypeDef* row = rowOfVersion(versions);
  return row ? row->systemId : nullptr;
}

const char* nameOfVersion(VersionSet versions) {
  const DoctypeDef* row = rowOfVersion(versions);
  return row ? row->name : nullptr;
}

VersionSet versionOfPublicId(const char* text) {
  if (!text) return 0;
  for (const DoctypeDef& row : kDoctypes)
    if (row.publicId && compareFolded(row.publicId, text) == 0) return row.versions;
  return 0;
}

void narrowVersions(Document& doc, VersionSet mask) {
  if (doc.lexer) doc.lexer->possibleVersions &= mask | kProprietaryVersions;
}

VersionSet guessVersion(const Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (!lexer) return 0;
  const bool xhtml =
      (optionOn(doc, OptionId::OutputXml) || lexer->xhtmlInput) && !optionOn(doc, OptionId::OutputHtml);
  const std::uint32_t mode = optionValue(doc, OptionId::DoctypeMode);
  const bool html4 =
      mode == DoctypeStrict || mode == DoctypeTransitional || (lexer->declaredVersion & kHtml4Versions);
  const DoctypeDef* best = nullptr;
  for (const DoctypeDef& row : kDoctypes) {
    if (xhtml && !(row.versions & kXhtmlVersions)) continue;
    if (html4 && !(row.versions & kHtml4Versions)) continue;
    if (!(row.versions & lexer->possibleVersions)) continue;
    if (!best || row.score < best->score) best = &row;  // the first of equal scores stays
  }
  return best ? best->versions : 0;
}

VersionSet effectiveVersion(const Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (lexer) {
    const VersionSet declared = lexer->declaredVersion;
    if ((declared == Xhtml11 || declared == XhtmlBasic) && (lexer->possibleVersions & declared)) return declared;
  }
  return guessVersion(doc);
}

VersionSet versionFromDoctype(Node* doctype, Document& doc) {
  if (!doctype) return 0;
  const NodeAttr* publicId = attrByName(doctype, "PUBLIC");
  if (!publicId || !publicId->value) return 0;
  const VersionSet versions = versionOfPublicId(publicId->value);
  if (versions & kXhtmlVersions) {
    doc.options.value[+OptionId::OutputXml] = 1;
    doc.options.value[+OptionId::OutputXhtml] = 1;
    if (doc.lexer) doc.lexer->xhtmlInput = true;
  }
  // Only a known identifier is rewritten: an unknown one is a custom DTD's,
  // and erasing it would lose the identifier and print the page as HTML5.
  if (const char* canonical = publicIdOfVersion(versions)) putAttrValue(doc, doctype, "PUBLIC", canonical);
  return versions;
}

// The DOCTYPE repairs are not built yet: the DOCTYPE, the generator meta
// element and the XML declaration are left as the parser made them.
void repairXhtmlDoctype(Document&) {}
void repairHtmlDoctype(Document&) {}
void ensureGeneratorMeta(Document&) {}
void ensureXmlDecl(Document&) {}

}  // namespace vexa
