// The native window in process, under Wine and a virtual X server: what
// only a Windows window does, beyond the window contract (contract_test.cpp):
// its controls against the form's description, the keyboard, runs and the
// viewer driven by real input (mouse and keys through the input queue),
// closing during a run, drops on the window, and the anchors.
#include "win/main_window.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "form/controls.h"
#include "platform/datetime.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"
#include "support/win_driver.h"
#include "win/wide_text.h"
#include "window_contract/scripted_desktop.h"

namespace {

using I = TControlId;

// How much later than the slowest click without a run nine clicks in ten
// may be answered while a run goes or the viewer fills: a user notices a
// tenth of a second. (bench/windows-window.sh measures the slowest.)
constexpr double kAnswerBoundMs = 100;

// A control's place in its parent's client area.
RECT PlaceOf(HWND Hwnd) {
    RECT r{};
    GetWindowRect(Hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(Hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The kinds whose caption Windows draws in the control's own window, with
// the font the system gives: labels, links, check boxes and radio buttons.
bool FitsCaption(TControlKind Kind) {
    return Kind == TControlKind::Label || Kind == TControlKind::Link || Kind == TControlKind::CheckBox ||
           Kind == TControlKind::RadioButton || Kind == TControlKind::RadioItem;
}

// A caption fits its control with the control's font: on one line, or on
// the lines a word-wrapped one breaks into; a check box's box and gap
// stand before it.
bool CaptionFits(HWND Hwnd, const TControlDesc& Desc) {
    const std::wstring text = TextOf(Hwnd);
    const bool box = Desc.Kind != TControlKind::Label && Desc.Kind != TControlKind::Link;
    RECT client{};
    GetClientRect(Hwnd, &client);
    const int width = client.right - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
    const bool lines = (Desc.Options & coWordWrap) || text.find(L'\n') != std::wstring::npos;
    const HDC dc = GetDC(Hwnd);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Hwnd, WM_GETFONT, 0, 0)));
    RECT need{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (lines ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(Hwnd, dc);
    return need.right <= width && need.bottom <= client.bottom;
}

// How often Text occurs in Within.
std::size_t CountOf(const std::wstring& Within, const std::wstring& Text) {
    std::size_t count = 0;
    for (std::size_t at = Within.find(Text); at != std::wstring::npos; at = Within.find(Text, at + 1)) ++count;
    return count;
}

class WinWindowTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override {
        hold.Release();
        window.reset();
        CoUninitialize();
    }
    TWinMainWindow& Open() {
        TWinWindowOptions options;
        options.ExeDir = dir.path() + "\\";
        options.IniPath = dir / "tramlo.ini";
        options.Clock = [] { return EncodeDate(2009, 7, 1) + EncodeTime(12, 34, 56); };
        options.Desktop = desktop;
        options.QuitOnClose = false;
        options.RunThreadStart = hold.Hook();
        window = std::make_unique<TWinMainWindow>(options);
        ShowWindow(window->Handle(), SW_SHOW);
        SetForegroundWindow(window->Handle());
        Pump();
        return *window;
    }
    // The fields of a run from In to Out, both in the test's folder.
    void RunFields(const char* In, const char* Out) {
        std::filesystem::create_directories(FsPath(dir / In));
        std::filesystem::create_directories(FsPath(dir / Out));
        SetText(I::edHistIn, dir / In);
        SetText(I::edHistOut, dir / Out);
        SetText(I::edNick, "Me");
        SetText(I::edInNick, "I");
    }
    // Count Jimm exports of two messages each, one contact each, in Folder.
    void TwoMessageFiles(const char* Folder, int Count) {
        std::filesystem::create_directories(FsPath(dir / Folder));
        for (int i = 0; i < Count; ++i) {
            const std::string uin = std::to_string(100000 + i);
            TTextExportBuilder b(TextContactLine("Ann", uin));
            b.MessageA("Ann", "01.02.2007", "12:10", {"text 0"}).MessageA("Ann", "01.02.2007", "12:11", {"text 1"});
            dir.Write(std::string(Folder) + "/jimm_hist_" + uin + ".txt", b.Ansi());
        }
    }
    std::wstring Log() const { return TextOf(C(I::memoLog)); }
    // Answers to clicks on the tabs while Going (TabAnswers): the slowest,
    // and the slowest but a tenth (on a busy machine the system now and
    // then leaves a program waiting, run or no run).
    struct TAnswers {
        double Slowest = 0;
        double Ninetieth = 0;
        int Clicks = 0;
    };
    TAnswers Answers(const std::function<bool()>& Going, int Count) {
        std::vector<double> answers = TabAnswers(*window, Going, Count);
        for (double ms : answers) EXPECT_GE(ms, 0) << "a click was not answered";
        if (answers.empty()) return {};
        std::sort(answers.begin(), answers.end());
        return {answers.back(), answers[answers.size() * 9 / 10], static_cast<int>(answers.size())};
    }
    bool PageShown(int Index) const { return ::PageShown(*window, Index); }

    HWND C(TControlId Id) const { return window->ControlHandle(Id); }
    void Click(TControlId Id) { SendMessageW(C(Id), BM_CLICK, 0, 0); }
    void SelectTab(int Index) {
        ClickAt(TabCenter(C(I::pcMain), Index));
        ASSERT_TRUE(Pump([&] { return PageShown(Index); }, 5000));
    }
    void SetText(TControlId Id, const std::string& Utf8) { SetWindowTextW(C(Id), Widen(Utf8).c_str()); }
    // Runs the window's messages for a while, or until Done.
    bool Pump(const std::function<bool()>& Done = {}, int Milliseconds = 50) {
        return PumpMessages(window.get(), Done, Milliseconds);
    }

    TempDir dir;
    TDialogScript dialogs;
    std::shared_ptr<TScriptedDesktop> desktop = std::make_shared<TScriptedDesktop>(dialogs);
    std::unique_ptr<TWinMainWindow> window;
    TRunHold hold;
};

TEST_F(WinWindowTest, EveryControlStandsAsTheFormDescribesIt) {
    TWinMainWindow& w = Open();
    ASSERT_EQ(w.Dpi(), 96u);
    RECT client{};
    GetClientRect(w.Handle(), &client);
    EXPECT_EQ(client.right, kFormDesignSize.Width);
    EXPECT_EQ(client.bottom, kFormDesignSize.Height);
    EXPECT_EQ(TextOf(w.Handle()), L"Конвертер хистори");
    for (const TControlDesc& desc : FormControls()) {
        SCOPED_TRACE(desc.Name);
        const HWND hwnd = C(desc.Id);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetDlgCtrlID(hwnd), CommandId(desc.Id));
        if (desc.Kind == TControlKind::Page) continue;  // inside the tabs
        const RECT r = PlaceOf(hwnd);
        // The output group starts at the middle of the window (FormResize).
        const int left = desc.Id == I::gbHistOut ? 179 : desc.Place.Left;
        EXPECT_EQ(r.top, desc.Place.Top);
        if (FitsCaption(desc.Kind)) {
            // Its caption takes the room it needs beyond its place, and fits.
            EXPECT_LE(r.left, left);
            EXPECT_GE(r.right, left + desc.Place.Width);
            EXPECT_GE(r.bottom - r.top, desc.Place.Height);
            EXPECT_TRUE(CaptionFits(hwnd, desc)) << Narrow(TextOf(hwnd)) << " in " << r.right - r.left << "x"
                                                 << r.bottom - r.top;
        } else {
            EXPECT_EQ(r.left, left);
            EXPECT_EQ(r.right - r.left, desc.Place.Width);
            EXPECT_EQ(r.bottom - r.top, desc.Place.Height);
        }
        EXPECT_EQ(w.HintOf(desc.Id), desc.Id == I::lbUrl1
                                           ? L"https://forum.example.org/smaper-java\nТема на форуме сайта клиента "
                                             L"Sm@peR для Java"
                                           : Widen(desc.Hint));
        EXPECT_EQ(IsWindowVisible(hwnd) != FALSE,
                  desc.Visible && (desc.Parent != TControlId::tsOptions && desc.Parent != TControlId::tsViewer &&
                                   desc.Parent != TControlId::rgFileExists));
        const bool captioned = desc.Kind != TControlKind::Memo && desc.Kind != TControlKind::Edit &&
                               desc.Kind != TControlKind::Link && desc.Kind != TControlKind::SpeedButton &&
                               desc.Kind != TControlKind::GroupBox && desc.Kind != TControlKind::RadioGroup;
        if (captioned) {
            EXPECT_EQ(TextOf(hwnd), WithCrLf(Widen(desc.Text)));
        }
    }
    // A few places and texts spelled out.
    EXPECT_EQ(TextOf(C(I::btnConvert)), L"Конвертировать");
    EXPECT_EQ(TextOf(C(I::edInNick)), L"Я");
    EXPECT_EQ(TextOf(C(I::lbUrl1)), L"forum.example.org");
    EXPECT_EQ(TextOf(C(I::memoViewer)), L"Это просмотрщик файлов с историей.\r\nДля выбора файла нажмите \"Выбрать\"");
    EXPECT_EQ(PlaceOf(C(I::btnConvert)).left, 231);
    EXPECT_EQ(PlaceOf(C(I::gbHistOut)).left, 179);
    EXPECT_EQ(TabCtrl_GetItemCount(C(I::pcMain)), 3);
    EXPECT_EQ(GetFocus(), C(I::btnConvert));
}

// The keys as a user presses them: Tab and Shift+Tab walk the form's order
// through the controls of the shown page and the tabs, the tabs change the
// page with the arrows, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp
// from anywhere.
TEST_F(WinWindowTest, KeysWalkTheTabOrderAndChangeThePages) {
    Open();
    struct Step {
        WORD Key;
        std::vector<WORD> Held;
        TControlId Focus;
        int Page;
    };
    const WORD shift = VK_SHIFT, ctrl = VK_CONTROL;
    const Step steps[] = {
        {VK_TAB, {}, I::edHistIn, 0},           {VK_TAB, {}, I::cbSubDirs, 0},
        {VK_TAB, {}, I::edInNick, 0},           {VK_TAB, {}, I::edHistOut, 0},
        {VK_TAB, {}, I::rbQIP, 0},              {VK_TAB, {}, I::edNick, 0},
        {VK_TAB, {}, I::cbOptNick, 0},          {VK_TAB, {}, I::pcMain, 0},
        {VK_TAB, {}, I::memoLog, 0},            {VK_TAB, {}, I::btnConvert, 0},
        {VK_TAB, {shift}, I::memoLog, 0},       {VK_TAB, {shift}, I::pcMain, 0},
        {VK_RIGHT, {}, I::pcMain, 1},           {VK_TAB, {}, I::btnXu, 1},
        {VK_TAB, {}, I::rgFileExistsItem0, 1},  {VK_DOWN, {}, I::rgFileExistsItem1, 1},
        {VK_TAB, {}, I::cbGenSec, 1},           {VK_TAB, {}, I::cbBackUp, 1},
        {VK_TAB, {}, I::cbSkipDups, 1},         {VK_TAB, {}, I::btnConvert, 1},
        {VK_TAB, {shift}, I::cbSkipDups, 1},    {VK_TAB, {ctrl}, I::pcMain, 2},
        {VK_TAB, {}, I::memoViewer, 2},         {VK_TAB, {}, I::btnViewer, 2},
        {VK_TAB, {}, I::edMesCount, 2},         {VK_PRIOR, {ctrl}, I::pcMain, 1},
        {VK_TAB, {ctrl, shift}, I::pcMain, 0},  {VK_TAB, {ctrl, shift}, I::pcMain, 2},
        {VK_NEXT, {ctrl}, I::pcMain, 0},        {VK_RIGHT, {}, I::pcMain, 1},
        {VK_LEFT, {}, I::pcMain, 0},            {VK_TAB, {shift}, I::cbOptNick, 0},
        {VK_NEXT, {ctrl}, I::cbOptNick, 1},
    };
    ASSERT_EQ(GetFocus(), C(I::btnConvert));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << ControlName(step.Focus));
        PressKey(step.Key, step.Held);
        ASSERT_TRUE(Pump([&] { return GetFocus() == C(step.Focus) && PageShown(step.Page); }, 2000));
    }
    EXPECT_EQ(Button_GetCheck(C(I::rgFileExistsItem1)), BST_CHECKED);
    // Away to another window and back: the focus is where it was.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    Pump({}, 200);
    SetForegroundWindow(window->Handle());
    EXPECT_TRUE(Pump([&] { return GetFocus() == C(I::cbOptNick); }, 2000));
    DestroyWindow(other);
}

