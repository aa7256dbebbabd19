#pragma once
// Attribute dictionary: the 261 known attribute names with the value check of
// each, the per-document lookup cache and anchor list, and the resolution of
// attributes repeated on one element.
//
// The table is constant and shared by every document. The cache entries and
// anchors are records of one Document, made and freed through its allocator.

#include <cstddef>
#include <cstdint>

#include "dict/tags.h"

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

/// Attribute ids: the row numbers of the attribute table. Each enumerator is
/// Attr and the name in upper camel case; the id attribute is AttrID, since
/// AttrId names the type.
enum AttrId : std::uint32_t {
  AttrUnknown = 0,
  AttrAbbr = 1,
  AttrAccept = 2,
  AttrAcceptCharset = 3,
  AttrAccesskey = 4,
  AttrAction = 5,
  AttrAddDate = 6,
  AttrAlign = 7,
  AttrAlink = 8,
  AttrAlt = 9,
  AttrArchive = 10,
  AttrAxis = 11,
  AttrBackground = 12,
  AttrBgcolor = 13,
  AttrBgproperties = 14,
  AttrBorder = 15,
  AttrBordercolor = 16,
  AttrBottommargin = 17,
  AttrCellpadding = 18,
  AttrCellspacing = 19,
  AttrChar = 20,
  AttrCharoff = 21,
  AttrCharset = 22,
  AttrChecked = 23,
  AttrCite = 24,
  AttrClass = 25,
  AttrClassid = 26,
  AttrClear = 27,
  AttrCode = 28,
  AttrCodebase = 29,
  AttrCodetype = 30,
  AttrColor = 31,
  AttrCols = 32,
  AttrColspan = 33,
  AttrCompact = 34,
  AttrContent = 35,
  AttrCoords = 36,
  AttrData = 37,
  AttrDatafld = 38,
  AttrDataformatas = 39,
  AttrDatapagesize = 40,
  AttrDatasrc = 41,
  AttrDatetime = 42,
  AttrDeclare = 43,
  AttrDefer = 44,
  AttrDir = 45,
  AttrDisabled = 46,
  AttrEncoding = 47,
  AttrEnctype = 48,
  AttrFace = 49,
  AttrFor = 50,
  AttrFrame = 51,
  AttrFrameborder = 52,
  AttrFramespacing = 53,
  AttrGridx = 54,
  AttrGridy = 55,
  AttrHeaders = 56,
  AttrHeight = 57,
  AttrHref = 58,
  AttrHreflang = 59,
  AttrHspace = 60,
  AttrHttpEquiv = 61,
  AttrID = 62,
  AttrIsmap = 63,
  AttrLabel = 64,
  AttrLang = 65,
  AttrLanguage = 66,
  AttrLastModified = 67,
  AttrLastVisit = 68,
  AttrLeftmargin = 69,
  AttrLink = 70,
  AttrLongdesc = 71,
  AttrLowsrc = 72,
  AttrMarginheight = 73,
  AttrMarginwidth = 74,
  AttrMaxlength = 75,
  AttrMedia = 76,
  AttrMethod = 77,
  AttrMultiple = 78,
  AttrName = 79,
  AttrNohref = 80,
  AttrNoresize = 81,
  AttrNoshade = 82,
  AttrNowrap = 83,
  AttrObject = 84,
  AttrOnafterupdate = 85,
  AttrOnbeforeunload = 86,
  AttrOnbeforeupdate = 87,
  AttrOnblur = 88,
  AttrOnchange = 89,
  AttrOnclick = 90,
  AttrOndataavailable = 91,
  AttrOndatasetchanged = 92,
  AttrOndatasetcomplete = 93,
  AttrOndblclick = 94,
  AttrOnerrorupdate = 95,
  AttrOnfocus = 96,
  AttrOnkeydown = 97,
  AttrOnkeypress = 98,
  AttrOnkeyup = 99,
  AttrOnload = 100,
  AttrOnmousedown = 101,
  AttrOnmousemove = 102,
  AttrOnmouseout = 103,
  AttrOnmouseover = 104,
  AttrOnmouseup = 105,
  AttrOnreset = 106,
  AttrOnrowenter = 107,
  AttrOnrowexit = 108,
  AttrOnselect = 109,
  AttrOnsubmit = 110,
  AttrOnunload = 111,
  AttrProfile = 112,
  AttrPrompt = 113,
  AttrRbspan = 114,
  AttrReadonly = 115,
  AttrRel = 116,
  AttrRev = 117,
  AttrRightmargin = 118,
  AttrRows = 119,
  AttrRowspan = 120,
  AttrRules = 121,
  AttrScheme = 122,
  AttrScope = 123,
  AttrScrolling = 124,
  AttrSelected = 125,
  AttrShape = 126,
  AttrShowgrid = 127,
  AttrShowgridx = 128,
  AttrShowgridy = 129,
  AttrSize = 130,
  AttrSpan = 131,
  AttrSrc = 132,
  AttrStandby = 133,
  AttrStart = 134,
  AttrStyle = 135,
  AttrSummary = 136,
  AttrTabindex = 137,
  AttrTarget = 138,
  AttrText = 139,
  AttrTitle = 140,
  AttrTopmargin = 141,
  AttrType = 142,
  AttrUsemap = 143,
  AttrValign = 144,
  AttrValue = 145,
  AttrValuetype = 146,
  AttrVersion = 147,
  AttrVlink = 148,
  AttrVspace = 149,
  AttrWidth = 150,
  AttrWrap = 151,
  AttrXmlLang = 152,
  AttrXmlSpace = 153,
  AttrXmlns = 154,
  AttrEvent = 155,
  AttrMethods = 156,
  AttrN = 157,
  AttrSdaform = 158,
  AttrSdapref = 159,
  AttrSdasuff = 160,
  AttrUrn = 161,
  AttrAsync = 162,
  AttrAutocomplete = 163,
  AttrAutofocus = 164,
  AttrAutoplay = 165,
  AttrChallenge = 166,
  AttrContenteditable = 167,
  AttrContextmenu = 168,
  AttrControls = 169,
  AttrDefault = 170,
  AttrDirname = 171,
  AttrDraggable = 172,
  AttrDropzone = 173,
  AttrForm = 174,
  AttrFormaction = 175,
  AttrFormenctype = 176,
  AttrFormmethod = 177,
  AttrFormnovalidate = 178,
  AttrFormtarget = 179,
  AttrHidden = 180,
  AttrHigh = 181,
  AttrIcon = 182,
  AttrKeytype = 183,
  AttrKind = 184,
  AttrList = 185,
  AttrLoop = 186,
  AttrLow = 187,
  AttrManifest = 188,
  AttrMax = 189,
  AttrMediagroup = 190,
  AttrMin = 191,
  AttrNovalidate = 192,
  AttrOpen = 193,
  AttrOptimum = 194,
  AttrOnabort = 195,
  AttrOnafterprint = 196,
  AttrOnbeforeprint = 197,
  AttrOncanplay = 198,
  AttrOncanplaythrough = 199,
  AttrOncontextmenu = 200,
  AttrOncuechange = 201,
  AttrOndrag = 202,
  AttrOndragend = 203,
  AttrOndragenter = 204,
  AttrOndragleave = 205,
  AttrOndragover = 206,
  AttrOndragstart = 207,
  AttrOndrop = 208,
  AttrOndurationchange = 209,
  AttrOnemptied = 210,
  AttrOnended = 211,
  AttrOnerror = 212,
  AttrOnhashchange = 213,
  AttrOninput = 214,
  AttrOninvalid = 215,
  AttrOnloadeddata = 216,
  AttrOnloadedmetadata = 217,
  AttrOnloadstart = 218,
  AttrOnmessage = 219,
  AttrOnmousewheel = 220,
  AttrOnoffline = 221,
  AttrOnonline = 222,
  AttrOnpagehide = 223,
  AttrOnpageshow = 224,
  AttrOnpause = 225,
  AttrOnplay = 226,
  AttrOnplaying = 227,
  AttrOnpopstate = 228,
  AttrOnprogress = 229,
  AttrOnratechange = 230,
  AttrOnreadystatechange = 231,
  AttrOnredo = 232,
  AttrOnresize = 233,
  AttrOnscroll = 234,
  AttrOnseeked = 235,
  AttrOnseeking = 236,
  AttrOnshow = 237,
  AttrOnstalled = 238,
  AttrOnstorage = 239,
  AttrOnsuspend = 240,
  AttrOntimeupdate = 241,
  AttrOnundo = 242,
  AttrOnvolumechange = 243,
  AttrOnwaiting = 244,
  AttrPattern = 245,
  AttrPlaceholder = 246,
  AttrPoster = 247,
  AttrPreload = 248,
  AttrPubdate = 249,
  AttrRadiogroup = 250,
  AttrRequired = 251,
  AttrReversed = 252,
  AttrSandbox = 253,
  AttrScoped = 254,
  AttrSeamless = 255,
  AttrSizes = 256,
  AttrSpellcheck = 257,
  AttrSrcdoc = 258,
  AttrSrclang = 259,
  AttrStep = 260,
};

