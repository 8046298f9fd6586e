#include "platform/path_names.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/path_delimiter.h"
#include "platform/strutils.h"

std::string PathForLog(std::string_view Path) {
    // Name by name: a folder named in another code page leaves the names
    // inside it readable. A separator is never part of a UTF-8 character.
    std::string shown;
    while (!Path.empty()) {
        const std::size_t end = std::min(Path.find_first_of("/\\"), Path.size());
        const std::string_view name = Path.substr(0, end);
        shown += IsUtf8(name) ? Utf8ToAnsiExact(name) : std::string(name);
        // The system's own separator: Windows takes '/' too, but shows '\'.
        if (end < Path.size()) shown += IsPathDelimiter(Path[end]) ? kPathDelim : Path[end];
        Path.remove_prefix(std::min(end + 1, Path.size()));
    }
    return LogName(shown);
}

std::string AnsiFromFileName(std::string_view Name) { return Utf8ToAnsi(Name); }

std::string FileNameFromAnsi(std::string_view Ansi) { return AnsiToUtf8(Ansi); }
