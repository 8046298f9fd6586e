// A window without a toolkit: its controls are plain values kept by the
// description's ids, and it notes where the popup menu was shown. It
// behaves as a toolkit does where the form relies on it: a clicked button
// takes the focus, a chosen radio item clears the others of its group, and
// an item chosen from the popup menu is clicked.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/main_form.h"
#include "platform/cp1251.h"

namespace form_test {

class TFakeWindow;

// A control as plain values.
class TFakeControl : public TWindowControl {
public:
    TFakeControl(TFakeWindow& Window, TControlId Id) : window_(Window), id_(Id) {}

    std::string Text() const override { return text; }
    void SetText(const std::string& Text) override { text = WithCrLf(Text); }
    void AppendText(const std::string& Text) override { text += WithCrLf(Text); }
    void SetHint(const std::string& Hint) override { hint = Hint; }
    bool Checked() const override { return checked; }
    void SetChecked(bool On) override;
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool On) override { enabled = On; }
    bool Visible() const override { return visible; }
    void SetVisible(bool On) override { visible = On; }
    void SetFocus() override;
    int Selection() const override;
    void SetSelection(int Index) override;
    // The design places, the window at its design size.
    TPlace Place() const override {
        TPlace place = ControlPlace(FormControl(id_), ContainerDesignSize(FormControl(id_).Parent));
        for (TControlId up = FormControl(id_).Parent; up != TControlId::frmMain; up = FormControl(up).Parent) {
            const TPlace outer = ControlPlace(FormControl(up), ContainerDesignSize(FormControl(up).Parent));
            place.Left += outer.Left;
            place.Top += outer.Top;
        }
        return place;
    }

    static std::string WithCrLf(const std::string& Text) {
        std::string out;
        for (std::size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] == '\n' && (i == 0 || Text[i - 1] != '\r')) out += '\r';
            out += Text[i];
        }
        return out;
    }

    std::string text;  // as the window holds it: ANSI or the system's names, lines by CR LF
    std::string hint;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    int selection = -1;

private:
    TFakeWindow& window_;
    TControlId id_;
};

class TFakeWindow : public TWindow {
public:
    TFakeWindow() {
        controls.emplace(TControlId::frmMain, std::make_unique<TFakeControl>(*this, TControlId::frmMain));
        for (const TControlDesc& desc : FormControls()) {
            auto c = std::make_unique<TFakeControl>(*this, desc.Id);
            c->text = desc.Options & coPaths ? desc.Text : Ansi(desc.Text);
            c->hint = desc.Hint;
            c->checked = (desc.Options & coChecked) != 0;
            c->visible = desc.Visible;
            controls.emplace(desc.Id, std::move(c));
        }
    }

    TFakeControl& Control(TControlId Id) const override { return *controls.at(Id); }
    TControlId Focus() const override { return focus; }
    void PopupMenu(TControlId, TPoint At) override { menuAt = At; }
    void Wake() override { woken = true; }
    void Close() override { onClose(); }

    std::map<TControlId, std::unique_ptr<TFakeControl>> controls;
    TControlId focus = TControlId::frmMain;
    std::function<void()> onClose;  // the window is closed
    TPoint menuAt{-1, -1};
    std::atomic<bool> woken{false};
};

inline void TFakeControl::SetChecked(bool On) {
    const TControlDesc& desc = FormControl(id_);
    if (On && desc.Kind == TControlKind::RadioItem)
        for (const TControlDesc& other : FormControls())
            if (other.Parent == desc.Parent) window_.Control(other.Id).checked = false;
    checked = On;
}

inline void TFakeControl::SetFocus() { window_.focus = id_; }

inline int TFakeControl::Selection() const {
    if (id_ == TControlId::frmMain || FormControl(id_).Kind != TControlKind::RadioGroup) return selection;
    for (const TControlDesc& item : FormControls())
        if (item.Parent == id_ && window_.Control(item.Id).checked) return ItemIndex(item.Id);
    return -1;
}

inline void TFakeControl::SetSelection(int Index) {
    if (id_ == TControlId::frmMain || FormControl(id_).Kind != TControlKind::RadioGroup) {
        selection = Index;
        return;
    }
    for (const TControlDesc& item : FormControls())
        if (item.Parent == id_) window_.Control(item.Id).checked = ItemIndex(item.Id) == Index;
}

}  // namespace form_test
