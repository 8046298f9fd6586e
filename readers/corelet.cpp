#include "readers/file_names.h"
#include "readers/record_file.h"
#include "readers/record_stores.h"

namespace {

// hist*.crms (in any letter case), the names of the emulator's history stores.
bool CoreletNameSaysHistory(const std::string& Name) {
    return Name.size() >= 9 && HasPrefix(Name, "hist") && HasSuffix(Name, ".crms");
}

}  // namespace

const TRecordFileLayout kCoreletLayout{16, 4, 8, 4, false, CoreletContactID, CoreletNameSaysHistory};

void LoadCoreletRMS(THistory& History, const std::string& FileName) {
    LoadRecordFile(History, FileName, kCoreletLayout);
}
