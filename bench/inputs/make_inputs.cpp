// Writes the inputs of bench/compare.sh into a folder:
//   first/123456789.txt   a QIP 2005 history of MESSAGES messages, one contact
//   second/123456789.txt  another one whose times interleave with the first
//   one/history.rms       a Motorola record store of STORE_MESSAGES messages, one contact
//   many/history.rms      the same messages spread over CONTACTS contacts
// Usage: make_inputs FOLDER [MESSAGES [STORE_MESSAGES [CONTACTS]]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/generated_histories.h"

namespace {

bool Write(const std::filesystem::path& Path, const std::string& Bytes) {
    std::filesystem::create_directories(Path.parent_path());
    std::FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::size_t Arg(int argc, char** argv, int i, std::size_t Default) {
    return argc > i ? std::strtoull(argv[i], nullptr, 10) : Default;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: make_inputs FOLDER [MESSAGES [STORE_MESSAGES [CONTACTS]]]\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t messages = Arg(argc, argv, 2, 1'000'000);
    const std::size_t storeMessages = Arg(argc, argv, 3, 200'000);
    const std::size_t contacts = Arg(argc, argv, 4, 2'000);
    if (messages == 0 || storeMessages == 0 || contacts == 0) {
        std::fputs("make_inputs: the counts must be positive\n", stderr);
        return 2;
    }

    std::string first, second;
    gen::InterleavedHistories(messages, first, second);
    const bool ok = Write(folder / "first" / "123456789.txt", first) &&
                    Write(folder / "second" / "123456789.txt", second) &&
                    Write(folder / "one" / "history.rms", gen::MotorolaRMS(storeMessages, 1)) &&
                    Write(folder / "many" / "history.rms", gen::MotorolaRMS(storeMessages, contacts));
    if (!ok) {
        std::fprintf(stderr, "make_inputs: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
