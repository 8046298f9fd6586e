// libFuzzer target of the reader of Motorola single-store files. The reader
// never raises for a bad file, so any exception that leaves it is a fault.
#include "readers/record_stores.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "ab_hist1234567xxxxxxx00000.rms", LoadMotorolaStore);
    return 0;
}
