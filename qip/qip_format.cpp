#include "qip/qip_format.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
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

}  // namespace

void AppendQIPBlock(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                    TDateTime Time) {
    Out += QIPSeparator(Outgoing);
    Out += "\r\n";
    const std::size_t nick = Out.size();
    Out += Nick;
    EndHeaderLine(Out, nick, Time);
    Out += Text;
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
    Out += "\r\n\r\n";
}

namespace {

// The seconds are part of every header; the platform's conversion would take
// "h:mm" as well.
TDateTime HeaderTime(std::string_view Text) {
    if (std::count(Text.begin(), Text.end(), ':') != 2)
        throw EConvertError(Format("'%s' is not a valid time", {Text}));
    return StrToTime(Text);
}

}  // namespace

TQIPHeader ParseQIPHeader(std::string_view Line) {
    // Positions are 1-based, 0 when not found.
    const int open = LastPos("(", Line);
    const int blank = PosEx(" ", Line, open);
    const int close = PosEx(")", Line, blank - 1);
    const TDateTime time = HeaderTime(Copy(Line, open + 1, blank - open - 1));
    const TDateTime date = StrToDate(Copy(Line, blank + 1, close - blank - 1));
    return {Copy(Line, 1, open - 2), ComposeDateTime(date, time)};
}
