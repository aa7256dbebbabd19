// Weak stand-ins for attribute dictionary queries that lib/dict does not
// define yet; its own definitions take their place at link time.
#include "clean/dict_fallbacks.h"

#include "context/document.h"
#include "lexer/char_class.h"
#include "lexer/node.h"
#include "lexer/strings.h"

namespace vexa {

// Answers tag and id questions from the element's tag entry, a fixed tag list or a character scan,
// and unlinks an element's anchor record from the document's list.
[[gnu::weak]] VersionSet tagAttrVersions(const Node* element, AttrId id) {
  if (!element || !element->tag || !element->tag->attributes) return 0;
  // The list carries no count; an AttrUnknown entry ends it, so asking for AttrUnknown itself
  // gives 0.
  for (const struct AttrVersion* pair = element->tag->attributes; pair->id != AttrUnknown; ++pair)
    if (pair->id == id) return pair->versions;
  return 0;
}

[[gnu::weak]] bool isAnchorCarrier(const Node* element) {
  if (!element || !element->tag) return false;
  switch (element->tag->id) {
    case TagA: case TagApplet: case TagForm: case TagFrame: case TagIframe: case TagImg: case TagMap: return true;
    default: return false;
  }
}

[[gnu::weak]] void unregisterAnchors(Document& doc, const Node* element) {
  // link addresses the pointer leading to the current anchor, so the head unlinks like any later
  // entry.
  for (Anchor** link = &doc.attrDictionary.anchors; *link; link = &(*link)->next) {
    Anchor* anchor = *link;
    if (anchor->node != element) continue;
    *link = anchor->next;
    doc.allocator->free(anchor->name);
    freeRecord(*doc.allocator, anchor);
    // Stepping on would read through null if the removed anchor was last.
    return;
  }
}

[[gnu::weak]] bool isPlainIdValue(const char* text) {
  if (!text || !isLetterChar(static_cast<unsigned char>(*text))) return false;
  // A single letter passes without entering the loop.
  for (const char* p = text + 1; *p; ++p)
    if (!isNamePartChar(static_cast<unsigned char>(*p))) return false;
  return true;
}

}  // namespace vexa
