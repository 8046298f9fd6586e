// Collects the log entries of a THistory (or anything with an OnLog) for
// assertions: each entry as "text" or "[S] text" when stamped.
#pragma once

#include <string>
#include <vector>

#include "core/log.h"
#include "platform/cp1251.h"

struct LogCapture {
    std::vector<std::string> lines;  // UTF-8, "[S] " in front of stamped entries
    TLogProc Proc() {
        return [this](const std::string& text, bool stamp) {
            lines.push_back((stamp ? "[S] " : "") + AnsiToUtf8(text));
        };
    }
};
