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
#include "streams/encodings.h"
#include "vexa/vexa.h"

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
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  lexer->possibleVersions &= mask | kProprietaryVersions;
  lexer->lostToXhtmlAttrs &= mask | kProprietaryVersions;
}

// The attributes the HTML output removes: xmlns of the html element and
// xml:lang anywhere.
static bool droppedFromHtmlOutput(const Node* element, const NodeAttr* attr) {
  if (!attr || !attr->name) return false;
  if (compareExact(attr->name, "xml:lang") == 0) return true;
  return element && element->tag && element->tag->id == TagHtml && compareExact(attr->name, "xmlns") == 0;
}

void narrowVersionsForAttr(Document& doc, const Node* element, const NodeAttr* attr, VersionSet mask) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  if (!droppedFromHtmlOutput(element, attr)) {
    narrowVersions(doc, mask);
    return;
  }
  // What this attribute alone excludes stays available to the HTML output.
  const VersionSet kept = mask | kProprietaryVersions;
  lexer->lostToXhtmlAttrs |= lexer->possibleVersions & ~kept;
  lexer->possibleVersions &= kept;
}

VersionSet htmlOutputVersions(const Document& doc) {
  return doc.lexer ? doc.lexer->possibleVersions | doc.lexer->lostToXhtmlAttrs : 0;
}

/// Which rows a guess considers.
enum class RowFilter : std::uint32_t { Any = 0, XhtmlOnly = 1, HtmlOnly = 2 };

// The best-scoring row among those the filter admits that shares a version
// with the possible ones; restricted to HTML 4.0 to XHTML Basic when an HTML 4
// version was declared or a strict or transitional DOCTYPE is demanded.
static VersionSet bestFittingVersion(const Document& doc, VersionSet possible, RowFilter filter) {
  const std::uint32_t mode = optionValue(doc, OptionId::DoctypeMode);
  const bool html4 =
      mode == DoctypeStrict || mode == DoctypeTransitional || (doc.lexer->declaredVersion & kHtml4Versions);
  const DoctypeDef* best = nullptr;
  for (const DoctypeDef& row : kDoctypes) {
    if (filter == RowFilter::XhtmlOnly && !(row.versions & kXhtmlVersions)) continue;
    if (filter == RowFilter::HtmlOnly && (row.versions & kXhtmlVersions)) continue;
    if (html4 && !(row.versions & kHtml4Versions)) continue;
    if (!(row.versions & possible)) continue;
    if (!best || row.score < best->score) best = &row;  // the first of equal scores stays
  }
  return best ? best->versions : 0;
}

