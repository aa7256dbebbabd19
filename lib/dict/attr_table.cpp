// The attribute table: one row per AttrId, constant and shared by every
// document. Lookups search it through a name index (the names are unique);
// row 0 only fills the slot of AttrUnknown. Rows 1 to 161 are the names of
// the HTML 2.0 to XHTML 1.1 and proprietary attributes (1 to 154 and 155 to
// 161 in alphabetical order), rows 162 to 260 the HTML5 names in three
// alphabetical runs.

#include "dict/attrs.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "dict/attr_values.h"
#include "vexa/text.h"

namespace vexa {

// clang-format off
constexpr AttrDef kAttrs[] = {
//  id                      name                  check
  { AttrUnknown,            "unknown!",           nullptr },
  { AttrAbbr,               "abbr",               nullptr },
  { AttrAccept,             "accept",             nullptr },
  { AttrAcceptCharset,      "accept-charset",     nullptr },
  { AttrAccesskey,          "accesskey",          nullptr },
  { AttrAction,             "action",             vetAction },
  { AttrAddDate,            "add_date",           nullptr },
  { AttrAlign,              "align",              vetAlign },
  { AttrAlink,              "alink",              vetColour },
  { AttrAlt,                "alt",                nullptr },
  { AttrArchive,            "archive",            nullptr },
  { AttrAxis,               "axis",               nullptr },
  { AttrBackground,         "background",         vetUrl },
  { AttrBgcolor,            "bgcolor",            vetColour },
  { AttrBgproperties,       "bgproperties",       nullptr },
  { AttrBorder,             "border",             vetBoolean },
  { AttrBordercolor,        "bordercolor",        vetColour },
  { AttrBottommargin,       "bottommargin",       vetNumber },
  { AttrCellpadding,        "cellpadding",        vetLength },
  { AttrCellspacing,        "cellspacing",        vetLength },
  { AttrChar,               "char",               nullptr },
  { AttrCharoff,            "charoff",            vetLength },
  { AttrCharset,            "charset",            nullptr },
  { AttrChecked,            "checked",            vetBoolean },
  { AttrCite,               "cite",               vetUrl },
  { AttrClass,              "class",              nullptr },
  { AttrClassid,            "classid",            vetUrl },
  { AttrClear,              "clear",              vetClear },
  { AttrCode,               "code",               nullptr },
  { AttrCodebase,           "codebase",           vetUrl },
  { AttrCodetype,           "codetype",           nullptr },
  { AttrColor,              "color",              vetColour },
  { AttrCols,               "cols",               nullptr },
  { AttrColspan,            "colspan",            vetNumber },
  { AttrCompact,            "compact",            vetBoolean },
  { AttrContent,            "content",            nullptr },
  { AttrCoords,             "coords",             nullptr },
  { AttrData,               "data",               vetUrl },
  { AttrDatafld,            "datafld",            nullptr },
  { AttrDataformatas,       "dataformatas",       nullptr },
  { AttrDatapagesize,       "datapagesize",       vetNumber },
  { AttrDatasrc,            "datasrc",            vetUrl },
  { AttrDatetime,           "datetime",           nullptr },
  { AttrDeclare,            "declare",            vetBoolean },
  { AttrDefer,              "defer",              vetBoolean },
  { AttrDir,                "dir",                vetTextDirection },
  { AttrDisabled,           "disabled",           vetBoolean },
  { AttrEncoding,           "encoding",           nullptr },
  { AttrEnctype,            "enctype",            nullptr },
  { AttrFace,               "face",               nullptr },
  { AttrFor,                "for",                nullptr },
  { AttrFrame,              "frame",              nullptr },
  { AttrFrameborder,        "frameborder",        nullptr },
  { AttrFramespacing,       "framespacing",       vetNumber },
  { AttrGridx,              "gridx",              vetNumber },
  { AttrGridy,              "gridy",              vetNumber },
  { AttrHeaders,            "headers",            nullptr },
  { AttrHeight,             "height",             vetLength },
  { AttrHref,               "href",               vetUrl },
  { AttrHreflang,           "hreflang",           vetLanguage },
  { AttrHspace,             "hspace",             vetNumber },
  { AttrHttpEquiv,          "http-equiv",         nullptr },
  { AttrID,                 "id",                 vetId },
  { AttrIsmap,              "ismap",              vetBoolean },
  { AttrLabel,              "label",              nullptr },
  { AttrLang,               "lang",               vetLanguage },
  { AttrLanguage,           "language",           nullptr },
  { AttrLastModified,       "last_modified",      nullptr },
  { AttrLastVisit,          "last_visit",         nullptr },
  { AttrLeftmargin,         "leftmargin",         vetNumber },
  { AttrLink,               "link",               vetColour },
  { AttrLongdesc,           "longdesc",           vetUrl },
  { AttrLowsrc,             "lowsrc",             vetUrl },
  { AttrMarginheight,       "marginheight",       vetNumber },
  { AttrMarginwidth,        "marginwidth",        vetNumber },
  { AttrMaxlength,          "maxlength",          vetNumber },
  { AttrMedia,              "media",              nullptr },
  { AttrMethod,             "method",             vetFormMethod },
  { AttrMultiple,           "multiple",           vetBoolean },
  { AttrName,               "name",               vetName },
  { AttrNohref,             "nohref",             vetBoolean },
  { AttrNoresize,           "noresize",           vetBoolean },
  { AttrNoshade,            "noshade",            vetBoolean },
  { AttrNowrap,             "nowrap",             vetBoolean },
  { AttrObject,             "object",             nullptr },
  { AttrOnafterupdate,      "onafterupdate",      vetScript },
  { AttrOnbeforeunload,     "onbeforeunload",     vetScript },
  { AttrOnbeforeupdate,     "onbeforeupdate",     vetScript },
  { AttrOnblur,             "onblur",             vetScript },
  { AttrOnchange,           "onchange",           vetScript },
  { AttrOnclick,            "onclick",            vetScript },
  { AttrOndataavailable,    "ondataavailable",    vetScript },
  { AttrOndatasetchanged,   "ondatasetchanged",   vetScript },
  { AttrOndatasetcomplete,  "ondatasetcomplete",  vetScript },
  { AttrOndblclick,         "ondblclick",         vetScript },
  { AttrOnerrorupdate,      "onerrorupdate",      vetScript },
  { AttrOnfocus,            "onfocus",            vetScript },
  { AttrOnkeydown,          "onkeydown",          vetScript },
  { AttrOnkeypress,         "onkeypress",         vetScript },
  { AttrOnkeyup,            "onkeyup",            vetScript },
  { AttrOnload,             "onload",             vetScript },
  { AttrOnmousedown,        "onmousedown",        vetScript },
  { AttrOnmousemove,        "onmousemove",        vetScript },
  { AttrOnmouseout,         "onmouseout",         vetScript },
  { AttrOnmouseover,        "onmouseover",        vetScript },
  { AttrOnmouseup,          "onmouseup",          vetScript },
  { AttrOnreset,            "onreset",            vetScript },
  { AttrOnrowenter,         "onrowenter",         vetScript },
  { AttrOnrowexit,          "onrowexit",          vetScript },
  { AttrOnselect,           "onselect",           vetScript },
  { AttrOnsubmit,           "onsubmit",           vetScript },
  { AttrOnunload,           "onunload",           vetScript },
  { AttrProfile,            "profile",            vetUrl },
  { AttrPrompt,             "prompt",             nullptr },
  { AttrRbspan,             "rbspan",             vetNumber },
  { AttrReadonly,           "readonly",           vetBoolean },
  { AttrRel,                "rel",                nullptr },
  { AttrRev,                "rev",                nullptr },
  { AttrRightmargin,        "rightmargin",        vetNumber },
  { AttrRows,               "rows",               vetNumber },
  { AttrRowspan,            "rowspan",            vetNumber },
  { AttrRules,              "rules",              nullptr },
  { AttrScheme,             "scheme",             nullptr },
  { AttrScope,              "scope",              vetScope },
  { AttrScrolling,          "scrolling",          vetScrolling },
  { AttrSelected,           "selected",           vetBoolean },
  { AttrShape,              "shape",              vetShape },
  { AttrShowgrid,           "showgrid",           vetBoolean },
  { AttrShowgridx,          "showgridx",          vetBoolean },
  { AttrShowgridy,          "showgridy",          vetBoolean },
  { AttrSize,               "size",               vetNumber },
  { AttrSpan,               "span",               vetNumber },
  { AttrSrc,                "src",                vetUrl },
  { AttrStandby,            "standby",            nullptr },
  { AttrStart,              "start",              vetNumber },
  { AttrStyle,              "style",              nullptr },
  { AttrSummary,            "summary",            nullptr },
  { AttrTabindex,           "tabindex",           vetNumber },
  { AttrTarget,             "target",             vetTarget },
  { AttrText,               "text",               vetColour },
  { AttrTitle,              "title",              nullptr },
  { AttrTopmargin,          "topmargin",          vetNumber },
  { AttrType,               "type",               vetTypeValue },
  { AttrUsemap,             "usemap",             vetUrl },
  { AttrValign,             "valign",             vetVAlign },
  { AttrValue,              "value",              nullptr },
  { AttrValuetype,          "valuetype",          vetValueType },
  { AttrVersion,            "version",            nullptr },
  { AttrVlink,              "vlink",              vetColour },
  { AttrVspace,             "vspace",             vetNumber },
  { AttrWidth,              "width",              vetLength },
  { AttrWrap,               "wrap",               nullptr },
  { AttrXmlLang,            "xml:lang",           vetLanguage },
  { AttrXmlSpace,           "xml:space",          nullptr },
  { AttrXmlns,              "xmlns",              nullptr },
  { AttrEvent,              "event",              nullptr },
  { AttrMethods,            "methods",            nullptr },
  { AttrN,                  "n",                  nullptr },
  { AttrSdaform,            "sdaform",            nullptr },
  { AttrSdapref,            "sdapref",            nullptr },
  { AttrSdasuff,            "sdasuff",            nullptr },
  { AttrUrn,                "urn",                nullptr },
  { AttrAsync,              "async",              nullptr },
  { AttrAutocomplete,       "autocomplete",       nullptr },
  { AttrAutofocus,          "autofocus",          nullptr },
  { AttrAutoplay,           "autoplay",           nullptr },
  { AttrChallenge,          "challenge",          nullptr },
  { AttrContenteditable,    "contenteditable",    nullptr },
  { AttrContextmenu,        "contextmenu",        nullptr },
  { AttrControls,           "controls",           nullptr },
  { AttrDefault,            "default",            nullptr },
  { AttrDirname,            "dirname",            nullptr },
  { AttrDraggable,          "draggable",          nullptr },
  { AttrDropzone,           "dropzone",           nullptr },
  { AttrForm,               "form",               nullptr },
  { AttrFormaction,         "formaction",         nullptr },
  { AttrFormenctype,        "formenctype",        nullptr },
  { AttrFormmethod,         "formmethod",         nullptr },
  { AttrFormnovalidate,     "formnovalidate",     nullptr },
  { AttrFormtarget,         "formtarget",         nullptr },
  { AttrHidden,             "hidden",             nullptr },
  { AttrHigh,               "high",               nullptr },
  { AttrIcon,               "icon",               nullptr },
  { AttrKeytype,            "keytype",            nullptr },
  { AttrKind,               "kind",               nullptr },
  { AttrList,               "list",               nullptr },
  { AttrLoop,               "loop",               nullptr },
  { AttrLow,                "low",                nullptr },
  { AttrManifest,           "manifest",           nullptr },
  { AttrMax,                "max",                nullptr },
  { AttrMediagroup,         "mediagroup",         nullptr },
  { AttrMin,                "min",                nullptr },
  { AttrNovalidate,         "novalidate",         nullptr },
  { AttrOpen,               "open",               nullptr },
  { AttrOptimum,            "optimum",            nullptr },
  { AttrOnabort,            "onabort",            nullptr },
  { AttrOnafterprint,       "onafterprint",       nullptr },
  { AttrOnbeforeprint,      "onbeforeprint",      nullptr },
  { AttrOncanplay,          "oncanplay",          nullptr },
  { AttrOncanplaythrough,   "oncanplaythrough",   nullptr },
  { AttrOncontextmenu,      "oncontextmenu",      nullptr },
  { AttrOncuechange,        "oncuechange",        nullptr },
  { AttrOndrag,             "ondrag",             nullptr },
  { AttrOndragend,          "ondragend",          nullptr },
  { AttrOndragenter,        "ondragenter",        nullptr },
  { AttrOndragleave,        "ondragleave",        nullptr },
  { AttrOndragover,         "ondragover",         nullptr },
  { AttrOndragstart,        "ondragstart",        nullptr },
  { AttrOndrop,             "ondrop",             nullptr },
  { AttrOndurationchange,   "ondurationchange",   nullptr },
  { AttrOnemptied,          "onemptied",          nullptr },
  { AttrOnended,            "onended",            nullptr },
  { AttrOnerror,            "onerror",            nullptr },
  { AttrOnhashchange,       "onhashchange",       nullptr },
  { AttrOninput,            "oninput",            nullptr },
  { AttrOninvalid,          "oninvalid",          nullptr },
  { AttrOnloadeddata,       "onloadeddata",       nullptr },
  { AttrOnloadedmetadata,   "onloadedmetadata",   nullptr },
  { AttrOnloadstart,        "onloadstart",        nullptr },
  { AttrOnmessage,          "onmessage",          nullptr },
  { AttrOnmousewheel,       "onmousewheel",       nullptr },
  { AttrOnoffline,          "onoffline",          nullptr },
  { AttrOnonline,           "ononline",           nullptr },
  { AttrOnpagehide,         "onpagehide",         nullptr },
  { AttrOnpageshow,         "onpageshow",         nullptr },
  { AttrOnpause,            "onpause",            nullptr },
  { AttrOnplay,             "onplay",             nullptr },
  { AttrOnplaying,          "onplaying",          nullptr },
  { AttrOnpopstate,         "onpopstate",         nullptr },
  { AttrOnprogress,         "onprogress",         nullptr },
  { AttrOnratechange,       "onratechange",       nullptr },
  { AttrOnreadystatechange, "onreadystatechange", nullptr },
  { AttrOnredo,             "onredo",             nullptr },
  { AttrOnresize,           "onresize",           nullptr },
  { AttrOnscroll,           "onscroll",           nullptr },
  { AttrOnseeked,           "onseeked",           nullptr },
  { AttrOnseeking,          "onseeking",          nullptr },
  { AttrOnshow,             "onshow",             nullptr },
  { AttrOnstalled,          "onstalled",          nullptr },
  { AttrOnstorage,          "onstorage",          nullptr },
  { AttrOnsuspend,          "onsuspend",          nullptr },
  { AttrOntimeupdate,       "ontimeupdate",       nullptr },
  { AttrOnundo,             "onundo",             nullptr },
  { AttrOnvolumechange,     "onvolumechange",     nullptr },
  { AttrOnwaiting,          "onwaiting",          nullptr },
  { AttrPattern,            "pattern",            nullptr },
  { AttrPlaceholder,        "placeholder",        nullptr },
  { AttrPoster,             "poster",             nullptr },
  { AttrPreload,            "preload",            nullptr },
  { AttrPubdate,            "pubdate",            nullptr },
  { AttrRadiogroup,         "radiogroup",         nullptr },
  { AttrRequired,           "required",           nullptr },
  { AttrReversed,           "reversed",           nullptr },
  { AttrSandbox,            "sandbox",            nullptr },
  { AttrScoped,             "scoped",             nullptr },
  { AttrSeamless,           "seamless",           nullptr },
  { AttrSizes,              "sizes",              nullptr },
  { AttrSpellcheck,         "spellcheck",         nullptr },
  { AttrSrcdoc,             "srcdoc",             nullptr },
  { AttrSrclang,            "srclang",            nullptr },
  { AttrStep,               "step",               nullptr },
};
// clang-format on

namespace {

// Checks that a row's position equals its id, so that code holding an AttrId can index kAttrs
// directly, as the assertions further down do. A row added in the middle of the table without the
// same change to the enumeration stops the build. If the rows of accept-charset (3) and accesskey
// (4) were swapped, i = 3 would meet id 4 and the result would be false.
consteval bool rowIdsMatch() {
  for (std::size_t i = 0; i < std::size(kAttrs); ++i)
    if (kAttrs[i].id != i) return false;
  return true;
}

consteval bool namesUnique() {
  // Compares each pair once: j starts after i, so no row meets itself. For 261 rows that is 261 *
  // 260 / 2 = 33930 comparisons, all spent while compiling and none at run time. The comparison is
  // exact, so names that differ only in case would pass here; namesArePlain rules those out for
  // the rows after row 0.
  for (std::size_t i = 0; i < std::size(kAttrs); ++i)
    for (std::size_t j = i + 1; j < std::size(kAttrs); ++j)
      if (compareExact(kAttrs[i].name, kAttrs[j].name) == 0) return false;
  return true;
}

// Rows first..last are in strictly increasing name order.
consteval bool runIsSorted(std::size_t first, std::size_t last) {
  // Both ends belong to the run, but the loop stops before last because it reads row i + 1. For
  // event (155) to urn (161) it makes six comparisons, from event against methods to sdasuff
  // against urn. Equal neighbours fail as well, and a run of a single row passes without a
  // comparison.
  for (std::size_t i = first; i < last; ++i)
    if (compareExact(kAttrs[i].name, kAttrs[i + 1].name) >= 0) return false;
  return true;
}

// Names are lower case and use only the characters of attribute names.
consteval bool namesArePlain() {
  // Starts at row 1, because the "!" in the name of row 0 is a character the test below refuses.
  for (std::size_t i = 1; i < std::size(kAttrs); ++i) {
    const char* p = kAttrs[i].name;
    // The null test comes first, since the second test and the loop read through the pointer. An
    // empty name would otherwise pass, having no character to refuse.
    if (!p || !*p) return false;
    for (; *p; ++p) {
      const char c = *p;
      // Digits and capitals are refused. Capitals matter for the lookup, which compares exactly: a
      // row spelt with one could not be found by a lower-case name. A new attribute with a digit
      // in its name would fail here until the set of characters is widened.
      if (!((c >= 'a' && c <= 'z') || c == '-' || c == ':' || c == '_')) return false;
    }
  }
  return true;
}

}  // namespace

// The value checks are function pointers, which the sanitizer build does not
// compare at compile time; the unit test checks every row's check against the
// kept copy of the table.
static_assert(std::size(kAttrs) == kAttrRows, "AttrUnknown + 260 names");
// Makes the indexed assertions below meaningful: kAttrs[AttrStep] is the row of step only if
// positions and ids agree. It compares ids alone, so a wrong name in a row has to be caught by the
// assertions on names.
static_assert(rowIdsMatch(), "row n holds AttrId n");
static_assert(namesUnique(), "attribute names are unique");
static_assert(namesArePlain(), "names are lower case");
// The order of these runs is a rule for the layout of the table; findAttrRow does not need it, as
// it searches the separate name index. The order is by character code, in which ":" comes before
// the letters, so xml:lang and xml:space stand before xmlns. A new row has to go to its
// alphabetical place within a run, and the ids after it move up by one.
static_assert(runIsSorted(AttrAbbr, AttrXmlns), "abbr .. xmlns are in alphabetical order");
static_assert(runIsSorted(AttrEvent, AttrUrn), "event .. urn are in alphabetical order");
// A run has to end at optimum (194), because onabort (195) follows it in the table but comes
// before it in the alphabet. One check from async to step would therefore fail at that pair.
static_assert(runIsSorted(AttrAsync, AttrOptimum), "async .. optimum are in alphabetical order");
static_assert(runIsSorted(AttrOnabort, AttrOnwaiting), "onabort .. onwaiting are in alphabetical order");
static_assert(runIsSorted(AttrPattern, AttrStep), "pattern .. step are in alphabetical order");
static_assert(compareExact(kAttrs[AttrUnknown].name, "unknown!") == 0);
// Pins both ends of the block of 27 older event handlers, the rows that use vetScript. The later
// handlers, onabort (195) to onwaiting (244), lie outside this range and have no check function. A
// row inserted anywhere before onunload shifts at least one of these numbers and stops the build.
static_assert(AttrOnafterupdate == 85 && AttrOnunload == 111, "the event handlers");
// This and the next assertions tie enumerators to names that are spelt differently, with a hyphen,
// an underscore, a colon or another case. Neither the id check nor the uniqueness check would
// notice a misspelling such as "acceptcharset".
static_assert(compareExact(kAttrs[AttrAcceptCharset].name, "accept-charset") == 0);
static_assert(compareExact(kAttrs[AttrAddDate].name, "add_date") == 0);
static_assert(compareExact(kAttrs[AttrHttpEquiv].name, "http-equiv") == 0);
static_assert(compareExact(kAttrs[AttrID].name, "id") == 0);
static_assert(compareExact(kAttrs[AttrXmlLang].name, "xml:lang") == 0 && AttrXmlLang == 152);
// step is the last row. With ids equal to positions, 260 here agrees with a table of 261 rows,
// counting row 0.
static_assert(compareExact(kAttrs[AttrStep].name, "step") == 0 && AttrStep == 260);

// Every row, "unknown!" included, in name order: the lookup of a name that is
// not in the table is a binary search, not a scan of all the rows.
namespace {

// Sorts row numbers instead of rows, so kAttrs stays in id order while the result gives the order
// of names. It is an insertion sort: before each round the first i entries are already sorted, and
// the round puts row i among them. Row numbers reach 260, which is more than eight bits hold,
// hence the 16-bit entries.
consteval std::array<std::uint16_t, kAttrRows> sortAttrRowsByName() {
  std::array<std::uint16_t, kAttrRows> order{};
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto row = static_cast<std::uint16_t>(i);
    std::size_t j = i;
    // Shifts each larger name one slot up until the place for row is free. Row 0, "unknown!",
    // starts in slot 0. Row 1, abbr, is smaller, so 0 moves to slot 1 and 1 takes slot 0. Row 2,
    // accept, moves 0 on again but stops at abbr, which gives 1, 2, 0. The j > 0 test has to come
    // first, or order[j - 1] would be read before the start of the array.
    for (; j > 0 && compareExact(kAttrs[order[j - 1]].name, kAttrs[row].name) > 0; --j) order[j] = order[j - 1];
    // If nothing was shifted, j is still i and the row stays at the end. That happens with usemap
    // (143), the first row whose name comes after "unknown!".
    order[j] = row;
  }
  return order;
}

// Built by the compiler and constant, so it needs no set-up at start and no locking between
// documents. It merges the runs of the table: archive (row 10) in slot 9 is followed by rows 162
// to 165, async to autoplay, and only then by axis (row 11) in slot 14.
constexpr std::array<std::uint16_t, kAttrRows> kAttrRowsByName = sortAttrRowsByName();

// Strict increase proves more than order. No row can appear twice, because its name would then
// equal its neighbour's, and 261 different row numbers below 261 must be all of them. A row
// missing from the index would be an attribute that findAttrRow never finds.
consteval bool attrIndexIsSorted() {
  for (std::size_t i = 1; i < kAttrRowsByName.size(); ++i)
    if (compareExact(kAttrs[kAttrRowsByName[i - 1]].name, kAttrs[kAttrRowsByName[i]].name) >= 0) return false;
  return true;
}
static_assert(attrIndexIsSorted(), "the name index holds every row once, in strictly increasing name order");

}  // namespace

