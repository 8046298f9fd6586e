/*
 * Shows a read-only text in a window of its own: it wraps, scrolls, selects, copies and paints it.
 * TextViewProc ties one TTextView to each window and passes the messages to Handle. The text is
 * kept whole in text_, while lines_ holds the offsets of the wrapped lines. SetText, Append and
 * Rewrap fill lines_ through Wrap; scrolling, the mouse, the caret and painting read it, so a new
 * text, font or width must be laid out before those are used. RegisterTextViewClass has to run
 * before the first such window is made.
 */
#include "win/text_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The message behind TextViewAppend: wParam ToEnd, lParam the text's view.
constexpr UINT kAppendMessage = WM_USER + 1;
// The text's margin on the left and on the right, in pixels.
constexpr int kMargin = 2;
// Tab stops every this many average characters.
constexpr int kTabChars = 8;

bool IsBreak(wchar_t C) { return C == L'\r' || C == L'\n'; }

// Between messages lines_ holds at least one line, even for an empty text, and is sorted by Start.
// OffsetAt and UpdateCaret index it without a check and rely on that.
class TTextView {
public:
    // One entry for each value a wchar_t can have, so CharWidth can index the table without a
    // range check.
    explicit TTextView(HWND Hwnd) : hwnd_(Hwnd) { widths_.assign(65536, -1); }

    LRESULT Handle(UINT Msg, WPARAM W, LPARAM L);

private:
    // A line as the view shows it: a part of the text, without line breaks.
    struct TLine {
        // End is exclusive. Two pieces of one wrapped line touch, while a line break leaves a gap:
        // "ab", CR, LF, "cd" gives 0-2 and 4-6. Offsets of 32 bits keep the list small and limit
        // the length of the text to what they can count.
        std::uint32_t Start, End;
    };

    void SetText(std::wstring_view Text);
    void Append(std::wstring_view Text, bool ToEnd);
    void SetFont(HFONT Font);
    // Lays out the text from From (the start of a line of the text) to its end.
    void Wrap(std::size_t From);
    // Lays the text out again for the view's width when it changed, or Always.
    void Rewrap(bool Always);
    int CharWidth(wchar_t C, int X);
    int TextWidth(std::size_t From, std::size_t To);
    int VisibleLines() const;
    std::size_t LineOf(std::size_t Offset) const;
    std::size_t OffsetAt(POINT At);
    void ScrollTo(std::ptrdiff_t Top);
    // A scroll bar's command (SB_LINEUP ...), from the bar or the keys.
    void Scroll(int Command);
    void ShowOffset(std::size_t Offset);
    void UpdateScrollBar();
    void UpdateCaret();
    void Select(std::size_t Anchor, std::size_t End);
    void Copy() const;
    void Paint(HDC Dc, const RECT& Update);
    // Draws the text From-To at X on a line; gives the X after it.
    int DrawRun(HDC Dc, int X, int Y, std::size_t From, std::size_t To);
    bool Key(WPARAM Key);

    HWND hwnd_;
    // Belongs to whoever sent WM_SETFONT and is never deleted here. Null stands for the system's
    // default GUI font.
    HFONT font_ = nullptr;
    std::wstring text_;
    std::vector<TLine> lines_ = {{0, 0}};
    std::vector<int> widths_;  // by character, -1 until measured
    int lineHeight_ = 13;
    int tabWidth_ = 48;
    // Stays 0 until the view first has a width. A text set before that is wrapped to about one
    // character a line, and the first WM_SIZE with a real width lays it out again.
    int wrapWidth_ = 0;
    std::size_t top_ = 0;  // the first line in view
    std::size_t anchor_ = 0, end_ = 0;  // the selection: where it started and where it ends
    int wheel_ = 0;  // wheel turns not yet scrolled
    bool focused_ = false;
    // True from the button going down until the mouse capture is lost.
    bool selecting_ = false;
};

