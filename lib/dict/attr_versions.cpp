// The version queries over the per-element attribute lists, and the check of
// one attribute that combines them with the value checks.

#include "dict/attr_versions.h"

#include "context/document.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "report/report.h"

namespace vexa {

// The versions of the standard markup, HTML 2.0 to HTML5, without the
// proprietary bits and the XML bit.
static constexpr VersionSet kStandardVersions = 0x61fff;

static const VersionPair* pairFor(const VersionPair* list, AttrId id) {
  if (!list) return nullptr;
  for (const VersionPair* p = list; p->id != AttrUnknown; ++p)
    if (p->id == id) return p;
  return nullptr;
}

static bool isDataAttrName(const char* name) { return name && compareExactN(name, "data-", 5) == 0; }

VersionSet attrVersionsIn(const NodeAttr* attr, const Node* element) {
  if (!attr) return 0;
  if (isDataAttrName(attr->name)) return Html5 | Xhtml5;
  if (!attr->def) return 0;
  const VersionPair* list = element && element->tag ? element->tag->attributes : nullptr;
  if (!list || list->id == AttrUnknown) return kProprietaryVersions;
  const VersionPair* pair = pairFor(list, attr->def->id);
  return pair ? pair->versions : kProprietaryVersions;
}

VersionSet tagAttrVersions(const Node* element, AttrId id) {
  if (!element || !element->tag) return 0;
  const VersionPair* pair = pairFor(element->tag->attributes, id);
  return pair ? pair->versions : 0;
}

bool isVendorAttr(const NodeAttr* attr, const Node* element) {
  if (!attr || !element || !element->tag) return false;
  if ((element->tag->versions & kStandardVersions) == 0) return false;
  return (attrVersionsIn(attr, element) & kStandardVersions) == 0;
}

// Removes the attribute, through its link when the caller knows it: a list of
// many attributes is then cleared in one pass.
static void removeAttr(Document& doc, Node* element, NodeAttr* attr, NodeAttr** link) {
  if (link && *link == attr) {
    *link = attr->next;
    releaseAttr(doc, attr);
    return;
  }
  dropAttr(doc, element, attr);
}

static void validateLinkedAttr(Document& doc, Node* element, NodeAttr* attr, NodeAttr** link) {
  // An entry that only carries a server block has no name to judge; dropping
  // it would lose the block.
  if (!attr || !attr->name) return;
  if (attr->def) {
    narrowVersionsForAttr(doc, element, attr, attrVersionsIn(attr, element));
    if (attr->def->check) attr->def->check(doc, element, attr);
  }
  if (!isVendorAttr(attr, element)) return;
  reportAttributeProblem(doc, element, attr, MessageCode::ProprietaryAttribute);
  if (optionOn(doc, OptionId::DropProprietaryAttributes)) removeAttr(doc, element, attr, link);
}

void validateAttr(Document& doc, Node* element, NodeAttr* attr) { validateLinkedAttr(doc, element, attr, nullptr); }

void validateAttrAt(Document& doc, Node* element, NodeAttr** link) {
  if (link) validateLinkedAttr(doc, element, *link, link);
}

}  // namespace vexa
