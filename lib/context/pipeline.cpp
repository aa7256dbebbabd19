/*
 * Drives a document through its stages: parseStream builds the tree, cleanAndRepair rewrites it,
 * runDiagnostics reports on it, and saveStream applies the output passes and prints it. The stages
 * share one Document, whose root, lexer, error counts and options carry the results from one to
 * the next. Options are snapshotted in parseStream and put back in saveStream, so changes made in
 * between last until the save. saveToFile and saveToStdout wrap saveStream with a stream over a
 * FILE and turn a failed write into a status.
 */
#include "context/pipeline.h"

#include <cstdio>

#include "clean/fixups.h"
#include "clean/style_rules.h"
#include "clean/word2000.h"
#include "config/option_values.h"
#include "context/document.h"
#include "context/file_times.h"
#include "dict/attrs.h"
#include "dict/tags.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "parser/document_parser.h"
#include "parser/xml_parser.h"
#include "print/printer.h"
#include "print/tree_printer.h"
#include "report/report.h"
#include "report/summaries.h"
#include "streams/encodings.h"
#include "streams/input_stream.h"
#include "streams/output_stream.h"

namespace vexa {

void checkTreeIntegrity(Document& doc) {
  if (verifyTreeLinks(&doc.root)) return;
  flushOutput(&doc);  // whatever the allocator's panic does, no message is lost before it
  doc.allocator->panic("\nPanic - tree has lost its integrity\n");
}

int parseStream(Document& doc, InputStream& in) {
  const bool xmlInput = optionOn(doc, OptionId::InputXml);
  doc.docIn = &in;
  // Taken before a byte-order mark can overwrite InputEncoding below, so the restore in saveStream
  // brings back the configured encoding.
  takeOptionSnapshot(doc);

  // Clears what an earlier parse left, so one Document can be parsed again. The root is part of
  // the Document, so only its children are released, and the links and givenDoctype are nulled
  // because the memory behind them is gone.
  releaseLexer(doc);
  clearAnchors(doc);
  releaseNodes(doc, doc.root.firstChild);
  doc.root.firstChild = doc.root.lastChild = nullptr;
  doc.allocator->free(doc.givenDoctype);
  doc.givenDoctype = nullptr;

  doc.lexer = makeLexer(doc);
  if (doc.lexer) {
    doc.root.line = doc.lexer->line;
    doc.root.column = doc.lexer->column;
    attachLexerToStream(*doc.lexer, in);
  } else {
    detachLexerFromStream(in);
  }

  doc.inputHadBom = false;
  // Must run before the parser reads its first character. A negative result means no mark;
  // otherwise the mark overrides the configured encoding, both in the stream and in the option.
  const int bomEncoding = sniffByteOrderMark(in);
  if (bomEncoding >= 0) {
    doc.inputHadBom = true;
    setInputEncoding(in, static_cast<CharEncoding>(bomEncoding));
    setOption(&doc, OptionId::InputEncoding, static_cast<std::uint32_t>(bomEncoding));
  }

  if (xmlInput) {
    parseXmlDocument(doc);
  } else {
    // Messages before the HTML parse (a byte-order mark that contradicts the
    // configured encoding) are shown but not counted as warnings.
    doc.warnings = 0;
    parseDocument(doc);
  }

  checkTreeIntegrity(doc);
  // The lexer outlives the parse with the tree; the stream may not.
  detachLexerFromStream(in);
  doc.docIn = nullptr;
  flushOutput(&doc);
  return documentStatus(doc);
}

// The value of the node's attribute with exactly this name, or null.
static const char* attrValue(const Node* node, const char* name) {
  // A null node, a missing name and an attribute without a value all give null, so the caller
  // cannot tell them apart.
  for (const NodeAttr* a = node ? node->attrs : nullptr; a; a = a->next)
    if (a->name && compareExact(a->name, name) == 0) return a->value;
  return nullptr;
}

int cleanAndRepair(Document* doc) {
  if (!doc) return StatusInvalid;
  Document& d = *doc;
  // XML input gets none of the repairs below, only its status.
  if (optionOn(d, OptionId::InputXml)) return documentStatus(d);

  dropNestedEmphasis(d, &d.root);
  listsToIndents(d, &d.root);
  if (optionOn(d, OptionId::LogicalEmphasis)) useLogicalEmphasis(d, &d.root);
  if (optionOn(d, OptionId::Word2000) && isWord2000Document(d)) {
    dropWordConditionals(d, &d.root);
    cleanWord2000(d, &d.root);
    if (optionOn(d, OptionId::Bare)) mergeWordParagraphs(d, &d.root);
    pruneEmptyTree(d, d.root.firstChild);
  }
  if (optionOn(d, OptionId::Clean) || optionOn(d, OptionId::DropFontTags)) cleanPresentation(d);

  const auto outputEncoding = static_cast<CharEncoding>(optionValue(d, OptionId::OutputEncoding));
  if (outputEncoding != CharEncoding::Raw && outputEncoding != CharEncoding::Iso2022)
    fixCharsetMeta(d, headOf(d));

  checkTreeIntegrity(d);

  // Copies the public identifier before the steps below remove or repair the doctype. Without a
  // PUBLIC value the earlier givenDoctype stays.
  if (const Node* doctype = doctypeOf(d)) {
    if (const char* publicId = attrValue(doctype, "PUBLIC")) {
      d.allocator->free(d.givenDoctype);
      d.givenDoctype = dupString(*d.allocator, publicId);
    }
  }

  if (d.root.firstChild) {
    const bool outputHtml = optionOn(d, OptionId::OutputHtml);
    // HTML wins when both output options are on: xhtml is then false and the HTML branch runs.
    const bool xhtml = optionOn(d, OptionId::OutputXhtml) && !outputHtml;
    if (outputHtml && d.lexer && d.lexer->xhtmlInput) {
      if (Node* doctype = doctypeOf(d)) {
        // Unlinked first, because parseStream hands releaseNodes the head of a sibling list to
        // free, and the tree must not keep a pointer to a released node.
        unlinkNode(doctype);
        releaseNodes(d, doctype);
      }
    }
    const bool anchorAsName = optionOn(d, OptionId::AnchorAsName);
    if (xhtml) {
      repairXhtmlDoctype(d);
      fixAnchors(d, &d.root, anchorAsName, true);
      fixNamespace(d, true);
      fixLanguage(d, &d.root, true, true);
    } else {
      repairHtmlDoctype(d);
      fixAnchors(d, &d.root, anchorAsName, true);
      fixNamespace(d, false);
      fixLanguage(d, &d.root, false, true);
    }
    if (optionOn(d, OptionId::VexaMark)) ensureGeneratorMeta(d);
  }

  if (optionOn(d, OptionId::OutputXml) && optionOn(d, OptionId::AddXmlDecl)) ensureXmlDecl(d);
  flushOutput(&d);
  return documentStatus(d);
}

int runDiagnostics(Document* doc) {
  if (!doc) return StatusInvalid;
  Document& d = *doc;
  if (!optionOn(d, OptionId::Quiet)) {
    reportDocumentInfo(d);
    reportErrorSummary(d);
  }
  // Stands outside the quiet test, so it appears in quiet mode too. Errors without force-output
  // are also what makes saveStream write no markup.
  if (d.errors && !optionOn(d, OptionId::ForceOutput)) reportNeedsFixing(d);
  flushOutput(&d);
  return documentStatus(d);
}

// Body-only output: show-body-only yes, or auto with an inferred body.
static bool printsBodyOnly(Document& doc) {
  // Modes other than 1 and 2 print the whole document, and so does auto mode when the tree has no
  // body.
  const std::uint32_t mode = optionValue(doc, OptionId::ShowBodyOnly);
  if (mode == 1) return true;
  if (mode != 2) return false;
  const Node* body = bodyOf(doc);
  return body && body->implicit;
}

int saveStream(Document& doc, OutputStream& out) {
  // These passes change the tree itself, and they run even when no markup is written afterwards.
  if (optionOn(doc, OptionId::EscapeCdata)) cdataToText(doc, &doc.root);
  if (optionOn(doc, OptionId::HideComments)) dropComments(doc, &doc.root);
  if (optionOn(doc, OptionId::Clean)) {
    dropFontElements(doc, &doc.root);
    wbrToSpace(doc, &doc.root);
  }
  if ((optionOn(doc, OptionId::Clean) && optionOn(doc, OptionId::AsciiChars)) || optionOn(doc, OptionId::Bare))
    plainTypography(doc, &doc.root);
  if (optionOn(doc, OptionId::Bare))
    noBreakSpacesToSpaces(doc, &doc.root);
  else
    noBreakSpacesToSpacesInPre(doc, &doc.root);
  if (const std::uint32_t order = optionValue(doc, OptionId::SortAttributes))
    sortTreeAttrs(doc, &doc.root, order);

  // When this fails the stream receives nothing, not even a byte-order mark, but the flush and the
  // option restore below still happen.
  if (optionOn(doc, OptionId::Markup) && (doc.errors == 0 || optionOn(doc, OptionId::ForceOutput))) {
    // 1 writes the mark regardless of the input; 2 follows the input, so a document read without a
    // mark is saved without one.
    const std::uint32_t bom = optionValue(doc, OptionId::OutputBom);
    if (bom == 1 || (bom == 2 && doc.inputHadBom)) writeByteOrderMark(out);
    doc.docOut = &out;
    if (optionOn(doc, OptionId::OutputXml) && !optionOn(doc, OptionId::OutputXhtml))
      printXmlNode(doc, 0, 0, &doc.root);
    else if (printsBodyOnly(doc))
      printBodyOnly(doc);
    else
      printNode(doc, 0, 0, &doc.root);
    endLine(doc, 0);
    doc.docOut = nullptr;
  }

  flushOutputStream(out);
  // Comes after the last option read of the save, since it undoes changes made since the parse,
  // such as an encoding taken from a byte-order mark.
  restoreOptionSnapshot(doc);
  flushOutput(&doc);
  return documentStatus(doc);
}

static CharEncoding outputEncodingOf(const Document& doc) {
  return static_cast<CharEncoding>(optionValue(doc, OptionId::OutputEncoding));
}

int saveToFile(Document* doc, const char* path) {
  if (!doc) return StatusInvalid;
  Document& d = *doc;
  // Returns before the fopen: "wb" empties the file, and saveStream would write no markup into it,
  // so a write-back would lose the input.
  if (d.errors && optionOn(d, OptionId::WriteBack) && !optionOn(d, OptionId::ForceOutput))
    return documentStatus(d);
  std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
  if (!file) {
    reportFileOpenFailure(d, path, ReportLevel::Error);
    return StatusNotFound;
  }
  OutputStream* out = openFileOutputStream(d, file, outputEncodingOf(d), optionValue(d, OptionId::Newline));
  const int status = saveStream(d, *out);
  // A full disk or a failing device must not pass for a saved document.
  bool failed = std::ferror(file) != 0;
  // fclose writes out what the runtime still buffers, so a full disk may show only here; ferror
  // has to be asked before the FILE is gone.
  if (std::fclose(file) != 0) failed = true;
  freeOutputStream(d, out);
  // Follows the close, because writing the last bytes would change the modification time again.
  restoreKeptFileTimes(d, path);
  return failed ? StatusWriteFailed : status;
}

int saveToStdout(Document* doc) {
  if (!doc) return StatusInvalid;
  Document& d = *doc;
  // Standard output has no newline translation here, so there is no binary
  // mode to switch to: the stream writes the chosen line end itself.
  // Messages so far come before the document where both reach one file.
  flushOutput(&d);
  OutputStream* out = openFileOutputStream(d, stdout, outputEncodingOf(d), optionValue(d, OptionId::Newline));
  const int status = saveStream(d, *out);
  // Standard output stays open, so the flush takes the place of fclose in bringing a late write
  // error to light.
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  std::fflush(stderr);
  freeOutputStream(d, out);
  return failed ? StatusWriteFailed : status;
}

std::FILE* setErrorFile(Document* doc, const char* path) {
  if (!doc) return nullptr;
  Document& d = *doc;
  // What the open error file still buffers belongs before the new file is
  // opened: it may be the same file, which the open empties.
  flushOutput(&d);
  if (d.errorFile) std::fflush(d.errorFile);
  std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
  if (!file) {
    reportFileOpenFailure(d, path, ReportLevel::Error);
    return nullptr;
  }
  // The old stream goes only once the new file is open; after a failed open, messages keep going
  // where they went before.
  releaseOutputStream(d, d.errorOut);
  d.errorOut = openFileOutputStream(d, file, outputEncodingOf(d), optionValue(d, OptionId::Newline));
  d.errorFile = file;
  return file;
}

}  // namespace vexa