// The pointer lives in the window's extra bytes, which Windows sets to zero: it is null before
// WM_NCCREATE and again after WM_NCDESTROY.
TTextView* ViewOf(HWND Hwnd) { return reinterpret_cast<TTextView*>(GetWindowLongPtrW(Hwnd, 0)); }

// Owns the view's lifetime: made at WM_NCCREATE, deleted at WM_NCDESTROY, the last message a
// window gets. Messages outside that span take the default handling.
LRESULT CALLBACK TextViewProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L) {
    if (Msg == WM_NCCREATE) SetWindowLongPtrW(Hwnd, 0, reinterpret_cast<LONG_PTR>(new TTextView(Hwnd)));
    TTextView* view = ViewOf(Hwnd);
    if (!view) return DefWindowProcW(Hwnd, Msg, W, L);
    if (Msg == WM_NCDESTROY) {
        // Cleared before the delete, so that ViewOf cannot give a dead pointer.
        SetWindowLongPtrW(Hwnd, 0, 0);
        delete view;
        return DefWindowProcW(Hwnd, Msg, W, L);
    }
    return view->Handle(Msg, W, L);
}

// A case that returns has dealt with its message; one that breaks leaves it to DefWindowProcW.
LRESULT TTextView::Handle(UINT Msg, WPARAM W, LPARAM L) {
    switch (Msg) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(L);
            // Comes before the text, since wrapping needs the font's widths and the view's width.
            SetFont(nullptr);
            if (create->lpszName) SetText(create->lpszName);
            return 0;
        }
        // The text is kept here alone and not handed to DefWindowProcW, which is why the
        // WM_GETTEXT messages are answered here too.
        case WM_SETTEXT: SetText(L ? reinterpret_cast<const wchar_t*>(L) : L""); return TRUE;
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.size());
        case WM_GETTEXT: {
            if (W == 0) return 0;
            // The caller's size counts the terminating null: with W at 5 a text of 8 characters
            // gives 4 of them, then the null, and the result is 4.
            const std::size_t n = std::min<std::size_t>(W - 1, text_.size());
            auto* out = reinterpret_cast<wchar_t*>(L);
            std::copy_n(text_.data(), n, out);
            out[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        // The pointer leads to the sender's own string view, so this message must be sent and
        // never posted.
        case kAppendMessage: Append(*reinterpret_cast<const std::wstring_view*>(L), W != 0); return 0;
        case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(W)); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
        case WM_SIZE: Rewrap(false); return 0;
        // Claims that the background is erased. Paint covers every pixel it is asked for, and
        // erasing first would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd_, &ps);
            Paint(dc, ps.rcPaint);
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_VSCROLL: Scroll(LOWORD(W)); return 0;
        case WM_MOUSEWHEEL: {
            // Stays at 3 if the system setting cannot be read.
            UINT perNotch = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
            wheel_ += GET_WHEEL_DELTA_WPARAM(W);
            // Fine wheels send parts of a notch (120). Three turns of 40 give 0, 0 and then 1
            // notch, and what is left over is kept for the next turn. A turn away from the user is
            // positive and moves the view up, hence the minus below.
            const int notches = wheel_ / WHEEL_DELTA;
            wheel_ -= notches * WHEEL_DELTA;
            const int lines = perNotch == WHEEL_PAGESCROLL ? VisibleLines() : static_cast<int>(perNotch);
            ScrollTo(static_cast<std::ptrdiff_t>(top_) - notches * lines);
            return 0;
        }
        // Claims the arrows and characters in a dialog, but not Tab, which can still move the
        // focus on.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (Key(W)) return 0;
            break;
        case WM_CHAR: return 0;
        case WM_SETFOCUS:
            focused_ = true;
            // A caret belongs to the window with the focus, so it is made here and destroyed when
            // the focus goes. The whole view is drawn again because the selection's colours depend
            // on the focus.
            CreateCaret(hwnd_, nullptr, 1, lineHeight_);
            UpdateCaret();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            DestroyCaret();
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(hwnd_);
            const std::size_t at = OffsetAt({GET_X_LPARAM(L), GET_Y_LPARAM(L)});
            // With Shift held the old anchor stays and the selection grows or shrinks to the
            // click.
            Select((W & MK_SHIFT) ? anchor_ : at, at);
            selecting_ = true;
            // Keeps the mouse messages coming while the drag is outside the window.
            SetCapture(hwnd_);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (selecting_) {
                POINT at{GET_X_LPARAM(L), GET_Y_LPARAM(L)};
                RECT client{};
                GetClientRect(hwnd_, &client);
                // Dragging past the top or the bottom scrolls.
                if (at.y < 0) ScrollTo(static_cast<std::ptrdiff_t>(top_) - 1);
                if (at.y >= client.bottom) ScrollTo(static_cast<std::ptrdiff_t>(top_) + 1);
                // After the scrolling above, because OffsetAt counts from the new top line.
                Select(anchor_, OffsetAt(at));
            }
            return 0;
        case WM_LBUTTONUP:
            // Releasing sends WM_CAPTURECHANGED, which clears selecting_. The drag thus ends the
            // same way when another window takes the capture.
            if (selecting_) ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED: selecting_ = false; return 0;
        case WM_COPY: Copy(); return 0;
        case EM_GETSEL: {
            // Given in ascending order, though anchor_ may lie after end_. The full offsets go
            // through the pointers; the packed result has 16 bits for each and stops at 0xFFFF.
            const auto from = static_cast<DWORD>(std::min(anchor_, end_)), to = static_cast<DWORD>(std::max(anchor_, end_));
            if (W) *reinterpret_cast<DWORD*>(W) = from;
            if (L) *reinterpret_cast<DWORD*>(L) = to;
            return MAKELRESULT(std::min<DWORD>(from, 0xFFFF), std::min<DWORD>(to, 0xFFFF));
        }
        case EM_SETSEL: {
            // A negative position means the end of the text, so 0 and -1 select everything. The
            // casts to int below bring back the sign of a -1 passed as an unsigned or 32-bit
            // value.
            const auto clamp = [this](LPARAM V) {
                return V < 0 ? text_.size() : std::min(static_cast<std::size_t>(V), text_.size());
            };
            Select(clamp(static_cast<LPARAM>(static_cast<int>(W))), clamp(static_cast<int>(L)));
            return 0;
        }
        case EM_SCROLLCARET: ShowOffset(end_); return TRUE;
        case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(top_);
        case EM_GETLINECOUNT: return static_cast<LRESULT>(lines_.size());
        default: break;
    }
    return DefWindowProcW(hwnd_, Msg, W, L);
}

