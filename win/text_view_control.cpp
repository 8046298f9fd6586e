#include <windows.h>

#include "win/control_kinds.h"
#include "win/text_view.h"
#include "win/wide_text.h"

TWinTextView::TWinTextView(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent)
    : TWinControl(&Desc, Host) {
    MakeWindow(kTextViewClass, WS_GROUP | WS_TABSTOP | WS_VSCROLL, WS_EX_CLIENTEDGE, WithCrLf(Widen(Desc.Text)),
               Parent, CommandId(Desc.Id));
}

void TWinTextView::SetText(const std::string& Text) {
    pending_.clear();
    TWinControl::SetText(Text);
}

void TWinTextView::AppendText(const std::string& Text) {
    // A memo keeps the line it shows; the log shows its newest line and
    // takes a delivery's entries in one append.
    if (desc_->Kind != TControlKind::Log) {
        TextViewAppend(hwnd_, WithCrLf(FromAnsiW(Text)), false);
        return;
    }
    pending_ += WithCrLf(FromAnsiW(Text));
    if (!host_.Delivering()) Flush();
}

void TWinTextView::Flush() {
    if (pending_.empty()) return;
    TextViewAppend(hwnd_, pending_, true);
    pending_.clear();
}
