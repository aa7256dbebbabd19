// Configuration input: the bytes as a configuration file, then as the value
// of one option chosen by the first byte.

#include <string>

#include "context/document.h"
#include "fuzz_support.h"
#include "vexa/vexa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexa;
  fuzz::InputFile input(data, size);
  if (!input.ok()) return 0;
  Document* doc = createDocument();
  setOption(doc, OptionId::ShowErrors, 0);  // count every message, print none
  (void)loadConfigFile(doc, input.path());
  if (size > 0) {
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)parseOptionValue(doc, static_cast<OptionId>(data[0] % kOptionCount), text.c_str());
  }
  releaseDocument(doc);
  return 0;
}