void TTextView::Scroll(int Command) {
    const auto top = static_cast<std::ptrdiff_t>(top_);
    // One line less than fits, so that a line of the old page stays in view: with 20 lines visible
    // a page is 19.
    const int page = std::max(VisibleLines() - 1, 1);
    switch (Command) {
        case SB_LINEUP: ScrollTo(top - 1); break;
        case SB_LINEDOWN: ScrollTo(top + 1); break;
        case SB_PAGEUP: ScrollTo(top - page); break;
        case SB_PAGEDOWN: ScrollTo(top + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The message itself carries only 16 bits of the position. Asking the bar gives all
            // 32, which long texts need.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(hwnd_, SB_VERT, &info);
            ScrollTo(info.nTrackPos);
            break;
        }
        case SB_TOP: ScrollTo(0); break;
        // One past the last possible place; ScrollTo cuts it back.
        case SB_BOTTOM: ScrollTo(static_cast<std::ptrdiff_t>(lines_.size())); break;
        default: break;
    }
}

// Says whether the key was used; for the others the default handling follows. The movement keys
// scroll the view and leave the selection and caret offset alone.
bool TTextView::Key(WPARAM Key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (Key) {
        case VK_UP: Scroll(SB_LINEUP); return true;
        case VK_DOWN: Scroll(SB_LINEDOWN); return true;
        case VK_PRIOR: Scroll(SB_PAGEUP); return true;
        case VK_NEXT: Scroll(SB_PAGEDOWN); return true;
        case VK_HOME: Scroll(SB_TOP); return true;
        case VK_END: Scroll(SB_BOTTOM); return true;
        case 'A':
            if (!ctrl) return false;
            Select(0, text_.size());
            return true;
        case 'C':
        case VK_INSERT:
            if (!ctrl) return false;
            Copy();
            return true;
        default: return false;
    }
}

