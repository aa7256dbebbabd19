#pragma once
// Markup version detection and DOCTYPE repair.

namespace vexa {

struct Document;

void repairXhtmlDoctype(Document& doc);
void repairHtmlDoctype(Document& doc);
void ensureGeneratorMeta(Document& doc);
void ensureXmlDecl(Document& doc);

}  // namespace vexa
