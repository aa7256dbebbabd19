// Accessibility checks of form controls: labels paired with inputs, and
// image buttons.

#include "access/access_checks.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

static bool hasAttrValue(const Node* node, AttrId id) {
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (isAttr(attr, id) && hasValue(attr)) return true;
  return false;
}

// Labels and inputs are taken in pairs, in document order; the second of each
// pair is where the association is judged. What a label or an input brought
// stays known for the rest of the run.
void checkLabelAssociation(Document& doc, Node* node) {
  if (!priority2(doc)) return;
  AccessState& state = doc.accessState;
  if (hasTag(node, TagLabel) && hasAttrValue(node, AttrFor)) state.labelHasFor = true;
  if (hasTag(node, TagInput) && hasAttrValue(node, AttrID)) state.inputHasId = true;
  if (state.labelInputCount != 1) {
    ++state.labelInputCount;
    return;
  }
  state.labelInputCount = 0;
  if (state.labelHasFor && state.inputHasId) return;
  if (state.inputHasId) report(doc, node, MessageCode::AssociateLabelsFor);
  else if (state.labelHasFor) report(doc, node, MessageCode::AssociateLabelsId);
  else report(doc, node, MessageCode::AssociateLabels);
}

void checkImageButton(Document& doc, Node* node) {
  if (!priority1(doc)) return;
  bool image = false;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next)
    if (isAttr(attr, AttrType) && hasValue(attr) && compareFolded(attr->value, "image") == 0) image = true;
  if (image && !hasAttrValue(node, AttrAlt)) report(doc, node, MessageCode::ImgButtonMissingAlt);
}

}  // namespace vexa
