/*
 * Keeps the stack of elements being parsed, with shortcuts to the innermost entry for each tag id
 * and the innermost preformatted one. Entering an element saves the shortcuts it replaces in the
 * new entry, and leaving restores them, so the two calls must pair in last-in, first-out order.
 * The queries mostly read the shortcuts, in which positions count from 1 and 0 means none.
 */
#include "parser/open_elements.h"

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/tree.h"
#include "parser/content_parsers.h"

namespace vexa {

static bool readsPreformatted(const TagDef* tag) { return tag && tag->parser == parsePre; }

void enterOpenElement(Document& doc, Node* element) {
  Lexer& lexer = *doc.lexer;
  if (lexer.openDepth == lexer.openCapacity) {
    const int capacity = lexer.openCapacity ? 2 * lexer.openCapacity : 64;
    lexer.openElements = static_cast<OpenElement*>(
        doc.allocator->realloc(lexer.openElements, sizeof(OpenElement) * static_cast<unsigned>(capacity)));
    lexer.openCapacity = capacity;
  }
  OpenElement& open = lexer.openElements[lexer.openDepth++];
  open = OpenElement{};
  open.node = element;
  open.tag = element->tag;
  const unsigned id = element->tag ? unsigned{element->tag->id} : 0u;
  // If a tag is open at position 2 and opens again at 5, the new entry stores 2, and leaving it
  // puts 2 back.
  open.outerSameTag = lexer.innermostOpen[id];
  lexer.innermostOpen[id] = lexer.openDepth;
  // Saved before the shortcut can move to this element, so outerPre leaves the element itself out.
  open.outerPre = lexer.innermostPre;
  if (readsPreformatted(open.tag)) lexer.innermostPre = lexer.openDepth;
}

void leaveOpenElement(Document& doc) {
  Lexer& lexer = *doc.lexer;
  // Leaving an empty stack does nothing.
  if (lexer.openDepth == 0) return;
  const OpenElement& open = lexer.openElements[--lexer.openDepth];
  lexer.innermostOpen[open.tag ? unsigned{open.tag->id} : 0u] = open.outerSameTag;
  lexer.innermostPre = open.outerPre;
}

bool isTagOpen(const Document& doc, const TagDef* tag) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || !tag) return false;
  int at = lexer->innermostOpen[tag->id];
  if (tag->id != TagUnknown) return at != 0;
  // Declared tags share id 0: follow the chain of such entries.
  for (; at != 0; at = lexer->openElements[at - 1].outerSameTag)
    if (lexer->openElements[at - 1].tag == tag) return true;
  return false;
}

bool isTagOpenInsideBody(const Document& doc, const TagDef* tag) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || !tag || !isTagOpen(doc, tag)) return false;
  // Positions grow inward: 5 is inside a body at 2, while the body itself is not. With no body
  // open the right side is 0.
  return lexer->innermostOpen[tag->id] > lexer->innermostOpen[TagBody];
}

bool isOpenAbove(const Document& doc, unsigned id) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || id >= kTagRows) return false;
  int at = lexer->innermostOpen[id];
  // When the innermost element itself holds the shortcut, the answer comes from the entry it
  // displaced.
  if (at != 0 && at == lexer->openDepth) at = lexer->openElements[at - 1].outerSameTag;
  return at != 0;
}

bool insidePreformatted(const Document& doc, const Node* element) {
  const Lexer* lexer = doc.lexer;
  if (!lexer || lexer->openDepth == 0) return insidePreParsed(element);
  const OpenElement& top = lexer->openElements[lexer->openDepth - 1];
  if (top.node != element) {
    // A child placed in the top element counts that element too, whereas the top element asks only
    // about those around it.
    if (element->parent == top.node) return lexer->innermostPre != 0;
    return insidePreParsed(element);
  }
  return top.outerPre != 0;
}

bool noElementOpen(const Document& doc) { return !doc.lexer || doc.lexer->openDepth == 0; }

}  // namespace vexa