// Wrap only adds lines, so the old ones must be cleared first. The selection and the top line go
// back to the start, as their old values may lie beyond the new text.
void TTextView::SetText(std::wstring_view Text) {
    text_.assign(Text);
    anchor_ = end_ = 0;
    top_ = 0;
    lines_.clear();
    Wrap(0);
    UpdateScrollBar();
    UpdateCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TTextView::Append(std::wstring_view Text, bool ToEnd) {
    if (Text.empty()) return;
    // The text's last line may go on with the new text, and a CR at its end
    // may become one break with an LF at the start of Text: that line is
    // laid out again.
    std::size_t end = text_.size();
    // Take "ab" and CR with LF and "cd" added. Stepping back over the CR makes the layout start at
    // 0 and gives 0-2 and 4-6. Starting after the CR would make the LF a break of its own and show
    // a blank line between the two.
    if (end > 0 && text_[end - 1] == L'\r') --end;
    // With end at 0 there is nothing to search, and end - 1 would wrap round to a huge offset.
    const std::size_t lastBreak = end == 0 ? std::wstring::npos : text_.find_last_of(L"\r\n", end - 1);
    const std::size_t from = lastBreak == std::wstring::npos ? 0 : lastBreak + 1;
    text_.append(Text);
    while (!lines_.empty() && lines_.back().Start >= from) lines_.pop_back();
    // The lines kept so far end before from and are still right, so the work depends on the last
    // line and the new text, not on the whole of it.
    const std::size_t changed = lines_.size();
    Wrap(from);
    // Comes before the rows are worked out below, which count from the new top_.
    if (ToEnd) ScrollTo(static_cast<std::ptrdiff_t>(lines_.size()));
    // Only the lines from the first that changed are drawn again.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(changed) - static_cast<std::ptrdiff_t>(top_);
    RECT rows{0, static_cast<LONG>(std::max<std::ptrdiff_t>(row, 0) * lineHeight_), client.right, client.bottom};
    if (rows.top < rows.bottom) InvalidateRect(hwnd_, &rows, FALSE);
    // ScrollTo returns early when the top line stays the same, but the number of lines has changed
    // all the same.
    UpdateScrollBar();
    UpdateCaret();
}

void TTextView::SetFont(HFONT Font) {
    font_ = Font;
    // The measured widths belong to the old font.
    std::fill(widths_.begin(), widths_.end(), -1);
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // At least 1, because both this and the tab width are used as divisors.
    lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
    tabWidth_ = std::max(1, kTabChars * static_cast<int>(metrics.tmAveCharWidth));
    if (focused_) {
        // The caret is as high as a line, so it has to be made anew.
        CreateCaret(hwnd_, nullptr, 1, lineHeight_);
        UpdateCaret();
    }
    // Always, since the lines break elsewhere even though the view's width is the same.
    Rewrap(true);
}

// X is the distance from the start of the line's text, without the margin. A tab reaches to the
// next stop: with stops every 48 pixels it is 46 wide at X 50 and a full 48 at X 48.
int TTextView::CharWidth(wchar_t C, int X) {
    if (C == L'\t') return tabWidth_ - X % tabWidth_;
    int& width = widths_[static_cast<std::size_t>(C)];
    if (width < 0) {
        const HDC dc = GetDC(hwnd_);
        const HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
        INT w = 0;
        GetCharWidth32W(dc, C, C, &w);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        // Not below 0, because a negative entry means not yet measured. If measuring fails, the
        // width is 0.
        width = std::max(0, static_cast<int>(w));
    }
    return width;
}

// Counts from X 0, so From must be the start of a shown line or the tabs come out wrong.
int TTextView::TextWidth(std::size_t From, std::size_t To) {
    int x = 0;
    for (std::size_t i = From; i < To; ++i) x += CharWidth(text_[i], x);
    return x;
}

// Adds lines for the text from From on; the caller has already removed the old ones from there.
// The blank at a break stays at the end of its piece, so no character is lost between pieces.
void TTextView::Wrap(std::size_t From) {
    std::size_t start = From;
    for (;;) {
        // One line of the text: its pieces that fit the width, each broken
        // after its last blank where it has one.
        std::size_t end = start;
        while (end < text_.size() && !IsBreak(text_[end])) ++end;
        std::size_t piece = start, blank = std::wstring::npos;
        int x = 0;
        for (std::size_t i = start; i < end; ++i) {
            const int w = CharWidth(text_[i], x);
            // Demanding i > piece puts at least one character in each piece, so the loop gets on
            // even where a single character is wider than the view.
            if (x + w > wrapWidth_ && i > piece) {
                // With characters 10 wide and a width of 50, "aaa bbb" runs over at offset 5. The
                // last blank ends at 4, so the pieces are 0-4 and 4-7. A word with no blank before
                // it is cut right at i.
                const std::size_t cut = blank != std::wstring::npos && blank > piece ? blank : i;
                lines_.push_back({static_cast<std::uint32_t>(piece), static_cast<std::uint32_t>(cut)});
                piece = cut;
                blank = std::wstring::npos;
                // What was carried over is measured again from X 0, where its tabs may have other
                // widths.
                x = TextWidth(piece, i);
            }
            // Not w, which was measured before a cut may have moved x.
            x += CharWidth(text_[i], x);
            if (text_[i] == L' ') blank = i + 1;
        }
        // Also added when it is empty: this shows blank lines, gives an empty text its one line,
        // and gives a text that ends with a break an empty last line.
        lines_.push_back({static_cast<std::uint32_t>(piece), static_cast<std::uint32_t>(end)});
        if (end >= text_.size()) return;
        start = end + 1;
        if (text_[end] == L'\r' && start < text_.size() && text_[start] == L'\n') ++start;
    }
}

void TTextView::Rewrap(bool Always) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // A window made as small as nothing (minimised) keeps its lines.
    if (client.right <= 0) return;
    // The margin is taken off on both sides.
    const int width = std::max(1, static_cast<int>(client.right) - 2 * kMargin);
    if (Always || width != wrapWidth_) {
        wrapWidth_ = width;
        // The line in view stays in view.
        const std::size_t first = top_ < lines_.size() ? lines_[top_].Start : 0;
        lines_.clear();
        Wrap(0);
        // The line numbers have changed, but the offset of the text at the top has not.
        top_ = LineOf(first);
    }
    // The highest top line that still fills the view: 80 for 100 lines with 20 visible, 0 for 5
    // lines. A view that grew taller is pulled back to it.
    const std::size_t last = lines_.size() - std::min(lines_.size(), static_cast<std::size_t>(VisibleLines()));
    top_ = std::min(top_, last);
    UpdateScrollBar();
    UpdateCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Counts whole lines: 265 pixels at 13 a line give 20, and the part of a line below is painted but
// not counted. Never less than 1.
int TTextView::VisibleLines() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

std::size_t TTextView::LineOf(std::size_t Offset) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), Offset,
                                        [](std::size_t O, const TLine& Line) { return O < Line.Start; });
    return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin()) - 1;
}

