// Accessibility checks of images, image maps, applets, objects, scripts,
// embedded media and ASCII art.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "access/access_checks.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

// ---- Checks shared by the object-like elements -------------------------------

namespace {

/// The message each shared check gives for one element; MessageCode{} where
/// the element has no such check.
struct ObjectCodes {
  // Key of the row. objectCodesOf takes the first match, so a second row for the same tag would
  // have no effect.
  TagId tag;
  // This column and the four after it are picked by pointer to member in reportObjectCode; a
  // further shared check needs a column here and a short function naming it.
  MessageCode flicker;
  MessageCode colourAlone;
  MessageCode textEquivalents;
  MessageCode programmaticTesting;
  MessageCode programmaticAccess;
};

using M = MessageCode;
// The zero value of the enum, read as an empty cell; a message whose code was 0 could not be
// reported through this table.
inline constexpr MessageCode kNoCode{};

}  // namespace

// clang-format off
static constexpr ObjectCodes kObjectCodes[] = {
//  element     flicker               colour alone           text equivalents                programmatic testing        programmatic access
  { TagApplet,  M::FlickerApplet,     M::ColorAloneApplet,   M::UpdateTextEquivalentsApplet, M::TestProgrammaticApplet,  M::AccessibleApplet },
  { TagObject,  M::FlickerObject,     M::ColorAloneObject,   M::UpdateTextEquivalentsObject, M::TestProgrammaticObject,  M::AccessibleObject },
  { TagScript,  M::FlickerScript,     M::ColorAloneScript,   M::UpdateTextEquivalentsScript, M::TestProgrammaticScript,  M::AccessibleScript },
  { TagEmbed,   M::FlickerEmbed,      kNoCode,               kNoCode,                        M::TestProgrammaticEmbed,   M::AccessibleEmbed },
  { TagImg,     M::FlickerAnimatedGif, M::ColorAloneImage,   kNoCode,                        kNoCode,                    kNoCode },
  { TagInput,   kNoCode,              M::ColorAloneInput,    kNoCode,                        kNoCode,                    kNoCode },
};
// clang-format on
static_assert(std::size(kObjectCodes) == 6, "applet, object, script, embed, img, input");
static_assert(kObjectCodes[4].flicker == M::FlickerAnimatedGif && kObjectCodes[5].colourAlone == M::ColorAloneInput,
              "img flickers as an animated gif; input has only colour alone");

static const ObjectCodes* objectCodesOf(const Node* node) {
  for (const ObjectCodes& row : kObjectCodes)
    if (hasTag(node, row.tag)) return &row;
  return nullptr;
}

// The column says which check is running and the node's tag says which row: &ObjectCodes::flicker
// on a script gives FlickerScript. A node without a row and an empty cell both end in silence.
static void reportObjectCode(Document& doc, const Node* node, MessageCode ObjectCodes::*column) {
  if (!priority1(doc)) return;
  const ObjectCodes* row = objectCodesOf(node);
  if (row && row->*column != kNoCode) report(doc, node, row->*column);
}

void checkFlicker(Document& doc, Node* node) {
  // Only an img is judged by its address. "banner.GIF" goes on to the report since case is
  // ignored; a ".png" or a missing src ends the check. The other elements are reported whatever
  // they load.
  if (hasTag(node, TagImg)) {
    const NodeAttr* src = attrById(node, AttrSrc);
    char extension[kExtensionSize];
    if (!src || compareFolded(fileExtension(src->value, extension), ".gif") != 0) return;
  }
  reportObjectCode(doc, node, &ObjectCodes::flicker);
}

void checkColourAlone(Document& doc, Node* node) { reportObjectCode(doc, node, &ObjectCodes::colourAlone); }
void checkTextEquivalents(Document& doc, Node* node) { reportObjectCode(doc, node, &ObjectCodes::textEquivalents); }
void checkProgrammaticTesting(Document& doc, Node* node) {
  reportObjectCode(doc, node, &ObjectCodes::programmaticTesting);
}
void checkProgrammaticAccess(Document& doc, Node* node) {
  reportObjectCode(doc, node, &ObjectCodes::programmaticAccess);
}

// ---- Images ------------------------------------------------------------------------

