#include "context/document.h"

#include <new>

#include "config/option_values.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "print/printer.h"
#include "streams/output_stream.h"

namespace vexa {

const char* releaseDate() { return "11 January 2012\nDEVELOPMENT VERSION, with HTML5 support"; }

Document* createDocument() { return createDocumentWithAllocator(defaultAllocator()); }

Document* createDocumentWithAllocator(Allocator& allocator) {
  auto* doc = new (allocator.alloc(sizeof(Document))) Document(allocator);
  buildCharClassMap();
  initTagDictionary(*doc);
  resetAttrDictionary(*doc);
  resetOptionsToDefaults(*doc);
  initPrinter(*doc);
  doc->errorOut = sharedErrorStream();
  return doc;
}

void releaseDocument(Document* doc) {
  if (!doc) return;
  Allocator& a = *doc->allocator;
  releaseOutputStream(*doc, doc->errorOut);
  doc->errorOut = nullptr;
  doc->errorFile = nullptr;  // closed with its stream
  freePrinter(*doc);
  releaseLexer(*doc);
  releaseNodes(*doc, doc->root.firstChild);
  doc->root.firstChild = doc->root.lastChild = nullptr;
  a.free(doc->givenDoctype);
  doc->givenDoctype = nullptr;
  releaseOptions(*doc);
  releaseAttrDictionary(*doc);
  freeTagDictionary(*doc);
  doc->~Document();
  a.free(doc);
}

int errorCount(const Document* doc) { return doc ? static_cast<int>(doc->errors) : -1; }
int warningCount(const Document* doc) { return doc ? static_cast<int>(doc->warnings) : -1; }
int accessWarningCount(const Document* doc) { return doc ? static_cast<int>(doc->accessWarnings) : -1; }

}  // namespace vexa
