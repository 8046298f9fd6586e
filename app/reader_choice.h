// Which reader takes a source file, by how its name ends (in any letter case).
#pragma once

#include <string>

#include "core/history.h"

// Reads FileName into the history with the reader its name picks:
// "00000.rms" -> LoadMotorolaStore, other ".rms" -> LoadMotorolaRMS,
// ".txt" -> LoadTextHistory (with InNick), ".crms" -> LoadCoreletRMS,
// anything else -> LoadSonyEricssonRMS.
void LoadSourceFile(THistory& History, const std::string& FileName, const std::string& InNick);
