/*
 * Builds the panel, tab and progress bar controls on Win32 windows, and picks the class for each
 * kind of control description. Panels and tabs work through children_, which Adopt extends: a
 * panel finds its chosen radio item there, and the tabs pair child i with tab i, so pages must be
 * adopted in tab order. A position set while the host is delivering waits in pending_ until Flush
 * sends the last one to the bar.
 */
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "win/control_kinds.h"
#include "win/wide_text.h"

// ---- the panels

TWinPanel::TWinPanel(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    const DWORD style = WS_GROUP | (Desc.Kind == TControlKind::Page ? WS_CLIPCHILDREN : 0);
    MakeWindow(kPanelClass, style, WS_EX_CONTROLPARENT, L"", Parent, CommandId(Desc.Id));
    // A page has no frame, so its Text is empty and SetText does nothing; the methods below test
    // frame_ for this.
    if (Desc.Kind == TControlKind::Page) return;
    // The frame covers the group whole, under its controls, and paints no
    // face: the panel paints the face under everything.
    frame_ = CreateWindowExW(0, L"BUTTON", Widen(Desc.Text).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0, hwnd_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
}

std::string TWinPanel::Text() const {
    return frame_ ? ToAnsiW(WindowText(frame_)) : std::string();
}

void TWinPanel::SetText(const std::string& Text) {
    if (frame_) SetWindowTextW(frame_, FromAnsiW(Text).c_str());
}

// Asks the radio items themselves, as no index is stored; -1 when none is checked.
int TWinPanel::Selection() const {
    for (const TWinControl* item : children_)
        if (item->Desc().Kind == TControlKind::RadioItem && item->Checked()) return ItemIndex(item->Id());
    return -1;
}

void TWinPanel::SetSelection(int Index) {
    // Setting a check by message does not clear the other buttons of the group, so each item is
    // set: with Index 1 of three they get off, on, off. An Index of -1 clears them all.
    for (TWinControl* item : children_)
        if (item->Desc().Kind == TControlKind::RadioItem) item->SetChecked(ItemIndex(item->Id()) == Index);
}

void TWinPanel::UseFonts(const TWinFonts& Fonts) {
    TWinControl::UseFonts(Fonts);
    // The frame is a bare window and not one of children_, so it needs the font sent to it here.
    if (frame_) SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts.Normal), TRUE);
}

void TWinPanel::Move(TPlace Place, TRoom Room) {
    TWinControl::Move(Place, Room);
    if (!frame_) return;
    // The bottom of the z-order keeps the frame beneath the panel's controls, which it would
    // otherwise cover.
    SetWindowPos(frame_, HWND_BOTTOM, 0, 0, host_.Pixels(Place.Width), host_.Pixels(Place.Height),
                 SWP_NOACTIVATE | SWP_NOREDRAW);
}

// ---- the tabs

TWinTabs::TWinTabs(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    MakeWindow(WC_TABCONTROLW, WS_GROUP | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L"", Parent,
               CommandId(Desc.Id));
}

void TWinTabs::Adopt(TWinControl& Page) {
    TWinControl::Adopt(Page);
    std::wstring caption = Widen(Page.Desc().Text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    // The base has already added the page, so size() - 1 is its own index: the first page gets tab
    // 0, the second tab 1.
    SendMessageW(hwnd_, TCM_INSERTITEMW, children_.size() - 1, reinterpret_cast<LPARAM>(&item));
    if (children_.size() > 1) ShowWindow(Page.Hwnd(), SW_HIDE);
}

int TWinTabs::Selection() const { return TabCtrl_GetCurSel(hwnd_); }

void TWinTabs::SetSelection(int Index) {
    TabCtrl_SetCurSel(hwnd_, Index);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so Notify will not switch the page for us.
    ShowPage(Index);
}

void TWinTabs::Notify(const NMHDR& Header) {
    if (Header.code == TCN_SELCHANGE) ShowPage(TabCtrl_GetCurSel(hwnd_));
}

void TWinTabs::ShowPage(int Index) {
    // An index that matches no page, such as -1, hides them all.
    for (std::size_t i = 0; i < children_.size(); ++i)
        ShowWindow(children_[i]->Hwnd(), static_cast<int>(i) == Index ? SW_SHOW : SW_HIDE);
}

// ---- the progress bar

TWinProgress::TWinProgress(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent)
    : TWinControl(&Desc, Host) {
    MakeWindow(PROGRESS_CLASSW, WS_GROUP, 0, L"", Parent, CommandId(Desc.Id));
    SendMessageW(hwnd_, PBM_SETRANGE32, kProgressMin, kProgressMax);
    SendMessageW(hwnd_, PBM_SETPOS, kProgressMin, 0);
}

int TWinProgress::Selection() const {
    // A waiting position wins over the bar's, so a caller reads back what it last set even before
    // Flush.
    return pending_ >= 0 ? pending_ : static_cast<int>(SendMessageW(hwnd_, PBM_GETPOS, 0, 0));
}

void TWinProgress::SetSelection(int Index) {
    // A delivery's positions make one change of the bar, at its end.
    pending_ = Index;
    if (!host_.Delivering()) Flush();
}

// Takes effect at once, even during a delivery, so it reaches the bar ahead of a waiting position.
void TWinProgress::SetRange(int Min, int Max) { SendMessageW(hwnd_, PBM_SETRANGE32, static_cast<WPARAM>(Min), Max); }

void TWinProgress::Flush() {
    if (pending_ >= 0) SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(pending_), 0);
    // Back to "nothing waiting": a second Flush sends nothing, and Selection reads the bar again.
    // Zero is a real position, hence the negative mark.
    pending_ = -1;
}

// ---- making them

std::unique_ptr<TWinControl> MakeWinControl(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) {
    switch (Desc.Kind) {
        case TControlKind::Label:
        case TControlKind::Link: return std::make_unique<TWinLabel>(Desc, Host, Parent);
        case TControlKind::Button:
        case TControlKind::SpeedButton: return std::make_unique<TWinButton>(Desc, Host, Parent);
        case TControlKind::CheckBox:
        case TControlKind::RadioButton:
        case TControlKind::RadioItem: return std::make_unique<TWinCheck>(Desc, Host, Parent);
        case TControlKind::Edit: return std::make_unique<TWinEdit>(Desc, Host, Parent);
        case TControlKind::Memo:
        case TControlKind::Log: return std::make_unique<TWinTextView>(Desc, Host, Parent);
        case TControlKind::GroupBox:
        case TControlKind::RadioGroup:
        case TControlKind::Page: return std::make_unique<TWinPanel>(Desc, Host, Parent);
        case TControlKind::PageControl: return std::make_unique<TWinTabs>(Desc, Host, Parent);
        case TControlKind::ProgressBar: return std::make_unique<TWinProgress>(Desc, Host, Parent);
    }
    // Reached only by a kind without a case above; the caller gets an exception, never a null
    // pointer.
    throw std::logic_error(std::string("No control of the kind of ") + Desc.Name);
}
