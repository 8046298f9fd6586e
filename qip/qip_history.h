// The QIP 2005 history format: reading a file back into the history.
#pragma once

#include <cstddef>
#include <string>

#include "core/history.h"

// Where and why a file was not read whole.
struct TQIPRefusal {
    std::size_t Line = 0;  // counted from 1
    std::string Why;       // what is wrong with that line, to follow "line N "
};

// Adds the messages of one QIP 2005 history file (it does not clear first),
// marked with Origin. A separator line opens a message when the next line is
// a header; otherwise it is a line of the message's text (a separator on the
// file's last line opens nothing). The file's last line is read when it is
// not empty (its closing line was trimmed). False when the file was not read
// whole, and Refusal (when given) then names the line and why: a first line
// that opens no message (nothing is added then; a file of line breaks alone
// holds no message and is read whole), or a byte other than NUL after a NUL
// byte, where the text ends (the messages before it are added). Trailing NUL
// bytes alone, as a crash leaves them, are no fault.
bool LoadQIPHistory(THistory& History, const std::string& FileName,
                    TMesOrigin Origin = TMesOrigin::Source, TQIPRefusal* Refusal = nullptr);
