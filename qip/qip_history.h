// The QIP 2005 history format: reading a file back into the history.
#pragma once

#include <string>

#include "core/history.h"

// Adds the messages of one QIP 2005 history file (it does not clear first),
// marked with Origin. False when the first line is not a separator line.
bool LoadQIPHistory(THistory& History, const std::string& FileName,
                    TMesOrigin Origin = TMesOrigin::Source);
