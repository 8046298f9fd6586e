// Reader of the MIP, Jimm and Sm@peR text exports (QIP 2005 files are handed
// to the QIP reader).
#pragma once

#include <string>

#include "core/history.h"

// InNick: the user's nick as the export writes it (ANSI).
void LoadTextHistory(THistory& History, const std::string& FileName, const std::string& InNick);
