/*
 * Makes a static text control that also serves as a link, depending on the described kind.
 * Command, Color and SetCursor answer messages the main window routes here, and each treats
 * anything but a link as plain text.
 */
#include <windows.h>

#include "win/control_kinds.h"
#include "win/wide_text.h"

namespace {

// The links' text colour.
constexpr COLORREF kLinkColor = RGB(0, 102, 204);

}  // namespace

TWinLabel::TWinLabel(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    const DWORD align = (Desc.Options & coAlignRight) ? SS_RIGHT : SS_LEFT;
    // Without SS_NOTIFY a static control sends no STN_CLICKED, and links would be dead.
    MakeWindow(L"STATIC", WS_GROUP | SS_NOTIFY | align, 0, WithCrLf(Widen(Desc.Text)), Parent, CommandId(Desc.Id));
}

void TWinLabel::Command(int Code) {
    if (Code == STN_CLICKED && desc_->Kind == TControlKind::Link) host_.Clicked(Id());
}

HBRUSH TWinLabel::Color(HDC Dc) {
    // With a null brush the window falls back to the default colours.
    if (desc_->Kind != TControlKind::Link) return nullptr;
    SetTextColor(Dc, kLinkColor);
    SetBkColor(Dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

bool TWinLabel::SetCursor() {
    if (desc_->Kind != TControlKind::Link) return false;
    ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
    return true;
}
