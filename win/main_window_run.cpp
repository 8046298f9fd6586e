// The native window's side of a run and of the viewer's reading. What they
// report is delivered on a timer, whose message Windows gives only when no
// input and no painting waits, in slices of a few milliseconds; the log takes
// a slice's entries in one append; the viewer takes a long text piece by
// piece; and input that waited through a run is dropped, not served after it.
// Both memos are text views (win/text_view.h), which lay out a text in time
// proportional to it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "win/main_window.h"
#include "win/text_view.h"
#include "win/wide_text.h"

namespace {

// How long one feeding of the viewer may keep the window's thread.
constexpr std::chrono::milliseconds kViewerSlice{8};
// The viewer's text goes in pieces of whole lines, as many characters as
// are converted and laid out in a few milliseconds: a piece grows while
// pieces go in quickly and shrinks when one takes long.
constexpr std::size_t kFirstViewerPiece = 16384;
constexpr std::size_t kSmallestViewerPiece = 1024;
constexpr std::size_t kLargestViewerPiece = 1 << 16;

// A click or a key is waiting. Wine reads the display's events only when the
// program asks for messages: asking without waiting brings them in first.
bool ClickOrKeyWaiting() {
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return (HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEBUTTON)) & (QS_KEY | QS_MOUSEBUTTON)) != 0;
}

// Input that starts something: a button or a key going down.
bool StartsSomething(UINT Message) {
    switch (Message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_NCXBUTTONDOWN: return true;
        default: return false;
    }
}

}  // namespace

// On any thread; one wake-up message at a time.
void TWinMainWindow::WakeForRun() {
    if (!wakePosted_.exchange(true)) PostMessageW(hwnd_, kRunMessage, 0, 0);
}

void TWinMainWindow::ArmRunTimer() {
    wakePosted_ = false;
    if (!runTimerArmed_) runTimerArmed_ = SetTimer(hwnd_, kRunTimer, USER_TIMER_MINIMUM, nullptr) != 0;
}

void TWinMainWindow::DeliverRunSlice() {
    KillTimer(hwnd_, kRunTimer);
    runTimerArmed_ = false;
    if (ClickOrKeyWaiting()) {
        ArmRunTimer();
        return;
    }
    const bool running = form_->Running();
    delivering_ = true;
    form_->DeliverRun();
    delivering_ = false;
    FlushLog();
    if (running && !form_->Running()) DropInputOfTheRun();
}

void TWinMainWindow::DropInputOfTheRun() {
    // Whatever is still queued arrived during the run. A release or a move
    // goes on, so that nothing stays pressed or captured.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    std::vector<MSG> kept;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT))
        if (!StartsSomething(msg.message)) kept.push_back(msg);
    for (MSG& m : kept) DispatchMessageW(&m);
}

// ---- the log

void TWinMainWindow::AppendLog(const std::string& Entry, bool LogIsEmpty) {
    pendingLog_ += (LogIsEmpty ? L"" : L"\r\n") + WithCrLf(FromAnsiW(Entry));
    if (!delivering_) FlushLog();
}

void TWinMainWindow::FlushLog() {
    if (pendingPosition_ >= 0) SendMessageW(Control("pbConv"), PBM_SETPOS, static_cast<WPARAM>(pendingPosition_), 0);
    pendingPosition_ = -1;
    if (pendingLog_.empty()) return;
    TextViewAppend(Control("memoLog"), pendingLog_, true);
    pendingLog_.clear();
}

void TWinMainWindow::ClearLog() {
    pendingLog_.clear();
    SetWindowTextW(Control("memoLog"), L"");
}

// ---- the viewer

void TWinMainWindow::SetViewerText(const std::string& Text) {
    // Taking a long text in one go would keep the window's thread for
    // seconds: it goes in piece by piece, the first at once, the rest on a
    // timer, whose message comes after input and painting.
    viewerText_ = Text;
    viewerFed_ = 0;
    viewerPiece_ = kFirstViewerPiece;
    FeedViewer();
}

void TWinMainWindow::FeedViewer() {
    using std::chrono::steady_clock;
    KillTimer(hwnd_, kViewerTimer);
    const HWND memo = Control("memoViewer");
    const auto start = steady_clock::now();
    while (viewerFed_ != std::string::npos) {
        const auto pieceStart = steady_clock::now();
        std::size_t end = viewerText_.find('\n', viewerFed_ + viewerPiece_ - 1);
        end = end == std::string::npos ? viewerText_.size() : end + 1;
        const std::wstring piece =
            WithCrLf(FromAnsiW(std::string_view(viewerText_).substr(viewerFed_, end - viewerFed_)));
        if (viewerFed_ == 0)
            SetWindowTextW(memo, piece.c_str());
        else
            TextViewAppend(memo, piece, false);
        const auto now = steady_clock::now();
        const auto took = now - pieceStart;
        if (took < kViewerSlice / 8)
            viewerPiece_ = std::min(viewerPiece_ * 2, kLargestViewerPiece);
        else if (took > kViewerSlice / 2)
            viewerPiece_ = std::max(viewerPiece_ / 2, kSmallestViewerPiece);
        if (end >= viewerText_.size()) {
            viewerText_ = std::string();
            viewerFed_ = std::string::npos;
        } else {
            viewerFed_ = end;
            // Another piece like this one would end after the slice.
            if (now - start + took > kViewerSlice) {
                SetTimer(hwnd_, kViewerTimer, USER_TIMER_MINIMUM, nullptr);
                return;
            }
        }
    }
}

// ---- closing

void TWinMainWindow::CloseRequested() {
    if (form_->CloseQuery()) {
        DestroyWindow(hwnd_);
        return;
    }
    // During a run the window closes when the run ends; until then its
    // caption says so.
    SetWindowTextW(hwnd_, Widen(form_->Running() ? kCloseWaitsCaption : kFormCaption).c_str());
}
