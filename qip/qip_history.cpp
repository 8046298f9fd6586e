#include "qip/qip_history.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/file_line_cursor.h"
#include "platform/strutils.h"
#include "qip/qip_format.h"

namespace {

bool IsSeparator(std::string_view Line) { return Line == kQIPSeparatorIn || Line == kQIPSeparatorOut; }

bool Refuse(TQIPRefusal* Refusal, std::size_t Line, std::string Why) {
    if (Refusal) *Refusal = {Line, std::move(Why)};
    return false;
}

// A file whose first line opens no message: false, and why, unless the
// file holds line breaks alone (no message to lose), which are walked over
// to the end (LastLine is the last of them).
bool EmptyLinesOnly(TFileLineCursor& Lines, std::size_t& LastLine, TQIPRefusal* Refusal) {
    const std::string_view first = Lines.Line();
    std::string_view next;
    if (IsSeparator(first) && Lines.PeekNext(next)) {
        TQIPHeader header;
        std::string why;
        TryParseQIPHeader(next, header, &why);
        return Refuse(Refusal, 2, "is no message header (" + why + ")");
    }
    for (; !Lines.AtEnd() && Lines.Line().empty(); Lines.Next()) LastLine = Lines.Number();
    return Lines.AtEnd() || Refuse(Refusal, 1, "is no separator line");
}

}  // namespace

bool LoadQIPHistory(THistory& History, const std::string& FileName, TMesOrigin Origin, TQIPRefusal* Refusal) {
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
    // Empty lines not yet placed: the last one before a separator that opens
    // a message, or before the file's end, closes the block; the others are
    // the text's.
    std::size_t emptyLines = 0;
    const auto addEmptyLines = [&](std::size_t Count) {
        for (; Count > 0; --Count) {
            if (hasLine) body += "\r\n";
            hasLine = true;
        }
    };
    // The last empty line closes the block, not the text.
    const auto finishMessage = [&] {
        if (emptyLines > 0) addEmptyLines(emptyLines - 1);
        History.AddMessage(outgoing, contact, nick, body, time, Origin);
    };
    std::size_t lastLine = 0;

    std::string_view next;
    TQIPHeader header;
    while (!lines.AtEnd()) {
        const std::string_view line = lines.Line();
        lastLine = lines.Number();
        const bool hasNext = lines.PeekNext(next);
        if (IsSeparator(line)) {
            // A separator on the file's last line opens no message.
            if (!hasNext) break;
            if (TryParseQIPHeader(next, header)) {
                if (started) finishMessage();
                body.clear();
                hasLine = false;
                emptyLines = 0;
                outgoing = line == kQIPSeparatorOut;
                time = header.Time;
                nick.clear();
                AppendAnsiToUtf8(nick, header.Nick);
                started = true;
                lines.Next();
                lines.Next();
                continue;
            }
        }
        if (!started) {
            if (!EmptyLinesOnly(lines, lastLine, Refusal)) return false;
            break;
        }
        if (line.empty()) {
            ++emptyLines;
        } else {
            // Empty lines at the start of a text are kept as they were written.
            addEmptyLines(emptyLines);
            emptyLines = 0;
            if (hasLine) body += "\r\n";
            AppendAnsiToUtf8(body, line);
            hasLine = true;
        }
        lines.Next();
    }
    if (started) finishMessage();
    // Text after a NUL byte is not read: such a file is not read whole.
    // (A NUL byte at the very start leaves line 1 as the one it cuts short.)
    if (!lines.OnlyNulsAfterText())
        return Refuse(Refusal, std::max<std::size_t>(lastLine, 1), "is followed by a NUL byte and more text");
    return true;
}
