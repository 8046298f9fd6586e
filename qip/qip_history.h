// The QIP 2005 history format: reading a file back into the history.
#pragma once

#include <string>

#include "core/history.h"

// Adds the messages of one QIP 2005 history file (it does not clear first),
// marked with Origin. The file's last line is read when it is not empty (its
// closing line was trimmed). False when the file was not read whole: its
// first line is not a separator line (nothing is added then), or a byte other
// than NUL follows a NUL byte, where the text ends (the messages before it
// are added). Trailing NUL bytes alone, as a crash leaves them, are no fault.
// Throws EConvertError for a header whose time or date does not convert.
bool LoadQIPHistory(THistory& History, const std::string& FileName,
                    TMesOrigin Origin = TMesOrigin::Source);
