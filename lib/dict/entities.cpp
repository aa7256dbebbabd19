// The character entities: one row per name, in the order of the HTML 4.01
// entity sets (the special characters quot, amp, lt and gt with apos among
// them, Latin-1, symbols, the rest of the special set), constant and shared by
// every document.
//
// Lookups by name and by code point go through two indexes of row numbers,
// sorted at compile time. Names and code points are each unique (checked
// below), so a binary search finds the same row as a front-to-back scan.

#include "dict/entities.h"
#include "vexa/text.h"

#include <cstddef>
#include <iterator>

namespace vexa {

// clang-format off
constexpr EntityDef kEntities[] = {
//  name         versions  code
  { "quot",     0x71fff,  0x0022 },
  { "amp",      0x71fff,  0x0026 },
  { "apos",     0x11ffc,  0x0027 },
  { "lt",       0x71fff,  0x003c },
  { "gt",       0x71fff,  0x003e },
  { "nbsp",     0x61fff,  0x00a0 },
  { "iexcl",    0x61fff,  0x00a1 },
  { "cent",     0x61fff,  0x00a2 },
  { "pound",    0x61fff,  0x00a3 },
  { "curren",   0x61fff,  0x00a4 },
  { "yen",      0x61fff,  0x00a5 },
  { "brvbar",   0x61fff,  0x00a6 },
  { "sect",     0x61fff,  0x00a7 },
  { "uml",      0x61fff,  0x00a8 },
  { "copy",     0x61fff,  0x00a9 },
  { "ordf",     0x61fff,  0x00aa },
  { "laquo",    0x61fff,  0x00ab },
  { "not",      0x61fff,  0x00ac },
  { "shy",      0x61fff,  0x00ad },
  { "reg",      0x61fff,  0x00ae },
  { "macr",     0x61fff,  0x00af },
  { "deg",      0x61fff,  0x00b0 },
  { "plusmn",   0x61fff,  0x00b1 },
  { "sup2",     0x61fff,  0x00b2 },
  { "sup3",     0x61fff,  0x00b3 },
  { "acute",    0x61fff,  0x00b4 },
  { "micro",    0x61fff,  0x00b5 },
  { "para",     0x61fff,  0x00b6 },
  { "middot",   0x61fff,  0x00b7 },
  { "cedil",    0x61fff,  0x00b8 },
  { "sup1",     0x61fff,  0x00b9 },
  { "ordm",     0x61fff,  0x00ba },
  { "raquo",    0x61fff,  0x00bb },
  { "frac14",   0x61fff,  0x00bc },
  { "frac12",   0x61fff,  0x00bd },
  { "frac34",   0x61fff,  0x00be },
  { "iquest",   0x61fff,  0x00bf },
  { "Agrave",   0x61fff,  0x00c0 },
  { "Aacute",   0x61fff,  0x00c1 },
  { "Acirc",    0x61fff,  0x00c2 },
  { "Atilde",   0x61fff,  0x00c3 },
  { "Auml",     0x61fff,  0x00c4 },
  { "Aring",    0x61fff,  0x00c5 },
  { "AElig",    0x61fff,  0x00c6 },
  { "Ccedil",   0x61fff,  0x00c7 },
  { "Egrave",   0x61fff,  0x00c8 },
  { "Eacute",   0x61fff,  0x00c9 },
  { "Ecirc",    0x61fff,  0x00ca },
  { "Euml",     0x61fff,  0x00cb },
  { "Igrave",   0x61fff,  0x00cc },
  { "Iacute",   0x61fff,  0x00cd },
  { "Icirc",    0x61fff,  0x00ce },
  { "Iuml",     0x61fff,  0x00cf },
  { "ETH",      0x61fff,  0x00d0 },
  { "Ntilde",   0x61fff,  0x00d1 },
  { "Ograve",   0x61fff,  0x00d2 },
  { "Oacute",   0x61fff,  0x00d3 },
  { "Ocirc",    0x61fff,  0x00d4 },
  { "Otilde",   0x61fff,  0x00d5 },
  { "Ouml",     0x61fff,  0x00d6 },
  { "times",    0x61fff,  0x00d7 },
  { "Oslash",   0x61fff,  0x00d8 },
  { "Ugrave",   0x61fff,  0x00d9 },
  { "Uacute",   0x61fff,  0x00da },
  { "Ucirc",    0x61fff,  0x00db },
  { "Uuml",     0x61fff,  0x00dc },
  { "Yacute",   0x61fff,  0x00dd },
  { "THORN",    0x61fff,  0x00de },
  { "szlig",    0x61fff,  0x00df },
  { "agrave",   0x61fff,  0x00e0 },
  { "aacute",   0x61fff,  0x00e1 },
  { "acirc",    0x61fff,  0x00e2 },
  { "atilde",   0x61fff,  0x00e3 },
  { "auml",     0x61fff,  0x00e4 },
  { "aring",    0x61fff,  0x00e5 },
  { "aelig",    0x61fff,  0x00e6 },
  { "ccedil",   0x61fff,  0x00e7 },
  { "egrave",   0x61fff,  0x00e8 },
  { "eacute",   0x61fff,  0x00e9 },
  { "ecirc",    0x61fff,  0x00ea },
  { "euml",     0x61fff,  0x00eb },
  { "igrave",   0x61fff,  0x00ec },
  { "iacute",   0x61fff,  0x00ed },
  { "icirc",    0x61fff,  0x00ee },
  { "iuml",     0x61fff,  0x00ef },
  { "eth",      0x61fff,  0x00f0 },
  { "ntilde",   0x61fff,  0x00f1 },
  { "ograve",   0x61fff,  0x00f2 },
  { "oacute",   0x61fff,  0x00f3 },
  { "ocirc",    0x61fff,  0x00f4 },
  { "otilde",   0x61fff,  0x00f5 },
  { "ouml",     0x61fff,  0x00f6 },
  { "divide",   0x61fff,  0x00f7 },
  { "oslash",   0x61fff,  0x00f8 },
  { "ugrave",   0x61fff,  0x00f9 },
  { "uacute",   0x61fff,  0x00fa },
  { "ucirc",    0x61fff,  0x00fb },
  { "uuml",     0x61fff,  0x00fc },
  { "yacute",   0x61fff,  0x00fd },
  { "thorn",    0x61fff,  0x00fe },
  { "yuml",     0x61fff,  0x00ff },
  { "fnof",     0x1ffc,   0x0192 },
  { "Alpha",    0x1ffc,   0x0391 },
  { "Beta",     0x1ffc,   0x0392 },
  { "Gamma",    0x1ffc,   0x0393 },
  { "Delta",    0x1ffc,   0x0394 },
  { "Epsilon",  0x1ffc,   0x0395 },
  { "Zeta",     0x1ffc,   0x0396 },
  { "Eta",      0x1ffc,   0x0397 },
  { "Theta",    0x1ffc,   0x0398 },
  { "Iota",     0x1ffc,   0x0399 },
  { "Kappa",    0x1ffc,   0x039a },
  { "Lambda",   0x1ffc,   0x039b },
  { "Mu",       0x1ffc,   0x039c },
  { "Nu",       0x1ffc,   0x039d },
  { "Xi",       0x1ffc,   0x039e },
  { "Omicron",  0x1ffc,   0x039f },
  { "Pi",       0x1ffc,   0x03a0 },
  { "Rho",      0x1ffc,   0x03a1 },
  { "Sigma",    0x1ffc,   0x03a3 },
  { "Tau",      0x1ffc,   0x03a4 },
  { "Upsilon",  0x1ffc,   0x03a5 },
  { "Phi",      0x1ffc,   0x03a6 },
  { "Chi",      0x1ffc,   0x03a7 },
  { "Psi",      0x1ffc,   0x03a8 },
  { "Omega",    0x1ffc,   0x03a9 },
  { "alpha",    0x1ffc,   0x03b1 },
  { "beta",     0x1ffc,   0x03b2 },
  { "gamma",    0x1ffc,   0x03b3 },
  { "delta",    0x1ffc,   0x03b4 },
  { "epsilon",  0x1ffc,   0x03b5 },
  { "zeta",     0x1ffc,   0x03b6 },
  { "eta",      0x1ffc,   0x03b7 },
  { "theta",    0x1ffc,   0x03b8 },
  { "iota",     0x1ffc,   0x03b9 },
  { "kappa",    0x1ffc,   0x03ba },
  { "lambda",   0x1ffc,   0x03bb },
  { "mu",       0x1ffc,   0x03bc },
  { "nu",       0x1ffc,   0x03bd },
  { "xi",       0x1ffc,   0x03be },
  { "omicron",  0x1ffc,   0x03bf },
  { "pi",       0x1ffc,   0x03c0 },
  { "rho",      0x1ffc,   0x03c1 },
  { "sigmaf",   0x1ffc,   0x03c2 },
  { "sigma",    0x1ffc,   0x03c3 },
  { "tau",      0x1ffc,   0x03c4 },
  { "upsilon",  0x1ffc,   0x03c5 },
  { "phi",      0x1ffc,   0x03c6 },
  { "chi",      0x1ffc,   0x03c7 },
  { "psi",      0x1ffc,   0x03c8 },
  { "omega",    0x1ffc,   0x03c9 },
  { "thetasym", 0x1ffc,   0x03d1 },
  { "upsih",    0x1ffc,   0x03d2 },
  { "piv",      0x1ffc,   0x03d6 },
  { "bull",     0x1ffc,   0x2022 },
  { "hellip",   0x1ffc,   0x2026 },
  { "prime",    0x1ffc,   0x2032 },
  { "Prime",    0x1ffc,   0x2033 },
  { "oline",    0x1ffc,   0x203e },
  { "frasl",    0x1ffc,   0x2044 },
  { "weierp",   0x1ffc,   0x2118 },
  { "image",    0x1ffc,   0x2111 },
  { "real",     0x1ffc,   0x211c },
  { "trade",    0x1ffc,   0x2122 },
  { "alefsym",  0x1ffc,   0x2135 },
  { "larr",     0x1ffc,   0x2190 },
  { "uarr",     0x1ffc,   0x2191 },
  { "rarr",     0x1ffc,   0x2192 },
  { "darr",     0x1ffc,   0x2193 },
  { "harr",     0x1ffc,   0x2194 },
  { "crarr",    0x1ffc,   0x21b5 },
  { "lArr",     0x1ffc,   0x21d0 },
  { "uArr",     0x1ffc,   0x21d1 },
  { "rArr",     0x1ffc,   0x21d2 },
  { "dArr",     0x1ffc,   0x21d3 },
  { "hArr",     0x1ffc,   0x21d4 },
  { "forall",   0x1ffc,   0x2200 },
  { "part",     0x1ffc,   0x2202 },
  { "exist",    0x1ffc,   0x2203 },
  { "empty",    0x1ffc,   0x2205 },
  { "nabla",    0x1ffc,   0x2207 },
  { "isin",     0x1ffc,   0x2208 },
  { "notin",    0x1ffc,   0x2209 },
  { "ni",       0x1ffc,   0x220b },
  { "prod",     0x1ffc,   0x220f },
  { "sum",      0x1ffc,   0x2211 },
  { "minus",    0x1ffc,   0x2212 },
  { "lowast",   0x1ffc,   0x2217 },
  { "radic",    0x1ffc,   0x221a },
  { "prop",     0x1ffc,   0x221d },
  { "infin",    0x1ffc,   0x221e },
  { "ang",      0x1ffc,   0x2220 },
  { "and",      0x1ffc,   0x2227 },
  { "or",       0x1ffc,   0x2228 },
  { "cap",      0x1ffc,   0x2229 },
  { "cup",      0x1ffc,   0x222a },
  { "int",      0x1ffc,   0x222b },
  { "there4",   0x1ffc,   0x2234 },
  { "sim",      0x1ffc,   0x223c },
  { "cong",     0x1ffc,   0x2245 },
  { "asymp",    0x1ffc,   0x2248 },
  { "ne",       0x1ffc,   0x2260 },
  { "equiv",    0x1ffc,   0x2261 },
  { "le",       0x1ffc,   0x2264 },
  { "ge",       0x1ffc,   0x2265 },
  { "sub",      0x1ffc,   0x2282 },
  { "sup",      0x1ffc,   0x2283 },
  { "nsub",     0x1ffc,   0x2284 },
  { "sube",     0x1ffc,   0x2286 },
  { "supe",     0x1ffc,   0x2287 },
  { "oplus",    0x1ffc,   0x2295 },
  { "otimes",   0x1ffc,   0x2297 },
  { "perp",     0x1ffc,   0x22a5 },
  { "sdot",     0x1ffc,   0x22c5 },
  { "lceil",    0x1ffc,   0x2308 },
  { "rceil",    0x1ffc,   0x2309 },
  { "lfloor",   0x1ffc,   0x230a },
  { "rfloor",   0x1ffc,   0x230b },
  { "lang",     0x1ffc,   0x2329 },
  { "rang",     0x1ffc,   0x232a },
  { "loz",      0x1ffc,   0x25ca },
  { "spades",   0x1ffc,   0x2660 },
  { "clubs",    0x1ffc,   0x2663 },
  { "hearts",   0x1ffc,   0x2665 },
  { "diams",    0x1ffc,   0x2666 },
  { "OElig",    0x1ffc,   0x0152 },
  { "oelig",    0x1ffc,   0x0153 },
  { "Scaron",   0x1ffc,   0x0160 },
  { "scaron",   0x1ffc,   0x0161 },
  { "Yuml",     0x1ffc,   0x0178 },
  { "circ",     0x1ffc,   0x02c6 },
  { "tilde",    0x1ffc,   0x02dc },
  { "ensp",     0x1ffc,   0x2002 },
  { "emsp",     0x1ffc,   0x2003 },
  { "thinsp",   0x1ffc,   0x2009 },
  { "zwnj",     0x1ffc,   0x200c },
  { "zwj",      0x1ffc,   0x200d },
  { "lrm",      0x1ffc,   0x200e },
  { "rlm",      0x1ffc,   0x200f },
  { "ndash",    0x1ffc,   0x2013 },
  { "mdash",    0x1ffc,   0x2014 },
  { "lsquo",    0x1ffc,   0x2018 },
  { "rsquo",    0x1ffc,   0x2019 },
  { "sbquo",    0x1ffc,   0x201a },
  { "ldquo",    0x1ffc,   0x201c },
  { "rdquo",    0x1ffc,   0x201d },
  { "bdquo",    0x1ffc,   0x201e },
  { "dagger",   0x1ffc,   0x2020 },
  { "Dagger",   0x1ffc,   0x2021 },
  { "permil",   0x1ffc,   0x2030 },
  { "lsaquo",   0x1ffc,   0x2039 },
  { "rsaquo",   0x1ffc,   0x203a },
  { "euro",     0x1ffc,   0x20ac },
};
// clang-format on

namespace {

// Two sorted views of the same table. The rows themselves stay in their published order, so each
// array stores row numbers instead of copies: position p of byName gives the row whose name ranks
// p-th. A row number above 65535 would not fit the element type; the highest here is 252.
struct EntityIndex {
  std::uint16_t byName[kEntityRows] = {};  ///< Row numbers in name order.
  std::uint16_t byCode[kEntityRows] = {};  ///< Row numbers in code point order.
};

// Builds both orders in one pass. Before step i, the first i slots of each array hold rows 0 to
// i-1 in sorted order, and the step inserts row i into both. With the first four rows, byName
// grows from 0 to 1,0 (amp, quot), then 1,2,0 (apos between them), then 1,2,3,0 (lt before quot).
consteval EntityIndex buildIndex() {
  // The member initialisers zero both arrays. Zero is also a valid row number, so an unfilled slot
  // could not be told from quot; the loop has to write each slot.
  EntityIndex index;
  // Insertion sorts: 253 rows, run once by the compiler.
  for (std::size_t i = 0; i < kEntityRows; ++i) {
    std::size_t j = i;
    // Entries that sort after the new name move up one slot, which leaves a gap at j. Testing j >
    // 0 first keeps j - 1 from wrapping round when the new name is the smallest so far.
    for (; j > 0 && compareExact(kEntities[index.byName[j - 1]].name, kEntities[i].name) > 0; --j)
      index.byName[j] = index.byName[j - 1];
    // The cast only narrows the type: i stays below 253.
    index.byName[j] = static_cast<std::uint16_t>(i);
    // Restart from the end of the sorted part, because the name loop has left j at its own
    // insertion point.
    j = i;
    // The same insertion by code point. Most rows already ascend and stay at the end, but OElig
    // (0x152) comes after diams (0x2666) in the table and has to move down past the Greek letters
    // and symbols.
    for (; j > 0 && kEntities[index.byCode[j - 1]].code > kEntities[i].code; --j) index.byCode[j] = index.byCode[j - 1];
    index.byCode[j] = static_cast<std::uint16_t>(i);
  }
  return index;
}

// Evaluated entirely by the compiler, so the lookups work even during static initialisation and
// need no locking. It has to follow the full definition of kEntities, whose contents it reads.
constexpr EntityIndex kIndex = buildIndex();

// Strictly increasing order in an index means no two rows share the key.
consteval bool namesUnique() {
  // In sorted order equal names would be neighbours, so 252 comparisons cover every pair. The
  // check also proves the sort, since a misplaced row would break the increase.
  for (std::size_t i = 1; i < kEntityRows; ++i)
    if (compareExact(kEntities[kIndex.byName[i - 1]].name, kEntities[kIndex.byName[i]].name) >= 0) return false;
  return true;
}

// A repeated code point would make entityByCode return whichever of the rows its probes reached
// first, so the reverse lookup depends on this check.
consteval bool codesUnique() {
  for (std::size_t i = 1; i < kEntityRows; ++i)
    if (kEntities[kIndex.byCode[i - 1]].code >= kEntities[kIndex.byCode[i]].code) return false;
  return true;
}

// Each lookup relies on one of these fields: an empty name could never be found, a row without
// versions could never pass the mask in entityNameFor, and code 0 is what CharRef reports for an
// unknown reference.
consteval bool rowsComplete() {
  for (const EntityDef& e : kEntities)
    if (!e.name || !e.name[0] || !e.versions || !e.code) return false;
  return true;
}

// Rows first..last (0-based, inclusive) carry exactly this version set.
consteval bool runHasVersions(std::size_t first, std::size_t last, VersionSet versions) {
  // Both ends are included, so a single row is checked with first equal to last. An index beyond
  // the table would stop compilation, as constant evaluation rejects out-of-bounds reads.
  for (std::size_t i = first; i <= last; ++i)
    if (kEntities[i].versions != versions) return false;
  return true;
}

// The Latin-1 run: nbsp (160) to yuml (255) in code point order.
consteval bool latin1InOrder() {
  // Row i must hold code point 155 + i: row 5 gives 160 and row 100 gives 255, 96 rows without a
  // gap.
  for (std::size_t i = 5; i <= 100; ++i)
    if (kEntities[i].code != 160 + (i - 5)) return false;
  return true;
}

}  // namespace

static_assert(std::size(kEntities) == kEntityRows, "252 HTML 4.01 entities and apos");
static_assert(rowsComplete(), "every row has a name, versions and a code point");
static_assert(namesUnique(), "entity names are unique");
static_assert(codesUnique(), "no two entities share a code point");
// The two calls leave out row 2, apos, which has a narrower version set. Together with the three
// assertions that follow, the ranges cover rows 0 to 252 without overlap, so a new row needs its
// range adjusted here.
static_assert(runHasVersions(0, 1, 0x71fff) && runHasVersions(3, 4, 0x71fff), "quot, amp, lt, gt: every version and XML");
static_assert(runHasVersions(2, 2, 0x11ffc), "apos: HTML 4.0 to XHTML Basic, and XML");
static_assert(runHasVersions(5, 100, 0x61fff), "Latin-1: every HTML and XHTML version");
static_assert(runHasVersions(101, 252, 0x1ffc), "symbols and the rest of the special set: HTML 4.0 to XHTML Basic");
static_assert(latin1InOrder(), "nbsp .. yuml hold 160 .. 255");
// This and the next four assertions pin known rows to fixed positions. A row inserted or dropped
// ahead of one of them shifts it and breaks the build, even if the total count still matches.
static_assert(compareExact(kEntities[2].name, "apos") == 0 && kEntities[2].code == 0x27);
static_assert(compareExact(kEntities[101].name, "fnof") == 0 && kEntities[101].code == 0x192);
static_assert(compareExact(kEntities[155].name, "hellip") == 0 && kEntities[155].code == 0x2026);
static_assert(compareExact(kEntities[225].name, "OElig") == 0 && kEntities[225].code == 0x152);
static_assert(compareExact(kEntities[252].name, "euro") == 0 && kEntities[252].code == 0x20ac);

// Binary search over byName, at most 8 probes for 253 rows. The result points into the constant
// table, so it stays valid for the whole run and must not be freed.
const EntityDef* entityByName(const char* name) {
  if (!name || !name[0]) return nullptr;
  // The candidates are always positions lo to hi - 1. An empty range means the name is not in the
  // table.
  std::size_t lo = 0, hi = kEntityRows;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const EntityDef& row = kEntities[kIndex.byName[mid]];
    // The first byte decides most steps without a call.
    auto c = static_cast<signed char>(row.name[0]), n = static_cast<signed char>(name[0]);
    // The signed casts make the first-byte test independent of whether plain char is signed. A
    // byte above 0x7f counts as negative and sorts before every table name, so the search moves
    // left until it ends in null. Names with equal first bytes, such as "sub" and "sup", need the
    // full comparison.
    const int order = c != n ? (c < n ? -1 : 1) : compareExact(row.name, name);
    if (order == 0) return &row;
    if (order < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

// The same search over byCode. For 0xa0 it probes positions 126, 63, 31, 15, 7, 3 and 5, that is
// 0x3a3, 0xda, 0xba, 0xaa, 0xa2, 0x3c and then the match. Code 0 always gives null, since no row
// carries it.
static const EntityDef* entityByCode(std::uint32_t code) {
  std::size_t lo = 0, hi = kEntityRows;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const EntityDef& row = kEntities[kIndex.byCode[mid]];
    if (row.code == code) return &row;
    if (row.code < code)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

const char* entityNameFor(std::uint32_t code, VersionSet versions) {
  const EntityDef* row = entityByCode(code);
  // One shared version bit is enough. For 0x27 (apos, 0x11ffc) and a mask of 0x60000 no bit is
  // shared, so the result is null although the row exists. A mask of 0 always gives null.
  return row && (row->versions & versions) ? row->name : nullptr;
}

/// The value of a digit in the radix, or -1.
static int digitValue(char c, std::uint32_t radix) {
  // The terminating zero byte is no digit in either radix, so a loop over digits stops at the end
  // of the string.
  if (c >= '0' && c <= '9') return c - '0';
  // Letters count only in radix 16, which makes a decimal number end at its first letter: "12ab"
  // reads as 12.
  if (radix == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (radix == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Tries the numeric form first, then the name, and otherwise reports an unknown reference. Apart
// from the "X" prefix, isXml matters only for the versions of unknown references: a name found in
// the table keeps its own version set in XML too.
CharRef resolveCharRef(const char* text, bool isXml) {
  CharRef ref;
  // Text that is null, empty or lacks the "&" counts as unknown. Beyond this point text[1] can be
  // read, because text[0] is not the terminator.
  if (!text || text[0] != '&') {
    ref.versions = isXml ? XmlVersion : kProprietaryVersions;
    return ref;
  }
  if (text[1] == '#') {
    const bool hex = text[2] == 'x' || (text[2] == 'X' && !isXml);
    const std::uint32_t radix = hex ? 16 : 10;
    // Skips "&#x" or "&#". For "&#X41" in XML the radix is 10 and this points at the "X", which is
    // not a digit.
    const char* digits = text + (hex ? 3 : 2);
    // Without a digit there is no number: "&#", "&#x" and, in XML, "&#X41"
    // fall through to the name lookup, which knows none of them.
    if (digitValue(*digits, radix) >= 0) {
      std::uint32_t code = 0;
      // Stops at the first byte that is not a digit and ignores the rest. "&#x41" gives 4, then 4
      // * 16 + 1 = 65. For the limit in radix 10, code 429496729 followed by 5 gives exactly
      // 0xffffffff, while a following 6 saturates. Once saturated, the value stays there.
      for (int d; (d = digitValue(*digits, radix)) >= 0; ++digits) {
        const auto digit = static_cast<std::uint32_t>(d);
        // Saturate: a wrapped-round value could pass for a valid character.
        code = code > (0xffffffffu - digit) / radix ? 0xffffffffu : code * radix + digit;
      }
      // Any number counts as known, whether or not it names a valid character. "&#0" is known with
      // code 0, so known has to be tested rather than code.
      ref.known = true;
      ref.code = code;
      ref.versions = 0x61fff;
      return ref;
    }
  }
  // The name must run to the end of the string, so a ";" left in place would make "amp;" unknown.
  // A lone "&" passes an empty name and gets null.
  if (const EntityDef* row = entityByName(text + 1)) {
    ref.known = true;
    ref.code = row->code;
    ref.versions = row->versions;
    return ref;
  }
  // Code stays 0 here, also for references such as "&#" that had no digits.
  ref.versions = isXml ? XmlVersion : kProprietaryVersions;
  return ref;
}

}  // namespace vexa
