#include "dict/attr_checks.h"

namespace vexa {

// Each check below is a stub; the tag table refers to them already so that
// its rows carry their final check.

void vetAllAttrs(Document&, Node*) {}        // Not built yet.
void vetImgElement(Document&, Node*) {}      // Not built yet.
void vetCaptionElement(Document&, Node*) {}  // Not built yet.
void vetHtmlElement(Document&, Node*) {}     // Not built yet.
void vetAreaElement(Document&, Node*) {}     // Not built yet.
void vetTableElement(Document&, Node*) {}    // Not built yet.
void vetScriptElement(Document&, Node*) {}   // Not built yet.
void vetStyleElement(Document&, Node*) {}    // Not built yet.
void vetLinkElement(Document&, Node*) {}     // Not built yet.
void vetFormElement(Document&, Node*) {}     // Not built yet.
void vetMetaElement(Document&, Node*) {}     // Not built yet.

}  // namespace vexa