VersionSet guessVersion(const Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (!lexer) return 0;
  const bool xhtml =
      (optionOn(doc, OptionId::OutputXml) || lexer->xhtmlInput) && !optionOn(doc, OptionId::OutputHtml);
  return bestFittingVersion(doc, lexer->possibleVersions, xhtml ? RowFilter::XhtmlOnly : RowFilter::Any);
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

// ---- DOCTYPE repairs ------------------------------------------------------

Node* makeDoctypeNode(Document& doc) {
  Node* html = htmlOf(doc);
  if (!html) return nullptr;
  Node* doctype = allocNode(*doc.allocator, doc.lexer);
  doctype->kind = NodeKind::DoctypeNode;
  // Nothing of the input stands for it: its span is empty.
  if (doc.lexer) doctype->start = doctype->end = doc.lexer->size;
  placeBefore(html, doctype);
  return doctype;
}

static void deleteDoctype(Document& doc) {
  if (Node* doctype = doctypeOf(doc)) deleteNode(doc, doctype);
}

// The document's DOCTYPE with a lower-case root name, or a new one named
// "html"; null when there is none and no html element to put one before.
static Node* doctypeToRepair(Document& doc) {
  if (Node* doctype = doctypeOf(doc)) {
    lowerInPlace(doctype->element);
    return doctype;
  }
  Node* doctype = makeDoctypeNode(doc);
  if (doctype) doctype->element = dupString(*doc.allocator, "html");
  return doctype;
}

// Writes the version's public and system identifiers and chooses the version.
static void putIdentifiers(Document& doc, Node* doctype, VersionSet version) {
  putAttrValue(doc, doctype, "PUBLIC", publicIdOfVersion(version));
  putAttrValue(doc, doctype, "SYSTEM", systemIdOfVersion(version));
  doc.lexer->chosenVersion = version;
}

// A declared version that the content still fits keeps its identifiers as read;
// only a missing system identifier is added.
static void keepDeclared(Document& doc, Node* doctype, VersionSet version) {
  if (!attrByName(doctype, "SYSTEM")) putAttrValue(doc, doctype, "SYSTEM", systemIdOfVersion(version));
  doc.lexer->chosenVersion = version;
}

// The XHTML DOCTYPE that fits the content best, first matching rule wins.
static void repairXhtmlAuto(Document& doc, Node* doctype) {
  const VersionSet possible = doc.lexer->possibleVersions;
  const VersionSet declared = doc.lexer->declaredVersion;
  if ((possible & Xhtml11) && declared == Xhtml11) return keepDeclared(doc, doctype, Xhtml11);
  // XHTML 1.1 only when no HTML 4 or XHTML 1.0 variant fits.
  if ((possible & Xhtml11) && !(possible & 0x7fc)) return putIdentifiers(doc, doctype, Xhtml11);
  if ((possible & XhtmlBasic) && declared == XhtmlBasic) return keepDeclared(doc, doctype, XhtmlBasic);
  // Strict only when XHTML 1.0 Strict itself fits: markup such as <form name>
  // is strict HTML 4.01 but not strict XHTML.
  if (possible & Xhtml10Strict) return putIdentifiers(doc, doctype, Xhtml10Strict);
  if (possible & (Html40Frameset | Html401Frameset | Xhtml10Frameset))
    return putIdentifiers(doc, doctype, Xhtml10Frameset);
  if (possible & 0x6db) return putIdentifiers(doc, doctype, Xhtml10Transitional);
  if (possible & Xhtml5) {
    doc.lexer->chosenVersion = Xhtml5;  // its DOCTYPE names no identifiers
    return;
  }
  deleteDoctype(doc);
}

void repairXhtmlDoctype(Document& doc) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  lexer->chosenVersion = effectiveVersion(doc);
  const std::uint32_t mode = optionValue(doc, OptionId::DoctypeMode);
  if (mode == DoctypeOmit) return deleteDoctype(doc);
  const char* userId = optionText(doc, OptionId::Doctype);
  if (mode == DoctypeUser && (!userId || !*userId)) return;
  Node* doctype = doctypeToRepair(doc);
  if (!doctype) return;
  switch (mode) {
    case DoctypeStrict: return putIdentifiers(doc, doctype, Xhtml10Strict);
    case DoctypeTransitional: return putIdentifiers(doc, doctype, Xhtml10Transitional);
    case DoctypeUser:
      putAttrValue(doc, doctype, "PUBLIC", userId);
      putAttrValue(doc, doctype, "SYSTEM", "");
      return;
    default: return repairXhtmlAuto(doc, doctype);
  }
}

