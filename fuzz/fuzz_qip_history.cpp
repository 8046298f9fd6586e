// libFuzzer target of the QIP 2005 history reader: the input is the file
// 12345.txt. A file that is not read whole names its line and why.
#include <cstdlib>

#include "fuzz_file.h"
#include "qip/qip_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "12345.txt", [](THistory& history, const std::string& file) {
        TQIPRefusal refusal;
        if (!LoadQIPHistory(history, file, TMesOrigin::Source, &refusal) && (refusal.Line == 0 || refusal.Why.empty()))
            std::abort();
        // Every message read keeps the history's order.
        for (std::int32_t i = 1; i < history.Count(); ++i)
            if (history.Items(i - 1).Time > history.Items(i).Time) std::abort();
    });
    return 0;
}
