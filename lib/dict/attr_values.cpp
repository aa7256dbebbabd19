// Attribute value checks and the XML name tests.

#include "dict/attr_values.h"

#include <cstdint>

#include "lexer/char_class.h"
#include "streams/utf.h"

namespace vexa {

// Decodes the next character of a UTF-8 text and moves past it. ASCII needs
// no decoding; a malformed sequence gives U+FFFD, which no name test accepts.
static std::uint32_t nextChar(const char*& p) {
  const auto b = static_cast<unsigned char>(*p);
  if (b < 0x80) {
    ++p;
    return b;
  }
  int extra = 0;
  const std::uint32_t c = decodeUtf8FromBytes(p, &extra);
  p += 1 + extra;
  return c;
}

bool isXmlName(const char* text) {
  if (!text || !*text) return false;
  const char* p = text;
  const std::uint32_t first = nextChar(p);
  if (!isXmlLetterChar(first) && first != '_' && first != ':') return false;
  while (*p)
    if (!isXmlNamePartChar(nextChar(p))) return false;
  return true;
}

bool isXmlNmtoken(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p;)
    if (!isXmlNamePartChar(nextChar(p))) return false;
  return true;
}

// The value checks are not built yet: each one accepts every value and leaves
// it as it is. They exist so that the attribute table can name them.
void vetUrl(Document&, Node*, NodeAttr*) {}
void vetAction(Document&, Node*, NodeAttr*) {}
void vetScript(Document&, Node*, NodeAttr*) {}
void vetName(Document&, Node*, NodeAttr*) {}
void vetId(Document&, Node*, NodeAttr*) {}
void vetBoolean(Document&, Node*, NodeAttr*) {}
void vetAlign(Document&, Node*, NodeAttr*) {}
void vetVAlign(Document&, Node*, NodeAttr*) {}
void vetLength(Document&, Node*, NodeAttr*) {}
void vetNumber(Document&, Node*, NodeAttr*) {}
void vetColour(Document&, Node*, NodeAttr*) {}
void vetTarget(Document&, Node*, NodeAttr*) {}
void vetFormMethod(Document&, Node*, NodeAttr*) {}
void vetClear(Document&, Node*, NodeAttr*) {}
void vetShape(Document&, Node*, NodeAttr*) {}
void vetScope(Document&, Node*, NodeAttr*) {}
void vetValueType(Document&, Node*, NodeAttr*) {}
void vetScrolling(Document&, Node*, NodeAttr*) {}
void vetTextDirection(Document&, Node*, NodeAttr*) {}
void vetLanguage(Document&, Node*, NodeAttr*) {}
void vetTypeValue(Document&, Node*, NodeAttr*) {}

}  // namespace vexa
