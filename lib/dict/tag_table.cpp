// The built-in elements: one row per TagId, constant and shared by every
// document, and an index of rows 1 to 142 in name order that lookups search
// in place of a scan of the rows (names are unique, so the row an index search
// finds is the one a scan from row 1 would find). Row 0 only fills the slot of
// TagUnknown and is never returned.

#include "dict/tags.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "dict/attr_checks.h"
#include "dict/attr_versions.h"
#include "parser/content_parsers.h"
#include "vexa/text.h"

namespace vexa {

// Rows point to their element's attribute list; the proprietary elements have none.
// clang-format off
constexpr TagDef kTags[] = {
//  id               name           versions  attrs                  model      parser          check               next
  { TagUnknown,      "unknown!",    0,        nullptr,                0,         nullptr,        nullptr,            nullptr },
  { TagA,           "a",           0x61fff,  kAttrsA.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagAbbr,        "abbr",        0x61ffc,  kAttrsAbbr.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagAcronym,     "acronym",     0x1ffc,   kAttrsAcronym.pairs,    0x10,      parseInline,    nullptr,            nullptr },
  { TagAddress,     "address",     0x61fff,  kAttrsAddress.pairs,    0x8,       parseInline,    nullptr,            nullptr },
  { TagAlign,       "align",       0x4000,   nullptr,                0x8,       parseBlock,     nullptr,            nullptr },
  { TagApplet,      "applet",      0x6da,    kAttrsApplet.pairs,     0x11810,   parseBlock,     nullptr,            nullptr },
  { TagArea,        "area",        0x60ffe,  kAttrsArea.pairs,       0x9,       parseEmpty,     vetAreaElement,     nullptr },
  { TagB,           "b",           0x60fff,  kAttrsB.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagBase,        "base",        0x61fff,  kAttrsBase.pairs,       0x5,       parseEmpty,     nullptr,            nullptr },
  { TagBasefont,    "basefont",    0x6da,    kAttrsBasefont.pairs,   0x11,      parseEmpty,     nullptr,            nullptr },
  { TagBdo,         "bdo",         0x60ffc,  kAttrsBdo.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagBgsound,     "bgsound",     0x8000,   nullptr,                0x5,       parseEmpty,     nullptr,            nullptr },
  { TagBig,         "big",         0xffe,    kAttrsBig.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagBlink,       "blink",       0xe000,   nullptr,                0x10,      parseInline,    nullptr,            nullptr },
  { TagBlockquote,  "blockquote",  0x61fff,  kAttrsBlockquote.pairs, 0x8,       parseBlock,     nullptr,            nullptr },
  { TagBody,        "body",        0x61fff,  kAttrsBody.pairs,       0x208002,  parseBody,      nullptr,            nullptr },
  { TagBr,          "br",          0x61fff,  kAttrsBr.pairs,         0x11,      parseEmpty,     nullptr,            nullptr },
  { TagButton,      "button",      0x60ffc,  kAttrsButton.pairs,     0x10,      parseBlock,     nullptr,            nullptr },
  { TagCaption,     "caption",     0x61ffe,  kAttrsCaption.pairs,    0x80,      parseInline,    vetCaptionElement,  nullptr },
  { TagCenter,      "center",      0x6da,    kAttrsCenter.pairs,     0x8,       parseBlock,     nullptr,            nullptr },
  { TagCite,        "cite",        0x61fff,  kAttrsCite.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagCode,        "code",        0x61fff,  kAttrsCode.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagCol,         "col",         0x60ffc,  kAttrsCol.pairs,        0x81,      parseEmpty,     nullptr,            nullptr },
  { TagColgroup,    "colgroup",    0x60ffc,  kAttrsColgroup.pairs,   0x8080,    parseColGroup,  nullptr,            nullptr },
  { TagComment,     "comment",     0x8000,   nullptr,                0x10,      parseInline,    nullptr,            nullptr },
  { TagDd,          "dd",          0x61fff,  kAttrsDd.pairs,         0x48040,   parseBlock,     nullptr,            nullptr },
  { TagDel,         "del",         0x60ffc,  kAttrsDel.pairs,        0x20018,   parseInline,    nullptr,            nullptr },
  { TagDfn,         "dfn",         0x61ffe,  kAttrsDfn.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagDir,         "dir",         0x6db,    kAttrsDir.pairs,        0x80008,   parseList,      nullptr,            nullptr },
  { TagDiv,         "div",         0x61ffe,  kAttrsDiv.pairs,        0x8,       parseBlock,     nullptr,            nullptr },
  { TagDl,          "dl",          0x61fff,  kAttrsDl.pairs,         0x8,       parseDefList,   nullptr,            nullptr },
  { TagDt,          "dt",          0x61fff,  kAttrsDt.pairs,         0x48040,   parseInline,    nullptr,            nullptr },
  { TagEm,          "em",          0x61fff,  kAttrsEm.pairs,         0x10,      parseInline,    nullptr,            nullptr },
  { TagEmbed,       "embed",       0x4000,   nullptr,                0x10011,   parseEmpty,     nullptr,            nullptr },
  { TagFieldset,    "fieldset",    0x60ffc,  kAttrsFieldset.pairs,   0x8,       parseBlock,     nullptr,            nullptr },
  { TagFont,        "font",        0x6da,    kAttrsFont.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagForm,        "form",        0x61fff,  kAttrsForm.pairs,       0x8,       parseBlock,     vetFormElement,     nullptr },
  { TagFrame,       "frame",       0x490,    kAttrsFrame.pairs,      0x2001,    parseEmpty,     nullptr,            nullptr },
  { TagFrameset,    "frameset",    0x490,    kAttrsFrameset.pairs,   0x2002,    parseFrameSet,  nullptr,            nullptr },
  { TagH1,          "h1",          0x61fff,  kAttrsH1.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagH2,          "h2",          0x61fff,  kAttrsH2.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagH3,          "h3",          0x61fff,  kAttrsH3.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagH4,          "h4",          0x61fff,  kAttrsH4.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagH5,          "h5",          0x61fff,  kAttrsH5.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagH6,          "h6",          0x61fff,  kAttrsH6.pairs,         0x4008,    parseInline,    nullptr,            nullptr },
  { TagHead,        "head",        0x61fff,  kAttrsHead.pairs,       0x208002,  parseHead,      nullptr,            nullptr },
  { TagHr,          "hr",          0x60fff,  kAttrsHr.pairs,         0x9,       parseEmpty,     nullptr,            nullptr },
  { TagHtml,        "html",        0x61fff,  kAttrsHtml.pairs,       0x208002,  parseHtml,      vetHtmlElement,     nullptr },
  { TagI,           "i",           0x60fff,  kAttrsI.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagIframe,      "iframe",      0x606d8,  kAttrsIframe.pairs,     0x10,      parseBlock,     nullptr,            nullptr },
  { TagIlayer,      "ilayer",      0x4000,   nullptr,                0x10,      parseInline,    nullptr,            nullptr },
  { TagImg,         "img",         0x61fff,  kAttrsImg.pairs,        0x10011,   parseEmpty,     vetImgElement,      nullptr },
  { TagInput,       "input",       0x61fff,  kAttrsInput.pairs,      0x10011,   parseEmpty,     nullptr,            nullptr },
  { TagIns,         "ins",         0x60ffc,  kAttrsIns.pairs,        0x20018,   parseInline,    nullptr,            nullptr },
  { TagIsindex,     "isindex",     0x6db,    kAttrsIsindex.pairs,    0x9,       parseEmpty,     nullptr,            nullptr },
  { TagKbd,         "kbd",         0x61fff,  kAttrsKbd.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagKeygen,      "keygen",      0x4000,   nullptr,                0x11,      parseEmpty,     nullptr,            nullptr },
  { TagLabel,       "label",       0x61ffc,  kAttrsLabel.pairs,      0x10,      parseInline,    nullptr,            nullptr },
  { TagLayer,       "layer",       0x4000,   nullptr,                0x8,       parseBlock,     nullptr,            nullptr },
  { TagLegend,      "legend",      0x60ffc,  kAttrsLegend.pairs,     0x10,      parseInline,    nullptr,            nullptr },
  { TagLi,          "li",          0x61fff,  kAttrsLi.pairs,         0x48020,   parseBlock,     nullptr,            nullptr },
  { TagLink,        "link",        0x61fff,  kAttrsLink.pairs,       0x5,       parseEmpty,     vetLinkElement,     nullptr },
  { TagListing,     "listing",     0x3,      kAttrsListing.pairs,    0x80008,   parsePre,       nullptr,            nullptr },
  { TagMap,         "map",         0x60ffe,  kAttrsMap.pairs,        0x10,      parseBlock,     nullptr,            nullptr },
  { TagMarquee,     "marquee",     0x8000,   nullptr,                0x8010,    parseInline,    nullptr,            nullptr },
  { TagMenu,        "menu",        0x606db,  kAttrsMenu.pairs,       0x80008,   parseList,      nullptr,            nullptr },
  { TagMeta,        "meta",        0x61fff,  kAttrsMeta.pairs,       0x5,       parseEmpty,     vetMetaElement,     nullptr },
  { TagMulticol,    "multicol",    0x4000,   nullptr,                0x8,       parseBlock,     nullptr,            nullptr },
  { TagNobr,        "nobr",        0xe000,   nullptr,                0x10,      parseInline,    nullptr,            nullptr },
  { TagNoembed,     "noembed",     0x4000,   nullptr,                0x10,      parseInline,    nullptr,            nullptr },
  { TagNoframes,    "noframes",    0x6d8,    kAttrsNoframes.pairs,   0x2008,    parseNoFrames,  nullptr,            nullptr },
  { TagNolayer,     "nolayer",     0x4000,   nullptr,                0x20018,   parseBlock,     nullptr,            nullptr },
  { TagNosave,      "nosave",      0x4000,   nullptr,                0x8,       parseBlock,     nullptr,            nullptr },
  { TagNoscript,    "noscript",    0x60ffc,  kAttrsNoscript.pairs,   0x20018,   parseBlock,     nullptr,            nullptr },
  { TagObject,      "object",      0x61ffc,  kAttrsObject.pairs,     0x11814,   parseBlock,     nullptr,            nullptr },
  { TagOl,          "ol",          0x61fff,  kAttrsOl.pairs,         0x8,       parseList,      nullptr,            nullptr },
  { TagOptgroup,    "optgroup",    0x60ffc,  kAttrsOptgroup.pairs,   0x8400,    parseOptGroup,  nullptr,            nullptr },
  { TagOption,      "option",      0x61fff,  kAttrsOption.pairs,     0x8400,    parseText,      nullptr,            nullptr },
  { TagP,           "p",           0x61fff,  kAttrsP.pairs,          0x8008,    parseInline,    nullptr,            nullptr },
  { TagParam,       "param",       0x61ffe,  kAttrsParam.pairs,      0x11,      parseEmpty,     nullptr,            nullptr },
  { TagPlaintext,   "plaintext",   0x3,      kAttrsPlaintext.pairs,  0x80008,   parsePre,       nullptr,            nullptr },
  { TagPre,         "pre",         0x61fff,  kAttrsPre.pairs,        0x8,       parsePre,       nullptr,            nullptr },
  { TagQ,           "q",           0x61ffc,  kAttrsQ.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagRb,          "rb",          0x800,    kAttrsRb.pairs,         0x10,      parseInline,    nullptr,            nullptr },
  { TagRbc,         "rbc",         0x800,    kAttrsRbc.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagRp,          "rp",          0x60800,  kAttrsRp.pairs,         0x10,      parseInline,    nullptr,            nullptr },
  { TagRt,          "rt",          0x60800,  kAttrsRt.pairs,         0x10,      parseInline,    nullptr,            nullptr },
  { TagRtc,         "rtc",         0x800,    kAttrsRtc.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagRuby,        "ruby",        0x60800,  kAttrsRuby.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagS,           "s",           0x606d8,  kAttrsS.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagSamp,        "samp",        0x61fff,  kAttrsSamp.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagScript,      "script",      0x60ffe,  kAttrsScript.pairs,     0x2001c,   parseScript,    vetScriptElement,   nullptr },
  { TagSelect,      "select",      0x61fff,  kAttrsSelect.pairs,     0x410,     parseSelect,    nullptr,            nullptr },
  { TagServer,      "server",      0x4000,   nullptr,                0x2001c,   parseScript,    nullptr,            nullptr },
  { TagServlet,     "servlet",     0x2000,   nullptr,                0x11810,   parseBlock,     nullptr,            nullptr },
  { TagSmall,       "small",       0x60ffe,  kAttrsSmall.pairs,      0x10,      parseInline,    nullptr,            nullptr },
  { TagSpacer,      "spacer",      0x4000,   nullptr,                0x11,      parseEmpty,     nullptr,            nullptr },
  { TagSpan,        "span",        0x61ffc,  kAttrsSpan.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagStrike,      "strike",      0x6da,    kAttrsStrike.pairs,     0x10,      parseInline,    nullptr,            nullptr },
  { TagStrong,      "strong",      0x61fff,  kAttrsStrong.pairs,     0x10,      parseInline,    nullptr,            nullptr },
  { TagStyle,       "style",       0x60ffe,  kAttrsStyle.pairs,      0x4,       parseScript,    vetStyleElement,    nullptr },
  { TagSub,         "sub",         0x60ffe,  kAttrsSub.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagSup,         "sup",         0x60ffe,  kAttrsSup.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagTable,       "table",       0x61ffe,  kAttrsTable.pairs,      0x8,       parseTable,     vetTableElement,    nullptr },
  { TagTbody,       "tbody",       0x60ffc,  kAttrsTbody.pairs,      0x8180,    parseRowGroup,  nullptr,            nullptr },
  { TagTd,          "td",          0x61ffe,  kAttrsTd.pairs,         0x48200,   parseBlock,     nullptr,            nullptr },
  { TagTextarea,    "textarea",    0x61fff,  kAttrsTextarea.pairs,   0x410,     parseText,      nullptr,            nullptr },
  { TagTfoot,       "tfoot",       0x60ffc,  kAttrsTfoot.pairs,      0x8180,    parseRowGroup,  nullptr,            nullptr },
  { TagTh,          "th",          0x61ffe,  kAttrsTh.pairs,         0x48200,   parseBlock,     nullptr,            nullptr },
  { TagThead,       "thead",       0x60ffc,  kAttrsThead.pairs,      0x8180,    parseRowGroup,  nullptr,            nullptr },
  { TagTitle,       "title",       0x61fff,  kAttrsTitle.pairs,      0x4,       parseTitle,     nullptr,            nullptr },
  { TagTr,          "tr",          0x61ffe,  kAttrsTr.pairs,         0x8080,    parseRow,       nullptr,            nullptr },
  { TagTt,          "tt",          0xfff,    kAttrsTt.pairs,         0x10,      parseInline,    nullptr,            nullptr },
  { TagU,           "u",           0x606da,  kAttrsU.pairs,          0x10,      parseInline,    nullptr,            nullptr },
  { TagUl,          "ul",          0x61fff,  kAttrsUl.pairs,         0x8,       parseList,      nullptr,            nullptr },
  { TagVar,         "var",         0x61fff,  kAttrsVar.pairs,        0x10,      parseInline,    nullptr,            nullptr },
  { TagWbr,         "wbr",         0xe000,   nullptr,                0x11,      parseEmpty,     nullptr,            nullptr },
  { TagXmp,         "xmp",         0x3,      kAttrsXmp.pairs,        0x80008,   parsePre,       nullptr,            nullptr },
  { TagNextid,      "nextid",      0x1,      kAttrsNextid.pairs,     0x5,       parseEmpty,     nullptr,            nullptr },
  { TagArticle,     "article",     0x60000,  kAttrsArticle.pairs,    0x8,       parseBlock,     nullptr,            nullptr },
  { TagAside,       "aside",       0x60000,  kAttrsAside.pairs,      0x8,       parseBlock,     nullptr,            nullptr },
  { TagAudio,       "audio",       0x60000,  kAttrsAudio.pairs,      0x10,      parseInline,    nullptr,            nullptr },
  { TagCanvas,      "canvas",      0x60000,  kAttrsCanvas.pairs,     0x10,      parseInline,    nullptr,            nullptr },
  { TagCommand,     "command",     0x60000,  kAttrsCommand.pairs,    0x15,      parseEmpty,     nullptr,            nullptr },
  { TagDatalist,    "datalist",    0x60000,  kAttrsDatalist.pairs,   0x10,      parseInline,    nullptr,            nullptr },
  { TagDetails,     "details",     0x60000,  kAttrsDetails.pairs,    0x8,       parseBlock,     nullptr,            nullptr },
  { TagFigcaption,  "figcaption",  0x60000,  kAttrsFigcaption.pairs, 0x8,       parseBlock,     nullptr,            nullptr },
  { TagFigure,      "figure",      0x60000,  kAttrsFigure.pairs,     0x8,       parseBlock,     nullptr,            nullptr },
  { TagFooter,      "footer",      0x60000,  kAttrsFooter.pairs,     0x8,       parseBlock,     nullptr,            nullptr },
  { TagHeader,      "header",      0x60000,  kAttrsHeader.pairs,     0x8,       parseBlock,     nullptr,            nullptr },
  { TagHgroup,      "hgroup",      0x60000,  kAttrsHgroup.pairs,     0x8,       parseBlock,     nullptr,            nullptr },
  { TagMark,        "mark",        0x60000,  kAttrsMark.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagMeter,       "meter",       0x60000,  kAttrsMeter.pairs,      0x10,      parseInline,    nullptr,            nullptr },
  { TagNav,         "nav",         0x60000,  kAttrsNav.pairs,        0x8,       parseBlock,     nullptr,            nullptr },
  { TagOutput,      "output",      0x60000,  kAttrsOutput.pairs,     0x10,      parseInline,    nullptr,            nullptr },
  { TagProgress,    "progress",    0x60000,  kAttrsProgress.pairs,   0x10,      parseInline,    nullptr,            nullptr },
  { TagSection,     "section",     0x60000,  kAttrsSection.pairs,    0x8,       parseBlock,     nullptr,            nullptr },
  { TagSource,      "source",      0x60000,  kAttrsSource.pairs,     0x11,      parseEmpty,     nullptr,            nullptr },
  { TagSummary,     "summary",     0x60000,  kAttrsSummary.pairs,    0x8,       parseInline,    nullptr,            nullptr },
  { TagTime,        "time",        0x60000,  kAttrsTime.pairs,       0x10,      parseInline,    nullptr,            nullptr },
  { TagTrack,       "track",       0x60000,  kAttrsTrack.pairs,      0x11,      parseEmpty,     nullptr,            nullptr },
  { TagVideo,       "video",       0x60000,  kAttrsVideo.pairs,      0x10,      parseInline,    nullptr,            nullptr },
};
// clang-format on

namespace {

// Code can index kTags directly with a TagId only while each row stands at the position of its own
// id. A row inserted without the matching enumerator, or in the wrong place, makes every later row
// fail this comparison.
consteval bool rowIdsMatch() {
  for (std::size_t i = 0; i < std::size(kTags); ++i)
    if (kTags[i].id != i) return false;
  return true;
}

// Compares every pair of the 143 rows, 10153 comparisons, all done by the compiler. Row 0 takes
// part as well, so no element can share the placeholder name "unknown!"; the name index leaves row
// 0 out and could not notice that.
consteval bool namesUnique() {
  // The inner loop starts at i + 1, so each pair is compared once and no row is compared with
  // itself.
  for (std::size_t i = 0; i < std::size(kTags); ++i)
    for (std::size_t j = i + 1; j < std::size(kTags); ++j)
      if (compareExact(kTags[i].name, kTags[j].name) == 0) return false;
  return true;
}

// Rows first..last are in strictly increasing name order.
consteval bool runIsSorted(std::size_t first, std::size_t last) {
  // The loop ends before last because each step also reads row i + 1. The strict comparison
  // rejects equal neighbours as well as misplaced ones. A run of a single row passes without a
  // comparison.
  for (std::size_t i = first; i < last; ++i)
    if (compareExact(kTags[i].name, kTags[i + 1].name) >= 0) return false;
  return true;
}

// Ids of rows 1 to 142, ordered by name.
consteval std::array<std::uint8_t, kTagRows - 1> sortRowsByName() {
  // One slot for each element, 142 in all, since row 0 is left out. A byte is wide enough for the
  // ids as long as they stay at or below 255; with more rows the cast below would cut ids off, and
  // the permutation check would then reject the index.
  std::array<std::uint8_t, kTagRows - 1> order{};
  // Slots count from 0 and ids from 1, so step i inserts id i + 1. Before it, slots 0 to i - 1
  // hold ids 1 to i in name order.
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Insertion sort: a compile-time table of 142 names.
    auto id = static_cast<std::uint8_t>(i + 1);
    // Starts at the free slot behind the sorted part. Rows a to xmp are already in order, so each
    // of them stays at this position after at most one comparison.
    std::size_t j = i;
    // Moves every id with a later name up one slot. For nextid (id 119) that is the 50 ids from
    // nobr to xmp, so it lands in slot 68, right after multicol. For article (id 120) the search
    // runs down to area, moves 112 ids and stops at slot 7. The test of j > 0 comes first, so slot
    // -1 is never read.
    for (; j > 0 && compareExact(kTags[order[j - 1]].name, kTags[id].name) > 0; --j) order[j] = order[j - 1];
    // Fills the gap the moves left; without a move this is slot i itself.
    order[j] = id;
  }
  // The order is by name only, so a slot number says nothing about an id: slot 7 holds article, id
  // 120, not id 8.
  return order;
}

// Every row 1 to 142 appears once, in strictly increasing name order.
consteval bool indexIsSortedPermutation(const std::array<std::uint8_t, kTagRows - 1>& order) {
  // Indexed by id rather than by slot, hence one entry more than the index has. The entry for
  // TagUnknown is never set.
  std::array<bool, kTagRows> seen{};
  // The loop only looks for repeats and foreign ids, not for missing ones. That is enough: 142
  // slots filled with different ids from 1 to 142 must use each of them.
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The tests depend on their order: the range check has to come before seen is read with the
    // id. Row 0 is refused here, which keeps a search of the index from ever returning the
    // placeholder.
    if (order[i] == TagUnknown || order[i] >= kTagRows || seen[order[i]]) return false;
    // Set only after the test above, otherwise each id would count as its own repeat.
    seen[order[i]] = true;
    // The first slot has no predecessor. Both ids have passed the range check by now, this one
    // just above and the previous one in the step before, so both reads of kTags stay in bounds.
    if (i > 0 && compareExact(kTags[order[i - 1]].name, kTags[order[i]].name) >= 0) return false;
  }
  return true;
}

