// Seeds of fuzz_settings (settings files as the window writes them, and odd
// ones) and of fuzz_file_list (source fields as the file picker writes them,
// "@" standing for the target's folder).
#include "seed_registry.h"

namespace {

std::vector<TSeed> SettingsSeeds() {
    const std::string t = "fuzz_settings";
    const std::string written =
        "[paths]\r\njimm=\"\"/home/u/a.rms\" \"/home/u/b.txt\"\"\r\nqip=/home/u/out/\r\nsubdirs=1\r\n\r\n"
        "[nicks]\r\nuser=\xC2\xE0\xF1\xFF\r\ninner=\xDF\r\n\r\n"
        "[options]\r\nfile_exists=2\r\ngensec=0\r\nbackup=1\r\n"
        "\r\n[links]\r\nforum=https://forum.example.org/smaper-java\r\nsite=https://wexlor.example.org/\r\n";
    const std::string odd =
        "; comment\n  [ NICKS ]  tail\nUSER = \"\"Bob\"\" \r\n[nicks]\ninner=x\n[options]\rfile_exists=0x2\n"
        "gensec=abc\nbackup\n=1\n[paths\nqip=\"/a\"\r\r\n";
    return {
        {t, "written", written},
        {t, "odd", odd},
        {t, "long_value", "[nicks]\r\nuser=\"" + std::string(3000, 'n') + "\"\r\n"},
        {t, "empty", ""},
    };
}

std::vector<TSeed> FileListSeeds() {
    const std::string t = "fuzz_file_list";
    return {
        {t, "two", "\"@a\" \"@b\""},
        {t, "blank_in_name", "\"@c d\" \"@a\" "},
        {t, "no_separator", "\"@a\"\"@b\""},
        {t, "missing", "\"@a\" \"@missing\""},
        {t, "folder", "\"@\""},
        {t, "unclosed", "\"@a"},
    };
}

const TSeedGroup kSettingsSeeds(SettingsSeeds);
const TSeedGroup kFileListSeeds(FileListSeeds);

}  // namespace
