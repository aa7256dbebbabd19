// Speed of the token reader: every token of a large page read through
// nextToken in mixed-text mode, each token released as the parser would once
// it is placed. The page is the file named by VEXA_BENCH_PAGE, or, without
// it, a page generated from varied markup (headings, paragraphs with
// attributes and references, lists, tables, comments, a script).
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_lexer_bench
//   VEXA_BENCH_PAGE=page.html build/bench/bench/vexa_lexer_bench

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "streams/input_stream.h"
#include "vexa/vexa.h"

namespace {

constexpr std::size_t kGeneratedSize = 16u << 20;

const char* const kSection =
    "<h2 id=\"s\">Section &amp; notes</h2>\n"
    "<p class=\"intro\" style=\"margin: 0\">A paragraph with <a href=\"/docs/page.html#part\">a link</a>,\n"
    "<em>emphasis</em>, <code>code()</code> and caf&eacute; &#8212; prices in &euro;.</p>\n"
    "<!-- a comment between blocks -->\n"
    "<ul>\n  <li>First item</li>\n  <li>Second item with <b>bold</b> text</li>\n</ul>\n"
    "<table border=1 cellpadding=\"2\">\n  <tr><th>Name</th><td align=right>42</td></tr>\n</table>\n"
    "<pre>  preformatted\n    text</pre>\n"
    "<script type=\"text/javascript\">var x = 1; if (x < 2) { x++; }</script>\n"
    "<img src=\"pic.png\" alt=\"A picture\" width=\"20\" height=\"10\"><br>\n";

std::string generatedPage() {
  std::string path = std::string(P_tmpdir) + "/vexa_bench_lexer_page.html";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fputs("<!DOCTYPE html>\n<html><head><title>Bench</title></head><body>\n", file);
  const std::string section = kSection;
  for (std::size_t written = 0; written < kGeneratedSize; written += section.size())
    std::fwrite(section.data(), 1, section.size(), file);
  std::fputs("</body></html>\n", file);
  std::fclose(file);
  return path;
}

const std::string& pagePath() {
  static const std::string path = [] {
    const char* given = std::getenv("VEXA_BENCH_PAGE");
    return given && *given ? std::string(given) : generatedPage();
  }();
  return path;
}

void BM_NextToken(benchmark::State& state) {
  const std::string& path = pagePath();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    state.SkipWithError("cannot read the page");
    return;
  }
  std::uint64_t tokens = 0;
  for (auto _ : state) {
    vexa::Document* doc = vexa::createDocument();
    const int file = open(path.c_str(), O_RDONLY);
    vexa::InputStream* in = vexa::openMappedInputStream(*doc, file, vexa::CharEncoding::Utf8);
    if (!in) {
      state.SkipWithError("cannot map the page");
      close(file);
      vexa::releaseDocument(doc);
      break;
    }
    doc->docIn = in;
    doc->lexer = vexa::makeLexer(*doc);
    vexa::attachLexerToStream(*doc->lexer, *in);
    tokens = 0;
    while (vexa::Node* token = vexa::nextToken(*doc, vexa::LexerMode::MixedText)) {
      ++tokens;
      vexa::releaseNodes(*doc, token);
      doc->lexer->token = nullptr;
    }
    vexa::detachLexerFromStream(*in);
    doc->docIn = nullptr;
    vexa::releaseMappedSource(in->source, true);
    vexa::releaseInputStream(in);
    vexa::releaseDocument(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * info.st_size);
  state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_NextToken)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
