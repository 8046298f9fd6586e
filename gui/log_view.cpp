#include "gui/log_view.h"

#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace {

QTextBlockFormat LineFormat(const QTextEdit& Log) {
    QTextBlockFormat format;
    format.setLineHeight(LogLineGap(Log.font()), QTextBlockFormat::LineDistanceHeight);
    return format;
}

}  // namespace

int LogLineGap(const QFont& Font) {
    const QFontMetricsF metrics(Font);
    const qreal below = metrics.tightBoundingRect(QStringLiteral("_")).bottom() - metrics.descent();
    return std::max(1, static_cast<int>(std::ceil(below)) + 1);
}

void SpaceLogLines(QTextEdit& Log) {
    QTextCursor cursor(Log.document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(LineFormat(Log));
}

void AppendLogEntry(QTextEdit& Log, const QString& Entry, bool LogIsEmpty) {
    QTextCursor cursor(Log.document());
    cursor.movePosition(QTextCursor::End);
    if (LogIsEmpty)
        cursor.setBlockFormat(LineFormat(Log));
    else
        cursor.insertBlock(LineFormat(Log));
    cursor.insertText(Entry);
    Log.setTextCursor(cursor);
    Log.ensureCursorVisible();
}
