// libFuzzer target of the settings file: the input is tramlo.ini. What is
// read keeps its bounds, and what is written back reads back the same (a
// value stored bare loses the blanks at its ends and enclosing quotes, as
// every value read does).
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

// A string stored bare comes back as the reader sees any value: without the
// blanks and tabs at its ends, and without a pair of quotes enclosing it.
bool SameBare(const std::string& before, const std::string& after) {
    const std::size_t first = before.find_first_not_of(" \t");
    std::string seen = first == std::string::npos ? std::string()
                                                  : before.substr(first, before.find_last_not_of(" \t") - first + 1);
    if (seen.size() >= 2 && seen.front() == '"' && seen.back() == '"') seen = seen.substr(1, seen.size() - 2);
    return after == seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WithInputFile(data, size, "tramlo.ini", [](const std::string& file) {
        const TSettings s = LoadSettings(file, "/opt/tramlo");
        for (const std::string* v : {&s.Nick, &s.InNick, &s.ForumUrl, &s.SiteUrl}) Check(Bounded(*v));
        Check(BoundedPath(s.HistIn) && BoundedPath(s.HistOut));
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
