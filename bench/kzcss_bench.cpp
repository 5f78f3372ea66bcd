// Throughput of the filter on real style sheets, beside other CSS parsers
// on the same in-memory bytes.
//
//   kzcss_bench [--corpus=DIR] [google benchmark flags]
//
// DIR defaults to tests/data/corpus, whose all.css is made from its sheets
// in the order of its SOURCES.md. After the runs
// a table gives, per file, KZ_Import's throughput as a multiple of each
// peer's, the scaling of the import with the sheet's size, and the peak heap
// of one import of the largest file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "corpus.h"
#include "heap_stats.h"
#include "kzcss/kzcss.h"
#include "model/stylesheet.h"
#include "peer_parsers.h"
#include "reader/css_reader.h"
#include "support/entry_points.h"

namespace kzcss::bench {
namespace {

std::vector<uint8_t> ImportToBytes(const std::string& text, uint16_t* status) {
  kzcss::testing::ImportedBlock imported =
      kzcss::testing::ImportAndCopy(kzcss::testing::LinkedEntryPoints(), text.c_str());
  *status = imported.fault.empty() ? imported.status : uint16_t{KZ_STATUS_FAILED};
  return imported.bytes;
}

void Reader(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    Stylesheet sheet;
    benchmark::DoNotOptimize(ParseStylesheet(text->c_str(), sheet));
    benchmark::DoNotOptimize(sheet.rules().size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

void Import(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    KzHandle result = nullptr;
    if (KZ_Import(0, 0, text->c_str(), &result, 0, 0) != KZ_STATUS_OK) {
      state.SkipWithError("import failed");
      break;
    }
    KzGlobalFree(result);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

void ByteLoop(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    size_t hits = 0;
    for (char c : *text) hits += c == '{' || c == '}' || c == ';' || c == '@' || c == '/';
    benchmark::DoNotOptimize(hits);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

void Peer(benchmark::State& state, const std::string* text, size_t (*parse)(const std::string&)) {
  for (auto _ : state) benchmark::DoNotOptimize(parse(*text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}

KzHandle CopyToGlobal(const std::vector<uint8_t>& bytes) {
  KzHandle h = KzGlobalAlloc(KZ_GMEM_MOVEABLE, bytes.size());
  std::memcpy(KzGlobalLock(h), bytes.data(), bytes.size());
  KzGlobalUnlock(h);
  return h;
}

// Export changes records in place, so every iteration gets a fresh copy of
// the block; the copy is not timed.
void Export(benchmark::State& state, const std::vector<uint8_t>* block, int64_t records,
            bool toFile) {
  int fd = -1;
  if (toFile) {
    char path[] = "/tmp/kzcss_bench_XXXXXX";
    fd = mkstemp(path);
    unlink(path);
  }
  int64_t outputBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KzHandle input = CopyToGlobal(*block);
    if (fd >= 0) lseek(fd, 0, SEEK_SET);
    state.ResumeTiming();
    KzHandle result = nullptr;
    uint32_t size = 0;
    const uint16_t status = KZ_Export(input, fd >= 0 ? fd : -1, &result, nullptr, &size);
    state.PauseTiming();
    if (status != KZ_STATUS_OK) {
      KzGlobalFree(input);
      state.SkipWithError(("export failed with status " + std::to_string(status)).c_str());
      break;
    }
    outputBytes += size;
    if (result != nullptr) KzGlobalFree(result);
    KzGlobalFree(input);
    state.ResumeTiming();
  }
  if (fd >= 0) close(fd);
  state.SetItemsProcessed(int64_t(state.iterations()) * records);
  state.SetBytesProcessed(outputBytes);
}

// Collects bytes per second by benchmark name, preferring medians when
// repetitions were asked for.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // The registered name, without the suffixes of options such as min_time.
      const std::string name = run.run_name.function_name;
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end() && (median || !rates_.count(name)))
        rates_[name] = it->second.value;
      if (median || !seconds_.count(name)) seconds_[name] = run.GetAdjustedRealTime();
    }
  }
  double Rate(const std::string& name) const {
    auto it = rates_.find(name);
    return it == rates_.end() ? 0 : it->second;
  }
  double Seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> rates_;
  std::map<std::string, double> seconds_;
};

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

// The page faults of one import of `text` after a first one: memory that
// the allocator gave back to the system between calls comes back zeroed,
// one fault per page, and that system time is part of the import's time.
long FaultsPerImport(const std::string& text) {
  long faults = 0;
  for (int call = 0; call < 2; ++call) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    KzHandle result = nullptr;
    KZ_Import(0, 0, text.c_str(), &result, 0, 0);
    KzGlobalFree(result);
    getrusage(RUSAGE_SELF, &after);
    faults = after.ru_minflt - before.ru_minflt;
  }
  return faults;
}

}  // namespace
}  // namespace kzcss::bench

