// The native window's keyboard: Tab and Shift+Tab walk the form's tab order
// over the controls that can take the focus now (the shown page's among
// them, the tab control itself before them), Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PgDn and Ctrl+PgUp change the page; Enter is the form's; the dialog
// manager does the rest (the arrows in the tabs and the radio group,
// Escape, which does nothing).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include <stdexcept>

#include "win/control_kinds.h"
#include "win/main_window.h"

namespace {

bool Down(int Key) { return GetKeyState(Key) < 0; }

// The tab control of the form.
TControlId TabsId() {
    for (const TControlDesc& desc : FormControls())
        if (desc.Kind == TControlKind::PageControl) return desc.Id;
    throw std::logic_error("The form has no tabs");
}

}  // namespace

bool TWinMainWindow::PreTranslate(MSG& Msg) {
    if (!hwnd_ || !IsWindow(hwnd_)) return false;
    if (Msg.hwnd != hwnd_ && !IsChild(hwnd_, Msg.hwnd)) return false;
    if ((Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) && HandleKey(Msg)) return true;
    // Enter: the form presses a button, or leaves it to the memo that has the focus.
    if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_RETURN && !Down(VK_MENU)) {
        bool taken = false;
        form_->Guard([&] { taken = form_->EnterPressed(); });
        return taken;
    }
    return IsDialogMessageW(hwnd_, &Msg) != FALSE;
}

bool TWinMainWindow::HandleKey(const MSG& Msg) {
    if (Down(VK_MENU)) return false;
    const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
    const auto& tabs = static_cast<const TWinTabs&>(ControlOf(TabsId()));
    const int page = tabs.Selection(), pages = tabs.Pages();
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
    // a radio group only its chosen item (the first when none is).
    std::vector<HWND> stops;
    for (const TControlId id : FormTabOrder()) {
        const TControlDesc& desc = FormControl(id);
        if (desc.Kind == TControlKind::RadioItem && ItemIndex(id) != std::max(ControlOf(desc.Parent).Selection(), 0))
            continue;
        const HWND hwnd = ControlHandle(id);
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
    if (const TWinControl* control = ControlAt(target); control && control->KeepsKeys()) return;
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
}

void TWinMainWindow::SelectPage(int Index) {
    auto& tabs = static_cast<TWinTabs&>(ControlOf(TabsId()));
    const HWND focus = GetFocus();
    const bool focusOnPage = focus && focus != tabs.Hwnd() && IsChild(tabs.Hwnd(), focus);
    tabs.SetSelection(Index);
    // A control of the page that went keeps no focus: the tabs take it.
    if (focusOnPage) ::SetFocus(tabs.Hwnd());
}
