// The native window's side of a run and of the viewer's reading. What they
// report is delivered on a timer, whose message Windows gives only when no
// input and no painting waits, in slices of a few milliseconds; the log takes
// a slice's entries in one append and the bar its last position; and input
// that waited through a run is dropped, not served after it. Both memos are
// text views (win/text_view.h), which lay out a text in time proportional
// to it.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "win/main_window.h"
#include "win/text_view.h"
#include "win/wide_text.h"

namespace {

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
void TWinMainWindow::Wake() {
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
    form_->Deliver();
    delivering_ = false;
    for (const auto& [id, control] : controls_->All()) control->Flush();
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
