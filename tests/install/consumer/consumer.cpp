// Cleans a string in memory through the installed interface: parse from a
// buffer, clean, diagnose, save into a std::string. Exits 0 when every step
// gives what an embedding program relies on.

#include <cstdio>
#include <string>

#include "vexa/option_listing.h"
#include "vexa/vexa.h"

// Only the public headers are installed; the library's own stay private.
#if __has_include("context/document.h")
#error "the library's own headers are visible to a consumer"
#endif

static bool appendToString(void* context, const char* bytes, std::size_t length) {
  static_cast<std::string*>(context)->append(bytes, length);
  return true;
}

int main() {
  const std::string page = "<p>Hello, <b>world</b>!</p>\n";
  vexa::Document* doc = vexa::createDocument();
  if (!doc) return 1;
  bool ok = vexa::setCharEncoding(doc, "utf8") == vexa::StatusOk;
  ok = vexa::parseOptionByName(doc, "output-bom", "yes") && ok;
  ok = vexa::parseOptionByName(doc, "quiet", "yes") && ok;
  // No DOCTYPE and no generator meta: the saved page is then known byte for byte.
  ok = vexa::parseOptionByName(doc, "doctype", "omit") && ok;
  ok = vexa::parseOptionByName(doc, "vexa-mark", "no") && ok;
  const int parsed = vexa::parseBuffer(doc, page.data(), page.size());
  ok = (parsed == 0 || parsed == 1) && ok;
  ok = vexa::cleanAndRepair(doc) == parsed && ok;
  ok = vexa::runDiagnostics(doc) == parsed && ok;
  std::string output;
  ok = vexa::saveToSink(doc, appendToString, &output) == parsed && ok;
  ok = vexa::errorCount(doc) == 0 && ok;
  const char* name = vexa::optionName(vexa::OptionId::Wrap);
  vexa::releaseDocument(doc);

  // The fragment is completed into a whole document and printed after the mark.
  ok = output ==
           "\xEF\xBB\xBF<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n<body>\r\n"
           "<p>Hello, <b>world</b>!</p>\r\n</body>\r\n</html>\r\n" &&
       ok;
  ok = name && std::string(name) == "wrap" && ok;
  std::printf("%s: %zu bytes saved, status %d\n", ok ? "ok" : "FAILED", output.size(), parsed);
  return ok ? 0 : 1;
}
