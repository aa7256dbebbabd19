// Attribute value checks and the XML name tests.
//
// Conventions: every check reports through reportAttributeProblem about the
// element and the attribute, so a message shows the value as it stood when
// the message was made (a repair that changes the value reports first). Word
// comparisons ignore ASCII case. A check may rewrite the value in place or
// replace it with a new copy, but never removes the attribute.

#include "dict/attr_values.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "context/document.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "report/report.h"
#include "streams/utf.h"

namespace vexa {

// ---- XML names -------------------------------------------------------------

// Decodes the next character of a UTF-8 text and moves past it. ASCII needs
// no decoding; a malformed sequence gives U+FFFD, which no name test accepts.
static std::uint32_t nextChar(const char*& p) {
  // The cast matters where char is signed: a lead byte such as 0xC3 would otherwise be negative,
  // pass the ASCII test and never reach the decoder.
  const auto b = static_cast<unsigned char>(*p);
  if (b < 0x80) {
    ++p;
    return b;
  }
  int extra = 0;
  // The decoder sets extra to the number of bytes used beyond the first, so a two-byte character
  // gives 1 and p moves on by 2.
  const std::uint32_t c = decodeUtf8FromBytes(p, &extra);
  p += 1 + extra;
  return c;
}

// The first character is read apart from the rest because its set is narrower: "a-1" is a name,
// but "1a" and "-a" are not. Empty text is refused before anything is decoded.
bool isXmlName(const char* text) {
  if (!text || !*text) return false;
  const char* p = text;
  const std::uint32_t first = nextChar(p);
  if (!isXmlLetterChar(first) && first != '_' && first != ':') return false;
  while (*p)
    if (!isXmlNamePartChar(nextChar(p))) return false;
  return true;
}

// Unlike isXmlName there is no special rule for the first character, so "1a" passes here. Empty
// text passes because the loop body never runs.
bool isXmlNmtoken(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p;)
    if (!isXmlNamePartChar(nextChar(p))) return false;
  return true;
}

// ---- Shared helpers --------------------------------------------------------

static std::uint32_t byteOf(char c) { return static_cast<unsigned char>(c); }

// Works on single bytes, without decoding UTF-8. Empty text fails on its terminator, which is no
// letter, so the loop can start at text + 1 without running past the end.
bool isPlainIdValue(const char* text) {
  if (!text || !isLetterChar(byteOf(*text))) return false;
  for (const char* p = text + 1; *p; ++p)
    if (!isNamePartChar(byteOf(*p))) return false;
  return true;
}

// A document that has no lexer counts as not being XHTML.
static bool xhtmlInput(const Document& doc) { return doc.lexer && doc.lexer->xhtmlInput; }

// A null element, or one without a tag, matches no id, so callers need no check of their own.
static bool tagIs(const Node* element, TagId id) { return element && element->tag && element->tag->id == id; }

// One shared bit is enough: a mask such as TableContent | RowContent asks for either model, not
// both.
static bool tagModelHas(const Node* element, ContentModel bits) {
  return element && element->tag && (element->tag->model & bits) != 0;
}

// An attribute that has no definition matches no id. The attribute itself must not be null.
static bool attrIs(const NodeAttr* attr, AttrId id) { return attr->def && attr->def->id == id; }

static void lacksValue(Document& doc, Node* element, NodeAttr* attr) {
  reportAttributeProblem(doc, element, attr, MessageCode::AttributeLacksValue);
}

static void badValue(Document& doc, Node* element, NodeAttr* attr) {
  reportAttributeProblem(doc, element, attr, MessageCode::BadAttributeValue);
}

// Replaces the attribute's value with a copy of the text.
static void setValue(Document& doc, NodeAttr* attr, const char* text) {
  // The copy is made before the old value is freed, so text may point into the value being
  // replaced. Copying also lets callers pass literals and table strings, since the value is later
  // freed through the document's allocator.
  char* copy = dupString(*doc.allocator, text);
  doc.allocator->free(attr->value);
  attr->value = copy;
}

// The value must not be null; vetLowerCase tests that first.
static bool hasUpperCase(const char* text) {
  for (const char* p = text; *p; ++p)
    if (isUpperChar(byteOf(*p))) return true;
  return false;
}

