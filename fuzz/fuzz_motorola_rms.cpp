// libFuzzer target of the reader of Motorola record-store files. A header,
// catalog or index that the file cannot hold raises an exception of the
// program's classes towards the caller: an expected outcome.
#include "platform/exceptions.h"
#include "readers/record_stores.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "history.rms", [](THistory& history, const std::string& file) {
        history.NickFromHistory = true;
        try {
            LoadMotorolaRMS(history, file);
        } catch (const Exception&) {
        }
    });
    return 0;
}
