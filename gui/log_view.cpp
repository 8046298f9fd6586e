/*
 * Keeps the log's lines one gap apart, the gap being worked out from the log's own font. The same
 * block format serves the whole document at once and an end block that lacks it when text is
 * appended.
 */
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
    // bottom() counts down from the baseline, so below is what sticks out under the descent. An
    // overhang of 1.2 pixels gives 2 + 1 = 3; none at all still gives 1.
    return std::max(1, static_cast<int>(std::ceil(below)) + 1);
}

void SpaceLogLines(QTextEdit& Log) {
    QTextCursor cursor(Log.document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(LineFormat(Log));
}

void AppendLogText(QTextEdit& Log, const QString& Text) {
    QTextCursor cursor(Log.document());
    cursor.movePosition(QTextCursor::End);
    // The lines that Text begins take the spacing of the one they follow,
    // which a log emptied has yet to get.
    if (cursor.blockFormat().lineHeightType() != QTextBlockFormat::LineDistanceHeight)
        cursor.setBlockFormat(LineFormat(Log));
    cursor.insertText(Text);
    Log.setTextCursor(cursor);
    Log.ensureCursorVisible();
}
