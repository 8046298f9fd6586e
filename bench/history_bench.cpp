// The history store: appending time-ordered messages costs one comparison
// each; out-of-order messages are put in place by one sort when read; growing
// the store moves the messages it holds.
#include <benchmark/benchmark.h>

#include "core/history.h"
#include "support/generated_histories.h"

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

// Growth with texts too long to live inside their string objects, as most
// message texts are: every growth step used to copy each of them.
void GrowWithLongTexts(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const std::string text = "a message text that is long enough to need memory of its own";
    for (auto _ : state) {
        THistory h;
        for (int i = 0; i < n; ++i) h.AddMessage(i % 2, "123456789", "a nick of some length", text, i);
        benchmark::DoNotOptimize(h.Capacity());
    }
    state.SetComplexityN(n);
}
BENCHMARK(GrowWithLongTexts)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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

// What an append does to the store: the new messages in time order, then
// the old file's messages, whose times interleave with them.
void AddInterleaved(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const std::vector<std::int64_t> times = gen::Times(2 * static_cast<std::size_t>(n), 1);
    const std::string text = "a message text that is long enough to need memory of its own";
    for (auto _ : state) {
        THistory h;
        for (int half = 0; half < 2; ++half)
            for (int i = half; i < 2 * n; i += 2)
                h.AddMessage(false, "123456789", "nick", text, static_cast<double>(times[static_cast<std::size_t>(i)]));
        benchmark::DoNotOptimize(h.Items(0).Time);
    }
    state.SetComplexityN(n);
}
BENCHMARK(AddInterleaved)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace
