#include "platform/path_names.h"

#include "platform/cp1251.h"
#include "platform/strutils.h"

std::string PathForLog(std::string_view Path) {
    return LogName(IsUtf8(Path) ? Utf8ToAnsiExact(Path) : std::string(Path));
}

std::string AnsiFromFileName(std::string_view Name) { return Utf8ToAnsi(Name); }

std::string FileNameFromAnsi(std::string_view Ansi) { return AnsiToUtf8(Ansi); }
