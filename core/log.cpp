#include "core/log.h"

#include <new>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

std::string FormatLogEntry(const std::string& Text, bool Stamp, TDateTime now) {
    if (!Stamp) return Text;
    std::string entry = "[";
    entry += FormatDateTime(kLogTimeFormat, now);
    entry += "]: ";
    entry += Text;
    return entry;
}

std::string ExceptionText(const std::exception& E) {
    const char* className = "Exception";
    std::string message;
    if (const auto* own = dynamic_cast<const Exception*>(&E)) {
        className = own->ClassName();
        message = own->Message();
    } else if (dynamic_cast<const std::bad_alloc*>(&E)) {
        className = "EOutOfMemory";
        message = "Out of memory";
    } else {
        className = "EExternalException";
        message = E.what();
    }
    // A message may quote a file name or a text of a file.
    message = LogName(message);
    if (std::string_view(className) == "Exception") return message;
    return Format("%s, %s", {className, message});
}

std::string ExceptionLogText(const std::exception& E) {
    return Format(Ansi("Ошибка программы: %s"), {ExceptionText(E)});
}
