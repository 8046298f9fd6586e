/*
 * Words the log entries for exceptions and time stamps, and reads an entry's kind back from its
 * wording alone. The kind is judged on the text before stamping: no pattern begins with "[", so a
 * stamped entry would count as a note. Rewording a failure entry therefore means changing its
 * pattern too.
 */
#include "core/log.h"

#include <new>
#include <string_view>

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
    // The project's own exceptions carry their class name; std::bad_alloc gets the same message
    // that THistory::SetCapacity throws.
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
    // This wording has to fit the first entry of kFailurePatterns, or LogEntryKind would report a
    // note.
    return Format(Ansi("Ошибка программы: %s"), {ExceptionText(E)});
}

namespace {

// The entries that tell of a failure, as patterns of UTF-8 texts in which
// "%" stands for any text.
constexpr std::string_view kFailurePatterns[] = {
    "Ошибка программы: %",
    "Ошибка при экспорте истории с %",
    "Файл '%' не может быть открыт",
    "Ошибка при чтении файла %, %",
    "Ошибка при чтении записи %",
    "Ошибка в файле '%'.",
    "Не удалось скопировать файл %. Файл пропущен.",
    "Не удалось создать папку % для сохранения резервных копий. Файл пропущен.",
    "Ошибка при проверке секунд (%:%:%)",
};

bool Matches(std::string_view Text, std::string_view Pattern) {
    const std::size_t first = Pattern.find('%');
    const std::size_t last = Pattern.rfind('%');
    if (first == std::string_view::npos) return Text == Pattern;
    const std::string_view head = Pattern.substr(0, first), tail = Pattern.substr(last + 1);
    // The length test keeps head and tail from sharing characters: "Ошибка в файле '." starts and
    // ends as its pattern asks, but with a single quote serving both.
    if (Text.size() < head.size() + tail.size() || !Text.starts_with(head) || !Text.ends_with(tail))
        return false;
    // The pieces between the wildcards, in order, between head and tail.
    std::size_t at = head.size();
    const std::size_t end = Text.size() - tail.size();
    // With one wildcard, p starts beyond last and the loop is skipped.
    for (std::size_t p = first + 1; p <= last;) {
        const std::size_t next = Pattern.find('%', p);
        const std::string_view piece = Pattern.substr(p, next - p);
        // Taking the leftmost hit leaves the most text for later pieces: in "(1:2:3)" the second
        // ":" is sought from "2" on. Cutting at end keeps a piece out of the tail.
        const std::size_t found = Text.substr(0, end).find(piece, at);
        if (found == std::string_view::npos) return false;
        at = found + piece.size();
        p = next + 1;
    }
    return true;
}

}  // namespace

TLogKind LogEntryKind(const std::string& Text) {
    const std::string utf8 = AnsiToUtf8(Text);
    for (const std::string_view pattern : kFailurePatterns)
        if (Matches(utf8, pattern)) return TLogKind::Failure;
    return TLogKind::Note;
}
