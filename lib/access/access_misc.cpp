// Accessibility checks of colours, metadata, links, frames, scripts,
// headings, language, blinking text, style sheets, deprecated elements and
// lists.

#include <cstring>
#include <iterator>

#include "access/access_checks.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

// ---- Colour contrast ---------------------------------------------------------

namespace {

// Ties a foreground colour attribute to the message reported when its contrast with the background
// is too low.
struct ContrastAttr {
  AttrId attr;
  MessageCode code;
};

}  // namespace

// clang-format off
static constexpr ContrastAttr kContrastAttrs[] = {
//  attribute   code
  { AttrText,   MessageCode::PoorContrastText },
  { AttrLink,   MessageCode::PoorContrastLink },
  { AttrAlink,  MessageCode::PoorContrastActiveLink },
  { AttrVlink,  MessageCode::PoorContrastVisitedLink },
};
// clang-format on
static_assert(std::size(kContrastAttrs) == 4, "text and the three link colours");

// Compares each text and link colour on the node with one background, so a single element can get
// up to one report per matching attribute. The background is settled in a loop of its own first,
// because bgcolor may come after the colours in the attribute list.
void checkColourContrast(Document& doc, Node* node) {
  if (!priority3(doc)) return;
  // White is the background when no bgcolor has a value. With several, the last one wins.
  AccessColour background{255, 255, 255};
  const NodeAttr* backgroundAttr = nullptr;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (isAttr(attr, AttrBgcolor) && hasValue(attr)) backgroundAttr = attr;
  // A bgcolor that cannot be parsed ends the check, as there is then no known background to
  // measure against.
  if (backgroundAttr && !parseColour(backgroundAttr->value, background)) return;

  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (!attr->def || !hasValue(attr)) continue;
    for (const ContrastAttr& row : kContrastAttrs) {
      AccessColour colour;
      // The order of the tests matters: colour has no initial value, so it may be read only after
      // parseColour has succeeded. A colour that cannot be parsed is passed over.
      if (row.attr == attr->def->id && parseColour(attr->value, colour) && !enoughContrast(colour, background))
        report(doc, node, row.code);
    }
  }
}

// ---- Metadata ------------------------------------------------------------------

// A meta element with attributes: true when it counts as metadata. Refreshes
// and redirects are reported whether or not metadata was found before.
static bool metaCounts(Document& doc, const Node* meta) {
  // An http-equiv or content attribute with a value is enough for useful. The other two flags lead
  // to the summary message below, which is written once even when both are set.
  bool useful = false, refresh = false, redirect = false;
  for (const NodeAttr* attr = meta->attrs; attr; attr = attr->next) {
    if (isAttr(attr, AttrHttpEquiv) && hasValue(attr)) {
      useful = true;
      if (compareFolded(attr->value, "refresh") == 0) {
        report(doc, meta, MessageCode::RemoveAutoRefresh);
        refresh = true;
      }
    }
    if (isAttr(attr, AttrContent) && hasValue(attr)) {
      useful = true;
      if (std::strncmp(attr->value, "http:", 5) == 0) {
        report(doc, meta, MessageCode::RemoveAutoRedirect);
        redirect = true;
      }
    }
  }
  // A refresh gives two reports in all: http-equiv="refresh" first brings RemoveAutoRefresh from
  // the loop, then MetadataMissingRedirect here. The element still counts as metadata, so
  // MetadataMissing is not added by the caller.
  if (refresh || redirect) {
    report(doc, meta, MessageCode::MetadataMissingRedirect);
    return true;
  }
  return useful;
}

// Other signs of metadata: a contact address, a text (outside the title), a
// link that is not a style sheet.
static bool otherMetadata(Document& doc, const Node* node) {
  const Node* first = node->firstChild;
  if (hasTag(node, TagAddress) && hasTag(first, TagA)) return true;
  // The title is left out because its text would otherwise count as metadata for nearly any page
  // that has one.
  if (!hasTag(node, TagTitle) && isTextNode(first) && !isBlankText(nodeTextOf(doc, first))) return true;
  if (hasTag(node, TagLink)) {
    const NodeAttr* rel = attrById(node, AttrRel);
    // A link without a usable rel also counts, since nothing marks it as a style sheet.
    if (!hasValue(rel) || !findFolded(rel->value, "stylesheet")) return true;
  }
  return false;
}

