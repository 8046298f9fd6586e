// The folder search of a run over a tree holding a phone's dump and the
// folders of several emulators: each emulator's folder found once, its
// store files never matched by a mask.
#include "app/source_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/emulator_builders.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class SourceSearchTest : public ::testing::Test {
protected:
    SourceSearchTest() {
        const std::vector<emu::Store> stores = {
            {"hist1", {{1, rms::MessageRecord(0, "Ann", "hi", "05.03.2008 07:15")}}},
            {"options", {{2, rms::OptionsRecord().String(54, "Me").Bytes()}}},
        };
        Put("phone", {{"a.rms", rms::MotorolaRmsFile().Store(1, "hist1").Bytes()}, {"hist1.crms", ""}, {"x.d", ""}});
        Put("J2ME-Loader/data/Jimm", emu::J2meLoader(stores));
        Put("KEmulator/rms/" + kSuite, emu::KEmulator(stores));
        Put(".microemulator/suite-Jimm", emu::MicroEmulator(stores));
    }

    void Put(const std::string& Folder, const emu::Files& Files) {
        for (const auto& [path, bytes] : Files) {
            fs::create_directories(FsPath(dir / (Folder + "/" + path)).parent_path());
            dir.Write(Folder + "/" + path, bytes);
        }
    }

    const std::string kSuite = emu::KEmulatorName("Jimm Project_Jimm");
    TempDir dir;
};

TEST_F(SourceSearchTest, TwoEmulatorsAndAPhoneDump) {
    EXPECT_EQ(FindSources(dir.path(), true),
              (TFileList{dir / "phone/a.rms", dir / "phone/hist1.crms", dir / "phone/x.d",
                         dir / ".microemulator/suite-Jimm", dir / "J2ME-Loader/data/Jimm", dir / ("KEmulator/rms/" + kSuite)}));
}

// The user may pick an emulator's own folder without its sub-folders, or a
// MIDlet's or a store's folder.
TEST_F(SourceSearchTest, AnEmulatorsOwnFolderWithoutSubFolders) {
    const struct {
        std::string picked;
        TFileList found;
    } cases[] = {
        {"KEmulator/rms", {dir / ("KEmulator/rms/" + kSuite)}},
        {".microemulator", {dir / ".microemulator/suite-Jimm"}},
        {"J2ME-Loader/data", {dir / "J2ME-Loader/data/Jimm"}},
        {"J2ME-Loader/data/Jimm/", {dir / "J2ME-Loader/data/Jimm"}},
        {"KEmulator/rms/" + kSuite + "/" + emu::KEmulatorName("hist1"),
         {dir / ("KEmulator/rms/" + kSuite + "/" + emu::KEmulatorName("hist1"))}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FindSources(dir / c.picked, false), c.found) << c.picked;
}

}  // namespace
