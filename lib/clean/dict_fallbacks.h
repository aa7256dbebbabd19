#pragma once
// Attribute dictionary queries the fix-ups use. The attribute dictionary
// defines them; dict_fallbacks.cpp holds weak stand-ins with the same
// behaviour so the library links until it does. Delete both files once
// lib/dict declares and defines these.

#include "dict/attrs.h"
#include "dict/tags.h"

namespace vexa {

struct Document;
struct Node;

/// The versions the element's list gives the attribute; 0 when the element has
/// no tag or list, or the list lacks the attribute.
VersionSet tagAttrVersions(const Node* element, AttrId id);
/// The element is an a, applet, form, frame, iframe, img or map.
bool isAnchorCarrier(const Node* element);
/// Removes and frees the first anchor of the element, if it has one.
void unregisterAnchors(Document& doc, const Node* element);
/// A letter followed by name characters.
bool isPlainIdValue(const char* text);

}  // namespace vexa
