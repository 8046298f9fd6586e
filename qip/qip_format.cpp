#include "qip/qip_format.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/strutils.h"

std::string QIPAnsi(std::string_view Utf8) {
    std::string s = Utf8ToAnsi(Utf8);
    std::replace(s.begin(), s.end(), '\0', '?');
    return s;
}

namespace {

// Ends the header line whose nick was appended from NickStart on: line
// breaks in the nick become blanks, then the time and date.
void EndHeaderLine(std::string& Out, std::size_t NickStart, TDateTime Time) {
    for (std::size_t i = NickStart; i < Out.size(); ++i)
        if (Out[i] == '\r' || Out[i] == '\n') Out[i] = ' ';
    Out += " (";
    AppendTimeAndDate(Out, Time, '/');
    Out += ")\r\n";
}

// What QIPAnsi does, on the bytes appended from Start on.
void ReplaceNul(std::string& Out, std::size_t Start) {
    std::replace(Out.begin() + static_cast<std::ptrdiff_t>(Start), Out.end(), '\0', '?');
}

// Makes the text appended to Out from Start on what QIPTextAsWritten makes it.
void WriteTextAsWritten(std::string& Out, std::size_t Start) {
    const std::string_view text = std::string_view(Out).substr(Start);
    if (!QIPTextChanges(text)) return;
    const std::string written = QIPTextAsWritten(text);
    Out.resize(Start);
    Out += written;
}

bool IsSeparatorLine(std::string_view Line) { return Line == kQIPSeparatorIn || Line == kQIPSeparatorOut; }

}  // namespace

bool QIPTextChanges(std::string_view Text) {
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\n') return true;
        if (Text[i] != '\r') continue;
        if (i + 1 == Text.size() || Text[i + 1] != '\n') return true;
        ++i;
    }
    // Both separator lines begin so; a text without it has neither.
    constexpr std::string_view kDashes = kQIPSeparatorIn.substr(0, 38);
    for (std::size_t at = Text.find(kDashes); at != std::string_view::npos; at = Text.find(kDashes, at + 1)) {
        if ((at == 0 || Text[at - 1] == '\n') && IsSeparatorLine(Text.substr(at, kQIPSeparatorIn.size())) &&
            (at + kQIPSeparatorIn.size() == Text.size() || Text[at + kQIPSeparatorIn.size()] == '\r'))
            return true;
    }
    return false;
}

std::string QIPTextAsWritten(std::string_view Text) {
    std::string r;
    r.reserve(Text.size() + 8);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= Text.size(); ++i) {
        const bool end = i == Text.size();
        if (!end && Text[i] != '\r' && Text[i] != '\n') continue;
        const std::string_view line = Text.substr(start, i - start);
        r += line;
        if (IsSeparatorLine(line)) r += ' ';
        if (end) break;
        r += "\r\n";
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return r;
}

void AppendQIPBlock(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                    TDateTime Time) {
    Out += QIPSeparator(Outgoing);
    Out += "\r\n";
    const std::size_t nick = Out.size();
    Out += Nick;
    EndHeaderLine(Out, nick, Time);
    const std::size_t text = Out.size();
    Out += Text;
    WriteTextAsWritten(Out, text);
    Out += "\r\n\r\n";
}

void AppendQIPMessage(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                      TDateTime Time) {
    Out += QIPSeparator(Outgoing);
    Out += "\r\n";
    const std::size_t nick = Out.size();
    AppendUtf8ToAnsi(Out, Nick);
    ReplaceNul(Out, nick);
    EndHeaderLine(Out, nick, Time);
    const std::size_t text = Out.size();
    AppendUtf8ToAnsi(Out, Text);
    ReplaceNul(Out, text);
    WriteTextAsWritten(Out, text);
    Out += "\r\n\r\n";
}

namespace {

// A header's time and date as other regions write them: "10.00.00" for
// the time, "01-01-2009" for the date. Fields of one text share their
// separator; the writer's own ':' and '/' (or '.') need no change.
std::string WithSeparator(std::string_view Text, char Other, char Own) {
    std::string s(Text);
    if (s.find(Own) == std::string::npos) std::replace(s.begin(), s.end(), Other, Own);
    return s;
}

// The seconds are part of every header; the platform's conversion would take
// "h:mm" as well.
bool HeaderTime(std::string_view Text, TDateTime& Time) {
    const std::string time = WithSeparator(Text, '.', ':');
    return std::count(time.begin(), time.end(), ':') == 2 && TryStrToTime(time, Time);
}

bool HeaderDate(std::string_view Text, TDateTime& Date) {
    if (Text.find('-') != std::string_view::npos && Text.find('.') != std::string_view::npos) return false;
    return TryStrToDate(WithSeparator(Text, '-', '/'), Date);
}

}  // namespace

bool TryParseQIPHeader(std::string_view Line, TQIPHeader& Header, std::string* Why) {
    // Positions are 1-based, 0 when not found.
    const int open = LastPos("(", Line);
    const int blank = PosEx(" ", Line, open);
    const int close = PosEx(")", Line, blank - 1);
    const std::string timeText = Copy(Line, open + 1, blank - open - 1);
    const std::string dateText = Copy(Line, blank + 1, close - blank - 1);
    TDateTime time = 0, date = 0;
    if (!HeaderTime(timeText, time)) {
        if (Why) *Why = Format("'%s' is not a valid time", {timeText});
        return false;
    }
    if (!HeaderDate(dateText, date)) {
        if (Why) *Why = Format("'%s' is not a valid date", {dateText});
        return false;
    }
    Header = {Copy(Line, 1, open - 2), ComposeDateTime(date, time)};
    return true;
}
