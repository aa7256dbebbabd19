#include "context/document.h"

#include <cstdlib>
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

void* DocumentHeap::alloc(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) panic("Out of memory!");
  return p;
}

void* DocumentHeap::realloc(void* block, std::size_t size) {
  if (!block) return alloc(size);
  void* p = std::realloc(block, size == 0 ? 1 : size);
  if (!p) panic("Out of memory!");
  return p;
}

void DocumentHeap::free(void* block) { std::free(block); }

void DocumentHeap::panic(const char* message) {
  flushOutput(doc_);
  fatalExit(message);
}

// Everything but the record itself: the allocator is set.
static Document* setUpDocument(Document* doc) {
  buildCharClassMap();
  initTagDictionary(*doc);
  resetAttrDictionary(*doc);
  resetOptionsToDefaults(*doc);
  initPrinter(*doc);
  doc->standardError = standardErrorStream(doc->standardErrorBytes, sizeof doc->standardErrorBytes);
  doc->errorOut = &doc->standardError;
  return doc;
}

// The record of a document on its own heap comes from the same runtime heap,
// through the default allocator, which outlives the record.
Document* createDocument() { return setUpDocument(new (defaultAllocator().alloc(sizeof(Document))) Document()); }

Document* createDocumentWithAllocator(Allocator& allocator) {
  return setUpDocument(new (allocator.alloc(sizeof(Document))) Document(allocator));
}

void flushOutput(Document* doc) {
  if (!doc) return;
  flushOutputStream(doc->standardError);
  if (doc->errorOut) flushOutputStream(*doc->errorOut);
  if (doc->docOut) flushOutputStream(*doc->docOut);
}

void releaseDocument(Document* doc) {
  if (!doc) return;
  Allocator& a = *doc->allocator;
  // The record goes back to the allocator it came from; a document's own
  // heap ends with the record.
  Allocator& recordAllocator = doc->allocator == &doc->heap ? defaultAllocator() : a;
  flushOutputStream(doc->standardError);  // errorOut may no longer be it
  releaseOutputStream(*doc, doc->errorOut);
  doc->errorOut = nullptr;
  doc->errorFile = nullptr;  // closed with its stream
  freePrinter(*doc);
  releaseLexer(*doc);
  releaseNodes(*doc, doc->root.firstChild);
  doc->root.firstChild = doc->root.lastChild = nullptr;
  releaseNodePool(doc->nodePool, a);
  a.free(doc->givenDoctype);
  doc->givenDoctype = nullptr;
  releaseOptions(*doc);
  releaseAttrDictionary(*doc);
  freeTagDictionary(*doc);
  doc->~Document();
  recordAllocator.free(doc);
}

int errorCount(const Document* doc) { return doc ? static_cast<int>(doc->errors) : -1; }
int warningCount(const Document* doc) { return doc ? static_cast<int>(doc->warnings) : -1; }
int accessWarningCount(const Document* doc) { return doc ? static_cast<int>(doc->accessWarnings) : -1; }

}  // namespace vexa
