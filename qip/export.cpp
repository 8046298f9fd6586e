#include "qip/export.h"

#include <exception>

#include "platform/ansi_case.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "qip/backup.h"
#include "qip/duplicates.h"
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

struct TContactCount {
    int Written = 0;
    int Repeated = 0;  // messages of the source left out: the file holds them
};

// The contact's file built in memory. Messages are selected by the
// comparison that registered the contact; those of the source that Existing
// holds are left out.
TContactCount BuildContactFile(const THistory& History, const std::string& Contact,
                               const TWrittenMessages& Existing, std::string& Out) {
    const std::string ownNick = QIPAnsi(History.OwnNick);
    TContactCount count;
    for (std::int32_t i = 0; i < History.Count(); ++i) {
        const THistMes& mes = History.Items(i);
        if (!AnsiSameText(mes.Contact, Contact)) continue;
        const std::string text = QIPAnsi(mes.Text);
        if (mes.Origin == TMesOrigin::Source && !Existing.Empty() &&
            Existing.Holds(mes.Outgoing, mes.Time, text)) {
            ++count.Repeated;
            continue;
        }
        ++count.Written;
        AppendQIPBlock(Out, mes.Outgoing, mes.Outgoing ? ownNick : QIPAnsi(mes.Nick), text, mes.Time);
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
    TWrittenMessages existing;
    if (FileExistsMode == 0 && FileExists(path)) {
        if (!BackupFile(History, path)) return;
        LoadQIPHistory(History, path, TMesOrigin::OutputFile);
        if (History.SkipDuplicates) existing = OutputFileMessages(History, Contact);
    }
    std::string out;
    const TContactCount count = BuildContactFile(History, Contact, existing, out);
    History.Log(Format(Ansi("С контактом %s сообщений: %d"), {LogName(Contact), count.Written}), true);
    if (count.Repeated > 0)
        History.Log(Format(Ansi("Пропущено повторяющихся сообщений: %d"), {count.Repeated}), false);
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