/// Rows of the attribute table: AttrUnknown plus the 260 names.
inline constexpr std::size_t kAttrRows = 261;

/// Checks (and may repair) the value of one attribute of an element.
using AttrValueCheck = void (*)(Document& doc, Node* element, NodeAttr* attr);

/// One row of the attribute table.
struct AttrDef {
  AttrId id = AttrUnknown;
  const char* name = nullptr;      ///< Lower case.
  AttrValueCheck check = nullptr;  ///< The value check, or null.
};

/// The attribute table: row n holds AttrId n.
extern const AttrDef kAttrs[kAttrRows];
/// The row of the table with exactly this name, or null (a binary search).
const AttrDef* findAttrRow(const char* name);

/// One pair of a per-element attribute list: the attribute is valid on the
/// element in these versions. A list ends with a pair whose id is AttrUnknown.
struct AttrVersion {
  AttrId id = AttrUnknown;
  VersionSet versions = 0;
};

inline constexpr std::uint32_t kAttrHashBuckets = 178;

/// One entry of a lookup-cache chain.
struct AttrCacheEntry {
  const AttrDef* def = nullptr;
  AttrCacheEntry* next = nullptr;
};

/// A name or id that links can target, with the element that carries it.
struct Anchor {
  Anchor* next = nullptr;
  Node* node = nullptr;
  char* name = nullptr;  ///< Owned, lower-cased copy of the value.
  // The index: the list is doubly linked so that an anchor leaves it in
  // constant time, and each anchor sits in one chain by name and one by node.
  Anchor* prev = nullptr;
  Anchor* nextByName = nullptr;
  Anchor* nextByNode = nullptr;
  std::uint64_t serial = 0;  ///< Registration order, which decides between equal names.
};

