// libFuzzer target of the reader of Sony Ericsson record stores. The reader
// never raises for a bad file, so any exception that leaves it is a fault.
#include "readers/record_stores.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "123456789.d", LoadSonyEricssonRMS);
    return 0;
}
