/*
 * Picks one of three loaders for a source, testing for a folder first, so a folder whose name ends
 * in ".txt" still goes to LoadEmulatorFolder.
 */
#include "app/reader_choice.h"

#include "platform/files.h"
#include "readers/emulator_stores.h"
#include "readers/file_names.h"
#include "readers/record_stores.h"
#include "readers/text_history.h"

void LoadSourceFile(THistory& History, const std::string& FileName, const std::string& InNick) {
    if (DirectoryExists(FileName)) LoadEmulatorFolder(History, FileName);
    else if (HasSuffix(FileName, ".txt")) LoadTextHistory(History, FileName, InNick);
    else LoadRecordStoreFile(History, FileName);
}
