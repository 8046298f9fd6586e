// libFuzzer target of the text export reader. The first byte of the input
// chooses the file name (its two low bits: jimm_hist_1.txt, mip_hist_1.txt,
// hist_1_1312.txt, J[i]mm_hist_1.txt); the
// rest is the file. Exceptions of the program's classes (a time of a QIP 2005
// file that does not convert, a file that cannot be read) are expected outcomes.
#include "fuzz_file.h"
#include "platform/exceptions.h"
#include "readers/text_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"jimm_hist_1.txt", "mip_hist_1.txt", "hist_1_1312.txt", "J[i]mm_hist_1.txt"};
    const char* name = kNames[data[0] & 3];
    fuzz::ReadAsFile(data + 1, size - 1, name, [](THistory& history, const std::string& file) {
        try {
            LoadTextHistory(history, file, "Bob");
        } catch (const Exception&) {
        }
    });
    return 0;
}
