// The record-store readers on large stores of one and of many contacts.
#include <benchmark/benchmark.h>

#include "core/history.h"
#include "support/generated_histories.h"
#include "readers/record_stores.h"
#include "support/temp_dir.h"

namespace {

// Times LoadMotorolaRMS on a generated store of 50,000 messages; the benchmark argument is the
// number of contacts they are spread over, 1 or 2000.
void LoadMotorolaStores(benchmark::State& state) {
    TempDir dir;
    const std::string bytes = gen::MotorolaRMS(50'000, static_cast<std::size_t>(state.range(0)));
    const std::string path = dir.Write("history.rms", bytes);
    for (auto _ : state) {
        // A new history for each pass, so that no pass starts with messages already loaded.
        THistory h;
        LoadMotorolaRMS(h, path);
        benchmark::DoNotOptimize(h.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadMotorolaStores)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
