// Writing speed of the output path: 64 MiB of characters written one by one
// through OutputStream::writeChar to a file, as the printer writes a document.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_output_bench && build/bench/bench/vexa_output_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "context/document.h"
#include "streams/output_stream.h"
#include "streams/utf.h"
#include "vexa/vexa.h"

namespace {

constexpr std::size_t kOutputBytes = 64u << 20;

// The characters of one line of the text, decoded from its UTF-8.
std::vector<std::uint32_t> charactersOf(const std::string& utf8) {
  std::vector<std::uint32_t> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    int extra = 0;
    chars.push_back(vexa::decodeUtf8FromBytes(utf8.c_str() + i, &extra));
    i += 1 + static_cast<std::size_t>(extra > 0 ? extra : 0);
  }
  return chars;
}

// Writes the line's characters again and again until the file holds about
// kOutputBytes bytes; the bytes per second are the encoded bytes written.
void writeWholeFile(benchmark::State& state, const std::string& line, vexa::CharEncoding encoding) {
  const std::vector<std::uint32_t> chars = charactersOf(line);
  const std::string path = std::string(P_tmpdir) + "/vexa_bench_output.txt";
  vexa::Document* doc = vexa::createDocument();
  const std::size_t repeats = kOutputBytes / line.size();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
      state.SkipWithError("cannot create the file");
      break;
    }
    vexa::OutputStream* out = vexa::openFileOutputStream(*doc, file, encoding, vexa::NewlineLf);
    for (std::size_t r = 0; r < repeats; ++r)
      for (std::uint32_t c : chars) vexa::writeChar(*out, c);
    vexa::releaseOutputStream(*doc, out);  // writes what is left and closes the file
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * repeats * line.size()));
  vexa::releaseDocument(doc);
  std::remove(path.c_str());
}

// Markup, mostly one-byte characters with a few two- and three-byte ones.
const std::string kUtf8Line =
    "<p class=\"note\">Gr\xC3\xB6\xC3\x9F" "e, caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x93 price \xE2\x82\xAC" "5.</p>\n";
const std::string kAsciiLine = "<p class=\"note\">Plain text of a paragraph, written as it is.</p>\n";

void BM_WriteAscii(benchmark::State& state) { writeWholeFile(state, kAsciiLine, vexa::CharEncoding::Ascii); }
void BM_WriteUtf8(benchmark::State& state) { writeWholeFile(state, kUtf8Line, vexa::CharEncoding::Utf8); }
void BM_WriteLatin1(benchmark::State& state) { writeWholeFile(state, kUtf8Line, vexa::CharEncoding::Latin1); }

}  // namespace

BENCHMARK(BM_WriteAscii)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteLatin1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
