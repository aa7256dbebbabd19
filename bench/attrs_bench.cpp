// Cost of resolving repeated attributes: a tag of a few distinct attributes,
// as nearly every start tag is, and tags that repeat the same attributes
// thousands of times, which must take time in proportion to their size.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_attrs_bench && build/bench/bench/vexa_attrs_bench

#include <benchmark/benchmark.h>

#include <string>

#include "context/allocator.h"
#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/tree.h"
#include "vexa/vexa.h"

namespace {

using namespace vexa;

void appendAttrs(Document& doc, Node& node, std::size_t repeats, const char* const* names, std::size_t count) {
  NodeAttr** tail = &node.attrs;
  while (*tail) tail = &(*tail)->next;
  for (std::size_t r = 0; r < repeats; ++r) {
    const std::string value = std::to_string(r);
    for (std::size_t i = 0; i < count; ++i) {
      *tail = makeAttr(doc, names[i], value.c_str(), '"');
      tail = &(*tail)->next;
    }
  }
}

void BM_DistinctAttributes(benchmark::State& state) {
  Document* doc = createDocumentWithAllocator(defaultAllocator());
  doc->options.value[+OptionId::ShowWarnings] = 0;
  const char* const names[] = {"href", "class", "id", "title", "data-x"};
  Node node;
  node.kind = NodeKind::StartTagNode;
  appendAttrs(*doc, node, 1, names, std::size(names));
  for (auto _ : state) {
    resolveRepeatedAttrs(*doc, &node, false);
    benchmark::DoNotOptimize(node.attrs);
  }
  releaseAttrList(*doc, &node);
  releaseDocument(doc);
}
BENCHMARK(BM_DistinctAttributes);

// Every class is joined into the first, every width and unknown attribute but
// the last is dropped and reported (the reports are counted, not shown).
void BM_RepeatedAttributes(benchmark::State& state) {
  Document* doc = createDocumentWithAllocator(defaultAllocator());
  doc->options.value[+OptionId::ShowWarnings] = 0;
  doc->options.value[+OptionId::JoinClasses] = 1;
  const char* const names[] = {"class", "width", "foo"};
  const auto repeats = static_cast<std::size_t>(state.range(0));
  Node node;
  node.kind = NodeKind::StartTagNode;
  for (auto _ : state) {
    state.PauseTiming();
    appendAttrs(*doc, node, repeats, names, std::size(names));
    state.ResumeTiming();
    resolveRepeatedAttrs(*doc, &node, false);
    state.PauseTiming();
    releaseAttrList(*doc, &node);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * repeats * std::size(names)));
  state.SetComplexityN(state.range(0));
  releaseDocument(doc);
}
BENCHMARK(BM_RepeatedAttributes)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
