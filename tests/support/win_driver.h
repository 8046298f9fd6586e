// Drives the native window as a user does, in its own process: real input
// through the system's input queue (the mouse and the keys), and the
// window's message loop run for a while or until something holds.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "win/main_window.h"
#include "win/wide_text.h"

// A window's text, a control's as it shows it.
inline std::wstring TextOf(HWND Hwnd) { return WindowText(Hwnd); }

// The screen's point in the middle of a control, or of a tab of the tabs.
inline POINT CenterOf(HWND Hwnd) {
    RECT r{};
    GetWindowRect(Hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
inline POINT TabCenter(HWND Tabs, int Index) {
    RECT r{};
    TabCtrl_GetItemRect(Tabs, Index, &r);
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(Tabs, &at);
    return at;
}

// Clicks clicks at a point of the screen.
inline void ClickAt(POINT At, int Clicks = 1) {
    const auto axis = [](LONG Pixel, int Metric) {
        const int size = GetSystemMetrics(Metric);
        return static_cast<LONG>((static_cast<long long>(Pixel) * 65536 + size - 1) / size);
    };
    std::vector<INPUT> inputs;
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = axis(At.x, SM_CXSCREEN);
    move.mi.dy = axis(At.y, SM_CYSCREEN);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    for (int i = 0; i < Clicks; ++i)
        for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT button = move;
            button.mi.dwFlags = flag | MOUSEEVENTF_ABSOLUTE;
            inputs.push_back(button);
        }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key pressed with the keys Held held down.
inline void PressKey(WORD Key, std::vector<WORD> Held = {}) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD Vk, bool Up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = Vk;
        in.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD held : Held) add(held, false);
    add(Key, false);
    add(Key, true);
    for (auto it = Held.rbegin(); it != Held.rend(); ++it) add(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Runs the thread's messages, as the window's message loop does, for
// Milliseconds or until Done, which is asked after each message (Done is
// to change with a message); false when Done did not come.
inline bool PumpMessages(TWinMainWindow* Window, const std::function<bool()>& Done, int Milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    for (;;) {
        if (Done && Done()) return true;
        if (std::chrono::steady_clock::now() > until) return !Done;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!Window || !Window->PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        } else {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max<long long>(left.count(), 0) + 1),
                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    }
}

// An Explorer drop of Paths (the system's names) as a window that takes
// files receives it, dropped at At (the window's client area).
inline HDROP MakeDrop(const std::vector<std::string>& Paths, POINT At = {}) {
    std::wstring list;
    for (const std::string& p : Paths) list += FromPathW(p) + L'\0';
    list += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = At;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// The page Index of the tabs is in front.
inline bool PageShown(const TWinMainWindow& Window, int Index) {
    static const TControlId pages[] = {TControlId::tsLog, TControlId::tsOptions, TControlId::tsViewer};
    return TabCtrl_GetCurSel(Window.ControlHandle(TControlId::pcMain)) == Index &&
           IsWindowVisible(Window.ControlHandle(pages[Index]));
}

// Clicks on the tabs in turn, at most Count, while Going: the time from each
// click to its page in front, in milliseconds; a negative time for a click
// that was not answered within ten seconds.
inline std::vector<double> TabAnswers(TWinMainWindow& Window, const std::function<bool()>& Going, int Count) {
    std::vector<double> answers;
    const HWND tabs = Window.ControlHandle(TControlId::pcMain);
    for (int page = (TabCtrl_GetCurSel(tabs) + 1) % 3;
         static_cast<int>(answers.size()) < Count && Going(); page = (page + 1) % 3) {
        const auto start = std::chrono::steady_clock::now();
        ClickAt(TabCenter(tabs, page));
        const bool answered = PumpMessages(&Window, [&] { return PageShown(Window, page); }, 10000);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        answers.push_back(answered ? ms : -1);
        PumpMessages(&Window, {}, 100);
    }
    // A click that comes next at the same place is no double click.
    PumpMessages(&Window, {}, static_cast<int>(GetDoubleClickTime()));
    return answers;
}
