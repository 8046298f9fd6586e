#include "app/reader_choice.h"

#include <string_view>

#include "platform/ansi_case.h"
#include "readers/record_stores.h"
#include "readers/text_history.h"

namespace {

// Name endings are compared without letter case: files copied from a
// phone's memory card often carry upper-case names.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && AnsiSameText(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

void LoadSourceFile(THistory& History, const std::string& FileName, const std::string& InNick) {
    if (EndsWith(FileName, ".rms")) {
        if (EndsWith(FileName, "00000.rms")) LoadMotorolaStore(History, FileName);
        else LoadMotorolaRMS(History, FileName);
    } else if (EndsWith(FileName, ".txt")) {
        LoadTextHistory(History, FileName, InNick);
    } else if (EndsWith(FileName, ".crms")) {
        LoadCoreletRMS(History, FileName);
    } else {
        LoadSonyEricssonRMS(History, FileName);
    }
}
