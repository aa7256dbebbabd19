// Attribute checks run on every element after the parse. Each element check
// validates all attributes first (which may remove proprietary ones), then
// looks for the attributes its element needs, reporting what is missing and
// supplying some of it.

#include "dict/attr_checks.h"

#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "report/report.h"

namespace vexa {

void vetAllAttrs(Document& doc, Node* element) {
  if (!element) return;
  // Walks by link: when a check removes the attribute, the link then holds
  // the one that followed it, and a removal costs no search of the list.
  for (NodeAttr** link = &element->attrs; *link;) {
    NodeAttr* attr = *link;
    validateAttrAt(doc, element, link);
    // With attributes a, b, c and b removed, link is still the next field of a and now holds c; it
    // differs from attr, so it stays put and c is checked next. Advancing there would skip c, and
    // would read the removed attribute.
    if (*link == attr) link = &attr->next;
  }
}

// The element checks below mostly ask for this to be off: their own reports of missing alt and
// summary are made only when the accessibility check is not running.
static bool accessibilityOn(const Document& doc) { return optionValue(doc, OptionId::AccessibilityCheck) > 0; }

// Ignores case; a missing attribute or one without a value matches no word.
static bool valueIs(const NodeAttr* attr, const char* word) {
  return attr && attr->value && compareFolded(attr->value, word) == 0;
}

// Adds the attribute with the value and reports the insertion.
static void insertAttr(Document& doc, Node* element, const char* name, const char* value) {
  NodeAttr* attr = appendNewAttr(doc, element, name, value);
  reportAttributeProblem(doc, element, attr, MessageCode::InsertingAttribute);
}

void vetImgElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (!attrById(element, AttrAlt)) {
    if (!accessibilityOn(doc)) {
      doc.accessProblems |= 0x1;
      reportAttributeMissing(doc, element, "alt");
    }
    // Runs whether or not the omission was reported, and after the report. Without a configured
    // text the element stays without alt.
    if (const char* text = optionText(doc, OptionId::AltText)) appendNewAttr(doc, element, "alt", text);
  }
  // Either attribute is enough, so an image with datafld is not reported for a missing src.
  if (!attrById(element, AttrSrc) && !attrById(element, AttrDatafld)) reportAttributeMissing(doc, element, "src");
  if (!accessibilityOn(doc)) {
    NodeAttr* ismap = attrById(element, AttrIsmap);
    if (ismap && !attrById(element, AttrUsemap))
      reportAttributeProblem(doc, element, ismap, MessageCode::UseClientSideMap);
  }
}

void vetCaptionElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  NodeAttr* align = attrById(element, AttrAlign);
  if (!align || !align->value) return;
  // A side alignment narrows the document to the versions in 0x248, top or bottom to a mask with
  // only bits 0 and 1 clear. Other values are reported and narrow nothing here.
  if (valueIs(align, "left") || valueIs(align, "right"))
    narrowVersions(doc, 0x248);
  else if (valueIs(align, "top") || valueIs(align, "bottom"))
    narrowVersions(doc, 0xfffffffc);
  else
    reportAttributeProblem(doc, element, align, MessageCode::BadAttributeValue);
}

void vetHtmlElement(Document& doc, Node* element) { vetAllAttrs(doc, element); }

void vetAreaElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (!attrById(element, AttrAlt) && !accessibilityOn(doc)) {
    doc.accessProblems |= 0x2;
    reportAttributeMissing(doc, element, "alt");
  }
  if (!attrById(element, AttrHref) && !attrById(element, AttrNohref)) reportAttributeMissing(doc, element, "href");
}

void vetTableElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (!attrById(element, AttrSummary) && !accessibilityOn(doc)) {
    doc.accessProblems |= 0x4;
    reportAttributeMissing(doc, element, "summary");
  }
  if (optionOn(doc, OptionId::OutputXml)) {
    NodeAttr* border = attrById(element, AttrBorder);
    // XML has no attributes without a value, so a bare border is given "1"; a border with a value
    // is left as written.
    if (border && !border->value) putAttrValue(doc, element, "border", "1");
  }
}

// The script language as its first ten bytes; a language written without a
// value counts as the empty text.
static bool isJavaScript(const NodeAttr* language) {
  // A script without a language attribute counts as JavaScript. The bounded comparisons accept a
  // suffix, so "JavaScript1.2" matches on its first ten letters.
  if (!language) return true;
  const char* value = language->value ? language->value : "";
  return compareFoldedN(value, "javascript", 10) == 0 || compareFoldedN(value, "jscript", 7) == 0;
}

static bool isVbScript(const NodeAttr* language) {
  if (!language || !language->value) return false;
  // Ten bytes and a terminator fit in cut. The whole cut text must match, so "vbscript" passes,
  // but "vbscript.encode" becomes "vbscript.e" and does not.
  char cut[11] = {};
  copyBounded(cut, language->value, sizeof cut);
  return compareFolded(cut, "vbscript") == 0;
}

void vetScriptElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (attrById(element, AttrType)) return;
  const NodeAttr* language = attrById(element, AttrLanguage);
  if (isJavaScript(language))
    appendNewAttr(doc, element, "type", "text/javascript");
  else if (isVbScript(language))
    appendNewAttr(doc, element, "type", "text/vbscript");
  // Looks again to learn whether a type was added above. An unrecognised language, such as "perl",
  // leaves none, and the type is reported as missing instead of guessed.
  if (NodeAttr* type = attrById(element, AttrType))
    reportAttributeProblem(doc, element, type, MessageCode::InsertingAttribute);
  else
    reportAttributeMissing(doc, element, "type");
}

void vetStyleElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  const NodeAttr* type = attrById(element, AttrType);
  // Only a type with text in it is kept; a type that is missing, has no value or is empty becomes
  // "text/css".
  if (type && type->value && *type->value) return;
  NodeAttr* put = putAttrValue(doc, element, "type", "text/css");
  reportAttributeProblem(doc, element, put, MessageCode::InsertingAttribute);
}

void vetLinkElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  // The whole rel value must be "stylesheet", in either case: "alternate stylesheet" gets no type
  // added.
  if (valueIs(attrById(element, AttrRel), "stylesheet") && !attrById(element, AttrType))
    insertAttr(doc, element, "type", "text/css");
}

void vetFormElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (!attrById(element, AttrAction)) reportAttributeMissing(doc, element, "action");
}

void vetMetaElement(Document& doc, Node* element) {
  vetAllAttrs(doc, element);
  if (!attrById(element, AttrContent)) reportAttributeMissing(doc, element, "content");
}

}  // namespace vexa