// Escape in a multi-line field is nothing to close: every page and control
// stays, and the log still takes the next run's entries.
TEST_F(WinWindowTest, EscapeInAMemoDestroysNothing) {
    TwoMessageFiles("in", 1);
    Open();
    for (const TControlId memo : {I::memoLog, I::memoViewer}) {
        SCOPED_TRACE(ControlName(memo));
        SetFocus(C(memo));
        PressKey(VK_ESCAPE);
        Pump({}, 300);
        for (const TControlDesc& desc : FormControls()) EXPECT_TRUE(IsWindow(C(desc.Id))) << desc.Name;
    }
    RunFields("in", "out");
    Click(I::btnConvert);
    hold.Release();
    ASSERT_TRUE(Pump([&] { return !window->Form().Running(); }, 20000));
    EXPECT_NE(Log().find(L"Найдено файлов: 1"), std::wstring::npos);
}

// A double-click on Convert, a click on the greyed button and Enter in a
// field during the run, and the same again while the window's thread is
// busy and the run ends meanwhile: one run, each message once.
TEST_F(WinWindowTest, OneClickIsOneRun) {
    constexpr int kFiles = 300;
    TwoMessageFiles("in", kFiles);
    TWinMainWindow& w = Open();
    RunFields("in", "out");
    hold.Release();
    ClickAt(CenterOf(C(I::btnConvert)), 2);
    ASSERT_TRUE(Pump([&] { return !IsWindowEnabled(C(I::btnConvert)); }, 20000));
    ClickAt(CenterOf(C(I::btnConvert)));
    SetFocus(C(I::edNick));
    PressKey(VK_RETURN);
    Pump({}, 100);
    // Input that waits while the window's thread does not take it.
    ClickAt(CenterOf(C(I::btnConvert)));
    PressKey(VK_RETURN);
    const auto written = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(FsPath(dir / "out")))
            n += entry.path().extension() == ".txt";
        return n;
    };
    for (int i = 0; i < 2000 && written() < kFiles; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Pump([&] { return !w.Form().Running(); }, 60000));
    Pump({}, 500);
    EXPECT_FALSE(w.Form().Running());
    EXPECT_TRUE(IsWindowEnabled(C(I::btnConvert)));
    EXPECT_EQ(CountOf(Log(), L"Найдено файлов"), 1u);
    for (const int i : {0, kFiles / 2, kFiles - 1}) {
        const std::string out = TempDir::Read(dir / ("out/" + std::to_string(100000 + i) + ".txt"));
        EXPECT_EQ(CountOf(Widen(out), L"text 0"), 1u) << i;
        EXPECT_EQ(CountOf(Widen(out), L"text 1"), 1u) << i;
    }
}