// Finds the row of a name by binary search over the name index. The comparison is exact, so "href"
// is found and "HREF" is not; a caller with mixed case has to fold it first. The result points
// into the constant table, is shared and must not be freed. A null or unlisted name gives null,
// not row 0; only the literal text "unknown!" leads to that row.
const AttrDef* findAttrRow(const char* name) {
  if (!name) return nullptr;
  // The name can only be in slots low up to but not including high. The range starts as all 261
  // slots, and high is never used as an index.
  std::size_t low = 0, high = kAttrRowsByName.size();
  // Each round at least halves the range, so nine comparisons settle any name. For abbr, in slot
  // 0, mid goes 130, 65, 32, 16, 8, 4, 2, 1, 0 and the ninth comparison finds it. A name that
  // sorts before abbr takes the same path, after which high is 0, the range is empty and the loop
  // ends.
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    // Negative when the table's name comes before the one sought. The index maps slot to row
    // first: slot 10, for instance, stands for row 162, async.
    const int order = compareExact(kAttrs[kAttrRowsByName[mid]].name, name);
    // Returns the row itself, not its slot in the index, so the id and the check function can be
    // read from it directly.
    if (order == 0) return &kAttrs[kAttrRowsByName[mid]];
    // Slot mid has been compared and is left out on both sides: low moves past it, and high stops
    // at it without including it. With low = mid instead, a range of one slot would never shrink
    // and the loop would not end.
    if (order < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return nullptr;
}

}  // namespace vexa
