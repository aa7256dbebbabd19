#pragma once
// The accessibility checker: an optional pass over the parsed HTML tree that
// reports problems of access by people with disabilities, each as an Access
// message with its numbered checkpoint. It never changes the tree.
//
// Conventions:
// - The checker's state lives in the Document and is cleared at the start of
//   every run; nothing of one run leaks into the next.
// - Every walk over the tree is a loop over parent, firstChild and next, so
//   the depth of the tree costs nothing.
// - Each check applies its own priority gate; priority 1 holds whenever the
//   checker runs at all.
// - Texts of nodes are examined in their first 127 bytes only; attribute
//   values are examined whole.

#include <cstddef>
#include <cstdint>

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

/// Bytes kept of a node's text, terminator included.
inline constexpr std::size_t kAccessTextSize = 128;
/// Bytes kept of a file extension, terminator included.
inline constexpr std::size_t kExtensionSize = 20;

/// Per-document state of the accessibility checks, cleared at each run.
struct AccessState {
  int level = 0;                        ///< The accessibility-check level of this run (1 to 3).
  int gatheredLength = 0;               ///< Bytes in gatheredText.
  char gatheredText[kAccessTextSize] = {};  ///< Text of a subtree's first text child.
  char nodeText[kAccessTextSize] = {};      ///< Text span of one node.
  int frameCount = 0;                   ///< Frames seen since the last longdesc report.
  int framesWithLongdesc = 0;           ///< Frames seen with a longdesc of more than 1 byte.
  int tableCheckCount = 0;              ///< Header examinations made for the current table.
  bool imageUsesMap = false;            ///< An img with a usemap value was seen.
  bool tableHasHeaderCell = false;      ///< A row examined began with a th.
  bool labelHasFor = false;             ///< A label had a for value.
  bool inputHasId = false;              ///< An input had an id value.
  bool allRowsHeaded = false;           ///< Every row examined begins with a th holding text.
  bool allColumnsHeaded = false;        ///< The first row is all th, at least one holding text.
  bool someRowsHeaded = false;          ///< At least two rows, but not all, begin with a headed th.
  bool someColumnsHeaded = false;       ///< The first row begins with a th and has two headed th among other cells.
  int labelInputCount = 0;              ///< Labels and inputs seen since the last association test.
  /// The href values of the document's a elements, sorted byte-wise; built
  /// the first time a client-side map needs them, freed when the run ends.
  const char** linkTargets = nullptr;
  std::uint32_t linkTargetCount = 0;
  bool linkTargetsBuilt = false;
};

/// Runs every check at the level of the accessibility-check option. At level
/// 0 it does nothing at all: no banner, no state, no message.
void runAccessibilityChecks(Document& doc);

// ---- Helpers shared by the checks ----------------------------------------

/// True for a null or empty text and for one made of white space only.
bool isBlankText(const char* text);
/// The attribute exists and has a value that is not blank.
bool hasValue(const NodeAttr* attr);
/// The node's text span, at most 127 bytes, copied into the state's nodeText;
/// the empty text for a null node.
const char* nodeTextOf(Document& doc, const Node* node);
/// The text span of the node's first child when that is a TextNode, at most
/// 127 bytes, copied into the state's gatheredText; the empty text otherwise.
const char* gatheredTextOf(Document& doc, const Node* node);
/// The address's extension: scanning from the last byte back to the second,
/// the text from the first "." met, cut to 19 bytes; empty when a "/" or "\"
/// comes first or there is no ".". Writes into out and returns it.
const char* fileExtension(const char* address, char (&out)[kExtensionSize]);

/// Red, green and blue; a component may be negative for a bad hex digit.
struct AccessColour {
  int red = 0;
  int green = 0;
  int blue = 0;
};
/// A substring of a colour name (the first name containing it) or "#" and
/// six hexadecimal digits; false for anything else.
bool parseColour(const char* text, AccessColour& colour);
/// Brightness differs by more than 180 and the colours by more than 500.
bool enoughContrast(const AccessColour& colour, const AccessColour& background);

/// Whether the extension (with its dot) is in the table, ignoring case.
bool isImageExtension(const char* extension);
bool isPageExtension(const char* extension);
bool isMediaExtension(const char* extension);
/// The audio message code of the extension, or 0.
std::uint32_t audioExtensionCode(const char* extension);

}  // namespace vexa