int main(int argc, char** argv) {
  using namespace kzcss::bench;
  std::string corpus = KZCSS_DEFAULT_CORPUS;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
      corpus = argv[i] + 9;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());

  static std::vector<CorpusFile> files = LoadCorpus(corpus);
  if (files.empty()) {
    std::fprintf(stderr, "kzcss_bench: no .css files in %s\n", corpus.c_str());
    return 1;
  }
  const CorpusFile* largest = &files[0];
  for (const CorpusFile& f : files) {
    if (f.text.size() > largest->text.size()) largest = &f;
    benchmark::RegisterBenchmark(("reader/" + f.name).c_str(), Reader, &f.text);
    benchmark::RegisterBenchmark(("import/" + f.name).c_str(), Import, &f.text);
    if (HavePeers()) {
      benchmark::RegisterBenchmark(("litehtml/" + f.name).c_str(), Peer, &f.text,
                                   &ParseWithLitehtml);
      benchmark::RegisterBenchmark(("mycss/" + f.name).c_str(), Peer, &f.text, &ParseWithMyCss);
    }
  }
  benchmark::RegisterBenchmark(("byteloop/" + largest->name).c_str(), ByteLoop, &largest->text);

  // Scaling: the largest file repeated with distinct selectors per copy.
  static std::vector<std::string> scaled;
  for (int copies : {1, 4, 16})
    scaled.push_back(RepeatWithDistinctSelectors(largest->text, copies));
  for (size_t i = 0; i < scaled.size(); ++i) {
    benchmark::RegisterBenchmark(("import_scaled/x" + std::to_string(1 << (2 * i))).c_str(), Import,
                                 &scaled[i])
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);  // several iterations even of the largest
  }

  // Export of the block that the import of the largest file gives.
  uint16_t status = 0;
  static std::vector<uint8_t> importBlock = ImportToBytes(largest->text, &status);
  static std::vector<uint8_t> exportBlock;
  int64_t records = 0;
  if (status == KZ_STATUS_OK) {
    exportBlock = WrapAsExportInput(importBlock, &records);
    benchmark::RegisterBenchmark(("export_memory/" + largest->name).c_str(), Export, &exportBlock,
                                 records, false);
    benchmark::RegisterBenchmark(("export_file/" + largest->name).c_str(), Export, &exportBlock,
                                 records, true);
  }

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Peak heap of one import beyond its input and result block.
  size_t peakOverInput = 0;
  {
    const size_t before = HeapBytesInUse();
    ResetHeapPeak();
    KzHandle result = nullptr;
    KZ_Import(0, 0, largest->text.c_str(), &result, 0, 0);
    peakOverInput = HeapPeakBytes() - before;
    KzGlobalFree(result);
  }

  std::printf("\nKZ_Import throughput as a multiple of each peer's (same bytes, in memory)\n");
  std::printf("%-36s %10s %10s %8s %10s %8s %10s %8s\n", "file", "import", "litehtml", "ratio",
              "mycss", "ratio", "reader", "r/mycss");
  for (const CorpusFile& f : files) {
    const double imp = reporter.Rate("import/" + f.name) / 1e6;
    const double lite = reporter.Rate("litehtml/" + f.name) / 1e6;
    const double my = reporter.Rate("mycss/" + f.name) / 1e6;
    const double rd = reporter.Rate("reader/" + f.name) / 1e6;
    if (imp == 0 && rd == 0) continue;
    std::printf("%-36s %8.1fMB %8.1fMB %7.1fx %8.1fMB %7.2fx %8.1fMB %7.2fx\n", f.name.c_str(), imp,
                lite, Ratio(imp, lite), my, Ratio(imp, my), rd, Ratio(rd, my));
  }
  const double x1 = reporter.Seconds("import_scaled/x1");
  const double x16 = reporter.Seconds("import_scaled/x16");
  if (x1 > 0) {
    const long faults1 = FaultsPerImport(scaled.front());
    const long faults16 = FaultsPerImport(scaled.back());
    std::printf("scaling: 16 copies take %.2f times one copy (page faults per call: %ld and %ld)\n",
                x16 / x1, faults1, faults16);
  }
  std::printf("byte loop on %s: %.1f MB/s\n", largest->name.c_str(),
              reporter.Rate("byteloop/" + largest->name) / 1e6);
  std::printf("peak heap of one import of %s beyond its input: %.2f MB (%.2f x input)\n",
              largest->name.c_str(), peakOverInput / 1e6,
              double(peakOverInput) / double(largest->text.size()));
  benchmark::Shutdown();
  return 0;
}