// Function pointers and attribute lists are left out: with the sanitizers on,
// the compiler does not treat comparisons of their addresses as constants. The
// unit tests check every row's parser, attribute check and attribute list
// against the kept copies of the tables.
consteval bool builtInRowsAreComplete() {
  // Starts at 1 because row 0 breaks these rules on purpose: its versions and model are both 0.
  for (std::size_t i = 1; i < std::size(kTags); ++i) {
    const TagDef& t = kTags[i];
    // A built-in row must not link to another definition. The rows are constant and shared by
    // every document, so a link stored in one would show up in all of them.
    if (!t.name || t.next) return false;
    // At least one version, and none outside the low 19 bits. 0x61fff passes, while a mask with
    // bit 0x80000 set, for instance through a mistyped extra digit, is refused.
    if (t.versions == 0 || (t.versions & ~0x7ffffu) != 0) return false;
    // A model of 0 would leave the element without any content category. The UserDefined bit is
    // kept out of the built-in rows so that it can tell other definitions from these.
    if (t.model == 0 || (t.model & UserDefined) != 0) return false;
  }
  return true;
}

}  // namespace

// To get from a slot to an element takes two steps: the slot gives the id, and kTags[id] gives the
// row. The array is computed during compilation and costs nothing at startup. Its definition has
// to come after kTags, whose names the sort reads.
constexpr std::array<std::uint8_t, kTagRows - 1> kTagIdsByName = sortRowsByName();
// Checks the finished array on its own terms instead of trusting the sort. A binary search needs
// both properties: the order, so that it turns the right way at each probe, and completeness, so
// that no element is missing.
static_assert(indexIsSortedPermutation(kTagIdsByName), "the name index holds rows 1 to 142 once each, in name order");
// The ends are known without sorting: no name comes before "a" and none after "xmp". Article to
// video, although they have the highest ids, fall between these two.
static_assert(kTagIdsByName.front() == TagA && kTagIdsByName.back() == TagXmp);

