// Appending to a contact's file: the export reads the file back, merges the
// source's messages in and writes the file again. Leaving out the messages
// that the file holds already adds one hash of each message of the file and
// one look-up per message of the source.
//
// The folder lies in memory (/dev/shm) where there is one, so that the
// disk's flush does not hide the cost of the comparison; TMPDIR chooses it
// otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/history.h"
#include "platform/datetime.h"
#include "qip/export.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFileMessages = 10'000;

TDateTime Minute(int i) { return EncodeDate(2008, 1, 1) + i / 1440.0; }

std::string Text(int i) {
    return "Сообщение номер " + std::to_string(i) + ", в нём немного текста, как обычно.\r\nИ вторая строка";
}

// Minute 2i holds message i of the file; odd minutes are free for new ones.
void AddFileMessages(THistory& History) {
    for (int i = 0; i < kFileMessages; ++i)
        History.AddMessage(i % 3 == 0, "123456789", "Собеседник", Text(i), Minute(2 * i));
}

// The existing file as the export writes it.
std::string ExistingFile(const TempDir& Dir) {
    THistory h;
    h.OwnNick = "Я";
    AddFileMessages(h);
    ExportQIP(h, Dir.path() + "/", TFileExistsMode::Replace);
    return TempDir::Read(Dir / "123456789.txt");
}

// Arguments: the option (0 off, 1 on) and the source: 0 as many new messages
// as the file holds and nothing else (every look-up misses), 1 the file's
// messages again and as many new ones (half of them repeats).
void MergeIntoExistingFile(benchmark::State& State) {
    const bool skip = State.range(0) != 0;
    const bool repeats = State.range(1) != 0;
    if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 0);
    const TempDir dir;
    const std::string existing = ExistingFile(dir);
    std::optional<THistory> h;
    for (auto _ : State) {
        State.PauseTiming();
        dir.Write("123456789.txt", existing);
        h.emplace();
        h->OwnNick = "Я";
        h->SkipDuplicates = skip;
        if (repeats) AddFileMessages(*h);
        for (int i = 0; i < kFileMessages; ++i)
            h->AddMessage(i % 2 == 0, "123456789", "Собеседник", Text(kFileMessages + i), Minute(2 * i + 1));
        State.ResumeTiming();
        ExportQIP(*h, dir.path() + "/", TFileExistsMode::Append);
    }
    State.SetItemsProcessed(State.iterations() * (repeats ? 3 : 2) * kFileMessages);
}
BENCHMARK(MergeIntoExistingFile)
    ->ArgNames({"skip_duplicates", "repeats"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    // On a shared machine the fastest repetition shows the cost best.
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
