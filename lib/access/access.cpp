/*
 * Runs the accessibility checks over a parsed document and supplies the text, colour and number
 * helpers those checks lean on. A run reads its level from the options, resets the document's
 * accessState, makes four checks over the whole document, then walks the tree once more and sends
 * each node through a table indexed by tag id to the checks listed for its element. The checks
 * pass facts to one another through accessState, so the reset has to come first and the release of
 * the link targets last. The static_asserts hold the constant tables to their expected shape at
 * build time.
 */
#include "access/access.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "access/access_checks.h"
#include "config/options.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "report/summaries.h"

// The framework of the accessibility checker: the run, its order, the
// dispatch of element checks, the checks over the whole document and the
// helpers every check uses. The element checks live in access_*.cpp by topic.

namespace vexa {

// ---- Fixed tables ----------------------------------------------------------

namespace {

struct NamedColour {
  const char* name;
  int red;
  int green;
  int blue;
};

// audioExtensionCode turns the matching row's code into a plain integer and keeps 0 for "no row".
struct AudioExtension {
  const char* extension;
  MessageCode code;
};

}  // namespace

// Searched front to back: a text that is part of several names takes the first.
// clang-format off
static constexpr NamedColour kColours[] = {
//  name        red  green  blue
  { "black",    0,   0,     0   },
  { "silver",   128, 128,   128 },
  { "grey",     192, 192,   192 },
  { "white",    255, 255,   255 },
  { "maroon",   192, 0,     0   },
  { "red",      255, 0,     0   },
  { "purple",   128, 0,     128 },
  { "fuchsia",  255, 0,     255 },
  { "green",    0,   128,   0   },
  { "lime",     0,   255,   0   },
  { "olive",    128, 128,   0   },
  { "yellow",   255, 255,   0   },
  { "navy",     0,   0,     128 },
  { "blue",     0,   0,     255 },
  { "teal",     0,   128,   128 },
  { "aqua",     0,   255,   255 },
};

// Entries carry their dot because fileExtension keeps it. inTable compares whole texts, so ".jpg"
// does not cover ".jpeg" and each spelling needs its own entry.
static constexpr const char* kImageExtensions[] = {
  ".jpg",
  ".gif",
  ".tif",
  ".pct",
  ".pic",
  ".iff",
  ".dib",
  ".tga",
  ".pcx",
  ".png",
  ".jpeg",
  ".tiff",
  ".bmp",
};

static constexpr AudioExtension kAudioExtensions[] = {
//  extension  code
  { ".wav",    MessageCode::AudioMissingTranscriptWav  },
  { ".au",     MessageCode::AudioMissingTranscriptAu   },
  { ".aiff",   MessageCode::AudioMissingTranscriptAiff },
  { ".snd",    MessageCode::AudioMissingTranscriptSnd  },
  { ".ra",     MessageCode::AudioMissingTranscriptRa   },
  { ".rm",     MessageCode::AudioMissingTranscriptRm   },
};

static constexpr const char* kPageExtensions[] = {
  ".htm",
  ".html",
  ".shtm",
  ".shtml",
  ".cfm",
  ".cfml",
  ".asp",
  ".cgi",
  ".pl",
  ".smil",
};

// ".smil" stands here and among the page extensions, so both isMediaExtension and isPageExtension
// accept it.
static constexpr const char* kMediaExtensions[] = {
  ".mpg",
  ".mov",
  ".asx",
  ".avi",
  ".ivf",
  ".m1v",
  ".mmm",
  ".mp2v",
  ".mpa",
  ".mpe",
  ".mpeg",
  ".ram",
  ".smi",
  ".smil",
  ".swf",
  ".wm",
  ".wma",
  ".wmv",
};
// clang-format on

static_assert(std::size(kColours) == 16, "the sixteen named colours");
static_assert(kColours[1].red == 128 && kColours[2].red == 192, "silver is 128, grey 192");
// Worked out from the table at compile time, so a longer name added to kColours widens the length
// test in parseColour by itself; the assertion below then has to be updated with it.
static constexpr std::size_t kLongestColourName = [] {
  std::size_t longest = 0;
  for (const NamedColour& row : kColours) {
    std::size_t n = 0;
    while (row.name[n]) ++n;
    if (n > longest) longest = n;
  }
  return longest;
}();
static_assert(kLongestColourName == 7, "fuchsia is the longest name");
static_assert(std::size(kImageExtensions) == 13, "thirteen image extensions");
static_assert(std::size(kAudioExtensions) == 6, "six audio extensions");
static_assert(kAudioExtensions[0].code == MessageCode::AudioMissingTranscriptWav &&
                  kAudioExtensions[5].code == MessageCode::AudioMissingTranscriptRm,
              "audio codes run from .wav to .rm");
static_assert(std::size(kPageExtensions) == 10, "ten page extensions");
static_assert(std::size(kMediaExtensions) == 18, "eighteen media extensions");

// An entry may have at most 19 bytes with its dot, since the buffer of 20 also holds the
// terminator. fileExtension cuts longer extensions, so a longer entry could never be matched.
static constexpr bool extensionsFit() {
  auto fits = [](const char* e) {
    std::size_t n = 0;
    while (e[n]) ++n;
    return e[0] == '.' && n < kExtensionSize;
  };
  for (const char* e : kImageExtensions) if (!fits(e)) return false;
  for (const AudioExtension& e : kAudioExtensions) if (!fits(e.extension)) return false;
  for (const char* e : kPageExtensions) if (!fits(e)) return false;
  for (const char* e : kMediaExtensions) if (!fits(e)) return false;
  return true;
}
static_assert(extensionsFit(), "every extension starts with a dot and fits the extension buffer");

// ---- Helpers -----------------------------------------------------------------

bool isBlankText(const char* text) {
  // Null counts as blank, so an attribute value can be passed in without a test of its own.
  if (!text) return true;
  for (; *text; ++text)
    if (!isSpaceChar(static_cast<unsigned char>(*text))) return false;
  return true;
}

bool hasValue(const NodeAttr* attr) { return attr && attr->value && !isBlankText(attr->value); }

// Copies the node's span into a 128-byte buffer; spans past the buffer's end
// (a node made for another lexer) are cut to what the buffer holds.
static int copySpan(const Document& doc, const Node* node, char* out) {
  out[0] = '\0';
  const Lexer* lexer = doc.lexer;
  if (!node || !lexer || !lexer->text) return 0;
  const std::uint32_t end = node->end < lexer->size ? node->end : lexer->size;
  // Also catches a start at or beyond the clamped end, where the unsigned subtraction below would
  // wrap round to a huge length.
  if (end <= node->start) return 0;
  std::size_t n = end - node->start;
  // Leaves the last byte for the terminator: of a 300-byte span, 127 bytes are copied. The cut
  // counts bytes, so it can fall inside a UTF-8 sequence.
  if (n > kAccessTextSize - 1) n = kAccessTextSize - 1;
  std::memcpy(out, lexer->text + node->start, n);
  out[n] = '\0';
  return static_cast<int>(n);
}

// The result points into accessState.nodeText, which the next call overwrites. Finish with one
// node's text before asking for another's.
const char* nodeTextOf(Document& doc, const Node* node) {
  copySpan(doc, node, doc.accessState.nodeText);
  return doc.accessState.nodeText;
}

const char* gatheredTextOf(Document& doc, const Node* node) {
  AccessState& state = doc.accessState;
  const Node* child = node ? node->firstChild : nullptr;
  // Only the first child is looked at: when that is an element, the result is empty even if text
  // follows it. The length is stored with the text so that the two agree.
  state.gatheredLength = isTextNode(child) ? copySpan(doc, child, state.gatheredText) : 0;
  state.gatheredText[state.gatheredLength] = '\0';
  return state.gatheredText;
}

// "pages/photo.small.JPG" gives ".JPG", while "dir.d/readme" stops at the slash and gives the
// empty text. Case is kept, so callers compare with compareFolded. A query is not cut off:
// "a.gif?x=1" gives ".gif?x=1", which matches no table entry.
const char* fileExtension(const char* address, char (&out)[kExtensionSize]) {
  out[0] = '\0';
  const std::size_t length = textLength(address);
  // From the last byte down to the second: a leading dot is a name, not an extension.
  for (std::size_t i = length; i-- > 1;) {
    const char c = address[i];
    if (c == '/' || c == '\\') break;
    if (c == '.') {
      copyBounded(out, address + i, kExtensionSize);
      break;
    }
  }
  return out;
}

static int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseColour(const char* text, AccessColour& colour) {
  if (!text) return false;
  const std::size_t length = textLength(text);
  // A text longer than every name is part of none: skip the searches.
  for (const NamedColour& row : kColours) {
    // The name is the text searched and the argument is what is sought in it, so "re" is found in
    // "grey" before "red" is reached. Reordering kColours would change such results.
    if (length <= kLongestColourName && findInBuffer(row.name, std::strlen(row.name), text)) {
      colour = {row.red, row.green, row.blue};
      return true;
    }
  }
  // Reached only when no name matched. The short form "#fff" is refused here, and the length test
  // is what makes the reads at positions 1 to 6 below stay inside the text.
  if (length != 7 || text[0] != '#') return false;
  // "#ff8000" gives 255, 128 and 0. Digits are not checked one by one: the pair "zz" gives -1 * 16
  // + -1 = -17, and the colour is still accepted.
  auto pair = [text](int at) { return hexDigitValue(text[at]) * 16 + hexDigitValue(text[at + 1]); };
  colour = {pair(1), pair(3), pair(5)};
  return true;
}

// The weights add up to 1000, so the result runs from 0 for black to 255 for white. The division
// drops the fraction: pure red is 255 * 299 / 1000 = 76.
static int brightness(const AccessColour& c) { return (c.red * 299 + c.green * 587 + c.blue * 114) / 1000; }

// Both limits are strict and both must be passed. Red on white differs by 510 in colour but only
// by 255 - 76 = 179 in brightness, so it fails; blue on white passes with 226 and 510.
bool enoughContrast(const AccessColour& colour, const AccessColour& background) {
  const int brightnessDifference = std::abs(brightness(colour) - brightness(background));
  const int colourDifference = std::abs(colour.red - background.red) +
                               std::abs(colour.green - background.green) +
                               std::abs(colour.blue - background.blue);
  return brightnessDifference > 180 && colourDifference > 500;
}

template <std::size_t N>
static bool inTable(const char* const (&table)[N], const char* extension) {
  // An address without an extension yields the empty text from fileExtension, so this is the
  // ordinary way out for such addresses.
  if (!extension || !*extension) return false;
  for (const char* entry : table)
    if (compareFolded(entry, extension) == 0) return true;
  return false;
}

bool isImageExtension(const char* extension) { return inTable(kImageExtensions, extension); }
bool isPageExtension(const char* extension) { return inTable(kPageExtensions, extension); }
bool isMediaExtension(const char* extension) { return inTable(kMediaExtensions, extension); }

// The result is a MessageCode as a number; test it for 0 before casting it back.
std::uint32_t audioExtensionCode(const char* extension) {
  if (!extension || !*extension) return 0;
  for (const AudioExtension& row : kAudioExtensions)
    if (compareFolded(row.extension, extension) == 0) return static_cast<std::uint32_t>(row.code);
  return 0;
}

// Reads as much of a number as there is and ignores the rest: " 30%" gives 30, "-5px" gives -5 and
// "auto" gives 0. The result stays within plus or minus 1000000000.
int leadingInteger(const char* value) {
  if (!value) return 0;
  while (isSpaceChar(static_cast<unsigned char>(*value))) ++value;
  bool negative = false;
  // Takes one sign at most and steps past it, so "--5" stops at the second sign and gives 0.
  if (*value == '+' || *value == '-') negative = *value++ == '-';
  long long n = 0;
  // Once n has reached 1000000000, further digits are passed over without being added. The largest
  // value possible here is 999999999 * 10 + 9, which fits a long long but not a 32-bit int, hence
  // the cap that follows.
  for (; *value >= '0' && *value <= '9'; ++value)
    if (n < 1000000000) n = n * 10 + (*value - '0');
  if (n > 1000000000) n = 1000000000;
  return static_cast<int>(negative ? -n : n);
}

// ---- Checks over the whole document ---------------------------------------

namespace {

/// An event attribute and the group it counts in; a mouse handler is silent
/// when the keyboard handler of its group is there too.
struct EventGroup {
  AttrId attr;
  // Index into kEventGroupCodes and into the counters of checkNodeEventHandlers, so it must stay
  // below the number of codes.
  int group;
};

}  // namespace

// clang-format off
static constexpr EventGroup kEventGroups[] = {
//  attribute         group
  { AttrOnmousedown,  0 },
  { AttrOnkeydown,    0 },
  { AttrOnmouseup,    1 },
  { AttrOnkeyup,      1 },
  { AttrOnclick,      2 },
  { AttrOnkeypress,   2 },
  { AttrOnmouseout,   3 },
  { AttrOnblur,       3 },
  { AttrOnmouseover,  4 },
  { AttrOnmousemove,  5 },
};

// In the order the reports are made.
static constexpr MessageCode kEventGroupCodes[] = {
  MessageCode::ScriptKeyboardOnMouseDown,
  MessageCode::ScriptKeyboardOnMouseUp,
  MessageCode::ScriptKeyboardOnClick,
  MessageCode::ScriptKeyboardOnMouseOut,
  MessageCode::ScriptKeyboardOnMouseOver,
  MessageCode::ScriptKeyboardOnMouseMove,
};
// clang-format on
static_assert(std::size(kEventGroups) == 10, "ten event attributes");
// A code's position is its group number, so moving a code means renumbering the groups in
// kEventGroups as well.
static_assert(std::size(kEventGroupCodes) == 6, "six groups");
static_assert(kEventGroupCodes[3] == MessageCode::ScriptKeyboardOnMouseOut &&
                  kEventGroupCodes[4] == MessageCode::ScriptKeyboardOnMouseOver,
              "mouse-out is reported before mouse-over");

// Counts the node's handlers by group first and reports afterwards, so the messages come in group
// order whatever the order of the attributes. An onclick alone gives group 2 a count of 1 and a
// report; with an onkeypress the count is 2 and nothing is said. Groups 4 and 5 hold one attribute
// each, so a single onmouseover is reported with no handler that could silence it.
static void checkNodeEventHandlers(Document& doc, const Node* node) {
  int counts[std::size(kEventGroupCodes)] = {};
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    // An attribute without a definition has no id to compare.
    if (!attr->def) continue;
    for (const EventGroup& row : kEventGroups)
      if (row.attr == attr->def->id) ++counts[row.group];
  }
  for (std::size_t group = 0; group < std::size(kEventGroupCodes); ++group)
    if (counts[group] == 1) report(doc, node, kEventGroupCodes[group]);
}