std::size_t TTextView::OffsetAt(POINT At) {
    // Division rounds towards zero, so a point just above the view would otherwise count as row 0.
    const std::ptrdiff_t row = At.y < 0 ? -1 : At.y / lineHeight_;
    const std::size_t line = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(top_) + row, 0, static_cast<std::ptrdiff_t>(lines_.size()) - 1));
    const TLine& l = lines_[line];
    int x = 0;
    for (std::size_t i = l.Start; i < l.End; ++i) {
        const int w = CharWidth(text_[i], x);
        // The nearer side of the character counts. One that is 10 wide and starts at x 20 gives
        // its own offset up to a mouse position of 26, and the next offset from 27 on.
        if (At.x - kMargin < x + w / 2) return i;
        x += w;
    }
    return l.End;
}

// Any Top may be passed: it is cut to the range from 0 to the last full view. Nothing is drawn
// when the top line stays the same.
void TTextView::ScrollTo(std::ptrdiff_t Top) {
    const std::ptrdiff_t last = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(lines_.size()) - VisibleLines(), 0);
    const auto top = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(Top, 0, last));
    if (top == top_) return;
    // Lines still in view move with their pixels; only the others are drawn.
    const std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(top_) - static_cast<std::ptrdiff_t>(top);
    top_ = top;
    if (std::abs(rows) < VisibleLines())
        ScrollWindowEx(hwnd_, 0, static_cast<int>(rows) * lineHeight_, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    else
        InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateScrollBar();
    UpdateCaret();
}