namespace {

// Filled in one pass over the attributes and judged afterwards, so the order in which the
// attributes were written does not matter.
struct ImageFacts {
  // Also set for a suspicious alt that has been reported, so that the same image is not called
  // missing one as well.
  bool altPresent = false;
  // A width below 30 was given. Without a usable width, both this and wide stay false.
  bool narrow = false;
  bool wide = false;
  bool isShort = false;
  bool longDescription = false;
  bool serverMap = false;
};

}  // namespace

// The length must be that of the text. Testing it against the tail first keeps the comparison from
// starting before the text.
static bool endsWith(const char* text, std::size_t length, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

// An alt text counts unless it looks like a file name, a size or a
// placeholder; the suspicious ones are reported and count all the same. One
// that is suspicious only for "object" or for being exactly 150 bytes long
// does not count.
static void examineAlt(Document& doc, const Node* image, const char* alt, ImageFacts& facts) {
  const std::size_t length = std::strlen(alt);
  char extension[kExtensionSize];
  const bool imageName = isImageExtension(fileExtension(alt, extension));
  // Matches anywhere and with case, so "imagery" is caught and "Image" is not.
  const bool placeholder = std::strstr(alt, "image") || std::strstr(alt, "photo");
  const bool object = std::strstr(alt, "object") != nullptr;
  const bool size = endsWith(alt, length, "bytes");
  // An empty alt passes all five tests and counts as present.
  if (length < 150 && !placeholder && !object && !size && !imageName) {
    facts.altPresent = true;
    return;
  }
  MessageCode code = kNoCode;
  // The first case that fits decides, so an alt gives one message at most: "photo.jpg" is reported
  // as a file name, not as a placeholder.
  if (length > 150) code = MessageCode::ImgAltSuspiciousTooLong;
  else if (imageName) code = MessageCode::ImgAltSuspiciousFilename;
  else if (placeholder) code = MessageCode::ImgAltSuspiciousPlaceholder;
  else if (size) code = MessageCode::ImgAltSuspiciousFileSize;
  if (code == kNoCode) return;
  report(doc, image, code);
  facts.altPresent = true;
}

// The whole text has to be the one letter, so "[D]" or " d" does not qualify. The call overwrites
// the state's nodeText.
static bool isDescriptionLink(Document& doc, const Node* link) {
  const Node* first = link->firstChild;
  if (!lacksTag(first)) return false;
  const char* text = nodeTextOf(doc, first);
  return std::strcmp(text, "d") == 0 || std::strcmp(text, "D") == 0;
}

void checkImage(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  ImageFacts facts;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (isAttr(attr, AttrAlt) && attr->value) {
      examineAlt(doc, node, attr->value, facts);
    } else if (isAttr(attr, AttrWidth) && hasValue(attr)) {
      const int width = leadingInteger(attr->value);
      // Widths from 30 to 150 set neither flag. A percentage is read as its number, so "50%"
      // counts as 50.
      if (width < 30) facts.narrow = true;
      if (width > 150) facts.wide = true;
    } else if (isAttr(attr, AttrHeight) && hasValue(attr)) {
      if (leadingInteger(attr->value) < 30) facts.isShort = true;
    } else if (isAttr(attr, AttrLongdesc) && hasValue(attr) && std::strlen(attr->value) > 1) {
      facts.longDescription = true;
    } else if (isAttr(attr, AttrUsemap) && hasValue(attr)) {
      // Kept in the document's state rather than in facts, so it stays set for the rest of the
      // run.
      doc.accessState.imageUsesMap = true;
    } else if (isAttr(attr, AttrIsmap)) {
      // Presence is enough here; ismap needs no value.
      facts.serverMap = true;
    }
  }

  // The reports go to the last of: the img, a following a, a text after that
  // a and an a after that text; a link whose text is "d" is a description link.
  const Node* reportNode = node;
  bool descriptionLink = false;
  if (hasTag(node->next, TagA)) {
    reportNode = node->next;
    descriptionLink = isDescriptionLink(doc, reportNode);
  }
  // This step does not depend on the one before: it starts from the a when there was one and from
  // the img otherwise, so an img, a text and an a are followed too.
  if (lacksTag(reportNode->next)) {
    reportNode = reportNode->next;
    if (hasTag(reportNode->next, TagA)) {
      reportNode = reportNode->next;
      // Can only turn the flag on, so a description link found right after the image is not undone
      // by an ordinary second link.
      if (isDescriptionLink(doc, reportNode)) descriptionLink = true;
    }
  }

  if (!facts.altPresent) report(doc, reportNode, MessageCode::ImgMissingAlt);
  // Small decorations need no long description.
  const bool decoration = !facts.longDescription && facts.isShort && (facts.narrow || facts.wide);
  // A bullet of 20 by 20 or a rule of 600 by 5 is exempt. An image of 100 by 20 is not, nor is one
  // without a height, as isShort then stays false.
  if (!decoration) {
    // Each of the three messages names what is lacking; an image with both a long description and
    // a description link gets none.
    if (descriptionLink && !facts.longDescription) report(doc, reportNode, MessageCode::ImgMissingLongdesc);
    else if (facts.longDescription && !descriptionLink) report(doc, reportNode, MessageCode::ImgMissingDLink);
    else if (!facts.longDescription && !descriptionLink)
      report(doc, reportNode, MessageCode::ImgMissingLongdescAndDLink);
  }
  if (facts.serverMap) {
    report(doc, reportNode, MessageCode::ServerMapRequiresConversion);
    report(doc, reportNode, MessageCode::ServerMapRequiresTextLinks);
  }
}