void checkEventHandlers(Document& doc) {
  if (!priority2(doc)) return;
  walkSubtree(&doc.root, [&doc](const Node* node) {
    if (node->attrs) checkNodeEventHandlers(doc, node);
    return Walk::Into;
  });
}

void checkStyleAttributes(Document& doc) {
  if (!priority1(doc)) return;
  walkSubtree(&doc.root, [&doc](const Node* node) {
    // Each style attribute with a value that is not blank gets its own report, while style="" is
    // passed over.
    for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
      if (isAttr(attr, AttrStyle) && hasValue(attr)) report(doc, node, MessageCode::StyleSheetsTestStyleAttribute);
    return Walk::Into;
  });
}

void checkDoctype(Document& doc) {
  if (!priority2(doc)) return;
  const Node* doctype = doctypeOf(doc);
  if (!doctype) {
    report(doc, &doc.root, MessageCode::DoctypeMissingAccess);
    return;
  }
  // A span ending at 0 holds no bytes to search, so such a doctype is accepted without a report.
  if (doctype->end == 0) return;
  const char* text = nodeTextOf(doc, doctype);
  // The search is case-sensitive and knows these two spellings only. A doctype without a public
  // identifier, such as a bare "html", is reported just like a missing one.
  if (!std::strstr(text, "HTML PUBLIC") && !std::strstr(text, "html PUBLIC"))
    report(doc, doctype, MessageCode::DoctypeMissingAccess);
}

