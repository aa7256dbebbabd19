// Cost of the accessibility checks at level 3 on inputs that grow: a table of
// n rows, n label and input pairs, and n nested elements. Each must take time
// in proportion to n (the reported complexity is O(N)).
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_access_bench && build/bench/bench/vexa_access_bench

#include <benchmark/benchmark.h>

#include "access/access.h"
#include "context/allocator.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/tree.h"
#include "streams/output_stream.h"
#include "vexa/vexa.h"

namespace {

using namespace vexa;

/// A document whose messages are counted and dropped, with a lexer for texts.
struct Quiet {
  Quiet() {
    doc = createDocumentWithAllocator(defaultAllocator());
    errors.encoding = CharEncoding::Utf8;
    errors.newline = NewlineLf;
    errors.sink.putByte = [](void*, int) {};
    doc->errorOut = &errors;
    doc->lexer = makeLexer(*doc);
    doc->options.value[+OptionId::AccessibilityCheck] = 3;
  }
  ~Quiet() {
    doc->errorOut = sharedErrorStream();
    releaseDocument(doc);
  }
  Node* element(TagId id) {
    Node* node = makeImpliedElement(*doc, id);
    node->implicit = false;
    return node;
  }
  Document* doc = nullptr;
  OutputStream errors;
};

void BM_TableRows(benchmark::State& state) {
  Quiet q;
  Node* table = q.element(TagTable);
  appendChild(&q.doc->root, table);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    Node* row = q.element(TagTr);
    Node* header = q.element(TagTh);
    appendChild(header, makeTextFromString(*q.doc->lexer, "Row"));
    appendChild(row, header);
    appendChild(row, q.element(TagTd));
    appendChild(table, row);
  }
  for (auto _ : state) runAccessibilityChecks(*q.doc);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableRows)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void BM_LabelsAndInputs(benchmark::State& state) {
  Quiet q;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    appendChild(&q.doc->root, q.element(TagLabel));
    appendChild(&q.doc->root, q.element(TagInput));
  }
  for (auto _ : state) runAccessibilityChecks(*q.doc);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LabelsAndInputs)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void BM_DeepNesting(benchmark::State& state) {
  Quiet q;
  Node* node = &q.doc->root;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    Node* div = q.element(TagDiv);
    appendChild(node, div);
    node = div;
  }
  for (auto _ : state) runAccessibilityChecks(*q.doc);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepNesting)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
