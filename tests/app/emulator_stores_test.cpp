// The record stores of the J2ME emulators, converted as a user converts
// them: every layout's folder gives the files that the same stores give in
// a Motorola record-store file, names come back from each emulator's
// escaping, and a damaged record or store costs only itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/conversion_run.h"
#include "app/reader_choice.h"
#include "app/viewer.h"
#include "core/log.h"
#include "platform/cp1251.h"
#include "platform/files.h"
#include "support/emulator_builders.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

std::string Msg(int direction, const std::string& nick, const std::string& text, const std::string& date) {
    return rms::MessageRecord(direction, nick, text, date);
}

// Two histories, options with the own nick in record 2 and a game's store;
// record 3 of hist111 is deleted and record 5 is empty.
const std::vector<emu::Store> kStores = {
    {"hist111",
     {{1, Msg(0, "Ann", "hello", "05.03.2008 07:15:42")},
      {2, Msg(1, "me", "hi, Ann", "05.03.2008 07:16")},
      {4, Msg(0, "Ann", "same minute\nlater", "05.03.2008 07:16")},
      {5, ""}}},
    {"scores", {{1, std::string("\x05\x00\x01top", 6)}, {2, Msg(0, "not", "a history", "01.01.2008 00:00")}}},
    {"options",
     {{1, rms::OptionsRecord().Int(70, 5).Bytes()}, {2, rms::OptionsRecord().String(1, "111").String(54, "Tester").Bytes()}}},
    {"hist222", {{1, Msg(0, "Bob", "hey", "06.03.2008 10:00")}, {2, Msg(1, "me", "yo", "06.03.2008 10:01:05")}}},
};

// The same stores in a Motorola record-store file.
std::string MotorolaFile(const std::vector<emu::Store>& Stores) {
    rms::MotorolaRmsFile f;
    for (std::size_t k = 0; k < Stores.size(); ++k) f.Store(static_cast<std::int32_t>(k + 1), Stores[k].name);
    for (std::size_t k = 0; k < Stores.size(); ++k)
        for (const emu::Record& r : Stores[k].records) f.Record(static_cast<std::int32_t>(k + 1), r.id, r.data);
    return f.Bytes();
}

struct TLayout {
    const char* name;
    std::string midletFolder;  // where the emulator keeps the MIDlet's stores, below the copied tree
    std::function<emu::Files(const std::vector<emu::Store>&)> files;
    std::string hist111;  // the main file of the store hist111, in the MIDlet's folder
};

std::string PlusBase(const std::string& Name) { return emu::FreeJ2mePlusBase("Jimm", "Jimm Project", Name); }

const TLayout kLayouts[] = {
    {"J2meLoader", "J2ME-Loader/data/Jimm", [](const auto& s) { return emu::J2meLoader(s); }, "hist111.rsh"},
    {"J2meLoaderBefore2020", "J2ME-Loader/data/Jimm", [](const auto& s) { return emu::J2meLoader(s, false); },
     "hist111.rsh"},
    {"KEmulator", "KEmulator/rms/" + emu::KEmulatorName("Jimm Project_Jimm"), emu::KEmulator,
     emu::KEmulatorName("hist111") + "/idx"},
    {"KEmulator103", "KEmulator/rms/Nokia_240x320", emu::KEmulatorOld, ".hist111/hist111.idx"},
    {"MicroEmulator204", ".microemulator/suite-Jimm", emu::MicroEmulatorOld, "hist111.rs"},
    {"MicroEmulator30", ".microemulator/suite-Jimm", emu::MicroEmulator, "hist111.rms"},
    {"FreeJ2meA", "freej2me/rms/Jimm", [](const auto& s) { return emu::FreeJ2me(s, emu::FreeJ2meLayout::A); },
     "hist111"},
    {"FreeJ2mePlusB", "freej2me/rms/Jimm", [](const auto& s) { return emu::FreeJ2me(s, emu::FreeJ2meLayout::B); },
     "hist111"},
    {"FreeJ2mePlusC", "freej2me/rms/Jimm", [](const auto& s) { return emu::FreeJ2me(s, emu::FreeJ2meLayout::C); },
     "hist111"},
    {"FreeJ2mePlusD", "freej2me/rms/Jimm", [](const auto& s) { return emu::FreeJ2mePlus(s); },
     PlusBase("hist111") + ".rms"},
    {"WirelessToolkit", "WTK23/appdb/DefaultColorPhone", [](const auto& s) { return emu::Wtk(s, true); },
     emu::WtkName("hist111")},
};

using TFiles = std::map<std::string, std::string>;

TFiles FilesBelow(const std::string& Folder) {
    TFiles files;
    for (const auto& e : fs::recursive_directory_iterator(FsPath(Folder)))
        if (e.is_regular_file()) files[Utf8Of(fs::relative(e.path(), FsPath(Folder)))] = TempDir::Read(Utf8Of(e.path()));
    return files;
}

