#include "readers/text_lines.h"

#include "platform/strutils.h"

bool ParseTextHeader(std::string_view line, TTextHeader& header) {
    if (line.empty() || line[0] != ' ') return false;
    const std::size_t close = line.rfind("):");
    if (close == std::string_view::npos) return false;

    // Positions below are 1-based, as in " Bob (01.02.2007 12:30):" where
    // P is the ')' and T the last digit of the year.
    const long P = static_cast<long>(close) + 1;
    auto at = [&](long pos) { return line[static_cast<std::size_t>(pos - 1)]; };
    auto field = [&](long pos, long len) {
        return line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
    };

    if (P - 6 < 1 || at(P - 3) != ':') return false;
    TTextHeader h;
    long T;
    if (at(P - 6) == ' ') {
        h.Hour = field(P - 5, 2);
        h.Minute = field(P - 2, 2);
        h.TimeText = field(P - 5, 5);
        T = P - 7;
    } else if (at(P - 6) == ':') {
        T = P - 10;
        if (T < 1) return false;
        h.Hour = field(P - 8, 2);
        h.Minute = field(P - 5, 2);
        h.Second = field(P - 2, 2);
        h.TimeText = field(P - 8, 8);
    } else {
        return false;
    }

    if (T - 9 < 1 || at(T - 4) != '.' || at(T - 7) != '.') return false;
    h.Year = field(T - 3, 4);
    h.Month = field(T - 6, 2);
    h.Day = field(T - 9, 2);
    h.DateText = field(T - 9, 10);

    // The " (" that ends the nick has its '(' at T-10 or earlier and begins
    // at the second character or later (LastPos skips the first).
    if (T - 10 < 1) return false;
    const int open = LastPos(" (", field(1, T - 10));
    if (open == 0) return false;
    h.Nick = field(2, open - 2);
    header = h;
    return true;
}

bool IsUndatedTextHeader(std::string_view line) {
    constexpr std::string_view kMarker = " (***error***";
    if (line.empty() || line[0] != ' ') return false;
    const std::size_t close = line.rfind("):");
    if (close == std::string_view::npos) return false;
    const std::string_view head = line.substr(0, close);
    // The marker's " (" begins at the second character or later, as the
    // " (" before a date does; it is followed by the closer or a blank.
    const std::size_t marker = head.rfind(kMarker);
    if (marker == std::string_view::npos || marker < 1) return false;
    const std::string_view rest = head.substr(marker + kMarker.size());
    return rest.empty() || rest[0] == ' ';
}