void repairHtmlDoctype(Document& doc) {
  Lexer* lexer = doc.lexer;
  if (!lexer) return;
  const std::uint32_t mode = optionValue(doc, OptionId::DoctypeMode);
  // HTML output drops xmlns and xml:lang, so they do not narrow its choice.
  const VersionSet possible = htmlOutputVersions(doc);
  const VersionSet declared = lexer->declaredVersion;
  Node* doctype = doctypeOf(doc);
  if (mode == DoctypeAuto && (declared & possible) && (!(declared & kXhtmlVersions) || lexer->xhtmlInput) &&
      doctype) {
    lexer->chosenVersion = declared;  // the declared DOCTYPE stays as read
    return;
  }
  if (mode == DoctypeOmit) {
    deleteDoctype(doc);
    lexer->chosenVersion = bestFittingVersion(doc, possible, RowFilter::HtmlOnly);
    return;
  }
  // XML output gets no DOCTYPE made. XHTML input turns output-xml on, which
  // HTML output overrides.
  if (optionOn(doc, OptionId::OutputXml) && !optionOn(doc, OptionId::OutputHtml)) return;

  const bool hadSystemId = doctype && attrByName(doctype, "SYSTEM");
  if (mode == DoctypeStrict || mode == DoctypeTransitional) deleteDoctype(doc);  // made again below
  VersionSet version = 0;
  if (mode == DoctypeAuto) version = bestFittingVersion(doc, possible, RowFilter::HtmlOnly);
  if (mode == DoctypeStrict) version = Html401Strict;
  if (mode == DoctypeTransitional) version = Html401Transitional;
  lexer->chosenVersion = version;
  if (!version) return;

  doctype = doctypeToRepair(doc);
  if (!doctype) return;
  // HTML5 has no public identifier: the attribute is left without value and
  // the DOCTYPE is written as <!DOCTYPE html>.
  putAttrValue(doc, doctype, "PUBLIC", publicIdOfVersion(version));
  if (hadSystemId) putAttrValue(doc, doctype, "SYSTEM", systemIdOfVersion(version));
}

bool docTypeLacksSystemId(Document& doc) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || lexer->xhtmlInput) return false;
  if (!nameOfVersion(lexer->chosenVersion) || !systemIdOfVersion(lexer->chosenVersion)) return false;
  const Node* doctype = doctypeOf(doc);
  return doctype && !attrByName(doctype, "SYSTEM");
}

// ---- Generator meta and XML declaration ------------------------------------

static constexpr std::size_t kGeneratorTextSize = 256;

static bool isOwnGeneratorMeta(const Node* node) {
  if (!node->tag || node->tag->id != TagMeta) return false;
  const NodeAttr* name = attrByName(node, "name");
  const NodeAttr* content = attrByName(node, "content");
  return name && name->value && compareFolded(name->value, "generator") == 0 && content && content->value &&
         compareFoldedN(content->value, "HTML Vexa", 9) == 0;
}

void ensureGeneratorMeta(Document& doc) {
  Node* head = headOf(doc);
  if (!head) return;
  char text[kGeneratorTextSize];
  formatInto(text, sizeof text, "HTML Vexa for Windows (vers %s), see www.w3.org", releaseDate());
  for (Node* child = head->firstChild; child; child = child->next) {
    if (isOwnGeneratorMeta(child)) {
      putAttrValue(doc, child, "content", text);
      return;
    }
  }
  // The accessibility checks would report the new element's missing parts.
  if (optionValue(doc, OptionId::AccessibilityCheck) > 0) return;
  Node* meta = makeImpliedElement(doc, TagMeta);
  appendNewAttr(doc, meta, "name", "generator");
  appendNewAttr(doc, meta, "content", text);
  prependChild(head, meta);
}

void ensureXmlDecl(Document& doc) {
  Node* decl = doc.root.firstChild;
  if (!decl || decl->kind != NodeKind::XmlDeclNode) {
    decl = allocNode(*doc.allocator, doc.lexer);
    decl->kind = NodeKind::XmlDeclNode;
    // Made here, not read: an empty span, and closed, so it is written with "?>".
    if (doc.lexer) decl->start = decl->end = doc.lexer->size;
    decl->closed = true;
    prependChild(&doc.root, decl);
  }
  const auto encoding = optionValue(doc, OptionId::OutputEncoding);
  if (!attrByName(decl, "encoding") && static_cast<CharEncoding>(encoding) != CharEncoding::Utf8)
    if (const char* charset = charsetName(encoding)) appendNewAttr(doc, decl, "encoding", charset);
  if (!attrByName(decl, "version")) appendNewAttr(doc, decl, "version", "1.0");
}

}  // namespace vexa
