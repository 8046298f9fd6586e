// The QIP 2005 history format: one ANSI text file per contact, a sequence of
// message blocks. A block is a separator line (its arrow gives the direction),
// the header line "nick (hh:mm:ss dd/MM/yyyy)", the text lines and one empty
// closing line; every line ends with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

// Opens a message received from the contact.
inline constexpr std::string_view kQIPSeparatorIn = "--------------------------------------<-";
// Opens a message sent by the user.
inline constexpr std::string_view kQIPSeparatorOut = "-------------------------------------->-";

inline std::string_view QIPSeparator(bool Outgoing) {
    return Outgoing ? kQIPSeparatorOut : kQIPSeparatorIn;
}

// A UTF-8 text as it goes into a file: converted to ANSI, with "?" for U+0000
// (a NUL byte would end the file for the reader).
std::string QIPAnsi(std::string_view Utf8);

// Whether a text (ANSI) goes into a file otherwise than it stands: it has a
// lone CR or LF, or a line that equals a separator line.
bool QIPTextChanges(std::string_view Text);
// A text as a file holds it, so that it reads back as written: every line
// break (CR LF, a lone CR, a lone LF) a CR LF, and a line that equals a
// separator line with one blank after it (it would open a block).
std::string QIPTextAsWritten(std::string_view Text);

// Appends one message block. Nick and Text are ANSI; the text goes out as
// QIPTextAsWritten makes it, each line break starting a new line. Line breaks
// in the nick become blanks: the header is one line.
void AppendQIPBlock(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                    TDateTime Time);
// The same for a nick and a text in UTF-8, converted as QIPAnsi converts
// them, without building them as texts of their own.
void AppendQIPMessage(std::string& Out, bool Outgoing, std::string_view Nick, std::string_view Text,
                      TDateTime Time);

struct TQIPHeader {
    std::string Nick;  // ANSI
    TDateTime Time = 0;
};

// Reads a header line: the last "(" opens the time and date, the nick is what
// stands before it less one character. The time is "h:mm:ss" and the date
// "d/MM/yyyy", with one or two digits for hour, minute, second, day and month;
// other regions' separators read alike: "." between the time's fields, "."
// or "-" between the date's. False when the line is no header; Why (when
// given) then says why: "'%s' is not a valid time" / "'%s' is not a valid
// date" (the time is looked at first).
bool TryParseQIPHeader(std::string_view Line, TQIPHeader& Header, std::string* Why = nullptr);