// XHTML input must write values in lower case; lower-literals lower-cases
// them quietly in any input.
static void vetLowerCase(Document& doc, NodeAttr* attr, Node* element) {
  // A missing value is left alone here, since reporting it is up to the caller.
  if (!attr->value || !hasUpperCase(attr->value)) return;
  const bool xhtml = xhtmlInput(doc);
  // The report comes before the rewrite so that the message still shows the capitals. In other
  // input without the option, "LEFT" stays as written and passes the word lists anyway, because
  // they ignore case.
  if (xhtml) reportAttributeProblem(doc, element, attr, MessageCode::ValueNotLowerCase);
  if (xhtml || optionOn(doc, OptionId::LowerLiterals)) lowerInPlace(attr->value);
}

// N is deduced from the array, so a word list can grow or shrink without a separate count to
// maintain. Whole words are compared: "col" does not match "colgroup".
template <std::size_t N>
static bool valueInList(const char* const (&words)[N], const NodeAttr* attr) {
  if (!attr->value) return false;
  for (const char* word : words)
    if (compareFolded(attr->value, word) == 0) return true;
  return false;
}

// The shared path for attributes with a fixed set of words. Case and membership are judged
// separately: in XHTML input "GET" for a form method gets only the lower-case message, while an
// unknown word in capitals gets both that and the bad value message.
template <std::size_t N>
static void vetEnumerated(NodeAttr* attr, Document& doc, Node* element, const char* const (&words)[N]) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  vetLowerCase(doc, attr, element);
  if (!valueInList(words, attr)) badValue(doc, element, attr);
}

// ---- URLs ------------------------------------------------------------------

static bool needsEscape(char c) {
  // The range covers control characters and the space below 0x21, and DEL and all non-ASCII bytes
  // above 0x7e. The percent sign is not included, so an existing "%20" is not escaped a second
  // time.
  const std::uint32_t b = byteOf(c);
  return b < 0x21 || b > 0x7e || c == '<' || c == '>';
}

// Values the printer writes raw: server-side code that yields the URL when
// the page is served. Escaping them would break the template.
static bool isServerCode(const char* value) {
  // The first comparison fails on an empty value, so value[1] is read only when there is a first
  // character.
  return value[0] == '<' && (value[1] == '%' || value[1] == '@' || value[1] == '?');
}

// The value with every byte that needs an escape written as %XX.
static void escapeUrl(Document& doc, NodeAttr* attr, std::size_t escapes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::size_t length = textLength(attr->value);
  // Each escaped byte grows from one character to three, hence two more per escape, plus the
  // terminator. The caller's count must come from the same needsEscape test on the same text, or
  // the buffer would be too small.
  auto* out = static_cast<char*>(doc.allocator->alloc(length + 2 * escapes + 1));
  char* q = out;
  for (const char* p = attr->value; *p; ++p) {
    // Bytes are handled singly, so a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9".
    if (!needsEscape(*p)) {
      *q++ = *p;
      continue;
    }
    *q++ = '%';
    *q++ = kHex[byteOf(*p) >> 4];
    *q++ = kHex[byteOf(*p) & 0xf];
  }
  *q = '\0';
  // The old value can go only now, as the loop above was still reading it.
  doc.allocator->free(attr->value);
  attr->value = out;
}

// One pass counts backslashes and bytes to escape, and the repairs and messages follow from the
// counts. With both fix options on, "a b\c" counts one of each and ends as "a%20b/c"; with both
// off it stays as it is and gets two messages.
void vetUrl(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  if (isServerCode(attr->value)) return;
  // In a script a backslash starts an escape within a string, so turning it into a slash would
  // change the program. It is still counted and reported.
  const bool script = compareExactN(attr->value, "javascript:", 11) == 0;
  const bool fixBackslash = optionOn(doc, OptionId::FixBackslash) && !script;
  std::size_t backslashes = 0;
  std::size_t escapes = 0;
  for (char* p = attr->value; *p; ++p) {
    // A backslash is never among the escapes, whether or not it is converted. The conversion keeps
    // the length, so it can be done in place during the count.
    if (*p == '\\') {
      ++backslashes;
      if (fixBackslash) *p = '/';
    } else if (needsEscape(*p)) {
      ++escapes;
    }
  }
  const bool fixUri = optionOn(doc, OptionId::FixUri);
  // escapeUrl replaces the buffer, so pointers into the old value are invalid after this.
  if (fixUri && escapes > 0) escapeUrl(doc, attr, escapes);
  if (backslashes > 0)
    reportAttributeProblem(doc, element, attr,
                           fixBackslash ? MessageCode::BackslashConverted : MessageCode::BackslashInUri);
  if (escapes > 0) {
    reportAttributeProblem(doc, element, attr, fixUri ? MessageCode::EscapingUri : MessageCode::UriNotEscaped);
    // The flag is set whether the bytes were escaped or only reported.
    doc.charProblems |= 0x20;
  }
}

