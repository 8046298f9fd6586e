// The native window's side of the form: its fields, log and viewer, and
// what a conversion run drives.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "win/main_window.h"
#include "win/wide_text.h"

namespace {

std::wstring WindowText(HWND Hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

const char* EditName(TFormEdit Edit) {
    switch (Edit) {
        case TFormEdit::HistIn: return "edHistIn";
        case TFormEdit::HistOut: return "edHistOut";
        case TFormEdit::Nick: return "edNick";
        case TFormEdit::InNick: return "edInNick";
        case TFormEdit::MesCount: return "edMesCount";
    }
    return "edHistIn";
}

const char* CheckName(TFormCheck Check) {
    switch (Check) {
        case TFormCheck::SubDirs: return "cbSubDirs";
        case TFormCheck::OptNick: return "cbOptNick";
        case TFormCheck::GenSec: return "cbGenSec";
        case TFormCheck::BackUp: return "cbBackUp";
        case TFormCheck::SkipDups: return "cbSkipDups";
    }
    return "cbSubDirs";
}

const char* const kFileExistsItems[] = {"rgFileExistsItem0", "rgFileExistsItem1", "rgFileExistsItem2"};

}  // namespace

// The path fields hold the system's names, the others ANSI texts.
std::string TWinMainWindow::EditText(TFormEdit Edit) const {
    const std::wstring text = WindowText(Control(EditName(Edit)));
    return IsPathEdit(Edit) ? ToPathW(text) : ToAnsiW(text);
}

void TWinMainWindow::SetEditText(TFormEdit Edit, const std::string& Text) {
    SetWindowTextW(Control(EditName(Edit)), (IsPathEdit(Edit) ? FromPathW(Text) : FromAnsiW(Text)).c_str());
}

bool TWinMainWindow::Checked(TFormCheck Check) const {
    return Button_GetCheck(Control(CheckName(Check))) == BST_CHECKED;
}

void TWinMainWindow::SetChecked(TFormCheck Check, bool On) {
    Button_SetCheck(Control(CheckName(Check)), On ? BST_CHECKED : BST_UNCHECKED);
}

int TWinMainWindow::FileExistsIndex() const {
    for (int i = 0; i < 3; ++i)
        if (Button_GetCheck(Control(kFileExistsItems[i])) == BST_CHECKED) return i;
    return -1;
}

void TWinMainWindow::SetFileExistsIndex(int Index) {
    for (int i = 0; i < 3; ++i) Button_SetCheck(Control(kFileExistsItems[i]), i == Index ? BST_CHECKED : BST_UNCHECKED);
}

void TWinMainWindow::ShowLogPage() { SelectPage(0); }

std::string TWinMainWindow::FirstLogLine() {
    FlushLog();
    const std::wstring text = WindowText(Control("memoLog"));
    return ToAnsiW(text.substr(0, text.find(L"\r\n")));
}

void TWinMainWindow::ShowLinks(const TLink& Forum, const TLink& Site) {
    SetWindowTextW(Control("lbUrl1"), Widen(Forum.Host).c_str());
    SetWindowTextW(Control("lbUrl2"), Widen(Site.Host).c_str());
    std::wstring hint = Widen(Forum.Url) + L"\n" + Widen(kForumHint);
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(Control("lbUrl1"));
    info.lpszText = hint.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void TWinMainWindow::OpenUrl(const std::string& Url) { options_.OpenUrl(Widen(Url)); }

void TWinMainWindow::Beep() { options_.Beep(); }

void TWinMainWindow::CloseWindow() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void TWinMainWindow::FocusField(TRunField Field) {
    switch (Field) {
        case TRunField::HistIn: SetFocus(Control("edHistIn")); break;
        case TRunField::HistOut: SetFocus(Control("edHistOut")); break;
        case TRunField::Nick: SetFocus(Control("edNick")); break;
        case TRunField::InNick: SetFocus(Control("edInNick")); break;
    }
}

void TWinMainWindow::SetConvertEnabled(bool Enabled) {
    // The button gives the focus back when it comes back, unless a failed
    // check or the user has put it elsewhere meanwhile.
    const HWND button = Control("btnConvert");
    if (!Enabled && GetFocus() == button) convertHadFocus_ = true;
    EnableWindow(button, Enabled);
    if (Enabled && convertHadFocus_) {
        convertHadFocus_ = false;
        const HWND focus = GetFocus();
        if (!focus || focus == button || focus == hwnd_) SetFocus(button);
    }
}

void TWinMainWindow::SetProgressMax(int Max) { SendMessageW(Control("pbConv"), PBM_SETRANGE32, 1, Max); }

void TWinMainWindow::SetProgressPosition(int Position) {
    // A slice's positions make one change of the bar, at its end.
    pendingPosition_ = Position;
    if (!delivering_) FlushLog();
}

void TWinMainWindow::ProcessEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}