// Font elements and the text and link colour attributes count as styling alongside real style
// sheets. A link element counts whatever its rel says, so the rel test below matters for other
// elements only.
static bool usesStyle(const Node* node) {
  switch (tagIdOf(node)) {
    case TagLink:
    case TagStyle:
    case TagFont:
    case TagBasefont: return true;
    default: break;
  }
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (isAttr(attr, AttrStyle) || isAttr(attr, AttrText) || isAttr(attr, AttrVlink) || isAttr(attr, AttrAlink) ||
        isAttr(attr, AttrLink))
      return true;
    if (isAttr(attr, AttrRel) && compareFolded(attr->value, "stylesheet") == 0) return true;
  }
  return false;
}

void checkStyleSheetUse(Document& doc) {
  if (!priority2(doc)) return;
  bool found = false;
  walkSubtree(&doc.root, [&found](const Node* node) {
    found = usesStyle(node);
    // The walk has to stop at the first hit: found is assigned anew for each node, so going on
    // would let a later node reset it to false.
    return found ? Walk::Stop : Walk::Into;
  });
  if (!found) report(doc, &doc.root, MessageCode::UseStyleSheets);
}

// ---- Dispatch by element -----------------------------------------------------

namespace {

// The applet row fills all seven places. An element that needs more checks requires a larger value
// here, or its row will not compile.
inline constexpr std::size_t kMaxElementChecks = 7;

/// The checks of one element, in the order they run.
struct DispatchRow {
  TagId tag;
  // Places after the last check are null, which ends the loop in runElementChecks; a full row ends
  // with the array.
  ElementCheck checks[kMaxElementChecks];
};

}  // namespace

