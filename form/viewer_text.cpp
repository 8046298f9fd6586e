/*
 * Prepares the viewer's ANSI text: one pass copies the lines, ends them with LF and splits the
 * overlong ones, and two short messages name the file being read or refused.
 */
#include "form/viewer_text.h"

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"

std::string BreakViewerLines(std::string_view AnsiText) {
    std::string out;
    out.reserve(AnsiText.size() + AnsiText.size() / kViewerLineChars + 1);
    std::size_t start = 0;
    while (start < AnsiText.size()) {
        std::size_t end = AnsiText.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = AnsiText.size();
        // Pieces of the line, each ending at a blank in its last quarter
        // when there is one.
        while (end - start > kViewerLineChars) {
            std::size_t cut = start + kViewerLineChars;
            const std::size_t quarter = kViewerLineChars / 4;
            const std::size_t blank = AnsiText.substr(cut - quarter, quarter).rfind(' ');
            // The blank stays at the end of its piece: one at offset 900 is found at 150 of the
            // last 250 characters, so cut is 1000 - 250 + 150 + 1 = 901.
            if (blank != std::string_view::npos) cut = cut - quarter + blank + 1;
            out.append(AnsiText.substr(start, cut - start));
            out += '\n';
            start = cut;
        }
        out.append(AnsiText.substr(start, end - start));
        if (end < AnsiText.size()) {
            out += '\n';
            // CR LF counts as one line end; otherwise its LF would add an empty line.
            if (AnsiText[end] == '\r' && end + 1 < AnsiText.size() && AnsiText[end + 1] == '\n') ++end;
        }
        start = end + 1;
    }
    return out;
}

std::string ViewReadingText(const std::string& File) {
    return Ansi("Чтение файла '") + PathForLog(ExtractFileName(File)) + Ansi("'…");
}

std::string ViewFailureText(const std::string& File, const std::string& Reason) {
    // Reason is joined as it stands, so it must already be ANSI.
    return Ansi("Не удалось прочитать файл '") + PathForLog(ExtractFileName(File)) + "': " + Reason + ".";
}
