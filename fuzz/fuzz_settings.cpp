// libFuzzer target of the settings file: the input is tramlo.ini. What is
// read keeps its bounds, and what is written back reads back the same (a
// value stored bare that is enclosed in quotes loses them, as it should).
#include <cstdlib>

#include "app/settings.h"
#include "fuzz_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Bounded(const std::string& s) { return s.size() <= 2047; }

// A string stored bare comes back the same unless it is enclosed in quotes.
bool SameBare(const std::string& before, const std::string& after) {
    if (before.size() >= 2 && before.front() == '"' && before.back() == '"')
        return after == before.substr(1, before.size() - 2);
    return after == before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WithInputFile(data, size, "tramlo.ini", [](const std::string& file) {
        const TSettings s = LoadSettings(file, "/opt/tramlo");
        for (const std::string* v : {&s.HistIn, &s.HistOut, &s.Nick, &s.InNick, &s.ForumUrl, &s.SiteUrl})
            Check(Bounded(*v));
        Check(s.FileExists >= -1 && s.FileExists <= 2);

        SaveSettings(file, s);
        const TSettings r = LoadSettings(file, "/other/");
        Check(r.HistIn == s.HistIn);  // stored in a pair of quotes of its own
        Check(SameBare(s.HistOut, r.HistOut) && SameBare(s.Nick, r.Nick) && SameBare(s.InNick, r.InNick) &&
              SameBare(s.ForumUrl, r.ForumUrl) && SameBare(s.SiteUrl, r.SiteUrl));
        Check(r.SubDirs == s.SubDirs && r.FileExists == s.FileExists && r.GenSec == s.GenSec &&
              r.Backup == s.Backup);
    });
    return 0;
}
