// libFuzzer target of the settings file: the input is tramlo.ini. What is
// read keeps its bounds, and what is written back reads back exactly.
#include <cstdlib>

#include "app/settings.h"
#include "fuzz_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Bounded(const std::string& s) { return s.size() <= 2047; }
// A path of an ANSI file comes as the system's name: up to three bytes of
// UTF-8 for each character.
bool BoundedPath(const std::string& s) { return s.size() <= 3 * 2047; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WithInputFile(data, size, "tramlo.ini", [](const std::string& file) {
        const TSettings s = LoadSettings(file, "/opt/tramlo");
        for (const std::string* v : {&s.Nick, &s.InNick, &s.ForumUrl, &s.SiteUrl}) Check(Bounded(*v));
        Check(BoundedPath(s.HistIn) && BoundedPath(s.HistOut));
        Check(s.FileExistsMode == TFileExistsMode::Append || s.FileExistsMode == TFileExistsMode::Replace ||
              s.FileExistsMode == TFileExistsMode::Skip);

        SaveSettings(file, s);
        const TSettings r = LoadSettings(file, "/other/");
        Check(r.HistIn == s.HistIn && r.HistOut == s.HistOut && r.Nick == s.Nick && r.InNick == s.InNick &&
              r.ForumUrl == s.ForumUrl && r.SiteUrl == s.SiteUrl);
        Check(r.SubDirs == s.SubDirs && r.FileExistsMode == s.FileExistsMode && r.GenSeconds == s.GenSeconds &&
              r.MakeBackup == s.MakeBackup && r.SkipDuplicates == s.SkipDuplicates);
    });
    return 0;
}
