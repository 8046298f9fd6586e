#include "readers/record_file.h"
#include "readers/record_stores.h"

// File header of 72 bytes with the count at 32; record headers of 16 bytes
// with the length at 12; records aligned to 16 bytes.
void LoadMotorolaStore(THistory& History, const std::string& FileName) {
    static const TRecordFileLayout kLayout{72, 32, 16, 12, true, MotorolaStoreContactID};
    LoadRecordFile(History, FileName, kLayout);
}
