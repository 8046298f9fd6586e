// Placeholder until the record-store readers land.
#include "readers/record_stores.h"

// Empties the caller's history and does nothing else in each loader; the path parameter is
// unnamed, so no file is opened.
void LoadCoreletRMS(THistory& History, const std::string&) { History.Clear(); }
void LoadSonyEricssonRMS(THistory& History, const std::string&) { History.Clear(); }
void LoadMotorolaStore(THistory& History, const std::string&) { History.Clear(); }
void LoadMotorolaRMS(THistory& History, const std::string&) { History.Clear(); }
