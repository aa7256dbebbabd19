// A whole run on one input document: parse, clean, diagnose, save, release.
// The first byte picks the options, the rest is the document:
//   bits 0-1  markup: HTML, output-xhtml, output-xml, input-xml
//   bits 2-3  cleaning: none, clean, word-2000 with bare, clean with the
//             other markup repairs
//   bits 4-5  layout: default, indent auto with wrap 40, wrap 0 with
//             show-body-only, indent with wrapped and indented attributes
//   bits 6-7  accessibility-check 0-3
// and the input encoding is one of the fourteen or the default, spread so
// that every choice of the low four bits meets every encoding.
// Messages are formatted and counted, and written to /dev/null.

#include <cstdio>

#include "fuzz_support.h"
#include "vexa/vexa.h"

namespace {

bool discard(void*, const char*, std::size_t) { return true; }

void pickOptions(vexa::Document* doc, std::uint8_t pick) {
  using vexa::OptionId;
  using vexa::setOption;
  switch (pick & 3) {
    case 1: setOption(doc, OptionId::OutputXhtml, 1); break;
    case 2: setOption(doc, OptionId::OutputXml, 1); break;
    case 3: setOption(doc, OptionId::InputXml, 1); break;
    default: break;
  }
  switch ((pick >> 2) & 3) {
    case 1: setOption(doc, OptionId::Clean, 1); break;
    case 2:
      setOption(doc, OptionId::Word2000, 1);
      setOption(doc, OptionId::Bare, 1);
      break;
    case 3:
      setOption(doc, OptionId::Clean, 1);
      setOption(doc, OptionId::DropFontTags, 1);
      setOption(doc, OptionId::DropProprietaryAttributes, 1);
      setOption(doc, OptionId::LogicalEmphasis, 1);
      setOption(doc, OptionId::EncloseText, 1);
      setOption(doc, OptionId::EncloseBlockText, 1);
      setOption(doc, OptionId::FixBadComments, 0);
      setOption(doc, OptionId::JoinClasses, 1);
      setOption(doc, OptionId::MergeDivs, 1);
      setOption(doc, OptionId::MergeSpans, 1);
      setOption(doc, OptionId::QuoteMarks, 1);
      setOption(doc, OptionId::NumericEntities, 1);
      setOption(doc, OptionId::ReplaceColor, 1);
      break;
    default: break;
  }
  switch ((pick >> 4) & 3) {
    case 1:
      setOption(doc, OptionId::Indent, 2);  // auto
      setOption(doc, OptionId::Wrap, 40);
      break;
    case 2:
      setOption(doc, OptionId::Wrap, 0);
      setOption(doc, OptionId::ShowBodyOnly, 1);
      setOption(doc, OptionId::HideComments, 1);
      break;
    case 3:
      setOption(doc, OptionId::Indent, 1);
      setOption(doc, OptionId::Wrap, 40);
      setOption(doc, OptionId::IndentAttributes, 1);
      setOption(doc, OptionId::WrapAttributes, 1);
      setOption(doc, OptionId::WrapScriptLiterals, 1);
      setOption(doc, OptionId::BreakBeforeBr, 1);
      setOption(doc, OptionId::VerticalSpace, 1);
      setOption(doc, OptionId::IndentCdata, 1);
      setOption(doc, OptionId::SortAttributes, 1);
      setOption(doc, OptionId::UppercaseTags, 1);
      break;
    default: break;
  }
  setOption(doc, OptionId::AccessibilityCheck, pick >> 6);
  const unsigned encoding = (pick + (pick >> 4)) % 16;
  if (encoding < 14) setOption(doc, OptionId::InputEncoding, encoding);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexa;
  if (size == 0) return 0;
  Document* doc = createDocument();
  pickOptions(doc, data[0]);
  setOption(doc, OptionId::ForceOutput, 1);
  (void)setErrorFile(doc, "/dev/null");  // closed with the document
  const char* text = reinterpret_cast<const char*>(data + 1);
  if (parseBuffer(doc, text, size - 1) >= 0 && cleanAndRepair(doc) >= 0 && runDiagnostics(doc) >= 0)
    (void)saveToSink(doc, discard, nullptr);
  releaseDocument(doc);
  return 0;
}
