// The viewer's text as the viewer's text area takes it.
#pragma once

#include <QString>
#include <string_view>

// BreakViewerLines of an ANSI text, as a QString with LF line breaks.
QString ViewerLines(std::string_view AnsiText);
