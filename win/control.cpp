/*
 * Creates child windows, converts their texts to and from wide strings, and places them. A window
 * starts with no size: MakeWindow makes it, UseFonts gives it a font, and Move then gives it its
 * place, through Fit where the kind has a caption to fit. Places are kept in design pixels, text
 * is measured in device pixels, and both units meet in Fit. The fonts handed in belong to the
 * caller; a control owns only the smaller one it makes for itself.
 */
#include "win/control.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "win/wide_text.h"

std::wstring WindowText(HWND Hwnd) {
    // One more than the length, for the terminator GetWindowTextW writes. The length can be too
    // high, so the text is then cut to the count copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

namespace {

// A caption is made smaller than the window's font down to this share of it.
constexpr int kSmallestFontPercent = 80;
// The room a control's frame keeps between its caption and its edge, in
// design pixels.
constexpr int kCaptionMargin = 1;

}  // namespace

TWinControl::TWinControl(const TControlDesc* Desc, TWinControlHost& Host, HWND Hwnd)
    : desc_(Desc), host_(Host), hwnd_(Hwnd) {}

TWinControl::~TWinControl() {
    if (ownFont_) DeleteObject(ownFont_);
}

void TWinControl::MakeWindow(const wchar_t* Class, DWORD Style, DWORD ExStyle, const std::wstring& Text,
                             HWND Parent, int Id) {
    Style |= WS_CHILD | WS_CLIPSIBLINGS | (desc_->Visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExW(ExStyle, Class, Text.c_str(), Style, 0, 0, 0, 0, Parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throw std::runtime_error(std::string("The control cannot be created: ") + desc_->Name);
}

void TWinControl::Adopt(TWinControl& Child) {
    Child.parent_ = this;
    children_.push_back(&Child);
}

bool TWinControl::HoldsPaths() const { return desc_ && (desc_->Options & coPaths) != 0; }

// The path fields hold the system's names, the others ANSI texts.
std::string TWinControl::Text() const {
    const std::wstring text = WindowText(hwnd_);
    return HoldsPaths() ? ToPathW(text) : ToAnsiW(text);
}

void TWinControl::SetText(const std::string& Text) {
    SetWindowTextW(hwnd_, (HoldsPaths() ? FromPathW(Text) : WithCrLf(FromAnsiW(Text))).c_str());
}

void TWinControl::SetHint(const std::string& Hint) {
    std::wstring hint = Widen(Hint);
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    // This window and uId must be the pair CreateTooltips registered, or the tooltip finds no tool
    // to change.
    info.hwnd = host_.Window;
    info.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    info.lpszText = hint.data();
    SendMessageW(host_.Tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

bool TWinControl::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void TWinControl::SetEnabled(bool On) { EnableWindow(hwnd_, On); }
// Reads the control's own style bit; IsWindowVisible would also answer false while a container
// around it is hidden.
bool TWinControl::Visible() const { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void TWinControl::SetVisible(bool On) { ShowWindow(hwnd_, On ? SW_SHOW : SW_HIDE); }
void TWinControl::SetFocus() { ::SetFocus(hwnd_); }

TPlace TWinControl::Place() const {
    TPlace place = design_;
    // Adds the containers' offsets up to the form, whose desc_ is nullptr: a control at 10 in a
    // group at 20 on a page at 4 lies at 34.
    for (const TWinControl* up = parent_; up && up->desc_; up = up->parent_) {
        place.Left += up->design_.Left;
        place.Top += up->design_.Top;
    }
    return place;
}

void TWinControl::UseFonts(const TWinFonts& Fonts) {
    font_ = Fonts.Normal;
    if (desc_->Font == TControlFont::Bold) font_ = Fonts.Bold;
    if (desc_->Font == TControlFont::LogBold) font_ = Fonts.LogBold;
    if (desc_->Kind == TControlKind::Link) font_ = Fonts.Link;
    if (ownFont_) DeleteObject(ownFont_);
    ownFont_ = nullptr;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

bool TWinControl::GrowsLeft() const {
    return !(desc_->Anchors & akLeft) || (desc_->Options & coAlignRight) != 0;
}

void TWinControl::Move(TPlace Place, TRoom Room) {
    // design_ holds the place really taken, which Layout reads back for the controls that follow.
    // Nothing is redrawn here; Layout redraws the whole window once the controls have moved.
    design_ = CaptionIndent() >= 0 ? Fit(Place, Room) : Place;
    SetWindowPos(hwnd_, nullptr, host_.Pixels(design_.Left), host_.Pixels(design_.Top), host_.Pixels(design_.Width),
                 host_.Pixels(design_.Height), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

SIZE TWinControl::Measure(HFONT Font, int Width, bool Wrap) const {
    const std::wstring text = WindowText(hwnd_);
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, Font);
    // DT_CALCRECT draws nothing and only sizes r, in device pixels. Width bounds a wrapped text,
    // but a single line or a word longer than Width makes r wider, which is how fits notices it.
    RECT r{0, 0, Width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (Wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return {r.right - r.left, r.bottom - r.top};
}

TPlace TWinControl::Fit(TPlace Place, TRoom Room) {
    // The window gets the full font back before the smaller one is deleted, so it does not hold a
    // dead handle.
    if (ownFont_) {  // the font given, for the new size
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        DeleteObject(ownFont_);
        ownFont_ = nullptr;
    }
    if (!font_ || GetWindowTextLengthW(hwnd_) == 0) return Place;
    // The caption's room: after the box, and a margin before the edge.
    const int indent = host_.Pixels(CaptionIndent() + kCaptionMargin);
    const bool wrap = (desc_->Options & coWordWrap) != 0;
    // Back to design pixels, plus one so that rounding down does not leave the caption short: at
    // 144 DPI, 100 pixels give 67 + 1 = 68.
    const auto design = [this](int Pixels) { return MulDiv(Pixels, 96, host_.Pixels(96)) + 1; };
    const auto widen = [&](int Width) {
        // Negative room counts as none. With 15 beside it, a control at 50 that is 80 wide and
        // wants 100 gets 95; if it grows left it then starts at 35, and its right edge stays at
        // 130.
        const int by = std::clamp(Width - Place.Width, 0, std::max(Room.Side, 0));
        if (GrowsLeft()) Place.Left -= by;
        Place.Width += by;
        Room.Side -= by;
    };
    // Over as many lines as its width makes, taking the room below.
    const auto deepen = [&] {
        const int height = design(Measure(font_, host_.Pixels(Place.Width) - indent, true).cy);
        const int by = std::clamp(height - Place.Height, 0, std::max(Room.Below, 0));
        Place.Height += by;
        Room.Below -= by;
    };
    const auto fits = [&](HFONT Font) {
        const int width = host_.Pixels(Place.Width) - indent;
        const SIZE need = Measure(Font, width, wrap);
        return need.cx <= width && need.cy <= host_.Pixels(Place.Height);
    };
    if (fits(font_)) return Place;
    // On one line where the room beside it allows; else a wrapped caption
    // takes more lines below, then more width.
    const int line = design(Measure(font_, 0, false).cx + indent);
    if (line <= Place.Width + Room.Side) {
        widen(line);
    } else if (wrap) {
        deepen();
        if (!fits(font_)) {
            widen(Place.Width + Room.Side);
            deepen();
        }
    }
    if (fits(font_)) return Place;
    // Only a smaller font is left.
    LOGFONTW shape{};
    GetObjectW(font_, sizeof(shape), &shape);
    const LONG full = shape.lfHeight;
    // Each try scales the full height, so rounding does not add up: -20 gives -19, -18, -17 and
    // -16. The last is kept even if the caption still does not fit; the fonts passed over are
    // deleted.
    for (int percent = 95; percent >= kSmallestFontPercent; percent -= 5) {
        shape.lfHeight = MulDiv(full, percent, 100);
        const HFONT smaller = CreateFontIndirectW(&shape);
        if (fits(smaller) || percent == kSmallestFontPercent) {
            ownFont_ = smaller;
            SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(ownFont_), TRUE);
            break;
        }
        DeleteObject(smaller);
    }
    return Place;
}