// Clicks on the tabs during a run of 2,000 files are answered as soon as
// without a run: the run's stream of deliveries waits behind input and
// painting. The log comes out whole.
TEST_F(WinWindowTest, ClicksAreAnsweredDuringALongRun) {
    constexpr int kFiles = 2000;
    TwoMessageFiles("in", kFiles);
    TWinMainWindow& w = Open();
    RunFields("in", "out");
    hold.Release();
    const TAnswers idle = Answers([] { return true; }, 6);
    Click(I::btnConvert);
    ASSERT_TRUE(w.Form().Running());
    const TAnswers running = Answers([&] { return w.Form().Running(); }, 100000);
    std::printf("tabs answered within %.0f ms without a run; during it, of %d clicks, nine in ten within %.0f ms,"
                " all within %.0f ms\n",
                idle.Slowest, running.Clicks, running.Ninetieth, running.Slowest);
    EXPECT_GE(running.Clicks, 3);
    EXPECT_LT(running.Ninetieth, idle.Slowest + kAnswerBoundMs);
    EXPECT_EQ(CountOf(Log(), L"Обрабатывается файл"), static_cast<std::size_t>(kFiles));
}

// Closing during a run says at once that it waits; the window closes when
// the run ends.
TEST_F(WinWindowTest, CloseDuringARunWaitsAndSaysSo) {
    TwoMessageFiles("in", 1);
    TWinMainWindow& w = Open();
    RunFields("in", "out");
    Click(I::btnConvert);
    ASSERT_TRUE(hold.WaitReached());
    PostMessageW(w.Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_TRUE(IsWindow(w.Handle()));
    EXPECT_EQ(TextOf(w.Handle()), Widen(TWinMainWindow::kCloseWaitsCaption));
    hold.Release();
    EXPECT_TRUE(Pump([&] { return !IsWindow(w.Handle()); }, 20000));
}

// A drop on the window, where Wine gives it when the field under the mouse
// does not take it, goes to the path field under its point; elsewhere it is
// refused.
TEST_F(WinWindowTest, ADropOnTheWindowGoesToTheFieldUnderIt) {
    const std::string a = dir.Write("a.rms", "x");
    Open();
    const std::string folder = dir.path() + "\\";
    struct Case {
        TControlId Over;
        std::vector<std::string> Paths;
        TControlId Field;
        std::string Text;
    };
    const Case cases[] = {
        {I::edHistIn, {a}, I::edHistIn, "\"" + a + "\""},
        {I::edHistOut, {dir.path()}, I::edHistOut, folder},
        {I::btnConvert, {dir.path()}, I::edHistIn, "\"" + a + "\""},  // no field there: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ControlName(c.Over));
        POINT at = CenterOf(C(c.Over));
        ScreenToClient(window->Handle(), &at);
        SendMessageW(window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(c.Paths, at)), 0);
        EXPECT_EQ(Narrow(TextOf(C(c.Field))), c.Text);
    }
}

