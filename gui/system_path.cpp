/*
 * Converts paths between byte strings and QStrings, carrying each byte that is not part of valid
 * UTF-8 as one lone low surrogate.
 */
#include "gui/system_path.h"

#include "platform/cp1251.h"

namespace {

// Where a byte that is no UTF-8 goes: U+DC00 plus the byte.
constexpr char16_t kByteEscape = 0xDC00;

}  // namespace

QString FromPath(std::string_view Path) {
    QString text;
    for (std::size_t i = 0; i < Path.size();) {
        const std::size_t len = Utf8CharLength(Path, i);
        if (len == 0) {
            // Byte 0xE9 on its own becomes U+DCE9, and ToPath turns it back into 0xE9. ASCII bytes
            // have length 1, so only bytes from 0x80 up come here.
            text += QChar(static_cast<char16_t>(kByteEscape + static_cast<unsigned char>(Path[i])));
            ++i;
        } else {
            text += QString::fromUtf8(Path.data() + i, static_cast<qsizetype>(len));
            i += len;
        }
    }
    return text;
}

std::string ToPath(const QString& Text) {
    std::string path;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        // Pairs are tested first, because their low half can look like an escaped byte: U+1F480 is
        // D83D DC80.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(Text[i + 1].unicode())) {
            AppendUtf8(path, QChar::surrogateToUcs4(u, Text[i + 1].unicode()));
            ++i;
        } else if (u >= kByteEscape + 0x80 && u <= kByteEscape + 0xFF) {
            path += static_cast<char>(u - kByteEscape);
        } else {
            AppendUtf8(path, u);
        }
    }
    return path;
}