// Walks the whole subtree and reports on the starting node when no sign of metadata turned up. The
// walk does not stop at the first find, because later meta elements may still need their own
// refresh or redirect reports.
void checkMetadata(Document& doc, Node* node) {
  if (!priority2(doc)) return;
  bool found = false;
  walkSubtree(node, [&doc, &found](const Node* n) {
    const bool isMeta = hasTag(n, TagMeta) && n->attrs;
    // metaCounts is called before found is looked at, as it also writes reports. otherMetadata
    // only answers a question, so it is skipped once found is set.
    if (isMeta && metaCounts(doc, n)) found = true;
    if (!found && otherMetadata(doc, n)) found = true;
    return Walk::Into;
  });
  if (!found) report(doc, node, MessageCode::MetadataMissing);
}

// ---- Links ---------------------------------------------------------------------

static void checkNewWindow(Document& doc, const Node* node, const NodeAttr* attr) {
  if (compareFolded(attr->value, "_new") == 0) report(doc, node, MessageCode::NewWindowWarningNew);
  else if (compareFolded(attr->value, "_blank") == 0) report(doc, node, MessageCode::NewWindowWarningBlank);
}

// Works in two parts: the attributes are checked for media targets and new windows, then the link
// text is judged from the first child alone. The priority tests inside the loop let the href and
// target checks be switched independently.
void checkLink(Document& doc, Node* node) {
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (priority1(doc) && isAttr(attr, AttrHref) && hasValue(attr)) {
      char extension[kExtensionSize];
      fileExtension(attr->value, extension);
      if (isMediaExtension(extension)) report(doc, node, MessageCode::MultimediaRequiresSyncText);
      const std::size_t length = std::strlen(extension);
      // The result is itself a message number, with 0 for an extension that is not audio, which is
      // why it can be cast to MessageCode below. Extensions that are empty or longer than five
      // characters are never looked up.
      const std::uint32_t audio = length >= 1 && length <= 5 ? audioExtensionCode(extension) : 0;
      if (audio) {
        const Node* next = node->next;
        // A transcript is recognised by position: text that is not blank must come directly after
        // the link as its next sibling.
        const bool transcript = lacksTag(next) && !isBlankText(nodeTextOf(doc, next));
        if (!transcript) report(doc, node, static_cast<MessageCode>(audio));
      }
    }
    if (priority2(doc) && isAttr(attr, AttrTarget)) checkNewWindow(doc, node, attr);
  }

  if (!priority2(doc)) return;
  const Node* first = node->firstChild;
  if (!first) {
    report(doc, node, MessageCode::LinkTextMissing);
    return;
  }
  // When the first child has a tag, such as an image or bold text, the wording is not judged.
  if (!lacksTag(first)) return;
  const char* text = nodeTextOf(doc, first);
  if (isBlankText(text)) return;
  const std::size_t length = std::strlen(text);
  // The exact phrase needs its own test, since its 10 characters would pass both length limits.
  // Otherwise 6 to 60 bytes are accepted: "Home" has 4 and is reported as not meaningful, "more"
  // is exempt from the lower limit, and a text of 61 bytes is too long.
  if (std::strcmp(text, "click here") == 0) report(doc, node, MessageCode::LinkTextClickHere);
  else if (length < 6 && std::strcmp(text, "more") != 0) report(doc, node, MessageCode::LinkTextNotMeaningful);
  else if (length > 60) report(doc, node, MessageCode::LinkTextTooLong);
}

// ---- Frames ----------------------------------------------------------------------

static void checkSourceIsPage(Document& doc, const Node* node, const NodeAttr* attr) {
  char extension[kExtensionSize];
  if (!isPageExtension(fileExtension(attr->value, extension))) report(doc, node, MessageCode::FrameSourceInvalid);
}

