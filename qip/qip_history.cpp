// Placeholder until the QIP reader lands.
#include "qip/qip_history.h"

bool LoadQIPHistory(THistory&, const std::string&) { return true; }
