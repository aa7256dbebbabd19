#pragma once
// The document tree: nodes and their attributes.

#include <cstdint>

namespace vexa {

struct TagDef;
struct AttrDef;

enum class NodeKind : std::uint32_t {
  RootNode = 0,
  DoctypeNode = 1,
  CommentNode = 2,
  ProcInstrNode = 3,
  TextNode = 4,
  StartTagNode = 5,
  EndTagNode = 6,
  EmptyTagNode = 7,
  CDataNode = 8,
  SectionNode = 9,
  AspNode = 10,
  JsteNode = 11,
  PhpNode = 12,
  XmlDeclNode = 13,
};

struct Node;

/// One attribute of an element, the DOCTYPE or the XML declaration.
struct NodeAttr {
  NodeAttr* next = nullptr;         ///< Next attribute of the same node.
  const AttrDef* def = nullptr;     ///< Definition found by name, or null.
  Node* aspNode = nullptr;          ///< An ASP block written among the attributes.
  Node* phpNode = nullptr;          ///< A PHP block written among the attributes.
  int quote = 0;                    ///< '"' or '\''; 0 for a cut-short server-side value.
  char* name = nullptr;             ///< Owned name, or null for a server-side-only entry.
  char* value = nullptr;            ///< Owned value, or null when written without one.
};

/// A node of the document tree. Its text lives in the lexer's buffer.
struct Node {
  Node* parent = nullptr;               ///< Enclosing node; null for the root and loose nodes.
  Node* prev = nullptr;                 ///< Previous sibling or null.
  Node* next = nullptr;                 ///< Next sibling or null.
  Node* firstChild = nullptr;
  Node* lastChild = nullptr;
  NodeAttr* attrs = nullptr;            ///< Elements, the DOCTYPE and the XML declaration have attributes.
  const TagDef* originalTag = nullptr;  ///< The tag before renameElement gave it another one.
  const TagDef* tag = nullptr;          ///< Null for unknown element names and non-elements.
  char* element = nullptr;              ///< Owned name: element, DOCTYPE root name or PI target.
  std::uint32_t start = 0;              ///< Text span [start, end) in the lexer buffer; for tags
  std::uint32_t end = 0;                ///< both are the offset at which the token's text began.
  NodeKind kind = NodeKind::RootNode;
  int line = 0;                         ///< 1-based lexer position when the node was made.
  int column = 0;
  bool closed = false;                  ///< Element: its end tag was seen. PI: it ended with "?>".
  bool implicit = false;                ///< Inferred, or renamed: not written in the input in this form.
  bool linebreak = false;               ///< Comment: a line feed right after "-->" was consumed.
  bool pooled = false;                  ///< The record came from the document's node pool.
};

}  // namespace vexa
