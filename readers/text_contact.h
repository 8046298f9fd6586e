// The contact of a text export, from its second line or its file name.
#pragma once

#include <string>
#include <string_view>

// Line2: the export's second line, UTF-8 when `Utf8` is set, else ANSI.
// FileName: the export's name without its folder, as AnsiFromFileName gives
// it. The result is ANSI, "0" when neither gives a contact.
//
// Names beginning with "hist_" (multi-protocol Jimm, hist_<id>_<yymm>.txt or
// hist_<id>_<yymm>_<n>.txt): the text between the last "(" and the last ")"
// of line 2, whatever it holds, else the id of the name; in both "%" stands
// for "@" and a trailing "@uin.icq" is cut off.
// Other names: the number of 5 to 9 characters between the last "(" and the
// last ")" of a line 2 that holds "История сообщений с " or
// "Messages first date: ", else that of the name, between its last "_hist_"
// and the last "." after it.
std::string TextExportContact(std::string_view Line2, bool Utf8, std::string_view FileName);

// Whether the name begins with "hist_" in any letter case.
bool IsMultiJimmName(std::string_view FileName);

// Whether the name begins with "mip_hist_" in any letter case.
bool IsMipName(std::string_view FileName);