void TTextView::ShowOffset(std::size_t Offset) {
    const std::size_t line = LineOf(Offset);
    if (line < top_)
        ScrollTo(static_cast<std::ptrdiff_t>(line));
    else if (line >= top_ + static_cast<std::size_t>(VisibleLines()))
        ScrollTo(static_cast<std::ptrdiff_t>(line) - VisibleLines() + 1);
}

void TTextView::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // A bar that is not needed is greyed, not hidden: hiding it would widen the client area and
    // change the wrapping.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    // The range includes its last value. For 100 lines and a page of 20 the bar stops at 99 - 20 +
    // 1 = 80, the same limit as in ScrollTo.
    info.nMax = static_cast<int>(lines_.size()) - 1;
    info.nPage = static_cast<UINT>(VisibleLines());
    info.nPos = static_cast<int>(top_);
    // Under Wine drawing the bar at once takes milliseconds: it is drawn
    // with the window's next painting instead.
    SetScrollInfo(hwnd_, SB_VERT, &info, FALSE);
    // Only the frame beside the client area, where the bar is: the lines
    // are drawn again where they changed.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const RECT bar{client.right, client.top, client.right + 2 * GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    RedrawWindow(hwnd_, &bar, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TTextView::UpdateCaret() {
    if (!focused_) return;
    const std::size_t line = LineOf(end_);
    const int row = static_cast<int>(line) - static_cast<int>(top_);
    if (line < top_ || row >= VisibleLines()) {
        // Outside the view the caret is parked where it cannot be seen; the next call with its
        // line in view brings it back.
        SetCaretPos(-lineHeight_, -lineHeight_);
        return;
    }
    // An offset inside a line break lies beyond the line's End, and the caret then stands at the
    // end of the line.
    SetCaretPos(kMargin + TextWidth(lines_[line].Start, std::min<std::size_t>(end_, lines_[line].End)),
                row * lineHeight_);
    ShowCaret(hwnd_);
}

