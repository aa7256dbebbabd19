#pragma once
// The element checks of the accessibility checker, one operation per check,
// each taking the document and the triggering element; the dispatch table in
// access.cpp calls them in its order. Shared by the access*.cpp files only.

#include <cstdint>

#include "access/access.h"
#include "context/document.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/node.h"
#include "report/report.h"

namespace vexa {

using ElementCheck = void (*)(Document& doc, Node* node);

// ---- Small queries the checks share -----------------------------------------

/// The level gates: priority 1 holds at levels 1 to 3, 2 at 2 and 3, 3 at 3.
inline bool priority1(const Document& doc) { return doc.accessState.level >= 1; }
inline bool priority2(const Document& doc) { return doc.accessState.level >= 2; }
inline bool priority3(const Document& doc) { return doc.accessState.level >= 3; }

/// The node is an element with this built-in tag.
inline bool hasTag(const Node* node, TagId id) { return node && node->tag && node->tag->id == id; }
/// The tag id of the node, TagUnknown for nodes without a built-in tag.
inline TagId tagIdOf(const Node* node) { return node && node->tag ? node->tag->id : TagUnknown; }
inline bool isAttr(const NodeAttr* attr, AttrId id) { return attr->def && attr->def->id == id; }
inline bool isTextNode(const Node* node) { return node && node->kind == NodeKind::TextNode; }
inline bool lacksTag(const Node* node) { return node && !node->tag; }

/// What a walk does after visiting a node.
enum class Walk : std::uint32_t { Into = 0, Over = 1, Stop = 2 };

/// Visits the node and its descendants in document order; visit returns Into
/// to go on into the node's children, Over to pass them by, Stop to end the
/// walk. Only parent, firstChild and next are followed: no recursion, so the
/// depth of the tree costs nothing. The walk must not change the tree.
template <class N, class Visit>
inline void walkSubtree(N* top, Visit&& visit) {
  N* node = top;
  for (;;) {
    const Walk step = visit(node);
    if (step == Walk::Stop) return;
    if (step == Walk::Into && node->firstChild) {
      node = node->firstChild;
      continue;
    }
    while (node != top && !node->next) node = node->parent;
    if (node == top) return;
    node = node->next;
  }
}

/// The value's leading decimal integer (0 without digits), saturated so that
/// a long run of digits cannot overflow.
int leadingInteger(const char* value);
/// Reports the code at the node.
inline void report(Document& doc, const Node* node, MessageCode code) {
  reportAccessibilityProblem(doc, node, code);
}

// ---- Checks over the whole document ---------------------------------------

void checkEventHandlers(Document& doc);
void checkStyleAttributes(Document& doc);
void checkDoctype(Document& doc);
void checkStyleSheetUse(Document& doc);

// ---- Element checks ----------------------------------------------------------

// access_misc.cpp
void checkColourContrast(Document& doc, Node* node);
void checkMetadata(Document& doc, Node* node);
void checkLink(Document& doc, Node* node);
void checkFrame(Document& doc, Node* node);
void checkFrameSource(Document& doc, Node* node);
void checkNoscript(Document& doc, Node* node);
void checkNoframes(Document& doc, Node* node);
void checkHeading(Document& doc, Node* node);
void checkPotentialHeading(Document& doc, Node* node);
void checkLanguage(Document& doc, Node* node);
void checkBlinkMarquee(Document& doc, Node* node);
void checkLinkedStyleSheet(Document& doc, Node* node);
void checkStyleElement(Document& doc, Node* node);
void checkDeprecated(Document& doc, Node* node);
void checkListUsage(Document& doc, Node* node);

// access_images.cpp
void checkFlicker(Document& doc, Node* node);
void checkColourAlone(Document& doc, Node* node);
void checkTextEquivalents(Document& doc, Node* node);
void checkProgrammaticTesting(Document& doc, Node* node);
void checkProgrammaticAccess(Document& doc, Node* node);
void checkImage(Document& doc, Node* node);
void checkMapLinks(Document& doc, Node* node);
void checkArea(Document& doc, Node* node);
void checkAppletAlternative(Document& doc, Node* node);
void checkObjectAlternative(Document& doc, Node* node);
void checkMultimedia(Document& doc, Node* node);
void checkAsciiArt(Document& doc, Node* node);
/// Frees the href index the map check builds.
void releaseLinkTargets(Document& doc);

// access_tables.cpp
void checkTable(Document& doc, Node* node);
void checkHeaderAbbreviations(Document& doc, Node* node);

// access_forms.cpp
void checkLabelAssociation(Document& doc, Node* node);
void checkImageButton(Document& doc, Node* node);

}  // namespace vexa
