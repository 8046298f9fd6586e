// Whole conversions of generated histories compared byte for byte with the
// files and logs that the program wrote before its store, readers and export
// were made fast (tests/data/identity/<case>/): the output files, the backup
// copies, the log and the viewer's text of each case.
//
// To write the expected files anew (only when the output is meant to
// change), run the test with TRAMLO_WRITE_EXPECTED set to 1: every case then
// writes its files into its folder under tests/data/identity instead of
// comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/reader_choice.h"
#include "app/viewer.h"
#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "qip/export.h"
#include "support/generated_histories.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using TFiles = std::map<std::string, std::string>;  // relative name -> bytes

// Every file below Folder by its name relative to it.
TFiles FilesBelow(const std::string& Folder) {
    TFiles files;
    for (const auto& e : fs::recursive_directory_iterator(Folder))
        if (e.is_regular_file()) files[fs::relative(e.path(), Folder).generic_string()] = TempDir::Read(e.path().string());
    return files;
}

std::string Joined(const std::vector<std::string>& Lines) {
    std::string s;
    for (const std::string& l : Lines) s += l + "\n";
    return s;
}

// One conversion of a source file into an output folder that may already
// hold files, then the viewer on the same source.
struct TCase {
    std::string Name;
    std::string SourceName;        // the source file's name (picks the reader)
    std::string Source;            // its bytes
    TFiles Existing;               // files in the output folder before the run
    TFileExistsMode FileExistsMode = TFileExistsMode::Replace;
    bool GenSeconds = false;
    bool MakeBackup = false;
};

// The files the case leaves: "out/..." for the output folder, "log.txt" for
// the log of the conversion and "view.txt" for the viewer's text, count and log.
TFiles Convert(const TCase& C) {
    TempDir dir;
    const std::string source = dir.Write(C.SourceName, C.Source);
    const std::string out = dir / "out";
    fs::create_directories(out);
    for (const auto& [name, bytes] : C.Existing) dir.Write("out/" + name, bytes);

    THistory h;
    LogCapture log;
    h.OnLog = log.Proc();
    h.Clock = [] { return EncodeDate(2010, 6, 1) + EncodeTime(12, 0, 0); };
    h.OwnNick = AnsiToUtf8(Ansi("Я"));
    h.GenSeconds = C.GenSeconds;
    h.MakeBackup = C.MakeBackup;
    LoadSourceFile(h, source, "Me");
    ExportQIP(h, out + "/", C.FileExistsMode);

    TFiles result;
    for (const auto& [name, bytes] : FilesBelow(out)) result["out/" + name] = bytes;
    result["log.txt"] = Joined(log.lines);

    THistory v;
    LogCapture viewLog;
    v.OnLog = viewLog.Proc();
    v.GenSeconds = C.GenSeconds;
    const TRenderResult r = ViewFile(v, source, Ansi("Я"), "Me", false);
    result["view.txt"] = r.Text + "\n" + std::to_string(r.Count) + "\n" + Joined(viewLog.lines);
    return result;
}

// Failures name the case, not its bytes.
[[maybe_unused]] void PrintTo(const TCase& C, std::ostream* Os) { *Os << C.Name; }

std::vector<gen::TGenMessage> Reversed(std::vector<gen::TGenMessage> m) {
    std::reverse(m.begin(), m.end());
    return m;
}

constexpr TFileExistsMode kReplace = TFileExistsMode::Replace;

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    // A QIP 2005 history in time order, through the text reader.
    cases.push_back({"in_order", "123456789.txt", gen::QIPHistory(gen::Messages(gen::Times(80, 11), 12)), {}, kReplace});

    // Records in reverse time order, three contacts, seconds generated.
    const std::vector<std::string> three = {"111", "222", "333"};
    cases.push_back({"reversed", "history.rms",
                     gen::MotorolaRMS(three, Reversed(gen::Messages(gen::Times(90, 21), 22, 3))), {}, kReplace, true});

    // Many contacts interleaved; two stores differ in letter case only, and
    // one identifier cannot be a file name.
    std::vector<std::string> many;
    for (std::size_t k = 0; k < 30; ++k) many.push_back(gen::ContactID(k));
    many[3] = "Abc";
    many[7] = "ABC";
    many[9] = "a:b";
    cases.push_back({"many_contacts", "history.rms", gen::MotorolaRMS(many, gen::Messages(gen::Times(150, 31), 32, 30)),
                     {}, kReplace});

    // Times to the minute with many messages in one minute, partly out of
    // order, seconds generated.
    std::vector<gen::TGenMessage> runs = gen::Messages(gen::Times(90, 41, 2), 42, 2);
    std::reverse(runs.begin() + 30, runs.begin() + 60);
    cases.push_back({"same_minute", "history.rms", gen::MotorolaRMS({"111", "222"}, runs, false), {}, kReplace, true});

    // Appending into existing files whose times interleave with the new
    // messages (equal times included), with backups; one contact has no file.
    const std::vector<std::int64_t> times = gen::Times(180, 51, 3);
    std::vector<std::int64_t> newTimes, oldTimes;
    for (std::size_t i = 0; i < times.size(); ++i) (i % 3 == 0 ? oldTimes : newTimes).push_back(times[i]);
    std::vector<gen::TGenMessage> old = gen::Messages(oldTimes, 53);
    TCase append{"append", "history.rms", gen::MotorolaRMS(three, gen::Messages(newTimes, 52, 3)), {}, TFileExistsMode::Append, false, true};
    append.Existing["111.txt"] = gen::QIPHistory({old.begin(), old.begin() + 30});
    append.Existing["333.txt"] = gen::QIPHistory({old.begin() + 30, old.end()});
    cases.push_back(append);

    // Skipping an existing file and writing the others.
    TCase skip{"skip", "history.rms", gen::MotorolaRMS(three, gen::Messages(gen::Times(60, 61), 62, 3)), {}, TFileExistsMode::Skip};
    skip.Existing["222.txt"] = gen::QIPHistory(gen::Messages(gen::Times(10, 63), 64));
    cases.push_back(skip);
    return cases;
}

class ByteIdentity : public ::testing::TestWithParam<TCase> {};

TEST_P(ByteIdentity, SameFilesLogAndViewAsBefore) {
    const TCase& c = GetParam();
    const fs::path expected = fs::path(TRAMLO_TEST_DATA) / "identity" / c.Name;
    const TFiles actual = Convert(c);
    if (std::getenv("TRAMLO_WRITE_EXPECTED")) {
        fs::remove_all(expected);
        for (const auto& [name, bytes] : actual) {
            fs::create_directories((expected / name).parent_path());
            std::ofstream(expected / name, std::ios::binary) << bytes;
        }
        GTEST_SKIP() << "expected files written to " << expected;
    }
    ASSERT_TRUE(fs::is_directory(expected)) << expected;
    const TFiles wanted = FilesBelow(expected.string());
    std::vector<std::string> names, wantedNames;
    for (const auto& f : actual) names.push_back(f.first);
    for (const auto& f : wanted) wantedNames.push_back(f.first);
    EXPECT_EQ(names, wantedNames);
    for (const auto& [name, bytes] : wanted) {
        const auto it = actual.find(name);
        if (it != actual.end()) {
            EXPECT_TRUE(it->second == bytes) << c.Name << ": " << name << " differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, ByteIdentity, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCase>& i) { return i.param.Name; });

}  // namespace