// clang-format off
static constexpr DispatchRow kDispatch[] = {
//  element       checks, in order
  { TagBody,      { checkColourContrast } },
  { TagHead,      { checkMetadata } },
  { TagA,         { checkLink } },
  { TagImg,       { checkFlicker, checkColourAlone, checkImage } },
  { TagMap,       { checkMapLinks } },
  { TagArea,      { checkArea } },
  { TagApplet,    { checkDeprecated, checkProgrammaticTesting, checkTextEquivalents, checkProgrammaticAccess, checkFlicker, checkColourAlone, checkAppletAlternative } },
  { TagObject,    { checkProgrammaticTesting, checkTextEquivalents, checkProgrammaticAccess, checkFlicker, checkColourAlone, checkObjectAlternative } },
  { TagFrame,     { checkFrame } },
  { TagIframe,    { checkFrameSource } },
  { TagScript,    { checkTextEquivalents, checkProgrammaticTesting, checkProgrammaticAccess, checkFlicker, checkColourAlone, checkNoscript } },
  { TagTable,     { checkColourContrast, checkTable } },
  { TagPre,       { checkAsciiArt } },
  { TagXmp,       { checkAsciiArt } },
  { TagLabel,     { checkLabelAssociation } },
  { TagInput,     { checkColourAlone, checkLabelAssociation, checkImageButton } },
  { TagFrameset,  { checkNoframes } },
  { TagH1,        { checkHeading } },
  { TagH2,        { checkHeading } },
  { TagH3,        { checkHeading } },
  { TagH4,        { checkHeading } },
  { TagH5,        { checkHeading } },
  { TagH6,        { checkHeading } },
  { TagP,         { checkPotentialHeading } },
  { TagHtml,      { checkLanguage } },
  { TagBlink,     { checkBlinkMarquee } },
  { TagMarquee,   { checkBlinkMarquee } },
  { TagLink,      { checkLinkedStyleSheet } },
  { TagStyle,     { checkColourContrast, checkStyleElement } },
  { TagEmbed,     { checkMultimedia, checkProgrammaticTesting, checkProgrammaticAccess, checkFlicker } },
  { TagBasefont,  { checkDeprecated } },
  { TagCenter,    { checkDeprecated } },
  { TagIsindex,   { checkDeprecated } },
  { TagU,         { checkDeprecated } },
  { TagFont,      { checkDeprecated } },
  { TagDir,       { checkDeprecated } },
  { TagS,         { checkDeprecated } },
  { TagStrike,    { checkDeprecated } },
  { TagMenu,      { checkDeprecated } },
  { TagTh,        { checkHeaderAbbreviations } },
  { TagLi,        { checkListUsage } },
  { TagOl,        { checkListUsage } },
  { TagUl,        { checkListUsage } },
};
// clang-format on