// A missing action is accepted without a message, unlike a missing value in vetUrl.
void vetAction(Document& doc, Node* element, NodeAttr* attr) {
  if (attr->value) vetUrl(doc, element, attr);
}

// Accepts any value, including a missing one, and changes nothing.
void vetScript(Document&, Node*, NodeAttr*) {}

// ---- Names and ids ---------------------------------------------------------

// Registers the value as an anchor of the element, unless another element
// already has an anchor of that name.
static void vetAnchor(Document& doc, Node* element, NodeAttr* attr) {
  // On a clash the element is not registered under this name, so the holder found keeps it. The
  // value must not be null.
  if (anchorHeldElsewhere(doc, attr->value, element)) {
    reportAttributeProblem(doc, element, attr, MessageCode::DuplicateAnchor);
    return;
  }
  registerAnchor(element, doc, attr->value);
}

void vetName(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // On elements that cannot carry an anchor, the name is neither checked nor registered, so
  // repeats there are no problem.
  if (!isAnchorCarrier(element)) return;
  // The looser token test is used, so "1a" is fine as a name. A bad name is reported but still
  // registered below.
  if (optionOn(doc, OptionId::OutputXml) && !isXmlNmtoken(attr->value)) badValue(doc, element, attr);
  vetAnchor(doc, element, attr);
}

void vetId(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // The plain test is stricter than XML. "_x" fails it but is an XML name, so XHTML input gets the
  // milder XmlIdSyntax message and other input a bad value.
  if (!isPlainIdValue(attr->value)) {
    if (xhtmlInput(doc) && isXmlName(attr->value))
      reportAttributeProblem(doc, element, attr, MessageCode::XmlIdSyntax);
    else
      badValue(doc, element, attr);
  }
  // Ids and names go through the same anchor check, so an id can clash with another element's
  // name. Even an ill-formed id is registered.
  vetAnchor(doc, element, attr);
}

// A boolean attribute may stand without a value, so that is no error. The word itself is not
// checked, only its case.
void vetBoolean(Document& doc, Node* element, NodeAttr* attr) {
  if (attr->value) vetLowerCase(doc, attr, element);
}

// ---- Alignment -------------------------------------------------------------

void vetVAlign(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kVertical[] = {"top", "middle", "bottom", "baseline"};
  static constexpr const char* kSides[] = {"left", "right"};
  static constexpr const char* kVendor[] = {"texttop", "absmiddle", "absbottom", "textbottom"};
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // The case is settled first, so all three lists below judge the same text.
  vetLowerCase(doc, attr, element);
  if (valueInList(kVertical, attr)) return;
  // Left and right are meant for image-like elements, which vetAlign also sends here. On other
  // elements they are a bad value.
  if (valueInList(kSides, attr)) {
    if (!tagModelHas(element, ImageLike)) badValue(doc, element, attr);
    return;
  }
  if (valueInList(kVendor, attr)) {
    // The value is kept, but the document can then only count as one of the proprietary versions.
    narrowVersions(doc, kProprietaryVersions);
    reportAttributeProblem(doc, element, attr, MessageCode::ProprietaryAttributeValue);
    return;
  }
  badValue(doc, element, attr);
}

void vetAlign(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kHorizontal[] = {"left", "right", "center", "justify"};
  static constexpr const char* kChar[] = {"char"};
  // For image-like elements align takes the vertical words as well. This comes before the test for
  // a missing value because vetVAlign makes that test itself.
  if (tagModelHas(element, ImageLike)) {
    vetVAlign(doc, element, attr);
    return;
  }
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  vetLowerCase(doc, attr, element);
  // The caption check judges its alignment, which also narrows the versions.
  if (tagIs(element, TagCaption)) return;
  if (valueInList(kHorizontal, attr)) return;
  // "char" is accepted only on elements with table or row content; elsewhere it falls through to
  // the bad value message.
  if (valueInList(kChar, attr) && tagModelHas(element, TableContent | RowContent)) return;
  badValue(doc, element, attr);
}

