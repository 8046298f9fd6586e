/*
 * Supplies the layout and the file-name test for one kind of store and leaves the reading to the
 * shared record-file loader.
 */
#include "readers/file_names.h"
#include "readers/record_file.h"
#include "readers/record_stores.h"

namespace {

// …_hist…00000.rms (in any letter case): the contact's identifier follows "_hist".
bool MotorolaStoreNameSaysHistory(const std::string& Name) {
    if (!HasSuffix(Name, "00000.rms")) return false;
    // Each start that leaves room for five characters is tried, as "_hist" may stand anywhere in
    // the name.
    for (std::size_t at = 0; at + 5 <= Name.size(); ++at)
        if (HasPrefix(std::string_view(Name).substr(at), "_hist")) return true;
    return false;
}

}  // namespace

const TRecordFileLayout kMotorolaStoreLayout{72, 32, 16, 12, true, MotorolaStoreContactID,
                                             MotorolaStoreNameSaysHistory};

void LoadMotorolaStore(THistory& History, const std::string& FileName) {
    LoadRecordFile(History, FileName, kMotorolaStoreLayout);
}
