// The native window's side of the form: the form's operations on its
// controls and the services it asks of Windows.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "win/main_window.h"
#include "win/text_view.h"
#include "win/wide_text.h"

namespace {

std::wstring WindowText(HWND Hwnd) {
    // The reported length leaves out the terminating null, and it may be more than the real
    // length. For "abc" the buffer holds 4 characters, 3 are copied, and the resize cuts it to
    // those 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool HoldsPaths(TControlId Id) { return (FormControl(Id).Options & coPaths) != 0; }

// The radio items of the group Id, in order.
std::vector<TControlId> ItemsOf(TControlId Id) {
    // An item's position in this list is the group's selection index, so the order of FormControls
    // decides what an index means.
    std::vector<TControlId> items;
    for (const TControlDesc& desc : FormControls())
        if (desc.Parent == Id && desc.Kind == TControlKind::RadioItem) items.push_back(desc.Id);
    return items;
}

}  // namespace

// The path fields hold the system's names, the others ANSI texts.
std::string TWinMainWindow::Text(TControlId Id) const {
    const std::wstring text = WindowText(Control(Id));
    // SetText must convert by the same rule, or a text read and written back would change.
    return HoldsPaths(Id) ? ToPathW(text) : ToAnsiW(text);
}

void TWinMainWindow::SetText(TControlId Id, const std::string& Text) {
    // Entries still waiting belong to the text being replaced; they would otherwise turn up after
    // the new one.
    if (FormControl(Id).Kind == TControlKind::Log) pendingLog_.clear();
    SetWindowTextW(Control(Id), (HoldsPaths(Id) ? FromPathW(Text) : WithCrLf(FromAnsiW(Text))).c_str());
}

void TWinMainWindow::AppendText(TControlId Id, const std::string& Text) {
    // A memo keeps the line it shows; a log shows its newest line and takes
    // a slice's entries in one append.
    if (FormControl(Id).Kind != TControlKind::Log) {
        TextViewAppend(Control(Id), WithCrLf(FromAnsiW(Text)), false);
        return;
    }
    pendingLog_ += WithCrLf(FromAnsiW(Text));
    // Inside a slice the text only gathers in pendingLog_; outside one it's shown at once.
    if (!delivering_) FlushSlice();
}

void TWinMainWindow::SetHint(TControlId Id, const std::string& Hint) {
    // The tooltip structure takes a pointer to writable text, so a local copy is passed. It need
    // only live until SendMessageW returns.
    std::wstring hint = Widen(Hint);
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    // The window and uId together identify the tool; both must equal the values it was added with.
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(Control(Id));
    info.lpszText = hint.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

bool TWinMainWindow::Checked(TControlId Id) const { return Button_GetCheck(Control(Id)) == BST_CHECKED; }

void TWinMainWindow::SetChecked(TControlId Id, bool On) {
    Button_SetCheck(Control(Id), On ? BST_CHECKED : BST_UNCHECKED);
}

bool TWinMainWindow::Enabled(TControlId Id) const { return IsWindowEnabled(Control(Id)) != FALSE; }
void TWinMainWindow::SetEnabled(TControlId Id, bool On) { EnableWindow(Control(Id), On); }

// Reads the control's own style bit. IsWindowVisible would also say no for a control whose parent
// is hidden, such as one on a page that isn't shown.
bool TWinMainWindow::Visible(TControlId Id) const {
    return (GetWindowLongPtrW(Control(Id), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinMainWindow::SetVisible(TControlId Id, bool On) { ShowWindow(Control(Id), On ? SW_SHOW : SW_HIDE); }

TControlId TWinMainWindow::Focus() const {
    const TControl* focus = FindByHwnd(GetFocus());
    return focus ? focus->Desc->Id : TControlId::frmMain;
}

void TWinMainWindow::SetFocus(TControlId Id) { ::SetFocus(Id == TControlId::frmMain ? hwnd_ : Control(Id)); }

int TWinMainWindow::Selection(TControlId Id) const {
    switch (FormControl(Id).Kind) {
        case TControlKind::RadioGroup: {
            const std::vector<TControlId> items = ItemsOf(Id);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (Checked(items[i])) return static_cast<int>(i);
            // No item of the group is checked.
            return -1;
        }
        case TControlKind::PageControl: return TabCtrl_GetCurSel(Control(Id));
        case TControlKind::ProgressBar:
            // A position waiting for the end of the slice counts as current, so a caller reads
            // back what it last set. A negative value means none is waiting.
            return pendingPosition_ >= 0 ? pendingPosition_
                                         : static_cast<int>(SendMessageW(Control(Id), PBM_GETPOS, 0, 0));
        default: return -1;
    }
}

void TWinMainWindow::SetSelection(TControlId Id, int Index) {
    switch (FormControl(Id).Kind) {
        case TControlKind::RadioGroup: {
            const std::vector<TControlId> items = ItemsOf(Id);
            // Checks one item and clears the rest; an index outside the group, such as -1, clears
            // them all.
            for (std::size_t i = 0; i < items.size(); ++i) SetChecked(items[i], static_cast<int>(i) == Index);
            break;
        }
        case TControlKind::PageControl:
            TabCtrl_SetCurSel(Control(Id), Index);
            // TabCtrl_SetCurSel sends no change notification, so the page has to be switched here.
            ShowPage(Index);
            break;
        case TControlKind::ProgressBar:
            // A slice's positions make one change of the bar, at its end.
            pendingPosition_ = Index;
            if (!delivering_) FlushSlice();
            break;
        default: break;
    }
}

void TWinMainWindow::SetRange(TControlId Id, int Min, int Max) {
    // The 32-bit message is used because PBM_SETRANGE holds only 16 bits for each limit.
    SendMessageW(Control(Id), PBM_SETRANGE32, static_cast<WPARAM>(Min), Max);
}

TPlace TWinMainWindow::Place(TControlId Id) const {
    const RECT r = DesignRectOf(ControlName(Id));
    TPlace place{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // Each rectangle is relative to its parent, so the offsets of the containers are added up to
    // the form. A control at left 10 in a panel at 20, on a page at 5, has left 35; the size stays
    // as it is.
    for (TControlId up = FormControl(Id).Parent; up != TControlId::frmMain; up = FormControl(up).Parent) {
        const RECT c = DesignRectOf(ControlName(up));
        place.Left += c.left;
        place.Top += c.top;
    }
    return place;
}

// ---- the services

std::vector<std::string> TWinMainWindow::OpenFiles(const TOpenFileDialog& Dialog) {
    std::vector<std::string> files;
    if (Dialog.Multiple) {
        for (const std::wstring& file : options_.Dialogs->OpenSourceFiles(hwnd_)) files.push_back(ToPathW(file));
    } else if (const std::wstring file = options_.Dialogs->OpenViewerFile(hwnd_); !file.empty()) {
        // A cancelled dialog gives an empty path, which is left out, so the list is empty then.
        files.push_back(ToPathW(file));
    }
    return files;
}

std::string TWinMainWindow::PickFolder(const TFolderDialog& Dialog) {
    return ToPathW(options_.Dialogs->PickFolder(hwnd_, Widen(Dialog.Title)));
}

void TWinMainWindow::PopupMenu(TControlId, TPoint At) {
    POINT at{Scale(At.X), Scale(At.Y)};
    ClientToScreen(hwnd_, &at);
    const HMENU menu = CreatePopupMenu();
    const std::vector<TMenuItemDesc>& items = SourceMenuItems();
    // Numbering starts at 1 because TrackPopupMenu returns 0 when nothing is chosen. The third
    // item has number 3 and is found again at index 2.
    for (std::size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, Widen(items[i].Text).c_str());
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    // The click is handled after the menu is destroyed, so whatever it starts doesn't keep the
    // menu alive.
    if (chosen > 0) form_->Click(items[static_cast<std::size_t>(chosen - 1)].Id);
}

void TWinMainWindow::OpenUrl(const std::string& Url) { options_.OpenUrl(Widen(Url)); }

void TWinMainWindow::Beep() { options_.Beep(); }

// Goes through the message queue, so the form's current handler returns before the window starts
// to close.
void TWinMainWindow::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
