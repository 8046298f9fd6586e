// A window without a toolkit: its controls are plain values kept by the
// description's ids, and it notes what the form asks of the system. It
// behaves as a toolkit does where the form relies on it: a clicked button
// takes the focus, a chosen radio item clears the others of its group, and
// an item chosen from the popup menu is clicked.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/main_form.h"
#include "platform/cp1251.h"
#include "window_contract/window_driver.h"

namespace form_test {

class TFakeWindow : public TWindow {
public:
    struct TControl {
        std::string Text;  // as the window holds it: ANSI or the system's names, lines by CR LF
        std::string Hint;
        bool Checked = false;
        bool Enabled = true;
        bool Visible = true;
        int Selection = -1;
    };

    TFakeWindow() {
        for (const TControlDesc& desc : FormControls()) {
            TControl& c = controls[desc.Id];
            c.Text = desc.Options & coPaths ? desc.Text : Ansi(desc.Text);
            c.Hint = desc.Hint;
            c.Checked = (desc.Options & coChecked) != 0;
            c.Visible = desc.Visible;
        }
    }

    std::string Text(TControlId Id) const override { return controls.at(Id).Text; }
    void SetText(TControlId Id, const std::string& Text) override { controls.at(Id).Text = WithCrLf(Text); }
    void AppendText(TControlId Id, const std::string& Text) override { controls.at(Id).Text += WithCrLf(Text); }
    void SetHint(TControlId Id, const std::string& Hint) override { controls.at(Id).Hint = Hint; }
    bool Checked(TControlId Id) const override { return controls.at(Id).Checked; }
    void SetChecked(TControlId Id, bool On) override {
        const TControlDesc& desc = FormControl(Id);
        if (On && desc.Kind == TControlKind::RadioItem)
            for (const TControlDesc& other : FormControls())
                if (other.Parent == desc.Parent) controls.at(other.Id).Checked = false;
        controls.at(Id).Checked = On;
    }
    bool Enabled(TControlId Id) const override { return controls.at(Id).Enabled; }
    void SetEnabled(TControlId Id, bool On) override { controls.at(Id).Enabled = On; }
    bool Visible(TControlId Id) const override { return controls.at(Id).Visible; }
    void SetVisible(TControlId Id, bool On) override { controls.at(Id).Visible = On; }
    TControlId Focus() const override { return focus; }
    void SetFocus(TControlId Id) override { focus = Id; }
    int Selection(TControlId Id) const override {
        if (FormControl(Id).Kind != TControlKind::RadioGroup) return controls.at(Id).Selection;
        for (const TControlDesc& item : FormControls())
            if (item.Parent == Id && controls.at(item.Id).Checked) return ItemIndex(item.Id);
        return -1;
    }
    void SetSelection(TControlId Id, int Index) override {
        if (FormControl(Id).Kind != TControlKind::RadioGroup) {
            controls.at(Id).Selection = Index;
            return;
        }
        for (const TControlDesc& item : FormControls())
            if (item.Parent == Id) controls.at(item.Id).Checked = ItemIndex(item.Id) == Index;
    }
    void SetRange(TControlId, int, int) override {}
    // The design places, the window at its design size.
    TPlace Place(TControlId Id) const override {
        TPlace place = ControlPlace(FormControl(Id), ContainerDesignSize(FormControl(Id).Parent));
        for (TControlId up = FormControl(Id).Parent; up != TControlId::frmMain; up = FormControl(up).Parent) {
            const TPlace outer = ControlPlace(FormControl(up), ContainerDesignSize(FormControl(up).Parent));
            place.Left += outer.Left;
            place.Top += outer.Top;
        }
        return place;
    }

    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override {
        dialogs->Asks.push_back({Dialog.Name, Dialog.StartFolder, "", false});
        return dialogs->Files;
    }
    std::string PickFolder(const TFolderDialog& Dialog) override {
        dialogs->Asks.push_back({"folder", Dialog.StartFolder, Dialog.Title, Dialog.NewFolderButton});
        return dialogs->Folder;
    }
    void PopupMenu(TControlId, TPoint At) override { menuAt = At; }
    void Beep() override { ++beeps; }
    void OpenUrl(const std::string& Url) override { urls.push_back(Url); }
    void Wake() override { woken = true; }
    void Close() override { onClose(); }

    static std::string WithCrLf(const std::string& Text) {
        std::string out;
        for (std::size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] == '\n' && (i == 0 || Text[i - 1] != '\r')) out += '\r';
            out += Text[i];
        }
        return out;
    }

    std::map<TControlId, TControl> controls;
    TControlId focus = TControlId::frmMain;
    TDialogScript* dialogs = nullptr;  // the dialogs' answers, and the dialogs asked
    std::function<void()> onClose;     // the window is closed
    TPoint menuAt{-1, -1};
    std::vector<std::string> urls;
    int beeps = 0;
    std::atomic<bool> woken{false};
};

}  // namespace form_test