// Checks one frame and also keeps running totals in accessState, so the longdesc report depends on
// the frames seen before this one. The frame is counted even when priority 1 checks are off.
void checkFrame(Document& doc, Node* node) {
  AccessState& state = doc.accessState;
  ++state.frameCount;
  if (!priority1(doc)) return;
  bool hasTitle = false;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    // A longdesc of a single character is not counted as a description.
    if (isAttr(attr, AttrLongdesc) && hasValue(attr) && std::strlen(attr->value) > 1) ++state.framesWithLongdesc;
    if (isAttr(attr, AttrSrc) && hasValue(attr)) checkSourceIsPage(doc, node, attr);
    if (isAttr(attr, AttrTitle)) {
      if (hasValue(attr)) {
        hasTitle = true;
      } else if (!hasTitle) {
        const bool empty = !attr->value || !*attr->value;
        report(doc, node, empty ? MessageCode::FrameTitleNull : MessageCode::FrameTitleSpaces);
        // Set after a bad title as well, so that title="" gives FrameTitleNull without
        // FrameMissingTitle on top of it.
        hasTitle = true;
      }
    }
  }
  if (!hasTitle) report(doc, node, MessageCode::FrameMissingTitle);
  // The report falls on the third frame counted, when fewer than three descriptions have been
  // seen. Setting frameCount back to 0 makes the count of three begin again with the next frame.
  if (state.frameCount == 3 && state.framesWithLongdesc < 3) {
    state.frameCount = 0;
    report(doc, node, MessageCode::FrameMayRequireLongdesc);
  }
}

void checkFrameSource(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (isAttr(attr, AttrSrc) && hasValue(attr)) checkSourceIsPage(doc, node, attr);
}

void checkNoframes(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  // This bit is used up here: it gives one report and is then cleared, leaving the other bits of
  // accessProblems as they were, so the same setting is not reported twice.
  if (doc.accessProblems & 0x40u) {
    report(doc, node, MessageCode::NoframesInvalidLink);
    doc.accessProblems &= ~0x40u;
  }
  bool hasNoframes = false;
  for (const Node* child = node->firstChild; child; child = child->next) {
    if (!hasTag(child, TagNoframes)) continue;
    hasNoframes = true;
    const Node* first = child->firstChild;
    if (!first) {
      report(doc, child, MessageCode::NoframesNoValue);
      continue;
    }
    // The content is looked for two levels down. In noframes > body > p, first is the body and
    // inner is the p, whose leading text is searched for "browser" to catch a mere notice that
    // frames are unsupported.
    const Node* inner = first->firstChild;
    if (hasTag(inner, TagP) && isTextNode(inner->firstChild) &&
        std::strstr(nodeTextOf(doc, inner->firstChild), "browser"))
      report(doc, inner, MessageCode::NoframesInvalidContent);
    if (!hasTag(inner, TagP) && isBlankText(nodeTextOf(doc, first))) report(doc, child, MessageCode::NoframesNoValue);
  }
  if (!hasNoframes) report(doc, node, MessageCode::FramesetMissingNoframes);
}

// ---- Scripts -------------------------------------------------------------------

void checkNoscript(Document& doc, Node* node) {
  // The noscript must be the very next sibling; one further on, or one inside the script's parent
  // at another place, does not count.
  if (priority1(doc) && !hasTag(node->next, TagNoscript)) report(doc, node, MessageCode::ScriptMissingNoscript);
}

// ---- Headings ------------------------------------------------------------------

void checkHeading(Document& doc, Node* node) {
  if (!priority2(doc)) return;
  const int rank = headingRank(node);
  bool formatting = false;
  if (isTextNode(node->firstChild)) {
    // Words are estimated as spaces plus one, so runs of spaces raise the count. Twenty spaces
    // give 21 words, the lowest number that marks the heading as formatted text.
    int words = 1;
    for (const char* p = nodeTextOf(doc, node->firstChild); *p; ++p)
      if (*p == ' ') ++words;
    formatting = words > 20;
  }
  // Lower-ranked headings and other elements (rank 0) in between are passed over.
  for (const Node* sibling = node->next; sibling; sibling = sibling->next) {
    const int siblingRank = headingRank(sibling);
    if (siblingRank < rank) continue;
    // The first sibling of equal or greater rank decides, and the search ends there. From rank 2,
    // a following rank 3 is accepted, while rank 4 exceeds 2 + 1 and is reported.
    if (siblingRank > rank + 1) report(doc, node, MessageCode::HeadersImproperlyNested);
    break;
  }
  if (formatting) report(doc, node, MessageCode::HeaderUsedToFormatText);
}

void checkPotentialHeading(Document& doc, Node* node) {
  if (!priority2(doc) || !node->firstChild) return;
  // A single child that is not an element, such as plain text beside the bold part, shows an
  // ordinary paragraph and ends the check. After that the first child alone selects the message.
  for (const Node* child = node->firstChild; child; child = child->next)
    if (!isElementKind(child)) return;
  switch (tagIdOf(node->firstChild)) {
    case TagStrong: report(doc, node, MessageCode::PotentialHeaderBold); break;
    case TagU: report(doc, node, MessageCode::PotentialHeaderUnderline); break;
    case TagEm: report(doc, node, MessageCode::PotentialHeaderItalics); break;
    default: break;
  }
}

