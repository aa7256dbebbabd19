// Cost of parsing the inputs that make a naive content parser quadratic: deep
// nesting, long runs of unclosed inline elements in front of many blocks, and
// wide tables. Each is run at doubling sizes; the time per byte must stay flat.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_content_bench && build/bench/bench/vexa_content_bench

#include <benchmark/benchmark.h>

#include <string>

#include "vexa/vexa.h"

namespace {

using namespace vexa;

std::string repeat(const std::string& text, std::int64_t times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (std::int64_t i = 0; i < times; ++i) out += text;
  return out;
}

void parseOnce(benchmark::State& state, const std::string& input) {
  for (auto _ : state) {
    Document* doc = createDocument();
    setOption(doc, OptionId::ShowWarnings, 0);
    setOption(doc, OptionId::Quiet, 1);
    benchmark::DoNotOptimize(parseBuffer(doc, input.data(), input.size()));
    releaseDocument(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
}

// n nested divs, then n unclosed b/i pairs.
void BM_DeepDivsThenUnclosedInlines(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  parseOnce(state, repeat("<div>", n) + repeat("<b><i>x", n));
}

// n unclosed fonts with different attributes, then n paragraphs: every
// paragraph re-opens the innermost fonts only.
void BM_UnclosedFontsThenParagraphs(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  std::string input;
  for (std::int64_t i = 0; i < n; ++i) input += "<font color=\"#" + std::to_string(i) + "\">";
  input += repeat("<p>text</p>", n);
  parseOnce(state, input);
}

// One row of n cells, and n rows of ten cells.
void BM_WideTable(benchmark::State& state) {
  parseOnce(state, "<table><tr>" + repeat("<td>c", state.range(0)) + "</table>");
}
void BM_LongTable(benchmark::State& state) {
  parseOnce(state, "<table>" + repeat("<tr>" + repeat("<td>c</td>", 10), state.range(0) / 10) + "</table>");
}

// Mis-nested inline end tags inside a deep list.
void BM_MisnestedInlinesInLists(benchmark::State& state) {
  parseOnce(state, repeat("<ul><li><b><i>a</b>b</i>", state.range(0)));
}

BENCHMARK(BM_DeepDivsThenUnclosedInlines)->RangeMultiplier(2)->Range(25000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedFontsThenParagraphs)->RangeMultiplier(2)->Range(5000, 20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTable)->RangeMultiplier(2)->Range(50000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTable)->RangeMultiplier(2)->Range(50000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MisnestedInlinesInLists)->RangeMultiplier(2)->Range(10000, 40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
