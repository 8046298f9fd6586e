// libFuzzer target of the QIP 2005 history reader: the input is the file
// 12345.txt. A header whose time or date does not convert raises the
// conversion error, an expected outcome.
#include <cstdlib>

#include "fuzz_file.h"
#include "platform/exceptions.h"
#include "qip/qip_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "12345.txt", [](THistory& history, const std::string& file) {
        try {
            LoadQIPHistory(history, file);
        } catch (const EConvertError&) {
        }
        // Every message read keeps the history's order.
        for (std::int32_t i = 1; i < history.Count(); ++i)
            if (history.Items(i - 1).Time > history.Items(i).Time) std::abort();
    });
    return 0;
}
