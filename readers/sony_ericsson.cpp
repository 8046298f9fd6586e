#include "readers/record_file.h"
#include "readers/record_stores.h"

// The file's name says nothing of what it holds.
const TRecordFileLayout kSonyEricssonLayout{48, 8, 16, 12, true, SonyEricssonContactID, nullptr};

void LoadSonyEricssonRMS(THistory& History, const std::string& FileName) {
    LoadRecordFile(History, FileName, kSonyEricssonLayout);
}