/// Hash chains over the anchor list, by name and by element; a lookup gives
/// the same anchor as a scan of the list from its head.
struct AnchorIndex {
  Anchor** byName = nullptr;  ///< bucketCount chains, or null before the first anchor.
  Anchor** byNode = nullptr;
  std::size_t bucketCount = 0;  ///< A power of two.
  std::size_t count = 0;        ///< Anchors in the list.
  std::uint64_t nextSerial = 0;
};

/// Per-document attribute dictionary state.
struct AttrDictionary {
  Anchor* anchors = nullptr;       ///< In the order they were registered.
  Anchor* spareAnchors = nullptr;  ///< A second list head; nothing is ever put there.
  AttrCacheEntry* buckets[kAttrHashBuckets] = {};
  Anchor* lastAnchor = nullptr;    ///< Tail of the anchor list.
  AnchorIndex anchorIndex;
};

// ---- Lifecycle -------------------------------------------------------------

/// Clears the whole dictionary block; the document is being created.
void resetAttrDictionary(Document& doc);
/// Frees every cache entry and every anchor.
void releaseAttrDictionary(Document& doc);
/// Frees the anchors collected while parsing.
void clearAnchors(Document& doc);

// ---- Lookups ---------------------------------------------------------------

/// Bucket of a name: h = h * 31 + byte (signed), in unsigned 32 bits, modulo 178.
std::uint32_t attrHash(const char* name);
/// The row with exactly this name (case-sensitive), or null for null or unknown names.
const AttrDef* attrDefByName(Document& doc, const char* name);
/// attrDefByName for the attribute's name; null for a null attribute.
const AttrDef* attrDefOf(Document& doc, const NodeAttr* attr);
/// The name is known and its row has this value check.
bool attrUsesCheck(Document& doc, const char* name, AttrValueCheck check);
/// The name is known and its values are URLs.
bool isUrlAttr(Document& doc, const char* name);
/// The name is known and its values are scripts.
bool isScriptAttr(Document& doc, const char* name);
/// The attribute's definition has the boolean check.
bool isBooleanAttr(const NodeAttr* attr);
/// The attribute's definition is one of the event handlers onafterupdate to onunload.
bool isEventAttr(const NodeAttr* attr);

