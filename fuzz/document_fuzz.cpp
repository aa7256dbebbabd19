// A whole run on one input document: parse, clean, diagnose, save, release.

#include <cstdio>

#include "context/document.h"
#include "fuzz_support.h"
#include "vexa/vexa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexa;
  fuzz::InputFile input(data, size);
  if (!input.ok()) return 0;
  Document* doc = createDocument();
  setOption(doc, OptionId::Quiet, 1);
  setOption(doc, OptionId::ShowErrors, 0);  // count every message, print none
  setOption(doc, OptionId::InputEncoding, size > 0 ? data[0] % 14 : 0);
  if (parseFile(doc, input.path()) >= 0 && cleanAndRepair(doc) >= 0 && runDiagnostics(doc) >= 0)
    (void)saveToFile(doc, "/dev/null");
  releaseDocument(doc);
  return 0;
}
