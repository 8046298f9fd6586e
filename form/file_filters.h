// The filter lists of the open-file dialogs, in order.
#pragma once

#include <string>
#include <vector>

struct TFileFilter {
    const char* Name;                // "Motorola RMS"
    std::vector<std::string> Masks;  // the folder search's masks: "[" and "]" are plain characters
    bool MatchesAll = false;         // the "Any file" entry: every name
};

std::vector<TFileFilter> SourceFileFilters();  // odJPath: the sources of a conversion
std::vector<TFileFilter> ViewerFileFilters();  // odViewer: the viewer's file
