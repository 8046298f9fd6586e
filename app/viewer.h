// The history viewer: one file rendered as text.
#pragma once

#include <string>

#include "core/history.h"

struct TRenderResult {
    int Count = 0;     // messages shown
    std::string Text;  // ANSI, CR LF after every line
};

// Renders the history contact by contact (calls GenerateSeconds first).
TRenderResult RenderText(THistory& History);

// The viewer's work after the file dialog: sets OwnNick (Nick converted from
// ANSI to UTF-8) and NickFromHistory, reads the file with the reader its name
// picks, and renders it. Reader errors leave as exceptions.
TRenderResult ViewFile(THistory& History, const std::string& FileName, const std::string& Nick,
                       const std::string& InNick, bool NickFromHistory);
