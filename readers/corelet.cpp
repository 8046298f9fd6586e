#include "readers/record_file.h"
#include "readers/record_stores.h"

// File header of 16 bytes with the count at 4; record headers of 8 bytes
// with the length at 4; no alignment.
void LoadCoreletRMS(THistory& History, const std::string& FileName) {
    static const TRecordFileLayout kLayout{16, 4, 8, 4, false, CoreletContactID};
    LoadRecordFile(History, FileName, kLayout);
}
