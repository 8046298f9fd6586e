/*
 * Splits off one line as a view into the caller's text, without copying.
 */
#include "platform/line_cursor.h"

bool ReadLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t brk = pos;
    while (brk < text.size() && text[brk] != '\r' && text[brk] != '\n') ++brk;
    line = text.substr(pos, brk - pos);
    pos = brk;
    if (pos < text.size()) {
        ++pos;
        // CR LF counts as one break: "a\r\nb" moves pos from 0 to 3.
        if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return true;
}