// A message of two million characters goes into the viewer piece by piece:
// clicks on the tabs are answered while it fills, and all of it arrives.
TEST_F(WinWindowTest, ViewerAnswersWhileItTakesALongMessage) {
    std::string text;
    for (int i = 0; i < 2000000 / 7; ++i) text += "слово" + std::to_string(i % 10) + " ";  // 7 characters
    TTextExportBuilder b(TextContactLine("Ann", "33333"));
    b.MessageA("Ann", "01.02.2007", "12:10", {text});
    dialogs.Files = {dir.Write("jimm_hist_333.txt", b.Ansi())};
    TWinMainWindow& w = Open();
    SetText(I::edNick, "Me");
    const TAnswers idle = Answers([] { return true; }, 6);
    SelectTab(2);
    Click(I::btnViewer);
    const TAnswers viewing = Answers([&] { return w.Form().Viewing(); }, 100000);
    ASSERT_TRUE(Pump([&] { return !w.Form().Viewing(); }, 60000));
    std::printf("tabs answered within %.0f ms without a file; while it was read, of %d clicks, nine in ten within"
                " %.0f ms, all within %.0f ms\n",
                idle.Slowest, viewing.Clicks, viewing.Ninetieth, viewing.Slowest);
    EXPECT_GE(viewing.Clicks, 1);
    EXPECT_LT(viewing.Ninetieth, idle.Slowest + kAnswerBoundMs);
    EXPECT_EQ(TextOf(C(I::edMesCount)), L"1");
    EXPECT_GT(GetWindowTextLengthW(C(I::memoViewer)), 2000000);
    EXPECT_EQ(SendMessageW(C(I::memoViewer), EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // it shows the text's start
}

TEST_F(WinWindowTest, ResizeKeepsTheAnchorsAndTheSmallestSize) {
    TWinMainWindow& w = Open();
    RECT outer{};
    GetWindowRect(w.Handle(), &outer);
    Pump();
    SetWindowPos(w.Handle(), nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER);
    // Every control shown is to be drawn again.
    for (const TControlDesc& desc : FormControls()) {
        if (!IsWindowVisible(C(desc.Id))) continue;
        EXPECT_TRUE(GetUpdateRect(C(desc.Id), nullptr, FALSE)) << desc.Name;
    }
    Pump();
    RECT client{};
    GetClientRect(w.Handle(), &client);
    ASSERT_EQ(client.right, 459);
    EXPECT_EQ(PlaceOf(C(I::btnConvert)).left, 331);
    EXPECT_EQ(PlaceOf(C(I::btnConvert)).top, 329);
    EXPECT_EQ(PlaceOf(C(I::lbUrl1)).top, 334);
    EXPECT_EQ(PlaceOf(C(I::gbHistOut)).left, 229);
    EXPECT_EQ(PlaceOf(C(I::gbHistIn)).right - PlaceOf(C(I::gbHistIn)).left, 216);
    EXPECT_EQ(PlaceOf(C(I::pcMain)).right - PlaceOf(C(I::pcMain)).left, 443);
    EXPECT_EQ(PlaceOf(C(I::sbHistOut)).left, 152 + 47);
    // Never smaller than the design.
    SetWindowPos(w.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    GetClientRect(w.Handle(), &client);
    EXPECT_GE(client.right, kFormDesignSize.Width);
    EXPECT_GE(client.bottom, kFormDesignSize.Height);
}

}  // namespace