class EmulatorStores : public ::testing::TestWithParam<TLayout> {
protected:
    // Writes the stores into the layout's MIDlet folder below Root.
    std::string WriteMidlet(const std::string& Root, const std::vector<emu::Store>& Stores) {
        const std::string midlet = Root + "/" + GetParam().midletFolder;
        for (const auto& [path, bytes] : GetParam().files(Stores)) {
            fs::create_directories(FsPath(dir / (midlet + "/" + path)).parent_path());
            dir.Write(midlet + "/" + path, bytes);
        }
        return dir / midlet;
    }

    // A run over Source (sub-folders searched) into Out, the own nick taken
    // from the history; the log.
    std::vector<std::string> Convert(const std::string& Source, const std::string& Out) {
        THistory h;
        LogCapture log;
        h.OnLog = log.Proc();
        TRunFields f;
        f.HistIn = Source;
        f.SubDirs = true;
        f.HistOut = Out + kPathDelim;
        f.Nick = "Me";
        f.InNick = "Me";
        f.NickFromHistory = true;
        EXPECT_EQ(RunConversion(h, f), 0);
        return log.lines;
    }

    TempDir dir;
};

TEST_P(EmulatorStores, FolderConvertsAsTheSameStoresOfAMotorolaFile) {
    WriteMidlet("copy", kStores);
    fs::create_directories(FsPath(dir / "phone"));
    dir.Write("phone/stores.rms", MotorolaFile(kStores));
    const auto emulatorLog = Convert(dir / "copy", dir / "out-emulator");
    Convert(dir / "phone", dir / "out-phone");

    const TFiles expected = FilesBelow(dir / "out-phone");
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_THAT(expected.at("111.txt"), HasSubstr("Tester ("));  // the nick of options
    EXPECT_EQ(FilesBelow(dir / "out-emulator"), expected);
    for (const std::string& line : emulatorLog) EXPECT_EQ(LogEntryKind(Ansi(line)), TLogKind::Note) << line;
    EXPECT_THAT(emulatorLog, Contains("[S] Найдено файлов: 1"));
    EXPECT_THAT(emulatorLog, Contains(HasSubstr("\tЭмулятор: ")));
    EXPECT_THAT(emulatorLog, Contains("\tНайдено историй: 2"));
}

// The viewer shows one store picked by its main file, with the own nick of
// its MIDlet's options store, as it shows the same store of a phone.
TEST_P(EmulatorStores, ViewerShowsTheStoreOfItsMainFile) {
    const std::string midlet = WriteMidlet("copy", kStores);
    const std::string phone = dir.Write("hist111.rms", MotorolaFile({kStores[0], kStores[2]}));
    THistory h;
    const TRenderResult expected = ViewFile(h, phone, "Me", "Me", true);
    ASSERT_EQ(expected.Count, 3);
    const TRenderResult shown = ViewFile(h, midlet + kPathDelim + GetParam().hist111, "Me", "Me", true);
    EXPECT_EQ(shown.Count, 3);
    EXPECT_EQ(shown.Text, expected.Text);
}

// A game's folder holds no history: no error.
TEST_P(EmulatorStores, GamesFolderHoldsNoMessages) {
    const std::string midlet = WriteMidlet("copy", {kStores[1]});
    THistory h;
    LogCapture log;
    h.OnLog = log.Proc();
    LoadSourceFile(h, midlet, "Me");
    EXPECT_EQ(h.Count(), 0);
    EXPECT_THAT(log.lines, Contains("В файле '" + ExtractFileName(midlet) + "' сообщения не найдены."));
}

// Failures name the layout, not its bytes.
[[maybe_unused]] void PrintTo(const TLayout& L, std::ostream* Os) { *Os << L.name; }