// ---- Image maps ----------------------------------------------------------------------

// The href values of the document's a elements (not looking inside an a),
// sorted, so each area of each map is looked up in logarithmic time rather
// than by a walk of the whole document.
static void buildLinkTargets(Document& doc) {
  AccessState& state = doc.accessState;
  // Set before the early return below, so a document without links is not walked again for every
  // area.
  state.linkTargetsBuilt = true;
  std::uint32_t count = 0;
  // One walk serves both passes, first to count and then to fill. The array is sized by the first,
  // so both have to meet the same attributes and the tree must not change between them.
  auto eachTarget = [&doc](auto&& use) {
    walkSubtree(&doc.root, [&use](const Node* node) {
      if (!hasTag(node, TagA)) return Walk::Into;
      for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
        if (isAttr(attr, AttrHref) && hasValue(attr)) use(attr->value);
      return Walk::Over;
    });
  };
  eachTarget([&count](const char*) { ++count; });
  if (count == 0) return;
  auto** targets = static_cast<const char**>(doc.allocator->alloc(count * sizeof(const char*)));
  std::uint32_t filled = 0;
  // Stores pointers to the attribute values, not copies, so the array is good only while the tree
  // keeps those values.
  eachTarget([targets, &filled](const char* value) { targets[filled++] = value; });
  std::sort(targets, targets + count, [](const char* a, const char* b) { return compareExact(a, b) < 0; });
  state.linkTargets = targets;
  state.linkTargetCount = count;
}

// Addresses are compared byte for byte with no normalising: "Page.html" does not match
// "page.html". The search must use the same ordering as the sort in buildLinkTargets.
static bool isLinkTarget(Document& doc, const char* value) {
  AccessState& state = doc.accessState;
  if (!state.linkTargetsBuilt) buildLinkTargets(doc);
  // Without links the pointer is null and the count 0, an empty range in which nothing is found.
  return std::binary_search(state.linkTargets, state.linkTargets + state.linkTargetCount, value,
                            [](const char* a, const char* b) { return compareExact(a, b) < 0; });
}

// Frees the array but not the texts it points to, which belong to the tree. With the fields reset,
// a second call finds nothing to free.
void releaseLinkTargets(Document& doc) {
  AccessState& state = doc.accessState;
  if (state.linkTargets) doc.allocator->free(static_cast<void*>(state.linkTargets));
  state.linkTargets = nullptr;
  state.linkTargetCount = 0;
  state.linkTargetsBuilt = false;
}

void checkMapLinks(Document& doc, Node* node) {
  if (!priority3(doc)) return;
  // Looks at direct children only. Each area address without a matching link gives one report, and
  // all of them are placed on the map, not on the area.
  for (const Node* child = node->firstChild; child; child = child->next) {
    if (!hasTag(child, TagArea)) continue;
    for (const NodeAttr* attr = child->attrs; attr; attr = attr->next)
      if (isAttr(attr, AttrHref) && hasValue(attr) && !isLinkTarget(doc, attr->value))
        report(doc, node, MessageCode::ClientMapMissingTextLinks);
  }
}

