/*
 * Turns a history into one ANSI text, contact by contact. ViewFile sets the nick fields, loads the
 * source and passes the history to RenderText, which generates the seconds, orders the messages,
 * groups their indexes by contact and appends a block for each contact.
 */
#include "app/viewer.h"

#include <vector>

#include "app/reader_choice.h"
#include "platform/cp1251.h"
#include "platform/strutils.h"
#include "qip/seconds.h"

namespace {

void AppendMessageLines(std::string& Out, const THistMes& m, const std::string& ownNick) {
    Out += m.Outgoing ? "-> " : "<- ";
    AppendUtf8ToAnsi(Out, m.Outgoing ? ownNick : m.Nick);
    Out += " (";
    AppendTimeAndDate(Out, m.Time, '.');
    Out += ")\r\n";
    AppendUtf8ToAnsi(Out, m.Text);
    Out += "\r\n\r\n";
}

}  // namespace

TRenderResult RenderText(THistory& History) {
    TRenderResult result;
    GenerateSeconds(History);

    // The messages registered under each contact (whose identifiers equal it
    // ignoring letter case), in time order, found in one pass as the export
    // finds them.
    History.Order();
    // One list per contact, in the order of Contacts(), holding indexes instead of message copies;
    // filled after Order(), each list is already in time order.
    std::vector<std::vector<std::int32_t>> byContact(static_cast<std::size_t>(History.Contacts().Count()));
    std::size_t room = 0;
    for (std::int32_t i = 0; i < History.Count(); ++i) {
        const THistMes& m = History.Stored(i);
        byContact[static_cast<std::size_t>(History.StoredContact(i))].push_back(i);
        // An estimate for the reserve alone: the fixed marks and line ends of a message take 12 of
        // the 40 bytes, which leaves 28 for the time and date.
        room += 40 + (m.Outgoing ? History.OwnNick : m.Nick).size() + m.Text.size();
    }
    result.Text.reserve(room);

    for (int k = 0; k < History.Contacts().Count(); ++k) {
        const std::string& contact = History.Contacts()[k];
        // A contact that fails adds nothing to the text or the total.
        const std::size_t mark = result.Text.size();
        // Set once the text and the total both include the contact, so that a failure in the
        // closing Log call does not cut the finished block away.
        bool added = false;
        try {
            int count = 0;
            for (const std::int32_t i : byContact[static_cast<std::size_t>(k)]) {
                AppendMessageLines(result.Text, History.Stored(i), History.OwnNick);
                ++count;
            }
            History.Log(Format(Ansi("С контактом %s сообщений: %d"), {LogName(contact), count}), true);
            result.Count += count;
            result.Text += "\r\n";
            added = true;
            History.Log("", false);
        } catch (const std::exception&) {
            if (!added) result.Text.resize(mark);
            History.Log(Format(Ansi("Ошибка при экспорте истории с %s"), {LogName(contact)}), true);
        }
    }
    return result;
}

TRenderResult ViewFile(THistory& History, const std::string& FileName, const std::string& Nick,
                       const std::string& InNick, bool NickFromHistory) {
    History.OwnNick = AnsiToUtf8(Nick);
    History.NickFromHistory = NickFromHistory;
    LoadSourceFile(History, FileName, InNick);
    return RenderText(History);
}
