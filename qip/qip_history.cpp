#include "qip/qip_history.h"

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/file_line_cursor.h"
#include "platform/strutils.h"
#include "qip/qip_format.h"

namespace {

bool IsSeparator(std::string_view Line) { return Line == kQIPSeparatorIn || Line == kQIPSeparatorOut; }

}  // namespace

bool LoadQIPHistory(THistory& History, const std::string& FileName, TMesOrigin Origin) {
    // The file is walked in blocks rather than read whole: a large history
    // then needs memory for its messages only.
    TFileLineCursor lines(FileName);
    const std::string name = AnsiFromFileName(ExtractFileName(FileName));
    const std::string contact = Copy(name, 1, static_cast<int>(name.size()) - 4);

    // The message under construction.
    bool outgoing = false;
    std::string nick, body;
    TDateTime time = 0;
    bool started = false;
    bool hasLine = false;  // the text has a line, which may be empty

    std::string_view next;
    while (!lines.AtEnd()) {
        const std::string_view line = lines.Line();
        const bool hasNext = lines.PeekNext(next);
        if (IsSeparator(line)) {
            // A separator on the file's last line opens no message.
            if (!hasNext) break;
            if (started) History.AddMessage(outgoing, contact, nick, body, time, Origin);
            body.clear();
            hasLine = false;
            outgoing = line == kQIPSeparatorOut;
            const TQIPHeader header = ParseQIPHeader(next);
            time = header.Time;
            nick.clear();
            AppendAnsiToUtf8(nick, header.Nick);
            started = true;
            lines.Next();
            lines.Next();
            continue;
        }
        if (lines.Number() == 1) return false;
        // An empty line before a separator closes the block, and so does an
        // empty last line; a last line that is not empty is the text's own,
        // its closing line lost (an editor trims it).
        const bool closing = line.empty() && (!hasNext || IsSeparator(next));
        if (!closing) {
            // Empty lines at the start of a text are kept as they were written.
            if (hasLine) body += "\r\n";
            AppendAnsiToUtf8(body, line);
            hasLine = true;
        }
        lines.Next();
    }
    if (started) History.AddMessage(outgoing, contact, nick, body, time, Origin);
    // Text after a NUL byte is not read: such a file is not read whole.
    return lines.OnlyNulsAfterText();
}