// ---- Lengths and numbers ---------------------------------------------------

void vetLength(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // Column widths may be relative ("0*", "2*").
  if (attrIs(attr, AttrWidth) && (tagIs(element, TagCol) || tagIs(element, TagColgroup))) return;
  // The first character must be a digit, so an empty value and "%50" are bad, while "50" and "50%"
  // pass.
  const char* p = attr->value;
  bool valid = isDigitChar(byteOf(*p));
  if (valid)
    for (++p; *p; ++p)
      if (!isDigitChar(byteOf(*p)) && *p != '%') valid = false;
  if (!valid) badValue(doc, element, attr);
}

void vetNumber(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // Frame set sizes are lists ("20%,*").
  if ((attrIs(attr, AttrCols) || attrIs(attr, AttrRows)) && tagIs(element, TagFrameset)) return;
  const char* p = attr->value;
  // Font sizes may be relative: "+1", "-2".
  if (tagIs(element, TagFont) && (*p == '+' || *p == '-')) ++p;
  for (; *p; ++p)
    if (!isDigitChar(byteOf(*p))) {
      // Returns at the first wrong character, so a value gets at most one message.
      badValue(doc, element, attr);
      return;
    }
}

// ---- Colours ---------------------------------------------------------------

namespace {
struct ColourName {
  const char* name;
  const char* value;
};
}  // namespace

// clang-format off
constexpr ColourName kColourNames[] = {
//  name       value
  { "black",   "#000000" },
  { "green",   "#008000" },
  { "silver",  "#C0C0C0" },
  { "lime",    "#00FF00" },
  { "gray",    "#808080" },
  { "olive",   "#808000" },
  { "white",   "#FFFFFF" },
  { "yellow",  "#FFFF00" },
  { "maroon",  "#800000" },
  { "navy",    "#000080" },
  { "red",     "#FF0000" },
  { "blue",    "#0000FF" },
  { "purple",  "#800080" },
  { "teal",    "#008080" },
  { "fuchsia", "#FF00FF" },
  { "aqua",    "#00FFFF" },
};
// clang-format on
static_assert(std::size(kColourNames) == 16, "the sixteen named colours");

// The result points into the static table, so callers must not free it or write to it. "Gray"
// gives "#808080".
const char* colourForName(const char* text) {
  if (!text) return nullptr;
  for (const ColourName& c : kColourNames)
    if (compareFolded(c.name, text) == 0) return c.value;
  return nullptr;
}

// The text needs its leading "#": "808080" finds nothing. That is why vetColour adds the sign
// before it looks for a name.
const char* nameForColour(const char* text) {
  if (!text) return nullptr;
  for (const ColourName& c : kColourNames)
    if (compareFolded(c.value, text) == 0) return c.name;
  return nullptr;
}

// Exactly six characters, each a hexadecimal digit.
static bool isHexColour(const char* text) {
  // The check at n == 6 stops at a seventh character, so a long value is not read to its end.
  // Shorter text leaves the loop with n below 6 and fails.
  std::size_t n = 0;
  for (; text[n]; ++n)
    if (n == 6 || !isHexChar(byteOf(text[n]))) return false;
  return n == 6;
}

// Brings a colour into one form: "ff0000" becomes "#ff0000", then "red" if replace-color is on, or
// "#FF0000" if not. Known names end in lower case, and unknown values are reported and left
// unchanged.
void vetColour(Document& doc, Node* element, NodeAttr* attr) {
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  bool hex = attr->value[0] == '#' && isHexColour(attr->value + 1);
  if (!hex && isHexColour(attr->value)) {
    // Reported before the repair, so the message shows the value without its "#".
    reportAttributeProblem(doc, element, attr, MessageCode::AttributeValueReplaced);
    // Eight bytes are just enough for the sign, six digits and the terminator; isHexColour has
    // already ensured the six.
    char with[8] = "#";
    appendString(with, attr->value, sizeof with);
    setValue(doc, attr, with);
    hex = true;
  }
  // Only values in hex form are looked up, and one that matches no named colour stays in hex.
  if (hex && optionOn(doc, OptionId::ReplaceColor))
    if (const char* name = nameForColour(attr->value)) setValue(doc, attr, name);
  if (!hex && !colourForName(attr->value)) {
    badValue(doc, element, attr);
    return;
  }
  // The value is tested again rather than hex, because hex stays true after a name has replaced
  // the digits.
  if (attr->value[0] == '#')
    upperInPlace(attr->value);
  else
    lowerInPlace(attr->value);
}

