#include "clean/fixups.h"

namespace vexa {

// These passes are not built yet; each leaves the tree as it is.
void fixCharsetMeta(Document&, Node*) {}
void fixAnchors(Document&, Node*, bool, bool) {}
void fixNamespace(Document&, bool) {}
void fixLanguage(Document&, Node*, bool, bool) {}
void cdataToText(Document&, Node*) {}
void dropComments(Document&, Node*) {}
void dropFontElements(Document&, Node*) {}
void wbrToSpace(Document&, Node*) {}
void mergeWordParagraphs(Document&, Node*) {}

}  // namespace vexa
