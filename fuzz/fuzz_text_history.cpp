// libFuzzer target of the text export reader. The first byte of the input
// chooses the file name (bit 0: mip_hist_1.txt, else jimm_hist_1.txt); the
// rest is the file. Exceptions of the program's classes (a time of a QIP 2005
// file that does not convert, a file that cannot be read) are expected outcomes.
#include "fuzz_file.h"
#include "platform/exceptions.h"
#include "readers/text_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* name = (data[0] & 1) ? "mip_hist_1.txt" : "jimm_hist_1.txt";
    fuzz::ReadAsFile(data + 1, size - 1, name, [](THistory& history, const std::string& file) {
        try {
            LoadTextHistory(history, file, "Bob");
        } catch (const Exception&) {
        }
    });
    return 0;
}
