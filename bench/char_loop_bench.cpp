// Speed of the lexer's per-character work: read a character, classify it and
// append it to the text buffer, over a 64 MiB file read through a mapped-file
// InputStream; and the same text taken in runs of plain bytes. The UTF-8 mix
// is markup with accented letters and symbols; the ASCII file has none.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_char_loop_bench && build/bench/bench/vexa_char_loop_bench

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "context/document.h"
#include "lexer/char_class.h"
#include "lexer/lexer.h"
#include "streams/input_stream.h"
#include "vexa/vexa.h"

namespace {

constexpr std::size_t kFileSize = 64u << 20;

std::string benchPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

// Writes kFileSize bytes made of one line repeated; returns the path.
std::string makeFile(const char* name, const std::string& line) {
  std::string path = benchPath(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  for (std::size_t written = 0; written < kFileSize; written += line.size()) {
    const std::size_t n = std::min(line.size(), kFileSize - written);
    std::fwrite(line.data(), 1, n, file);
  }
  std::fclose(file);
  return path;
}

const std::string& utf8File() {
  static const std::string path = makeFile(
      "vexa_bench_loop_utf8.html",
      "<p class=\"note\">Gr\xC3\xB6\xC3\x9F" "e, caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x93 price \xE2\x82\xAC" "5.</p>\n");
  return path;
}

const std::string& asciiFile() {
  static const std::string path =
      makeFile("vexa_bench_loop_ascii.html", "<p class=\"note\">Plain text, no accents - price 5.</p>\n");
  return path;
}

// Runs body(in, lexer) over the whole file once per iteration, with the text
// buffer emptied in between so that it stays one file long.
template <class Body>
void runOverFile(benchmark::State& state, const std::string& path, Body body) {
  vexa::Document* doc = vexa::createDocument();
  vexa::Lexer* lexer = vexa::makeLexer(*doc);
  doc->lexer = lexer;
  std::uint64_t counted = 0;
  for (auto _ : state) {
    const int file = open(path.c_str(), O_RDONLY);
    vexa::InputStream* in = vexa::openMappedInputStream(*doc, file, vexa::CharEncoding::Utf8);
    if (!in) {
      state.SkipWithError("cannot map the file");
      close(file);
      break;
    }
    lexer->size = 0;
    counted = body(*in, *lexer);
    benchmark::DoNotOptimize(counted);
    benchmark::DoNotOptimize(lexer->text);
    vexa::releaseMappedSource(in->source, true);
    vexa::releaseInputStream(in);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
  state.counters["buffer_bytes"] = static_cast<double>(lexer->size);
  state.counters["names_and_spaces"] = static_cast<double>(counted);
  vexa::releaseLexer(*doc);
  vexa::releaseDocument(doc);
}

// One character at a time, as the token reader reads text and names.
std::uint64_t perCharacter(vexa::InputStream& in, vexa::Lexer& lexer) {
  std::uint64_t counted = 0;
  for (int c; (c = vexa::readChar(in)) != -1;) {
    const auto cp = static_cast<std::uint32_t>(c);
    vexa::appendCodePoint(lexer, cp);
    if (vexa::isNamePartChar(cp))
      counted += 1;
    else if (vexa::isSpaceChar(cp))
      counted += 2;
  }
  return counted;
}

// Text as the token reader will take it: runs of plain text straight from the
// mapped window up to the next white space or markup character, which is read
// and classified one at a time (the count is of those characters only).
std::uint64_t plainRuns(vexa::InputStream& in, vexa::Lexer& lexer) {
  static constexpr vexa::AsciiSet kStops = vexa::asciiSet("<&\n\r\f\t ");
  std::uint64_t counted = 0;
  for (;;) {
    const vexa::PlainText run = vexa::takePlainText(in, kStops);
    vexa::appendBytes(lexer, run.bytes, run.size);
    const int c = vexa::readChar(in);
    if (c == -1) break;
    const auto cp = static_cast<std::uint32_t>(c);
    vexa::appendCodePoint(lexer, cp);
    if (vexa::isNamePartChar(cp))
      counted += 1;
    else if (vexa::isSpaceChar(cp))
      counted += 2;
  }
  return counted;
}

void BM_CharLoopUtf8(benchmark::State& state) { runOverFile(state, utf8File(), perCharacter); }
void BM_CharLoopAscii(benchmark::State& state) { runOverFile(state, asciiFile(), perCharacter); }
void BM_PlainRunsUtf8(benchmark::State& state) { runOverFile(state, utf8File(), plainRuns); }
void BM_PlainRunsAscii(benchmark::State& state) { runOverFile(state, asciiFile(), plainRuns); }

}  // namespace

BENCHMARK(BM_CharLoopUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CharLoopAscii)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainRunsUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainRunsAscii)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(benchPath("vexa_bench_loop_utf8.html").c_str());
  std::remove(benchPath("vexa_bench_loop_ascii.html").c_str());
  return 0;
}