static constexpr std::size_t kDispatchRows = std::size(kDispatch);
static_assert(kDispatchRows == 43, "43 elements have checks");

/// For each tag id, 1 + the row of its checks, or 0.
static constexpr auto kDispatchIndex = [] {
  // A byte per tag is enough, as the largest value stored is the number of rows, 43.
  std::array<std::uint8_t, kTagRows> index{};
  for (std::size_t row = 0; row < kDispatchRows; ++row) index[kDispatch[row].tag] = static_cast<std::uint8_t>(row + 1);
  return index;
}();

// If a tag had two rows, the later one would overwrite the index and the earlier one would never
// run. The comparison then fails at the earlier row.
static constexpr bool dispatchTagsUnique() {
  for (std::size_t row = 0; row < kDispatchRows; ++row)
    if (kDispatchIndex[kDispatch[row].tag] != row + 1) return false;
  return true;
}
static_assert(dispatchTagsUnique(), "each element has one row");
static_assert(kDispatchIndex[TagUnknown] == 0, "nodes without a tag have no checks");
static_assert(kDispatch[kDispatchIndex[TagApplet] - 1].checks[0] == checkDeprecated &&
                  kDispatch[kDispatchIndex[TagApplet] - 1].checks[6] == checkAppletAlternative,
              "applet: deprecated first, its alternative last");
