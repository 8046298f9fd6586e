#include "app/viewer.h"

#include <unordered_map>
#include <vector>

#include "app/reader_choice.h"
#include "platform/cp1251.h"
#include "platform/strutils.h"
#include "qip/seconds.h"

namespace {

std::string MessageLines(const THistMes& m, const std::string& ownNick) {
    const std::string nick = Utf8ToAnsi(m.Outgoing ? ownNick : m.Nick);
    const std::string header =
        Format(m.Outgoing ? "-> %s (%s %s)" : "<- %s (%s %s)",
               {nick, FormatDateTime("hh:mm:ss", m.Time, '.', ':'), FormatDateTime("dd.MM.yyyy", m.Time, '.', ':')});
    return header + "\r\n" + Utf8ToAnsi(m.Text) + "\r\n\r\n";
}

}  // namespace

TRenderResult RenderText(THistory& History) {
    TRenderResult result;
    GenerateSeconds(History);

    // The messages of each exact identifier, in time order, found in one pass.
    std::unordered_map<std::string, std::vector<std::int32_t>> byContact;
    for (std::int32_t i = 0; i < History.Count(); ++i) byContact[History.Items(i).Contact].push_back(i);

    for (const std::string& contact : History.Contacts()) {
        try {
            std::string block;
            int count = 0;
            if (const auto it = byContact.find(contact); it != byContact.end()) {
                for (const std::int32_t i : it->second) {
                    block += MessageLines(History.Items(i), History.OwnNick);
                    ++count;
                }
            }
            History.Log(Format(Ansi("С контактом %s сообщений: %d"), {LogName(contact), count}), true);
            result.Count += count;
            result.Text += block + "\r\n";
            History.Log("", false);
        } catch (const std::exception&) {
            History.Log(Format(Ansi("Ошибка при экспорте истории с %s"), {LogName(contact)}), true);
        }
    }
    return result;
}

TRenderResult ViewFile(THistory& History, const std::string& FileName, const std::string& Nick,
                       const std::string& InNick, bool OptNick) {
    History.OwnNick = AnsiToUtf8(Nick);
    History.NickFromHistory = OptNick;
    LoadSourceFile(History, FileName, InNick);
    return RenderText(History);
}
