// Placeholder until the text reader lands.
#include "readers/text_history.h"

void LoadTextHistory(THistory& History, const std::string&, const std::string&) { History.Clear(); }