INSTANTIATE_TEST_SUITE_P(Layouts, EmulatorStores, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Store names that each emulator writes into its file names in its own way
// come back whole: the contact is the rest of the name.
TEST(EmulatorStoreNames, EachEmulatorsEscapingIsUndone) {
    const std::string one = Msg(0, "x", "y", "01.01.2008 12:00");
    const struct {
        const char* what;
        std::string name;
        emu::Files files;
        std::string contact;  // UTF-8
    } cases[] = {
        // J2ME Loader removes / \ : * ? " < > | from the name.
        {"J2ME Loader", "hist12:34", emu::J2meLoader({{"hist12:34", {{1, one}}}}), "1234"},
        {"J2ME Loader, Cyrillic", "histЖук", emu::J2meLoader({{"histЖук", {{1, one}}}}), "Жук"},
        // KEmulator: Base64 with "-" for "/".
        {"KEmulator", "hist??", emu::KEmulator({{"hist??", {{1, one}}}}), "??"},
        {"KEmulator, Cyrillic", "histЖук", emu::KEmulator({{"histЖук", {{1, one}}}}), "Жук"},
        {"KEmulator 1.0.3", "histЖук", emu::KEmulatorOld({{"histЖук", {{1, one}}}}), "Жук"},
        // MicroEmulator: _%%<code>%%_.
        {"MicroEmulator", "hist1=2", emu::MicroEmulatorOld({{"hist1=2", {{1, one}}}}), "1=2"},
        {"MicroEmulator, Cyrillic", "histЖук", emu::MicroEmulator({{"histЖук", {{1, one}}}}), "Жук"},
        {"FreeJ2ME", "histЖук", emu::FreeJ2me({{"histЖук", {{1, one}}}}, emu::FreeJ2meLayout::C), "Жук"},
        // FreeJ2ME-Plus: a hash and lower-cased Base64; the name is inside.
        {"FreeJ2ME-Plus", "histAbc", emu::FreeJ2mePlus({{"histAbc", {{1, one}}}}), "Abc"},
        // The toolkit: # before a capital, %xxxx for anything but a-z and 0-9.
        {"Wireless Toolkit", "histAb=Ж", emu::Wtk({{"histAb=Ж", {{1, one}}}}), "Ab=Ж"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Each in the folder where its emulator keeps it.
        const std::string midlet = std::string(c.what).starts_with("MicroEmulator") ? "suite-Jimm"
                                   : std::string(c.what).starts_with("FreeJ2ME")   ? "rms/Jimm"
                                                                                   : "Jimm";
        for (const auto& [path, bytes] : c.files) {
            fs::create_directories(FsPath(dir / (midlet + "/" + path)).parent_path());
            dir.Write(midlet + "/" + path, bytes);
        }
        THistory h;
        LoadSourceFile(h, dir / midlet, "Me");
        ASSERT_EQ(h.Contacts().Count(), 1);
        EXPECT_EQ(AnsiToUtf8(h.Contacts()[0]), c.contact);
    }
}

// A record file that cannot be read costs that record; a history store
// whose index cannot be read costs that store; both are errors.
TEST(EmulatorStoreDamage, ADamagedRecordOrStoreCostsOnlyItself) {
    TempDir dir;
    fs::create_directories(FsPath(dir / "Jimm"));
    for (const auto& [path, bytes] : emu::J2meLoader(kStores)) dir.Write("Jimm/" + path, bytes);
    const std::string two = TempDir::Read(dir / "Jimm/hist111.2.rsr");
    dir.Write("Jimm/hist111.2.rsr", two.substr(0, two.size() - 3));
    dir.Write("Jimm/hist111.1.rsr", std::string("\0\0\0\1", 4));
    THistory h;
    LogCapture log;
    h.OnLog = log.Proc();
    LoadSourceFile(h, dir / "Jimm", "Me");
    EXPECT_EQ(h.Count(), 3);
    EXPECT_THAT(log.lines, Contains("Ошибка при чтении записи hist111:1 (Read beyond end of file)"));
    EXPECT_THAT(log.lines, Contains("Ошибка при чтении записи hist111:2 (Incorrect length)"));

    TempDir k;
    const std::string suite = emu::KEmulatorName("Jimm Project_Jimm");
    for (const auto& [path, bytes] : emu::KEmulator(kStores)) {
        fs::create_directories(FsPath(k / (suite + "/" + path)).parent_path());
        k.Write(suite + "/" + path, bytes);
    }
    const std::string store = emu::KEmulatorName("hist222");
    k.Write(suite + "/" + store + "/idx", "");
    fs::remove(FsPath(k / (suite + "/" + emu::KEmulatorName("hist111") + "/4.rms")));
    log.lines.clear();
    LoadSourceFile(h, k / suite, "Me");
    EXPECT_EQ(h.Count(), 2);
    EXPECT_THAT(log.lines, Contains("Ошибка при чтении файла " + store + ", Incorrect length"));
    EXPECT_THAT(log.lines, Contains(HasSubstr("Ошибка при чтении записи hist111:4 (Cannot open file ")));
    for (const std::string& line : log.lines) {
        if (line.starts_with("Ошибка")) {
            EXPECT_EQ(LogEntryKind(Ansi(line)), TLogKind::Failure) << line;
        }
    }
}

// What a record-store file holds decides its reader before its name: a
// Sony Ericsson store saved as .RMS is converted (its contact is its name,
// as the Sony Ericsson layout takes it), a cut Virtual Corelet history store
// is an error.
TEST(RecordStoreContent, ContentDecidesBeforeTheName) {
    TempDir dir;
    const std::string se = rms::SonyEricssonFile()
                               .Record(Msg(0, "Ann", "hello there", "05.03.2008 07:15:42"))
                               .Record(Msg(1, "me", "hi", "05.03.2008 07:16"))
                               .Bytes();
    THistory h;
    LogCapture log;
    h.OnLog = log.Proc();
    LoadSourceFile(h, dir.Write("643822096.RMS", se), "Me");
    ASSERT_EQ(h.Count(), 2);
    EXPECT_EQ(h.Items(0).Contact, "643822096.RMS");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // A J2ME Loader record file of no known kind holds no messages.
    LoadSourceFile(h, dir.Write("hist1.1.rsr", emu::J2meLoader(kStores)[1].second), "Me");
    EXPECT_EQ(h.Count(), 0);
    EXPECT_THAT(log.lines, Contains("В файле 'hist1.1.rsr' сообщения не найдены."));
}

}  // namespace