// ---- Versions --------------------------------------------------------------

/// The versions in which the attribute is valid on the element: 0 for no
/// attribute or an unknown name, Html5 and Xhtml5 for "data-" names, the
/// proprietary bits when the element has no list or its list lacks the
/// attribute, else the versions its list gives.
VersionSet attrVersionsIn(const NodeAttr* attr, const Node* element);
/// The versions the element's list gives the attribute; 0 when the element has
/// no tag or list, or the list lacks the attribute.
VersionSet tagAttrVersions(const Node* element, AttrId id);
/// A named attribute that no standard version allows on a standard element.
bool isVendorAttr(const NodeAttr* attr, const Node* element);
/// Narrows the document's versions by the attribute, runs its value check and
/// reports it when it is proprietary, removing it under
/// drop-proprietary-attributes. The attribute may be freed on return.
void validateAttr(Document& doc, Node* element, NodeAttr* attr);
/// validateAttr for the attribute *link, where link is the element's list head
/// or the next field of the attribute before it; a removed attribute is
/// unlinked there, and *link then holds the one that followed it.
void validateAttrAt(Document& doc, Node* element, NodeAttr** link);

// ---- Repeated attributes ---------------------------------------------------

/// Both have a definition with the same id, or neither has one and the names
/// are equal byte for byte. Entries without a name never match.
bool attrsMatch(const NodeAttr* a, const NodeAttr* b);
/// Appends a space and the text to the attribute's value (a new copy).
void mergeClassValue(Document& doc, NodeAttr* attr, const char* text);
/// Appends the style text to the attribute's value (a new copy): after ";"
/// with a space, after "}" as " { text }", else after "; " (the text alone
/// when the value is empty).
void mergeStyleValue(Document& doc, NodeAttr* attr, const char* text);
/// Leaves one attribute of each name on the element: the last one under
/// repeated-attributes keep-last, the first under keep-first; without isXml,
/// repeated class and style values are joined into the first one when
/// join-classes and join-styles ask for it. Reports each attribute it removes.
void resolveRepeatedAttrs(Document& doc, Node* element, bool isXml);

// ---- Anchors ---------------------------------------------------------------

/// The element is an a, applet, form, frame, iframe, img or map.
bool isAnchorCarrier(const Node* element);
/// Appends an anchor of the element with a lower-cased copy of the name.
void registerAnchor(Node* element, Document& doc, const char* name);
/// The element of the first anchor whose name is the name lower-cased, or null.
Node* anchorTarget(Document& doc, const char* name);
/// Some element other than this one has an anchor of the name (ignoring case).
bool anchorHeldElsewhere(Document& doc, const char* name, const Node* element);
/// Removes and frees the first anchor of the element, if it has one. Called
/// once for each id or name attribute of an element whose attributes are
/// released.
void unregisterAnchors(Document& doc, const Node* element);

// ---- Sorting ---------------------------------------------------------------

/// The attribute list sorted by name (1 alpha): a stable merge sort, bytes
/// compared as signed values. Entries without a name (server blocks) stay
/// where they stand; the named attributes between them are sorted.
NodeAttr* sortAttrList(unsigned order, NodeAttr* list);
/// Sorts the attributes of every element among the node, its following
/// siblings and all their descendants in the given order (1 alpha); other
/// orders leave them as they are.
void sortTreeAttrs(Document& doc, Node* node, unsigned order);

}  // namespace vexa
