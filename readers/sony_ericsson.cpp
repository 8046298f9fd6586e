#include "readers/record_file.h"
#include "readers/record_stores.h"

// File header of 48 bytes with the count at 8; record headers of 16 bytes
// with the length at 12; records aligned to 16 bytes.
void LoadSonyEricssonRMS(THistory& History, const std::string& FileName) {
    static const TRecordFileLayout kLayout{48, 8, 16, 12, true, SonyEricssonContactID};
    LoadRecordFile(History, FileName, kLayout);
}
