/*
 * Checks UTF-8 across pieces: Add validates the whole characters and carries a cut one over to the
 * next piece. Once a piece fails, the verdict stays negative.
 */
#include "platform/utf8_scan.h"

#include <algorithm>

#include "platform/cp1251.h"

std::size_t Utf8CompleteLength(std::string_view Text) {
    for (std::size_t back = 1; back <= 3 && back <= Text.size(); ++back) {
        const auto c = static_cast<unsigned char>(Text[Text.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A text ending in E2 82 meets its lead byte at back 2 and needs 3, so both bytes are left
        // out.
        return need > back ? Text.size() - back : Text.size();
    }
    return Text.size();
}

void TUtf8Scan::Add(std::string_view Piece, bool LineEnd) {
    if (!valid_) return;
    const bool ascii = std::all_of(Piece.begin(), Piece.end(), [](char c) { return (c & 0x80) == 0; });
    // Plain ASCII with nothing carried over cannot change the verdict.
    if (ascii && carry_.empty()) return;
    nonAscii_ = nonAscii_ || !ascii;
    std::string text = carry_ + std::string(Piece);
    const std::size_t whole = Utf8CompleteLength(text);
    valid_ = IsUtf8(std::string_view(text).substr(0, whole));
    carry_ = text.substr(whole);
    if (LineEnd && !carry_.empty()) valid_ = false;
}
