/*
 * Converts between Windows-1251 and QString by way of UTF-8, passing lengths rather than relying
 * on a closing NUL.
 */
#include "gui/ansi_text.h"

#include <QByteArray>

#include "platform/cp1251.h"

QString FromAnsi(std::string_view Text) {
    const std::string utf8 = AnsiToUtf8(Text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToAnsi(const QString& Text) {
    const QByteArray utf8 = Text.toUtf8();
    return Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString FromAnsiLines(std::string_view Text) {
    QString s = FromAnsi(Text);
    // CR LF must go first; otherwise the next step would turn "a\r\nb" into two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
