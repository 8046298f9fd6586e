// libFuzzer target of the quoted file list of the source field: the input is
// the field's text, in which "@" stands for a private folder that holds the
// files "a", "b" and "c d". Every name comes from between a pair of quotes,
// and a list that is accepted is made of exactly its quoted names, each of an
// existing file, and one separator after each but perhaps the last.
#include <cstdlib>
#include <fstream>

#include "app/discovery.h"
#include "fuzz_file.h"
#include "platform/files.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// The private folder with the files, with its separator.
const std::string& Folder() {
    static const std::string folder = [] {
        for (const char* name : {"a", "b", "c d"}) std::ofstream(fuzz::PrivateFolder() + "/" + name) << "x";
        return fuzz::PrivateFolder() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '@') text += Folder();
        else text += static_cast<char>(data[i]);
    }
    TFileList list;
    const bool ok = ParseFileList(text, list);
    Check(!text.empty() || !ok);
    Check(list.size() <= text.size() / 2);
    for (const std::string& name : list) Check(name.find('"') == std::string::npos);
    if (!ok) return 0;
    std::size_t pos = 0;
    for (const std::string& name : list) {
        Check(FileExists(name));
        Check(text.compare(pos, name.size() + 2, '"' + name + '"') == 0);
        pos += name.size() + 2;
        if (pos < text.size()) ++pos;
    }
    Check(pos == text.size());
    return 0;
}
