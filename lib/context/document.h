#pragma once
// The processing context: one Document owns everything made for one input.

#include <cstdint>
#include <cstdio>

#include "access/access.h"
#include "config/options.h"
#include "context/allocator.h"
#include "context/node_pool.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/node.h"
#include "print/printer.h"
#include "streams/output_stream.h"
#include "vexa/vexa.h"

namespace vexa {

struct Lexer;
struct InputStream;
struct Document;

/// The allocator of a document made by createDocument: the runtime heap, as
/// the default allocator, except that its panic first writes out what the
/// document's streams still hold, so no message is lost before the fatal one.
class DocumentHeap final : public Allocator {
 public:
  explicit DocumentHeap(Document& doc) : doc_(&doc) {}
  void* alloc(std::size_t size) override;
  void* realloc(void* block, std::size_t size) override;
  void free(void* block) override;
  [[noreturn]] void panic(const char* message) override;

 private:
  Document* doc_;
};

struct Document {
  /// A document on the caller's allocator.
  explicit Document(Allocator& a) : allocator(&a), memory(a) {}
  /// A document on its own heap (heap below).
  Document() : allocator(&heap), memory(*allocator) {}

  Node root;                          ///< Kind RootNode; its children are the top-level nodes.
  Lexer* lexer = nullptr;             ///< Owned; made anew by every parse.
  NodePool nodePool;                  ///< Records of the nodes made with the document's lexer.
  OptionValues options;               ///< Current option values.
  OptionValues snapshot;              ///< Taken at the start of a parse, restored after a save.
  std::uint32_t userTagKinds = 0;     ///< Declared tag kinds: 1 empty, 2 inline, 4 block, 8 pre.
  int configChar = 0;                 ///< Current character of the configuration reader.
  InputStream* configInput = nullptr; ///< Owned while a configuration text is read.
  TagDictionary tagDictionary;
  AttrDictionary attrDictionary;
  AccessState accessState;
  PrettyPrinter printer;
  InputStream* docIn = nullptr;       ///< Borrowed; set only while parsing.
  OutputStream* docOut = nullptr;     ///< Borrowed; set only while the tree is written.
  OutputStream* errorOut = nullptr;   ///< Where diagnostics go.
  std::uint32_t optionErrors = 0;     ///< Configuration-level messages.
  std::uint32_t errors = 0;
  std::uint32_t warnings = 0;
  std::uint32_t accessWarnings = 0;
  std::uint32_t infoMessages = 0;
  std::uint32_t docErrors = 0;        ///< Bad-document-level messages.
  std::uint32_t accessProblems = 0;   ///< Bit sets read by the advisory texts.
  std::uint32_t layoutProblems = 0;
  std::uint32_t charProblems = 0;
  std::uint32_t formProblems = 0;
  Allocator* allocator;               ///< Borrowed; every allocation of the document.
  std::uint32_t styleClassCounter = 0;
  bool inputHadBom = false;
  std::int64_t keepAccessTime = 0;    ///< Seconds since 1970; zero when not captured.
  std::int64_t keepModifyTime = 0;
  char* givenDoctype = nullptr;       ///< Owned copy of the input DOCTYPE's public identifier.
  std::FILE* errorFile = nullptr;     ///< The error file opened by setErrorFile, closed on release.
  AllocatorResource memory;           ///< For std::pmr containers owned by the document.
  DocumentHeap heap{*this};           ///< The allocator when made by createDocument.
  /// The first errorOut: standard error, gathering whole message lines in
  /// standardErrorBytes until flushed. Each document has its own, so
  /// documents on different threads share no buffer.
  OutputStream standardError;
  std::uint8_t standardErrorBytes[kStandardErrorBufferSize];
};

/// Status from the counters: 2 errors, 1 warnings or accessibility messages, 0 otherwise.
inline int documentStatus(const Document& doc) {
  if (doc.errors) return 2;
  if (doc.warnings || doc.accessWarnings) return 1;
  return 0;
}

/// Fast option reads for library code (no bounds check: ids are enumerators).
inline std::uint32_t optionValue(const Document& doc, OptionId id) { return doc.options.value[+id]; }
inline bool optionOn(const Document& doc, OptionId id) { return doc.options.value[+id] != 0; }
inline const char* optionText(const Document& doc, OptionId id) { return doc.options.text[+id]; }

}  // namespace vexa
