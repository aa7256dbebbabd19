// Reading speed of the input path: a 64 MiB file read character by character
// through a mapped-file InputStream, as the lexer reads a document.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_BENCH=ON
//   cmake --build build/bench --target vexa_stream_bench && build/bench/bench/vexa_stream_bench

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "context/allocator.h"
#include "context/document.h"
#include "context/mapped_source.h"
#include "streams/input_stream.h"
#include "vexa/vexa.h"

namespace {

constexpr std::size_t kFileSize = 64u << 20;

// Allocator that records the largest number of bytes live at once, to show
// that reading needs the same memory whatever the size of the file.
class PeakAllocator final : public vexa::Allocator {
 public:
  void* alloc(std::size_t size) override { return track(std::malloc(size + kHeader), size); }
  void* realloc(void* block, std::size_t size) override {
    if (!block) return alloc(size);
    void* base = static_cast<char*>(block) - kHeader;
    live_ -= *static_cast<std::size_t*>(base);
    return track(std::realloc(base, size + kHeader), size);
  }
  void free(void* block) override {
    if (!block) return;
    void* base = static_cast<char*>(block) - kHeader;
    live_ -= *static_cast<std::size_t*>(base);
    std::free(base);
  }
  [[noreturn]] void panic(const char* message) override { vexa::fatalExit(message); }
  std::size_t peak() const { return peak_; }

 private:
  static constexpr std::size_t kHeader = alignof(std::max_align_t);
  void* track(void* base, std::size_t size) {
    if (!base) panic("Out of memory!");
    *static_cast<std::size_t*>(base) = size;
    live_ += size;
    if (live_ > peak_) peak_ = live_;
    return static_cast<char*>(base) + kHeader;
  }
  std::size_t live_ = 0;
  std::size_t peak_ = 0;
};

// Writes kFileSize bytes made of one line repeated; returns the path.
std::string makeFile(const char* name, const std::string& line) {
  std::string path = std::string(P_tmpdir) + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  for (std::size_t written = 0; written < kFileSize; written += line.size()) {
    const std::size_t n = std::min(line.size(), kFileSize - written);
    std::fwrite(line.data(), 1, n, file);
  }
  std::fclose(file);
  return path;
}

void readWholeFile(benchmark::State& state, const std::string& path, vexa::CharEncoding encoding) {
  PeakAllocator allocator;
  vexa::Document* doc = vexa::createDocumentWithAllocator(allocator);
  std::size_t characters = 0;
  for (auto _ : state) {
    const int file = open(path.c_str(), O_RDONLY);
    vexa::InputStream* in = vexa::openMappedInputStream(*doc, file, encoding);
    if (!in) {
      state.SkipWithError("cannot map the file");
      close(file);
      break;
    }
    characters = 0;
    std::uint32_t sum = 0;
    for (int c; (c = vexa::readChar(*in)) != -1;) {
      sum += static_cast<std::uint32_t>(c);
      ++characters;
    }
    benchmark::DoNotOptimize(sum);
    vexa::releaseMappedSource(in->source, true);
    vexa::releaseInputStream(in);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["peak_heap_bytes"] = static_cast<double>(allocator.peak());
  vexa::releaseDocument(doc);
}

void BM_ReadUtf8(benchmark::State& state) {
  // Markup with accented letters, a euro sign and a dash: mostly one-byte
  // characters, as in real pages, with two- and three-byte sequences mixed in.
  static const std::string path = makeFile(
      "vexa_bench_utf8.html",
      "<p class=\"note\">Gr\xC3\xB6\xC3\x9F" "e, caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x93 price \xE2\x82\xAC" "5.</p>\n");
  readWholeFile(state, path, vexa::CharEncoding::Utf8);
}

void BM_ReadLatin1(benchmark::State& state) {
  static const std::string path =
      makeFile("vexa_bench_latin1.html", "<p class=\"note\">Gr\xF6\xDF" "e, caf\xE9 na\xEFve - price 5.</p>\n");
  readWholeFile(state, path, vexa::CharEncoding::Latin1);
}

}  // namespace

BENCHMARK(BM_ReadUtf8)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadLatin1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove((std::string(P_tmpdir) + "/vexa_bench_utf8.html").c_str());
  std::remove((std::string(P_tmpdir) + "/vexa_bench_latin1.html").c_str());
  return 0;
}