// A new element needs a row here, an enumerator and a larger kTagRows together. If the row count
// and the constant disagree, the build stops at this point.
static_assert(std::size(kTags) == kTagRows, "TagUnknown + 142 elements");
// Compares ids only. A row with the right id but another element's name would pass here; the order
// and name checks below narrow that down.
static_assert(rowIdsMatch(), "row n holds TagId n");
static_assert(namesUnique(), "element names are unique");
// The table is not in name order as a whole: xmp is id 118, nextid 119 and article 120, so the
// order falls back twice. That is why the two runs are checked separately and why lookups need the
// separate index.
static_assert(runIsSorted(TagA, TagXmp), "a .. xmp are in alphabetical order");
// Covers the 23 rows with ids 120 to 142. A new element that belongs to this group has to go in at
// its alphabetical place, which moves the ids after it, or this assertion and the two end points
// need changing.
static_assert(runIsSorted(TagArticle, TagVideo), "article .. video are in alphabetical order");
// Neither run includes this row, so its name is checked by itself.
static_assert(compareExact(kTags[TagNextid].name, "nextid") == 0, "nextid stands between the two runs");
// The parser is not among the things checked, for the reason given at the function, so a null
// parser in a new row would still compile.
static_assert(builtInRowsAreComplete(), "every element has a name, versions and a model, and is not user-defined");
// With both masks at 0, testing row 0 for any version or any model flag gives no. Code that
// reaches the row by its id therefore sees an element that belongs to no version and no content
// category.
static_assert(kTags[TagUnknown].versions == 0 && kTags[TagUnknown].model == 0);
// Written both as flags and as a number, so it guards the flag values too. 0x48020 is 0x40000 +
// 0x8000 + 0x20, one bit for each of the three flags. Renumbering one of them without updating the
// rows, which hold plain numbers, fails here.
static_assert(kTags[TagLi].model == (ListItem | OptionalEnd | NoIndent) && kTags[TagLi].model == 0x48020);
// The row holds 0x208002, the same model as html and head, so this also ties the flags behind
// those two rows to their number: 0x200000 + 0x8000 + 0x2.
static_assert(kTags[TagBody].model == (HtmlStructure | OptionalEnd | OptionalStart));
// A fixed copy of the number in the row, so that an accidental edit is caught. Applet and servlet
// have 0x11810; object differs from them only by the extra bit 0x4.
static_assert(kTags[TagObject].model == 0x11814);
// Ties the version names to the bits used in the table: 0x490 is 0x400 + 0x80 + 0x10, one bit for
// each of the three frameset versions. The frame row uses the same set.
static_assert(kTags[TagFrameset].versions == (Html40Frameset | Html401Frameset | Xhtml10Frameset));
// Checks the last row, id 142. Its versions, 0x60000, are two bits, 0x40000 and 0x20000, and the
// same pair forms the version set of every row from article on. The name is compared as well
// because the id check alone does not look at it.
static_assert(kTags[TagVideo].versions == (Html5 | Xhtml5) && compareExact(kTags[TagVideo].name, "video") == 0);

}  // namespace vexa
