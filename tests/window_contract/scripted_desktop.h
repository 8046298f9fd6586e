// The system's services for a window under test: its dialogs answer from a
// TDialogScript and note what was asked, and the beeps and the addresses
// opened are counted and kept.
#pragma once

#include <string>
#include <vector>

#include "form/desktop.h"
#include "window_contract/window_driver.h"

class TScriptedDesktop : public TDesktop {
public:
    explicit TScriptedDesktop(TDialogScript& Script) : script_(Script) {}

    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override {
        script_.Asks.push_back({Dialog.Name, Dialog.StartFolder, "", false});
        return script_.Files;
    }
    std::string PickFolder(const TFolderDialog& Dialog) override {
        script_.Asks.push_back({"folder", Dialog.StartFolder, Dialog.Title, Dialog.NewFolderButton});
        return script_.Folder;
    }
    void Beep() override { ++beeps; }
    void OpenUrl(const std::string& Url) override { urls.push_back(Url); }

    std::vector<std::string> urls;
    int beeps = 0;

private:
    TDialogScript& script_;
};
