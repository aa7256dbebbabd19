#pragma once
// Tag dictionary: the 142 built-in elements, the XML catch-all entry and the
// tags users declare through the four tag-list options.
//
// Built-in entries are constant rows shared by every document. Declared tags
// and the XML catch-all entry are records owned by one Document, made and freed
// through its allocator. A node's `tag` points at one of the three, so nodes
// must not outlive the dictionary, and a declared tag must not be freed while a
// tree that uses it is alive.

#include <array>
#include <cstddef>
#include <cstdint>

#include "lexer/lexer_mode.h"
#include "vexa/option_id.h"

namespace vexa {

struct Document;
struct Node;
/// An (AttrId, VersionSet) pair of a per-element attribute list; the list ends
/// with a pair whose id is 0. Defined with the attribute dictionary.
struct AttrVersion;

/// Element ids: the row numbers of the built-in table.
enum TagId : std::uint32_t {
  TagUnknown = 0,
  TagA = 1,
  TagAbbr = 2,
  TagAcronym = 3,
  TagAddress = 4,
  TagAlign = 5,
  TagApplet = 6,
  TagArea = 7,
  TagB = 8,
  TagBase = 9,
  TagBasefont = 10,
  TagBdo = 11,
  TagBgsound = 12,
  TagBig = 13,
  TagBlink = 14,
  TagBlockquote = 15,
  TagBody = 16,
  TagBr = 17,
  TagButton = 18,
  TagCaption = 19,
  TagCenter = 20,
  TagCite = 21,
  TagCode = 22,
  TagCol = 23,
  TagColgroup = 24,
  TagComment = 25,
  TagDd = 26,
  TagDel = 27,
  TagDfn = 28,
  TagDir = 29,
  TagDiv = 30,
  TagDl = 31,
  TagDt = 32,
  TagEm = 33,
  TagEmbed = 34,
  TagFieldset = 35,
  TagFont = 36,
  TagForm = 37,
  TagFrame = 38,
  TagFrameset = 39,
  TagH1 = 40,
  TagH2 = 41,
  TagH3 = 42,
  TagH4 = 43,
  TagH5 = 44,
  TagH6 = 45,
  TagHead = 46,
  TagHr = 47,
  TagHtml = 48,
  TagI = 49,
  TagIframe = 50,
  TagIlayer = 51,
  TagImg = 52,
  TagInput = 53,
  TagIns = 54,
  TagIsindex = 55,
  TagKbd = 56,
  TagKeygen = 57,
  TagLabel = 58,
  TagLayer = 59,
  TagLegend = 60,
  TagLi = 61,
  TagLink = 62,
  TagListing = 63,
  TagMap = 64,
  TagMarquee = 65,
  TagMenu = 66,
  TagMeta = 67,
  TagMulticol = 68,
  TagNobr = 69,
  TagNoembed = 70,
  TagNoframes = 71,
  TagNolayer = 72,
  TagNosave = 73,
  TagNoscript = 74,
  TagObject = 75,
  TagOl = 76,
  TagOptgroup = 77,
  TagOption = 78,
  TagP = 79,
  TagParam = 80,
  TagPlaintext = 81,
  TagPre = 82,
  TagQ = 83,
  TagRb = 84,
  TagRbc = 85,
  TagRp = 86,
  TagRt = 87,
  TagRtc = 88,
  TagRuby = 89,
  TagS = 90,
  TagSamp = 91,
  TagScript = 92,
  TagSelect = 93,
  TagServer = 94,
  TagServlet = 95,
  TagSmall = 96,
  TagSpacer = 97,
  TagSpan = 98,
  TagStrike = 99,
  TagStrong = 100,
  TagStyle = 101,
  TagSub = 102,
  TagSup = 103,
  TagTable = 104,
  TagTbody = 105,
  TagTd = 106,
  TagTextarea = 107,
  TagTfoot = 108,
  TagTh = 109,
  TagThead = 110,
  TagTitle = 111,
  TagTr = 112,
  TagTt = 113,
  TagU = 114,
  TagUl = 115,
  TagVar = 116,
  TagWbr = 117,
  TagXmp = 118,
  TagNextid = 119,
  TagArticle = 120,
  TagAside = 121,
  TagAudio = 122,
  TagCanvas = 123,
  TagCommand = 124,
  TagDatalist = 125,
  TagDetails = 126,
  TagFigcaption = 127,
  TagFigure = 128,
  TagFooter = 129,
  TagHeader = 130,
  TagHgroup = 131,
  TagMark = 132,
  TagMeter = 133,
  TagNav = 134,
  TagOutput = 135,
  TagProgress = 136,
  TagSection = 137,
  TagSource = 138,
  TagSummary = 139,
  TagTime = 140,
  TagTrack = 141,
  TagVideo = 142,
};

/// Rows of the built-in table: TagUnknown plus the 142 elements.
inline constexpr std::size_t kTagRows = 143;

/// The markup versions in which an element or attribute exists.
using VersionSet = std::uint32_t;
enum VersionBit : VersionSet {
  Html20 = 0x1,
  Html32 = 0x2,
  Html40Strict = 0x4,
  Html40Transitional = 0x8,
  Html40Frameset = 0x10,
  Html401Strict = 0x20,
  Html401Transitional = 0x40,
  Html401Frameset = 0x80,
  Xhtml10Strict = 0x100,
  Xhtml10Transitional = 0x200,
  Xhtml10Frameset = 0x400,
  Xhtml11 = 0x800,
  XhtmlBasic = 0x1000,
  SunExtension = 0x2000,
  NetscapeExtension = 0x4000,
  MicrosoftExtension = 0x8000,
  XmlVersion = 0x10000,  ///< XML/XHTML only: the catch-all entry and the XML attributes.
  Html5 = 0x20000,
  Xhtml5 = 0x40000,
};
/// The three proprietary bits; every declared tag has exactly this set.
inline constexpr VersionSet kProprietaryVersions = SunExtension | NetscapeExtension | MicrosoftExtension;

/// How an element behaves for the parser, the cleaner and the printer.
using ContentModel = std::uint32_t;
enum ContentModelBit : ContentModel {
  Empty = 0x1,            ///< No content and no end tag.
  HtmlStructure = 0x2,    ///< html, head, body, frameset.
  HeadContent = 0x4,      ///< May stand in the head.
  Block = 0x8,            ///< Block-level.
  Inline = 0x10,          ///< Text-level; kept on the inline stack.
  ListItem = 0x20,        ///< li.
  DefListItem = 0x40,     ///< dd, dt.
  TableContent = 0x80,    ///< Belongs in a table.
  RowGroup = 0x100,       ///< thead, tbody, tfoot.
  RowContent = 0x200,     ///< td, th.
  FormField = 0x400,      ///< option, optgroup, select, textarea.
  ObjectLike = 0x800,     ///< Holds alternative content.
  ParamContainer = 0x1000,
  FrameContent = 0x2000,
  Heading = 0x4000,
  OptionalEnd = 0x8000,   ///< The end tag may be omitted.
  ImageLike = 0x10000,    ///< Its align attribute takes the image alignments.
  Mixed = 0x20000,        ///< Stands in block and in inline context.
  NoIndent = 0x40000,
  Obsolete = 0x80000,
  UserDefined = 0x100000, ///< Declared through one of the tag-list options.
  OptionalStart = 0x200000,
};

/// Builds the content of an element; mode is the mode the parent was reading in.
using ContentParser = void (*)(Document& doc, Node* element, LexerMode mode);
/// Checks the attributes of one element after the parse.
using AttrCheck = void (*)(Document& doc, Node* element);

/// One element name. Built-in rows are constant; declared tags and the XML
/// catch-all entry are records of one document.
struct TagDef {
  TagId id = TagUnknown;
  const char* name = nullptr;               ///< Lower case for built-in rows; null for the XML entry. Owned by declared tags.
  VersionSet versions = 0;
  const AttrVersion* attributes = nullptr;  ///< Per-element attribute list, or null.
  ContentModel model = 0;
  ContentParser parser = nullptr;
  AttrCheck checkAttributes = nullptr;
  TagDef* next = nullptr;                   ///< Next declared tag; null in built-in rows.
};

/// The built-in table: row n holds TagId n; row 0 ("unknown!") is never returned.
extern const TagDef kTags[kTagRows];
/// The ids of rows 1 to 142 in name order (byte-wise, bytes signed), for a
/// binary search of the table.
extern const std::array<std::uint8_t, kTagRows - 1> kTagIdsByName;

/// The kinds of declared tags; also bits of the document's userTagKinds.
enum DeclaredTagKind : std::uint32_t {
  DeclaredEmpty = 1,
  DeclaredInline = 2,
  DeclaredBlock = 4,
  DeclaredPre = 8,
};

inline constexpr std::uint32_t kTagHashBuckets = 178;

/// One entry of a lookup-cache chain.
struct TagCacheEntry {
  const TagDef* tag = nullptr;
  TagCacheEntry* next = nullptr;
};

/// Per-document tag dictionary state.
struct TagDictionary {
  TagDef* xmlTag = nullptr;        ///< The XML catch-all entry.
  TagDef* declaredTags = nullptr;  ///< Declared tags, newest first.
  TagCacheEntry* buckets[kTagHashBuckets] = {};  ///< Cache of the built-in rows found so far.
  /// The declared tags by name: open addressing with linear probing, at most
  /// half full, so declaring or finding one of n names costs O(1), not O(n).
  TagDef** declaredIndex = nullptr;
  std::uint32_t declaredSlots = 0;  ///< Slots of declaredIndex: 0 or a power of two.
  std::uint32_t declaredCount = 0;  ///< Tags in declaredIndex.
  std::uint64_t comparisons = 0;    ///< Names compared by lookups so far; lets tests see what a lookup costs.
};

/// Bucket of a name: h = h * 31 + byte (signed), in unsigned 32 bits, modulo 178.
std::uint32_t tagHash(const char* name);

/// Clears the dictionary and creates the XML catch-all entry.
void initTagDictionary(Document& doc);
/// Frees every cache entry, every declared tag and the XML entry; clears the dictionary.
void freeTagDictionary(Document& doc);

/// The entry with exactly this name (case-sensitive), or null for null or unknown names.
const TagDef* lookupTag(Document& doc, const char* name);
/// The built-in row with this id, or null (also for TagUnknown).
const TagDef* tagById(std::uint32_t id);
/// Gives a start, end or self-closing tag node its TagDef; false when it gets none.
bool assignTag(Document& doc, Node* node);
/// The parser of the entry found for the node's element name, or null.
ContentParser parserOfName(Document& doc, const Node* node);

/// Declares one name under a kind; built-in names are left alone.
void declareTag(Document& doc, std::uint32_t kind, const char* name);
/// Frees the declared tags of one kind, or all of them for 0.
void freeDeclaredTags(Document& doc, std::uint32_t kind);
/// True when the declared tag counts as one of the kind (a tag may count as several).
bool declaredTagHasKind(const TagDef* tag, std::uint32_t kind);

/// Walking the declared tags of one tag-list option, newest first:
///   for (auto pos = firstDeclaredTag(doc); const char* name = nextDeclaredTag(doc, id, pos);) ...
using DeclaredTagPosition = const TagDef*;
DeclaredTagPosition firstDeclaredTag(const Document& doc);
/// The name of the next tag at or after pos declared under the option (one of
/// the four tag-list options), advancing pos past it; null at the end.
const char* nextDeclaredTag(const Document& doc, OptionId option, DeclaredTagPosition& pos);

}  // namespace vexa