// ---- Language, blinking, style sheets ------------------------------------------

void checkLanguage(Document& doc, Node* node) {
  if (!priority3(doc)) return;
  const NodeAttr* lang = attrById(node, AttrLang);
  if (!lang) report(doc, node, MessageCode::LanguageNotIdentified);
  else if (!hasValue(lang)) report(doc, node, MessageCode::LanguageAttributeInvalid);
}

void checkBlinkMarquee(Document& doc, Node* node) {
  if (priority2(doc) && isTextNode(node->firstChild) && !isBlankText(nodeTextOf(doc, node->firstChild)))
    report(doc, node, MessageCode::RemoveBlinkMarquee);
}

void checkLinkedStyleSheet(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  // Two flags are needed because rel and type may come in either order and both must be present.
  bool styleSheet = false, typed = false;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (isAttr(attr, AttrRel) && hasValue(attr) && findFolded(attr->value, "stylesheet")) styleSheet = true;
    if (isAttr(attr, AttrType) && hasValue(attr)) typed = true;
  }
  if (styleSheet && typed) report(doc, node, MessageCode::StyleSheetsTestLink);
}

void checkStyleElement(Document& doc, Node* node) {
  if (priority1(doc)) report(doc, node, MessageCode::StyleSheetsTestStyleElement);
}

// ---- Deprecated elements -------------------------------------------------------

namespace {

struct DeprecatedElement {
  TagId tag;
  MessageCode code;
};

}  // namespace

// clang-format off
static constexpr DeprecatedElement kDeprecated[] = {
//  element       code
  { TagApplet,    MessageCode::DeprecatedApplet },
  { TagBasefont,  MessageCode::DeprecatedBasefont },
  { TagCenter,    MessageCode::DeprecatedCenter },
  { TagDir,       MessageCode::DeprecatedDir },
  { TagFont,      MessageCode::DeprecatedFont },
  { TagIsindex,   MessageCode::DeprecatedIsindex },
  { TagMenu,      MessageCode::DeprecatedMenu },
  { TagS,         MessageCode::DeprecatedS },
  { TagStrike,    MessageCode::DeprecatedStrike },
  { TagU,         MessageCode::DeprecatedU },
};
// clang-format on
static_assert(std::size(kDeprecated) == 10, "ten deprecated elements");
// Runs at compile time and ties the row order to the message numbers: row 0 must be 1106 and row 9
// must be 1115. A new or moved row therefore stops the build unless the numbers still run on
// without a gap.
static constexpr bool deprecatedCodesRun() {
  for (std::size_t i = 0; i < std::size(kDeprecated); ++i)
    if (static_cast<std::uint32_t>(kDeprecated[i].code) != 1106 + i) return false;
  return true;
}
static_assert(deprecatedCodesRun(), "codes 1106 to 1115 in row order");

void checkDeprecated(Document& doc, Node* node) {
  if (!priority2(doc)) return;
  for (const DeprecatedElement& row : kDeprecated)
    if (hasTag(node, row.tag)) report(doc, node, row.code);
}

// ---- Lists -----------------------------------------------------------------------

static MessageCode listCode(const Node* list) {
  // Anything that is not an ol gets the ul code, so callers first make sure that they pass one of
  // the two.
  return hasTag(list, TagOl) ? MessageCode::ListUsageInvalidOl : MessageCode::ListUsageInvalidUl;
}

// Handles both sides of the relation. A list is judged by its first child, and any other node by
// its parent. For example, an ol that begins with something other than li gets ListUsageInvalidOl,
// and an item outside ol and ul gets ListUsageInvalidLi.
void checkListUsage(Document& doc, Node* node) {
  if (!priority2(doc)) return;
  if (hasTag(node, TagOl) || hasTag(node, TagUl)) {
    if (!hasTag(node->firstChild, TagLi)) report(doc, node, listCode(node));
    else if (node->implicit) report(doc, node, MessageCode::ListUsageInvalidLi);
    return;
  }
  const Node* parent = node->parent;
  if (hasTag(parent, TagOl) || hasTag(parent, TagUl)) {
    // The report is placed on the item, but its code names the kind of the implicit list around
    // it.
    if (parent->implicit) report(doc, node, listCode(parent));
  } else {
    report(doc, node, MessageCode::ListUsageInvalidLi);
  }
}

}  // namespace vexa
