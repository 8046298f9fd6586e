#include "qip/export.h"

#include <exception>

#include "platform/ansi_case.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "qip/backup.h"
#include "qip/qip_format.h"
#include "qip/qip_history.h"
#include "qip/seconds.h"

namespace {

// A contact identifier comes from file and store names of the source; one
// that cannot be a file name inside the output folder is not written.
bool IsValidFileName(const std::string& Contact) {
    for (const unsigned char c : Contact) {
        if (c < 0x20) return false;
        switch (c) {
            case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
                return false;
            default: break;
        }
    }
    return true;
}

// The contact's file built in memory; returns the number of messages in it.
// Messages are selected by the comparison that registered the contact.
int BuildContactFile(const THistory& History, const std::string& Contact, std::string& Out) {
    const std::string ownNick = QIPAnsi(History.OwnNick);
    int count = 0;
    for (std::int32_t i = 0; i < History.Count(); ++i) {
        const THistMes& mes = History.Items(i);
        if (!AnsiSameText(mes.Contact, Contact)) continue;
        ++count;
        AppendQIPBlock(Out, mes.Outgoing, mes.Outgoing ? ownNick : QIPAnsi(mes.Nick),
                       QIPAnsi(mes.Text), mes.Time);
    }
    return count;
}

// One contact's work; throws on any failure. A file that the backup refuses
// is left alone (the backup has logged why).
void ExportContact(THistory& History, const std::string& Folder, const std::string& Contact,
                   int FileExistsMode) {
    if (!IsValidFileName(Contact))
        throw Exception(Format("Invalid file name \"%s.txt\"", {Contact}));
    const std::string path = Folder + Contact + ".txt";
    if (FileExistsMode == 0 && FileExists(path)) {
        if (!BackupFile(History, path)) return;
        LoadQIPHistory(History, path);
    }
    std::string out;
    const int count = BuildContactFile(History, Contact, out);
    History.Log(Format(Ansi("С контактом %s сообщений: %d"), {LogName(Contact), count}), true);
    if (FileExistsMode == 2 && FileExists(path)) {
        History.Log(Format(Ansi("Файл не сохранен, т.к. '%s.txt' уже существует."), {LogName(Contact)}),
                    false);
    } else {
        SaveFileAtomic(path, out);
        History.Log(Format(Ansi("Файл сохранен под именем '%s.txt'."), {LogName(Contact)}), false);
    }
    History.Log("", false);
}

}  // namespace

void ExportQIP(THistory& History, const std::string& Folder, int FileExistsMode,
               const TBeforeWriting& BeforeWriting) {
    GenerateSeconds(History);
    const int contacts = History.Contacts().Count();
    if (contacts > 0 && BeforeWriting) BeforeWriting();
    for (int k = 0; k < contacts; ++k) {
        const std::string contact = History.Contacts()[k];
        try {
            ExportContact(History, Folder, contact, FileExistsMode);
        } catch (const std::exception&) {
            History.Log(Format(Ansi("Ошибка при экспорте истории с %s"), {LogName(contact)}), true);
        }
    }
}
