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

void AppendQIPBlock(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                    TDateTime Time) {
    std::string nick(Nick);
    std::replace(nick.begin(), nick.end(), '\r', ' ');
    std::replace(nick.begin(), nick.end(), '\n', ' ');
    Out += QIPSeparator(Outgoing);
    Out += "\r\n";
    Out += Format("%s (%s %s)", {nick, FormatDateTime("hh:mm:ss", Time, '/', ':'),
                                 FormatDateTime("dd/MM/yyyy", Time, '/', ':')});
    Out += "\r\n";
    Out += Text;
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
