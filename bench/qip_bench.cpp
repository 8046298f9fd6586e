// The QIP 2005 side: reading a history file, and the export of many
// contacts into new files, into existing ones (append) and as the viewer's
// text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/viewer.h"
#include "core/history.h"
#include "support/generated_histories.h"
#include "qip/export.h"
#include "qip/qip_history.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kStoreMessages = 50'000;

void LoadQIP(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    TempDir dir;
    std::string first, second;
    gen::InterleavedHistories(n, first, second);
    const std::string path = dir.Write("123456789.txt", first);
    for (auto _ : state) {
        THistory h;
        LoadQIPHistory(h, path);
        benchmark::DoNotOptimize(h.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * first.size()));
}
BENCHMARK(LoadQIP)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A store of kStoreMessages messages in time order, message i of contact
// i % contacts, as a record-store reader leaves it.
void FillStore(THistory& h, std::size_t contacts) {
    h.Clear();
    const auto messages = gen::Messages(gen::Times(kStoreMessages, 4), 5);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        std::string text;
        for (const std::string& l : messages[i].Lines) text += (text.empty() ? "" : "\n") + l;
        h.AddMessage(messages[i].Outgoing, gen::ContactID(i % contacts), "Анна", text,
                     static_cast<double>(messages[i].Time) / 86400 + 38000);
    }
}

void RemoveFiles(const TempDir& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
}

// Every contact's file is new.
void ExportNewFiles(benchmark::State& state) {
    THistory h;
    h.OwnNick = "Me";
    FillStore(h, static_cast<std::size_t>(state.range(0)));
    TempDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFiles(dir);
        state.ResumeTiming();
        ExportQIP(h, dir.path() + "/", TFileExistsMode::Replace);
    }
}
BENCHMARK(ExportNewFiles)->Arg(1)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every contact's file exists and is appended to.
void ExportAppend(benchmark::State& state) {
    const auto contacts = static_cast<std::size_t>(state.range(0));
    THistory h;
    h.OwnNick = "Me";
    TempDir old, dir;
    FillStore(h, contacts);
    ExportQIP(h, old.path() + "/", TFileExistsMode::Replace);
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFiles(dir);
        for (const auto& e : std::filesystem::directory_iterator(old.path()))
            std::filesystem::create_hard_link(e.path(), dir.path() / e.path().filename());
        FillStore(h, contacts);
        state.ResumeTiming();
        ExportQIP(h, dir.path() + "/", TFileExistsMode::Append);
    }
}
BENCHMARK(ExportAppend)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

void RenderManyContacts(benchmark::State& state) {
    THistory h;
    h.OwnNick = "Me";
    FillStore(h, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RenderText(h).Count);
}
BENCHMARK(RenderManyContacts)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
