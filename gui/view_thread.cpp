/*
 * Breaks ANSI text into viewer lines before converting it to a QString.
 */
#include "gui/view_thread.h"

#include "form/viewer_text.h"
#include "gui/ansi_text.h"

QString ViewerLines(std::string_view AnsiText) { return FromAnsi(BreakViewerLines(AnsiText)); }
