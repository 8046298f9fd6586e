/*
 * Makes the one-line fields and turns files dropped on a path field into path strings for the
 * host. Only path fields are subclassed, because WM_DROPFILES goes to the field's own window and
 * not to its parent.
 */
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "win/control_kinds.h"
#include "win/wide_text.h"

TWinEdit::TWinEdit(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    const DWORD style = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL | ((Desc.Options & coReadOnly) ? ES_READONLY : 0);
    MakeWindow(L"EDIT", style, WS_EX_CLIENTEDGE, Widen(Desc.Text), Parent, CommandId(Desc.Id));
    if (HoldsPaths()) {
        DragAcceptFiles(hwnd_, TRUE);
        // The subclass keeps a plain pointer to this object, which must therefore outlive the
        // messages to its window.
        SetWindowSubclass(hwnd_, &TWinEdit::FieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
}

HBRUSH TWinEdit::Color(HDC Dc) {
    if (!HoldsPaths()) return nullptr;
    SetTextColor(Dc, RGB(kPathColor[0], kPathColor[1], kPathColor[2]));
    // The same colour as the brush, or the text would stand on a different ground. The brush is
    // the system's and is not to be deleted.
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

LRESULT CALLBACK TWinEdit::FieldProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data) {
    if (Msg != WM_DROPFILES) return DefSubclassProc(Hwnd, Msg, W, L);
    auto* self = reinterpret_cast<TWinEdit*>(Data);
    const auto drop = reinterpret_cast<HDROP>(W);
    // Copied out first, since DragFinish frees the drop.
    const std::vector<std::string> paths = DroppedPaths(drop);
    DragFinish(drop);
    self->host_.Dropped(self->Id(), paths);
    return 0;
}

std::vector<std::string> DroppedPaths(HDROP Drop) {
    const UINT count = DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
        // This length leaves out the terminator, hence one more for the buffer.
        const UINT length = DragQueryFileW(Drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(Drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(ToPathW(path));
    }
    return paths;
}
