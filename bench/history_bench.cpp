// The history store: appending time-ordered messages costs one comparison
// each; out-of-order messages are put in place by one sort when read.
#include <benchmark/benchmark.h>

#include "core/history.h"

namespace {

void AddInOrder(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        THistory h;
        for (int i = 0; i < n; ++i) h.AddMessage(i % 2, "123456789", "nick", "some message text", i);
        benchmark::DoNotOptimize(h.Count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(AddInOrder)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oN);

void AddManyContacts(benchmark::State& state) {
    const auto contacts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        THistory h;
        for (int i = 0; i < 50'000; ++i)
            h.AddMessage(false, "contact" + std::to_string(i % contacts), "n", "t", i);
        benchmark::DoNotOptimize(h.Contacts().Count());
    }
}
BENCHMARK(AddManyContacts)->Arg(1)->Arg(100)->Arg(1000);

void AddReversed(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        THistory h;
        for (int i = 0; i < n; ++i) h.AddMessage(false, "1", "n", "t", n - i);
        benchmark::DoNotOptimize(h.Items(0).Time);
    }
    state.SetComplexityN(n);
}
BENCHMARK(AddReversed)->Range(1 << 8, 1 << 17)->Complexity(benchmark::oNLogN);

}  // namespace