// ---- Enumerated values -----------------------------------------------------

void vetTarget(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kTargets[] = {"_blank", "_self", "_parent", "_top"};
  if (!attr->value) {
    lacksValue(doc, element, attr);
    return;
  }
  // Any frame name is a target.
  if (isLetterChar(byteOf(attr->value[0]))) return;
  // Reached only when the first character is no letter, so "_TOP" passes and keeps its case, while
  // "_new" is reported.
  if (!valueInList(kTargets, attr)) badValue(doc, element, attr);
}

void vetFormMethod(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"get", "post"};
  vetEnumerated(attr, doc, element, kWords);
}

void vetClear(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"none", "left", "right", "all"};
  if (!attr->value) {
    // The report comes first, while the value is still missing; then "none" is filled in. The
    // other word-list checks leave a missing value as it is.
    lacksValue(doc, element, attr);
    setValue(doc, attr, "none");
    return;
  }
  vetLowerCase(doc, attr, element);
  if (!valueInList(kWords, attr)) badValue(doc, element, attr);
}

void vetShape(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"rect", "default", "circle", "poly"};
  vetEnumerated(attr, doc, element, kWords);
}

void vetScope(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"row", "rowgroup", "col", "colgroup"};
  vetEnumerated(attr, doc, element, kWords);
}

void vetValueType(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"data", "object", "ref"};
  vetEnumerated(attr, doc, element, kWords);
}

void vetScrolling(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"no", "auto", "yes"};
  vetEnumerated(attr, doc, element, kWords);
}

void vetTextDirection(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kWords[] = {"rtl", "ltr"};
  vetEnumerated(attr, doc, element, kWords);
}

// Only a missing value is reported; the language code itself is not judged. A missing value on
// xml:lang passes without a message.
void vetLanguage(Document& doc, Node* element, NodeAttr* attr) {
  if (attr->value || attrIs(attr, AttrXmlLang)) return;
  // The accessibility checks report a missing language themselves.
  if (optionValue(doc, OptionId::AccessibilityCheck) > 0) return;
  lacksValue(doc, element, attr);
}

// The meaning of a type value depends on the element, so the tag picks the word list. "circle" is
// right for a ul but wrong for an ol.
void vetTypeValue(Document& doc, Node* element, NodeAttr* attr) {
  static constexpr const char* kInputTypes[] = {"text",   "password", "checkbox", "radio",  "submit",
                                                "reset",  "file",     "hidden",   "image",  "button"};
  static constexpr const char* kButtonTypes[] = {"button", "submit", "reset"};
  static constexpr const char* kBullets[] = {"disc", "square", "circle"};
  static constexpr const char* kNumberings[] = {"1", "a", "i"};
  // Without a known tag there is no list to choose, so nothing is reported.
  if (!element || !element->tag) return;
  switch (element->tag->id) {
    case TagInput: vetEnumerated(attr, doc, element, kInputTypes); return;
    case TagButton: vetEnumerated(attr, doc, element, kButtonTypes); return;
    case TagUl: vetEnumerated(attr, doc, element, kBullets); return;
    case TagOl:
      // "A" and "I" number differently from "a" and "i": no lower-casing.
      if (!attr->value)
        lacksValue(doc, element, attr);
      else if (!valueInList(kNumberings, attr))
        badValue(doc, element, attr);
      return;
    case TagLi:
      // A list item may take a bullet or a numbering. Only bullets go through vetLowerCase: "Disc"
      // may become "disc", but "A" must stay, for the same reason as on an ol.
      if (!attr->value) {
        lacksValue(doc, element, attr);
      } else if (valueInList(kBullets, attr)) {
        vetLowerCase(doc, attr, element);
      } else if (!valueInList(kNumberings, attr)) {
        badValue(doc, element, attr);
      }
      return;
    // Type on any other element is free text here, and even a missing value passes.
    default: return;
  }
}

}  // namespace vexa