static_assert(kDispatch[kDispatchIndex[TagInput] - 1].checks[2] == checkImageButton, "input: image button last");

static void runElementChecks(Document& doc, Node* node) {
  // Rows are numbered from 1 in the index so that 0 can mean "no checks"; the lookup below takes
  // the 1 off again.
  const std::uint8_t row = kDispatchIndex[tagIdOf(node)];
  if (row == 0) return;
  for (ElementCheck check : kDispatch[row - 1].checks) {
    if (!check) break;
    check(doc, node);
  }
}

// ---- The run -------------------------------------------------------------------

void runAccessibilityChecks(Document& doc) {
  const std::uint32_t level = optionValue(doc, OptionId::AccessibilityCheck);
  if (level == 0) return;
  // A plain overwrite that frees nothing. It relies on the previous run having ended with
  // releaseLinkTargets; otherwise the old array would be lost.
  doc.accessState = AccessState{};
  doc.accessState.level = level > 3 ? 3 : static_cast<int>(level);

  printAccessBanner(doc);
  // These four report before any element check, so the order of the calls is the order of the
  // messages.
  checkEventHandlers(doc);
  checkStyleAttributes(doc);
  checkDoctype(doc);
  checkStyleSheetUse(doc);
  // The checks receive a Node they could modify, but the tree has to stay as it is: the walk
  // follows its links, and the link targets point into its attribute values.
  walkSubtree(&doc.root, [&doc](Node* node) {
    runElementChecks(doc, node);
    return Walk::Into;
  });
  // The array belongs to the document's allocator and is needed until the last map has been
  // checked. A return added between the reset and this call would leave it allocated.
  releaseLinkTargets(doc);
}

}  // namespace vexa
