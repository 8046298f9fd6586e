// The log view memoLog: entries are appended below each other, and its lines
// are spaced so that characters reaching below the font's descent (the
// underscores of "mip_hist_" names in the bold 10-pixel font) show whole
// under their own line instead of over the next one.
#pragma once

class QString;
class QTextBlockFormat;
class QTextDocument;
class QTextEdit;
class QFont;

// The pixels that Font draws an underscore below its descent, and at least one.
int LogLineGap(const QFont& Font);

// Gives every line of Log the spacing of its font.
void SpaceLogLines(QTextEdit& Log);

// Appends Text (lines separated by '\n') at the end of Log, its lines spaced
// as Log's, and scrolls to it.
void AppendLogText(QTextEdit& Log, const QString& Text);
