#pragma once
// Markup version detection and DOCTYPE repair.
//
// The version state lives in the lexer: `possibleVersions` (narrowed by every
// known element, attribute and reference), `declaredVersion` (from the input
// DOCTYPE), `chosenVersion` (set by the DOCTYPE repairs) and `xhtmlInput`.
// Without a lexer the queries answer 0, narrowing does nothing and the
// repairs leave the tree alone.
//
// HTML output drops xmlns from the html element and every xml:lang, so those
// two must not decide an HTML DOCTYPE: the lexer also keeps the versions that
// only they excluded (`lostToXhtmlAttrs`), and the HTML repair chooses among
// `possibleVersions` with those put back.

#include <cstddef>
#include <cstdint>

#include "dict/tags.h"

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

/// One row of the DOCTYPE table.
struct DoctypeDef {
  std::uint32_t score = 0;       ///< Lower is preferred when several versions fit.
  VersionSet versions = 0;
  const char* name = nullptr;    ///< Display name.
  const char* publicId = nullptr;  ///< Formal public identifier, or null.
  const char* systemId = nullptr;  ///< System identifier, or null.
};

/// Rows of the DOCTYPE table: every public identifier known, then HTML5 and XHTML5.
inline constexpr std::size_t kDoctypeRows = 19;
extern const DoctypeDef kDoctypes[kDoctypeRows];

/// The XHTML versions, XHTML5 included.
inline constexpr VersionSet kXhtmlVersions = 0x41f00;
/// HTML 4.0 to XHTML Basic.
inline constexpr VersionSet kHtml4Versions = 0x1ffc;

/// Values of the doctype-mode option, in the order of its pick list.
enum DoctypeModeValue : std::uint32_t {
  DoctypeOmit = 0,
  DoctypeAuto = 1,
  DoctypeStrict = 2,
  DoctypeTransitional = 3,
  DoctypeUser = 4,
};

/// The fields of the first row whose versions equal the argument exactly, or null.
const char* publicIdOfVersion(VersionSet versions);
const char* systemIdOfVersion(VersionSet versions);
const char* nameOfVersion(VersionSet versions);
/// The versions of the first row whose public identifier equals the text,
/// ignoring ASCII case; 0 when none does (and for null).
VersionSet versionOfPublicId(const char* text);

/// Removes from the possible versions every version outside the mask, except
/// the proprietary ones, which narrowing never removes.
void narrowVersions(Document& doc, VersionSet mask);
/// narrowVersions for a known attribute of the element, with the versions the
/// attribute allows there. An attribute the HTML output drops (xmlns on html,
/// xml:lang) narrows the possible versions but not the HTML output's choice.
void narrowVersionsForAttr(Document& doc, const Node* element, const NodeAttr* attr, VersionSet mask);
/// The versions the HTML output still fits: the possible versions, with those
/// back that only attributes the HTML output drops had excluded.
VersionSet htmlOutputVersions(const Document& doc);
/// The apparent version: the best-scoring table row that the document still
/// fits, among the XHTML rows for XHTML output and the HTML 4.0 to XHTML Basic
/// rows when an HTML 4 version was declared or a strict or transitional
/// DOCTYPE is demanded; 0 when no row fits.
VersionSet guessVersion(const Document& doc);
/// A declared XHTML 1.1 or XHTML Basic that the document still fits, else guessVersion.
VersionSet effectiveVersion(const Document& doc);

/// The version named by a DOCTYPE's "PUBLIC" identifier, 0 when it has none or
/// an unknown one. A known identifier is rewritten in its standard form; an
/// unknown one keeps its text as read. An XHTML identifier switches the output
/// to XHTML (output-xml and output-xhtml set) and marks the input as XHTML.
VersionSet versionFromDoctype(Node* doctype, Document& doc);

/// A new DOCTYPE node without name or attributes, placed before the html
/// element; null when the document has no html element.
Node* makeDoctypeNode(Document& doc);
/// Chooses the DOCTYPE of XHTML output by doctype-mode and the content, and
/// creates, rewrites or deletes the DOCTYPE node; sets chosenVersion.
void repairXhtmlDoctype(Document& doc);
/// The same for HTML output, which chooses among the HTML versions only.
void repairHtmlDoctype(Document& doc);
/// The chosen version has a system identifier, yet the document's DOCTYPE
/// has no "SYSTEM" attribute (never for XHTML input).
bool docTypeLacksSystemId(Document& doc);
/// Updates this program's generator meta element in the head, or adds one
/// (not while the accessibility checks run).
void ensureGeneratorMeta(Document& doc);
/// Makes the root's first child an XML declaration with "version" and, for
/// output encodings other than UTF-8 that have a charset name, "encoding".
void ensureXmlDecl(Document& doc);

}  // namespace vexa