// The tests inside belong to two priorities, so each has its own gate instead of one at the top.
void checkArea(Document& doc, Node* node) {
  bool hasAlt = false;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    // Only a missing value is refused, so alt="" is enough for an area.
    if (isAttr(attr, AttrAlt) && attr->value) hasAlt = true;
    if (priority2(doc) && isAttr(attr, AttrTarget)) {
      if (compareFolded(attr->value, "_new") == 0) report(doc, node, MessageCode::NewWindowWarningNew);
      else if (compareFolded(attr->value, "_blank") == 0) report(doc, node, MessageCode::NewWindowWarningBlank);
    }
  }
  if (priority1(doc) && !hasAlt) report(doc, node, MessageCode::AreaMissingAlt);
}

// ---- Applets and objects ------------------------------------------------------------

void checkAppletAlternative(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  // A blank alt does not end the check; the content is examined next.
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (isAttr(attr, AttrAlt) && hasValue(attr)) return;
  const Node* first = node->firstChild;
  const Node* textNode = lacksTag(first) ? first : nullptr;
  // Text inside the first child is preferred to the first child itself, so words wrapped in a
  // paragraph are found.
  if (first && lacksTag(first->firstChild)) textNode = first->firstChild;
  if (!textNode || isBlankText(nodeTextOf(doc, textNode)))
    report(doc, node, MessageCode::AppletMissingAlternative);
}

void checkObjectAlternative(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  const Node* first = node->firstChild;
  if (first) {
    // An alt attribute on the first child is enough here, even a blank one.
    if (!isTextNode(first) && attrById(first, AttrAlt)) return;
    // Looks no deeper than the first child of the first child; text further down or in a later
    // sibling does not prevent the report.
    const Node* textNode = isTextNode(first) ? first : isTextNode(first->firstChild) ? first->firstChild : nullptr;
    if (textNode && !isBlankText(nodeTextOf(doc, textNode))) return;
  }
  report(doc, node, MessageCode::ObjectMissingAlternative);
}

void checkMultimedia(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    char extension[kExtensionSize];
    if (isAttr(attr, AttrSrc) && hasValue(attr) && isMediaExtension(fileExtension(attr->value, extension)))
      report(doc, node, MessageCode::MultimediaRequiresSyncText);
  }
}

// ---- ASCII art -------------------------------------------------------------------------

// Seven line feeds, or five equal bytes in a row, make a text a picture.
static bool looksLikeArt(const Document& doc, const Node* text) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || !lexer->text) return false;
  // Reads the lexer's bytes in place, so the whole span is examined and not just the 127 bytes
  // that nodeTextOf would copy.
  const std::uint32_t end = std::min(text->end, lexer->size);
  if (end <= text->start) return false;
  const char* bytes = lexer->text + text->start;
  const std::size_t length = end - text->start;
  int lineFeeds = 0;
  for (std::size_t i = 1; i < length; ++i) {
    const char c = bytes[i];
    if (c == '\n') ++lineFeeds;
    // The bound keeps the look ahead inside the span. Any byte counts, spaces included, so five
    // blanks of indentation are enough.
    if (i + 4 < length && bytes[i + 1] == c && bytes[i + 2] == c && bytes[i + 3] == c && bytes[i + 4] == c)
      return true;
  }
  return lineFeeds >= 7;
}

void checkAsciiArt(Document& doc, Node* node) {
  if (!priority1(doc) || !node->firstChild || !looksLikeArt(doc, node->firstChild)) return;
  // A link two siblings before the picture may let readers skip it.
  int links = 0;
  const char* skipTarget = nullptr;
  const Node* before = node->prev ? node->prev->prev : nullptr;
  for (const NodeAttr* attr = before ? before->attrs : nullptr; attr; attr = attr->next) {
    if (isAttr(attr, AttrHref) && hasValue(attr)) {
      ++links;
      skipTarget = attr->value;
    }
  }
  // Nothing is reported when only priority 1 holds, although the text has been examined by then.
  if (!priority2(doc)) return;
  // A count of 1 also means that skipTarget is set. With an href of "#after" before the picture
  // and an a named "after" behind it, the name is found in the href and the count rises to 2,
  // which silences the second message below.
  if (links == 1 && hasTag(node->next, TagA)) {
    for (const NodeAttr* attr = node->next->attrs; attr; attr = attr->next)
      if (isAttr(attr, AttrName) && hasValue(attr) && std::strstr(skipTarget, attr->value)) ++links;
  }
  report(doc, node, MessageCode::AsciiArtRequiresDescription);
  if (priority3(doc) && links < 2) report(doc, node, MessageCode::SkipAsciiArt);
}

}  // namespace vexa