// Anchor may lie after End, and both must be within the text. The view does not scroll to the
// selection.
void TTextView::Select(std::size_t Anchor, std::size_t End) {
    anchor_ = Anchor;
    end_ = End;
    UpdateCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TTextView::Copy() const {
    const std::size_t from = std::min(anchor_, end_), to = std::max(anchor_, end_);
    // Leaves before EmptyClipboard, so copying with nothing selected keeps what the clipboard
    // holds.
    if (from == to || !OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    // One more character for the terminating null. The text is taken as stored, so wrapping adds
    // no breaks to the copy.
    const std::size_t bytes = (to - from + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        auto* out = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text_.begin() + static_cast<std::ptrdiff_t>(from), text_.begin() + static_cast<std::ptrdiff_t>(to), out);
        out[to - from] = L'\0';
        GlobalUnlock(memory);
        // Once the clipboard has taken the memory it owns it; it is freed here only when it was
        // refused.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

int TTextView::DrawRun(HDC Dc, int X, int Y, std::size_t From, std::size_t To) {
    // Pieces between tabs; a tab moves on to the next stop.
    while (From < To) {
        std::size_t end = From;
        while (end < To && text_[end] != L'\t') ++end;
        if (end > From) {
            const int left = X;
            // CharWidth expects the distance from the start of the text, so the margin comes off
            // X. Using the same widths as OffsetAt keeps the drawn text and the mouse in step.
            for (std::size_t i = From; i < end; ++i) X += CharWidth(text_[i], X - kMargin);
            RECT box{left, Y, X, Y + lineHeight_};
            ExtTextOutW(Dc, left, Y, ETO_OPAQUE, &box, text_.data() + From, static_cast<UINT>(end - From), nullptr);
        }
        if (end < To) {
            const int left = X;
            X += CharWidth(L'\t', X - kMargin);
            RECT box{left, Y, X, Y + lineHeight_};
            // No characters are drawn: the call only fills the tab's box with the current
            // background, which also shows a selected tab.
            ExtTextOutW(Dc, left, Y, ETO_OPAQUE, &box, L"", 0, nullptr);
            ++end;
        }
        From = end;
    }
    return X;
}

// Fills every pixel of the area to update, since WM_ERASEBKGND draws nothing: the left margin
// first, then for each row its text and the rest of its width.
void TTextView::Paint(HDC Dc, const RECT& Update) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const HGDIOBJ old = SelectObject(Dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
    // Without the focus the selection stays visible, in the colour of a button's face.
    const COLORREF selText = GetSysColor(focused_ ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF selBack = GetSysColor(focused_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const std::size_t from = std::min(anchor_, end_), to = std::max(anchor_, end_);
    const HBRUSH backBrush = GetSysColorBrush(COLOR_WINDOW);
    RECT margin{0, Update.top, kMargin, Update.bottom};
    FillRect(Dc, &margin, backBrush);
    // Only the rows that touch the area to update are drawn. Rows past the last line are filled
    // with the background.
    for (int row = Update.top / lineHeight_; row * lineHeight_ < Update.bottom; ++row) {
        const std::size_t line = top_ + static_cast<std::size_t>(row);
        const int y = row * lineHeight_;
        int x = kMargin;
        if (line < lines_.size()) {
            const TLine& l = lines_[line];
            // Before the selection, the selection, after it.
            const std::size_t a = std::clamp<std::size_t>(from, l.Start, l.End);
            const std::size_t b = std::clamp<std::size_t>(to, l.Start, l.End);
            SetTextColor(Dc, text);
            SetBkColor(Dc, back);
            x = DrawRun(Dc, x, y, l.Start, a);
            SetTextColor(Dc, selText);
            SetBkColor(Dc, selBack);
            x = DrawRun(Dc, x, y, a, b);
            SetTextColor(Dc, text);
            SetBkColor(Dc, back);
            x = DrawRun(Dc, x, y, b, l.End);
        }
        RECT rest{x, y, client.right, y + lineHeight_};
        FillRect(Dc, &rest, backBrush);
    }
    SelectObject(Dc, old);
}

}  // namespace

// The extra bytes hold the pointer that ViewOf reads. With CS_DBLCLKS a quick second click arrives
// as WM_LBUTTONDBLCLK, which Handle treats like a single one.
void RegisterTextViewClass(HINSTANCE Instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TextViewProc;
    wc.cbWndExtra = sizeof(TTextView*);
    wc.hInstance = Instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    wc.lpszClassName = kTextViewClass;
    RegisterClassExW(&wc);
}

// Passes the address of its own parameter, which is sound because SendMessageW returns only after
// the view has dealt with it. Without ToEnd the top line stays where it is.
void TextViewAppend(HWND View, std::wstring_view Text, bool ToEnd) {
    SendMessageW(View, kAppendMessage, ToEnd, reinterpret_cast<LPARAM>(&Text));
}
