#include "qip/qip_history.h"

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "qip/qip_format.h"

namespace {

bool IsSeparator(const std::string& Line) {
    return Line == kQIPSeparatorIn || Line == kQIPSeparatorOut;
}

}  // namespace

bool LoadQIPHistory(THistory& History, const std::string& FileName) {
    const std::vector<std::string> lines = SplitQIPLines(LoadFileBytes(FileName));
    const std::string name = ExtractFileName(FileName);
    const std::string contact = Copy(name, 1, static_cast<int>(name.size()) - 4);

    // The message under construction.
    bool outgoing = false;
    std::string nick, text;
    TDateTime time = 0;
    bool started = false;

    // The last line is never visited: in a file as written it is the closing
    // line of the last block.
    const std::size_t n = lines.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        const std::string& line = lines[i];
        if (IsSeparator(line)) {
            if (started) History.AddMessage(outgoing, contact, nick, text, time);
            text.clear();
            outgoing = line == kQIPSeparatorOut;
            const TQIPHeader header = ParseQIPHeader(lines[i + 1]);
            time = header.Time;
            nick = AnsiToUtf8(header.Nick);
            started = true;
            i += 2;
            continue;
        }
        if (i == 0) return false;
        // An empty line before a separator closes the block.
        if (!(line.empty() && IsSeparator(lines[i + 1]))) {
            if (!text.empty()) text += "\r\n";
            text += AnsiToUtf8(line);
        }
        ++i;
    }
    if (started) History.AddMessage(outgoing, contact, nick, text, time);
    return true;
}
