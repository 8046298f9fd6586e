#include "app/conversion_run.h"

#include "app/discovery.h"
#include "app/output_files.h"
#include "app/reader_choice.h"
#include "app/source_search.h"
#include "core/log.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "platform/path_names.h"
#include "platform/folder_lock.h"
#include "platform/strutils.h"
#include "qip/backup.h"
#include "qip/export.h"

namespace {

[[noreturn]] void Fail(TRunField Field, const char* Utf8Message) { throw ERunCheckFailed(Field, Ansi(Utf8Message)); }

// The source list; false when the source field names no usable files.
bool BuildSourceList(const TRunFields& Fields, TFileList& List) {
    if (Fields.HistIn.front() == '"') return ParseFileList(Fields.HistIn, List);
    if (!DirectoryExists(Fields.HistIn)) return false;
    List = FindSources(Fields.HistIn, Fields.SubDirs);
    LeaveOutOutputFiles(List, Fields.HistOut);
    return true;
}

// The output folder of a run: locked at the run's first write into it and up
// to the run's end, so that two runs never write one folder at once. A run
// that finds it locked says so once and waits.
class TOutputFolder {
public:
    TOutputFolder(THistory& History, const std::string& Folder) : history_(History), folder_(Folder) {}

    void BeforeWriting() {
        if (tried_) return;
        tried_ = true;
        lock_.Acquire(folder_, [this] {
            history_.Log(Format(Ansi("Папка %s занята другим запуском, ожидание…"), {PathForLog(folder_)}), true);
        });
        // Left by a run that was killed while saving: while the lock is held
        // nobody else writes here, so every temporary file is such a
        // leftover, in the folder and in its backup folders.
        RemoveTempFiles(folder_, !lock_.Held());
        if (!lock_.Held()) return;
        for (const TFolderEntry& e : ListFolder(folder_))
            if (e.Attr == kFolderAttr && IsBackupFolderName(e.Name)) RemoveTempFiles(folder_ + e.Name, false);
    }

private:
    THistory& history_;
    const std::string folder_;
    TFolderLock lock_;
    bool tried_ = false;
};

// "Обрабатывается файл '…'." or, for an emulator's folder of stores,
// "Обрабатывается папка '…'.", with the name without its folder.
std::string ProcessingText(const std::string& Source) {
    const char* text = DirectoryExists(Source) ? "Обрабатывается папка '%s'." : "Обрабатывается файл '%s'.";
    return Format(Ansi(text), {PathForLog(ExtractFileName(Source))});
}

}  // namespace

void CheckRunFields(TRunFields& Fields) {
    if (Fields.HistIn.empty()) Fail(TRunField::HistIn, "Не указано расположение истории телефона");
    if (Fields.HistOut.empty()) Fail(TRunField::HistOut, "Не указана папка для экспорта");
    if (Fields.HistOut.back() != kPathDelim) Fields.HistOut += kPathDelim;
    if (Fields.Nick.empty()) Fail(TRunField::Nick, "Поле 'Ник' не заполнено");
    if (Fields.InNick.empty()) Fail(TRunField::InNick, "Поле 'Ник в истории' не заполнено");
}

int ConvertSources(THistory& History, const TRunFields& Fields, TRunProgressView& View) {
    TFileList sources;
    if (!BuildSourceList(Fields, sources)) Fail(TRunField::HistIn, "Ошибка в поле \"История телефона\"");
    if (!DirectoryExists(Fields.HistOut) && !CreateDir(Fields.HistOut))
        Fail(TRunField::HistOut, "Указана неверная папка для экспорта");

    View.SetConvertEnabled(false);
    History.Log(Format(Ansi("Найдено файлов: %d"), {sources.size()}), true);
    std::string listText;
    for (const std::string& name : sources) listText += PathForLog(name) + "\r\n";
    History.Log(listText, false);
    if (sources.empty()) {
        View.SetConvertEnabled(true);
        return 0;
    }

    const int total = static_cast<int>(sources.size());
    View.SetProgressMax(total);
    View.SetProgressPosition(1);
    History.GenSeconds = Fields.GenSeconds;
    History.MakeBackup = Fields.MakeBackup;
    History.SkipDuplicates = Fields.SkipDuplicates;
    History.OwnNick = AnsiToUtf8(Fields.Nick);
    History.NickFromHistory = Fields.NickFromHistory;
    // Backups of this run go into a folder of its own, also after a run that
    // ended with an error and left its folder chosen; the files it writes
    // are its own.
    History.BackupDir.clear();
    History.WrittenFiles.clear();
    TOutputFolder output(History, Fields.HistOut);
    const TBeforeWriting beforeWriting = [&output] { output.BeforeWriting(); };

    int failed = 0;
    for (int n = 1; n <= total; ++n) {
        const std::string& fileName = sources[static_cast<std::size_t>(n - 1)];
        View.SetProgressPosition(n);
        History.Log(ProcessingText(fileName), true);
        // A file that fails as a whole (a foreign record store found by the
        // "*.rms" mask, say) costs only itself.
        try {
            // The nick that a record store gives is that store's alone.
            History.OwnNick = AnsiToUtf8(Fields.Nick);
            LoadSourceFile(History, fileName, Fields.InNick);
            if (ExportQIP(History, Fields.HistOut, Fields.FileExistsMode, beforeWriting) > 0) View.SaveFailed();
        } catch (const std::exception& E) {
            History.Log(ExceptionLogText(E), true);
            History.Log("", false);
            View.FileFailed();
            ++failed;
        }
    }

    History.ClearAll();
    View.SetConvertEnabled(true);
    return failed;
}

int RunConversion(THistory& History, TRunFields& Fields, TRunProgressView& View) {
    CheckRunFields(Fields);
    return ConvertSources(History, Fields, View);
}

int RunConversion(THistory& History, TRunFields& Fields) {
    TRunProgressView unseen;
    return RunConversion(History, Fields, unseen);
}

void CopyRunSettings(const THistory& From, THistory& To) {
    To.OwnNick = From.OwnNick;
    To.NickFromHistory = From.NickFromHistory;
    To.GenSeconds = From.GenSeconds;
    To.MakeBackup = From.MakeBackup;
    To.SkipDuplicates = From.SkipDuplicates;
    To.BackupDir = From.BackupDir;
    To.WrittenFiles = From.WrittenFiles;
    To.Clock = From.Clock;
}
