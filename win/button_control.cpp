#include <windows.h>

#include <windowsx.h>

#include "win/control_kinds.h"
#include "win/wide_text.h"

TWinButton::TWinButton(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    if (Desc.Kind == TControlKind::SpeedButton) {
        // Outside the tab order, as a small picture button is.
        MakeWindow(L"BUTTON", WS_GROUP | BS_PUSHBUTTON, 0, L"...", Parent, CommandId(Desc.Id));
        return;
    }
    const DWORD push = (Desc.Options & coDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    MakeWindow(L"BUTTON", WS_GROUP | WS_TABSTOP | push, 0, Widen(Desc.Text), Parent, CommandId(Desc.Id));
}

void TWinButton::Command(int Code) {
    if (Code == BN_CLICKED) host_.Clicked(Id());
}

TWinCheck::TWinCheck(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent) : TWinControl(&Desc, Host) {
    DWORD style = WS_TABSTOP;
    if (Desc.Kind == TControlKind::CheckBox) style |= BS_AUTOCHECKBOX | BS_MULTILINE;
    else style |= BS_AUTORADIOBUTTON | BS_MULTILINE;
    // The items of a radio group are one group of the dialog manager's,
    // which moves among them with the arrows.
    if (Desc.Kind != TControlKind::RadioItem || ItemIndex(Desc.Id) == 0) style |= WS_GROUP;
    MakeWindow(L"BUTTON", style, 0, Widen(Desc.Text), Parent, CommandId(Desc.Id));
    Button_SetCheck(hwnd_, (Desc.Options & coChecked) ? BST_CHECKED : BST_UNCHECKED);
}

bool TWinCheck::Checked() const { return Button_GetCheck(hwnd_) == BST_CHECKED; }

void TWinCheck::SetChecked(bool On) { Button_SetCheck(hwnd_, On ? BST_CHECKED : BST_UNCHECKED); }

void TWinCheck::Command(int Code) {
    if (Code == BN_CLICKED) host_.Clicked(Id());
}
