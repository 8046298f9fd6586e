// The native window's keyboard: Tab and Shift+Tab walk the form's tab order
// over the controls that can take the focus now (the shown page's among
// them, the tab control itself before them), Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PgDn and Ctrl+PgUp change the page; the dialog manager does the rest
// (Enter, the arrows in the tabs and the radio group, Escape, which does
// nothing).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "win/main_window.h"

namespace {

bool Down(int Key) { return GetKeyState(Key) < 0; }

}  // namespace

bool TWinMainWindow::PreTranslate(MSG& Msg) {
    if (!hwnd_ || !IsWindow(hwnd_)) return false;
    if (Msg.hwnd != hwnd_ && !IsChild(hwnd_, Msg.hwnd)) return false;
    if ((Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) && HandleKey(Msg)) return true;
    // Enter in the memos stays theirs.
    if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_RETURN &&
        (Msg.hwnd == Control("memoLog") || Msg.hwnd == Control("memoViewer")))
        return false;
    return IsDialogMessageW(hwnd_, &Msg) != FALSE;
}

bool TWinMainWindow::HandleKey(const MSG& Msg) {
    if (Down(VK_MENU)) return false;
    const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
    const int page = TabCtrl_GetCurSel(Control("pcMain")), pages = TabCtrl_GetItemCount(Control("pcMain"));
    switch (Msg.wParam) {
        case VK_TAB:
            if (ctrl)
                SelectPage((page + (shift ? pages - 1 : 1)) % pages);
            else
                FocusNextControl(shift);
            return true;
        case VK_NEXT:
        case VK_PRIOR:
            if (!ctrl) return false;
            SelectPage((page + (Msg.wParam == VK_PRIOR ? pages - 1 : 1)) % pages);
            return true;
        default: return false;
    }
}

void TWinMainWindow::FocusNextControl(bool Back) {
    // The stops: each control of the order that is shown and enabled; of
    // the radio group only its chosen item.
    const int chosen = std::max(Selection(TControlId::rgFileExists), 0);
    std::vector<HWND> stops;
    for (const TControlId id : FormTabOrder()) {
        const HWND hwnd = Control(id);
        if (FormControl(id).Kind == TControlKind::RadioItem && ItemIndex(id) != chosen) continue;
        if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) continue;
        stops.push_back(hwnd);
    }
    if (stops.empty()) return;
    const HWND focus = GetFocus();
    std::size_t at = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus) at = i;
    std::size_t next;
    if (at == stops.size())
        next = Back ? stops.size() - 1 : 0;
    else
        next = (at + (Back ? stops.size() - 1 : 1)) % stops.size();
    const HWND target = stops[next];
    ::SetFocus(target);
    // A one-line field is entered with its text selected, as the dialog
    // manager does; the memos keep their place.
    if (target == Control("memoLog") || target == Control("memoViewer")) return;
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
}

void TWinMainWindow::SelectPage(int Index) {
    const HWND tabs = Control("pcMain");
    const HWND focus = GetFocus();
    const bool focusOnPage = focus && focus != tabs && IsChild(tabs, focus);
    TabCtrl_SetCurSel(tabs, Index);
    ShowPage(Index);
    // A control of the page that went keeps no focus: the tabs take it.
    if (focusOnPage) ::SetFocus(tabs);
}
