// The native window in process, under Wine and a virtual X server: its
// controls against the form's description, the keyboard, the checks, runs
// driven by real input (mouse and keys through the input queue), drops, the
// viewer, the settings and the anchors.
#include "win/main_window.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "form/controls.h"
#include "platform/datetime.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"
#include "support/win_driver.h"
#include "win/wide_text.h"

namespace {

// How much later than the slowest click without a run nine clicks in ten
// may be answered while a run goes or the viewer fills: a user notices a
// tenth of a second. (bench/windows-window.sh measures the slowest.)
constexpr double kAnswerBoundMs = 100;

class TFakeDialogs : public TWinDialogs {
public:
    std::vector<std::wstring> OpenSourceFiles(HWND) override { return files; }
    std::wstring OpenViewerFile(HWND) override { return viewerFile; }
    std::wstring PickFolder(HWND, const std::wstring& Title) override {
        titles.push_back(Title);
        return folder;
    }
    std::vector<std::wstring> files;
    std::wstring viewerFile;
    std::wstring folder;
    std::vector<std::wstring> titles;
};

std::wstring TextOf(HWND Hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A control's place in its parent's client area.
RECT PlaceOf(HWND Hwnd) {
    RECT r{};
    GetWindowRect(Hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(Hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// An Explorer drop of Paths (UTF-8) as the field receives it.
HGLOBAL MakeDrop(const std::vector<std::string>& Paths) {
    std::wstring list;
    for (const std::string& p : Paths) list += Widen(p) + L'\0';
    list += L'\0';
    const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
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
        options.Dialogs = dialogs;
        options.OpenUrl = [this](const std::wstring& Url) { urls.push_back(Url); };
        options.Beep = [this] { ++beeps; };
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
        SetText("edHistIn", dir / In);
        SetText("edHistOut", dir / Out);
        SetText("edNick", "Me");
        SetText("edInNick", "I");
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
    std::wstring Log() const { return TextOf(C("memoLog")); }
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

    HWND C(const char* Name) const { return window->Control(Name); }
    void Click(const char* Name) { SendMessageW(C(Name), BM_CLICK, 0, 0); }
    void SelectTab(int Index) {
        ClickAt(TabCenter(C("pcMain"), Index));
        ASSERT_TRUE(Pump([&] { return PageShown(Index); }, 5000));
    }
    void SetText(const char* Name, const std::string& Utf8) { SetWindowTextW(C(Name), Widen(Utf8).c_str()); }
    // Runs the window's messages for a while, or until Done.
    bool Pump(const std::function<bool()>& Done = {}, int Milliseconds = 50) {
        return PumpMessages(window.get(), Done, Milliseconds);
    }
    // A Jimm export of one contact with Count messages, its path (UTF-8).
    std::string Source(const char* Name, int Count) {
        TTextExportBuilder b(TextContactLine("Ann", "33333"));
        for (int i = 0; i < Count; ++i)
            b.MessageA("Ann", "01.02.2007", "12:" + std::to_string(10 + i), {"text " + std::to_string(i)});
        return dir.Write(Name, b.Ansi());
    }

    TempDir dir;
    std::shared_ptr<TFakeDialogs> dialogs = std::make_shared<TFakeDialogs>();
    std::vector<std::wstring> urls;
    int beeps = 0;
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
        const HWND hwnd = C(desc.Name);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetDlgCtrlID(hwnd), TWinMainWindow::ControlId(desc.Name));
        if (desc.Kind == TControlKind::Page) continue;  // inside the tabs
        const RECT r = PlaceOf(hwnd);
        // The output group starts at the middle of the window (FormResize).
        EXPECT_EQ(r.left, std::string_view(desc.Name) == "gbHistOut" ? 179 : desc.Place.Left);
        EXPECT_EQ(r.top, desc.Place.Top);
        EXPECT_EQ(r.right - r.left, desc.Place.Width);
        EXPECT_EQ(r.bottom - r.top, desc.Place.Height);
        EXPECT_EQ(w.HintOf(desc.Name), std::string_view(desc.Name) == "lbUrl1"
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
    EXPECT_EQ(TextOf(C("btnConvert")), L"Конвертировать");
    EXPECT_EQ(TextOf(C("edInNick")), L"Я");
    EXPECT_EQ(TextOf(C("lbUrl1")), L"forum.example.org");
    EXPECT_EQ(TextOf(C("memoViewer")), L"Это просмотрщик файлов с историей.\r\nДля выбора файла нажмите \"Выбрать\"");
    EXPECT_EQ(PlaceOf(C("btnConvert")).left, 231);
    EXPECT_EQ(PlaceOf(C("gbHistOut")).left, 179);
    EXPECT_EQ(TabCtrl_GetItemCount(C("pcMain")), 3);
    EXPECT_EQ(GetFocus(), C("btnConvert"));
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
        const char* Focus;
        int Page;
    };
    const WORD shift = VK_SHIFT, ctrl = VK_CONTROL;
    const Step steps[] = {
        {VK_TAB, {}, "edHistIn", 0},           {VK_TAB, {}, "cbSubDirs", 0},
        {VK_TAB, {}, "edInNick", 0},           {VK_TAB, {}, "edHistOut", 0},
        {VK_TAB, {}, "rbQIP", 0},              {VK_TAB, {}, "edNick", 0},
        {VK_TAB, {}, "cbOptNick", 0},          {VK_TAB, {}, "pcMain", 0},
        {VK_TAB, {}, "memoLog", 0},            {VK_TAB, {}, "btnConvert", 0},
        {VK_TAB, {shift}, "memoLog", 0},       {VK_TAB, {shift}, "pcMain", 0},
        {VK_RIGHT, {}, "pcMain", 1},           {VK_TAB, {}, "btnXu", 1},
        {VK_TAB, {}, "rgFileExistsItem0", 1},  {VK_DOWN, {}, "rgFileExistsItem1", 1},
        {VK_TAB, {}, "cbGenSec", 1},           {VK_TAB, {}, "cbBackUp", 1},
        {VK_TAB, {}, "cbSkipDups", 1},         {VK_TAB, {}, "btnConvert", 1},
        {VK_TAB, {shift}, "cbSkipDups", 1},    {VK_TAB, {ctrl}, "pcMain", 2},
        {VK_TAB, {}, "memoViewer", 2},         {VK_TAB, {}, "btnViewer", 2},
        {VK_TAB, {}, "edMesCount", 2},         {VK_PRIOR, {ctrl}, "pcMain", 1},
        {VK_TAB, {ctrl, shift}, "pcMain", 0},  {VK_TAB, {ctrl, shift}, "pcMain", 2},
        {VK_NEXT, {ctrl}, "pcMain", 0},        {VK_RIGHT, {}, "pcMain", 1},
        {VK_LEFT, {}, "pcMain", 0},            {VK_TAB, {shift}, "cbOptNick", 0},
        {VK_NEXT, {ctrl}, "cbOptNick", 1},
    };
    ASSERT_EQ(GetFocus(), C("btnConvert"));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << step.Focus);
        PressKey(step.Key, step.Held);
        ASSERT_TRUE(Pump([&] { return GetFocus() == C(step.Focus) && PageShown(step.Page); }, 2000));
    }
    EXPECT_EQ(Button_GetCheck(C("rgFileExistsItem1")), BST_CHECKED);
    // Away to another window and back: the focus is where it was.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    Pump({}, 200);
    SetForegroundWindow(window->Handle());
    EXPECT_TRUE(Pump([&] { return GetFocus() == C("cbOptNick"); }, 2000));
    DestroyWindow(other);
}

// Escape in a multi-line field is nothing to close: every page and control
// stays, and the log still takes the next run's entries.
TEST_F(WinWindowTest, EscapeInAMemoDestroysNothing) {
    TwoMessageFiles("in", 1);
    Open();
    for (const char* memo : {"memoLog", "memoViewer"}) {
        SCOPED_TRACE(memo);
        SetFocus(C(memo));
        PressKey(VK_ESCAPE);
        Pump({}, 300);
        for (const TControlDesc& desc : FormControls()) EXPECT_TRUE(IsWindow(C(desc.Name))) << desc.Name;
    }
    RunFields("in", "out");
    Click("btnConvert");
    hold.Release();
    ASSERT_TRUE(Pump([&] { return !window->Form().Running(); }, 20000));
    EXPECT_NE(Log().find(L"Найдено файлов: 1"), std::wstring::npos);
}

TEST_F(WinWindowTest, EachCheckFocusesItsField) {
    Open();
    struct Case {
        const char* Empty;
    };
    for (const char* field : {"edHistIn", "edHistOut", "edNick", "edInNick"}) {
        SCOPED_TRACE(field);
        SetText("edHistIn", dir.path());
        SetText("edHistOut", dir.path());
        SetText("edNick", "Me");
        SetText("edInNick", "I");
        SetText(field, "");
        SetFocus(C("btnConvert"));
        Click("btnConvert");
        Pump();
        EXPECT_EQ(GetFocus(), C(field));
        EXPECT_FALSE(window->Form().Running());
    }
    EXPECT_EQ(beeps, 4);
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
    ClickAt(CenterOf(C("btnConvert")), 2);
    ASSERT_TRUE(Pump([&] { return !IsWindowEnabled(C("btnConvert")); }, 20000));
    ClickAt(CenterOf(C("btnConvert")));
    SetFocus(C("edNick"));
    PressKey(VK_RETURN);
    Pump({}, 100);
    // Input that waits while the window's thread does not take it.
    ClickAt(CenterOf(C("btnConvert")));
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
    EXPECT_TRUE(IsWindowEnabled(C("btnConvert")));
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
    Click("btnConvert");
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
    Click("btnConvert");
    ASSERT_TRUE(hold.WaitReached());
    PostMessageW(w.Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_TRUE(IsWindow(w.Handle()));
    EXPECT_EQ(TextOf(w.Handle()), Widen(TWinMainWindow::kCloseWaitsCaption));
    hold.Release();
    EXPECT_TRUE(Pump([&] { return !IsWindow(w.Handle()); }, 20000));
}

// A contact's file that cannot be saved: its error entry, then the file
// and the system's reason, as tramlo-cli says them on standard error.
TEST_F(WinWindowTest, TheLogSaysWhyASaveFailed) {
    TwoMessageFiles("in", 1);
    Open();
    RunFields("in", "out");
    std::filesystem::create_directories(FsPath(dir / "out/100000.txt"));  // a folder where the file goes
    Click("btnConvert");
    hold.Release();
    ASSERT_TRUE(Pump([&] { return !window->Form().Running(); }, 20000));
    const std::wstring entry =
        L"]: Ошибка при экспорте истории с 100000\r\n" + Widen(dir / "out/100000.txt") + L": ";
    const std::wstring log = Log();
    const std::size_t at = log.find(entry);
    ASSERT_NE(at, std::wstring::npos) << Narrow(log);
    EXPECT_GT(std::min(log.find(L"\r\n", at + entry.size()), log.size()), at + entry.size())
        << "no reason after the file";
}

TEST_F(WinWindowTest, DropsOntoThePathFields) {
    const std::string a = dir.Write("a.rms", "x"), b = dir.Write("b.d", "x");
    Open();
    const auto drop = [this](const char* Field, const std::vector<std::string>& Paths) {
        SendMessageW(C(Field), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Paths)), 0);
        return Narrow(TextOf(C(Field)));
    };
    const std::string folder = dir.path() + "\\";
    EXPECT_EQ(drop("edHistIn", {dir.path()}), folder);
    EXPECT_EQ(drop("edHistIn", {a, b}), "\"" + a + "\" \"" + b + "\"");
    EXPECT_EQ(drop("edHistOut", {dir.path()}), folder);
    EXPECT_EQ(drop("edHistOut", {a}), folder);  // a file is refused: the folder stays
    EXPECT_EQ(drop("edHistIn", {dir / "missing.rms"}), "\"" + a + "\" \"" + b + "\"");

    // A drop on the window goes to the path field under its point.
    struct Case {
        const char* Over;
        std::vector<std::string> Paths;
        const char* Field;
        std::string Text;
    };
    const Case cases[] = {
        {"edHistIn", {a}, "edHistIn", "\"" + a + "\""},
        {"edHistOut", {dir.path()}, "edHistOut", folder},
        {"btnConvert", {dir.path()}, "edHistIn", "\"" + a + "\""},  // no field there: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Over);
        POINT at = CenterOf(C(c.Over));
        ScreenToClient(window->Handle(), &at);
        const HGLOBAL memory = MakeDrop(c.Paths);
        static_cast<DROPFILES*>(GlobalLock(memory))->pt = at;
        GlobalUnlock(memory);
        SendMessageW(window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
        EXPECT_EQ(Narrow(TextOf(C(c.Field))), c.Text);
    }
}

// The viewer reads on a thread of its own; a file that fails empties the
// text and the count and says why in the viewer.
TEST_F(WinWindowTest, ViewerShowsAFileOrSaysItCannot) {
    const std::string good = Source("jimm_hist_333.txt", 2);
    TWinMainWindow& w = Open();
    SetText("edNick", "Me");
    const auto view = [&](const std::string& File) {
        dialogs->viewerFile = Widen(File);
        Click("btnViewer");
        return Pump([&] { return !w.Form().Viewing(); }, 20000);
    };
    ASSERT_TRUE(view(good));
    EXPECT_EQ(TextOf(C("edMesCount")), L"2");
    EXPECT_NE(TextOf(C("memoViewer")).find(L"<- Ann (12:10:00 01.02.2007)\r\ntext 0\r\n"), std::wstring::npos);

    ASSERT_TRUE(view(dir.Write("picture.jpg", std::string(5000, '\xAB'))));
    EXPECT_EQ(TextOf(C("memoViewer")), L"Не удалось прочитать файл 'picture.jpg': сообщения в нём не найдены.");
    EXPECT_EQ(TextOf(C("edMesCount")), L"");
}

// A message of two million characters goes into the viewer piece by piece:
// clicks on the tabs are answered while it fills, and all of it arrives.
TEST_F(WinWindowTest, ViewerAnswersWhileItTakesALongMessage) {
    std::string text;
    for (int i = 0; i < 2000000 / 7; ++i) text += "слово" + std::to_string(i % 10) + " ";  // 7 characters
    TTextExportBuilder b(TextContactLine("Ann", "33333"));
    b.MessageA("Ann", "01.02.2007", "12:10", {text});
    dialogs->viewerFile = Widen(dir.Write("jimm_hist_333.txt", b.Ansi()));
    TWinMainWindow& w = Open();
    SetText("edNick", "Me");
    const TAnswers idle = Answers([] { return true; }, 6);
    SelectTab(2);
    Click("btnViewer");
    const TAnswers viewing = Answers([&] { return w.Form().Viewing(); }, 100000);
    ASSERT_TRUE(Pump([&] { return !w.Form().Viewing(); }, 60000));
    std::printf("tabs answered within %.0f ms without a file; while it was read, of %d clicks, nine in ten within"
                " %.0f ms, all within %.0f ms\n",
                idle.Slowest, viewing.Clicks, viewing.Ninetieth, viewing.Slowest);
    EXPECT_GE(viewing.Clicks, 1);
    EXPECT_LT(viewing.Ninetieth, idle.Slowest + kAnswerBoundMs);
    EXPECT_EQ(TextOf(C("edMesCount")), L"1");
    EXPECT_GT(GetWindowTextLengthW(C("memoViewer")), 2000000);
    EXPECT_EQ(SendMessageW(C("memoViewer"), EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // it shows the text's start
}

TEST_F(WinWindowTest, PickersFillTheFields) {
    dialogs->files = {L"C:\\a b\\x.rms", L"C:\\y.d"};
    dialogs->folder = Widen(dir.path());
    TWinMainWindow& w = Open();
    w.Form().Click(TControlId::miFiles);
    EXPECT_EQ(TextOf(C("edHistIn")), L"\"C:\\a b\\x.rms\" \"C:\\y.d\"");
    w.Form().Click(TControlId::sbHistOut);
    EXPECT_EQ(TextOf(C("edHistOut")), Widen(dir.path()) + L"\\");
    ASSERT_EQ(dialogs->titles.size(), 1u);
    EXPECT_EQ(dialogs->titles[0], L"Выберете папку для сохранения истории:");
    Click("lbUrl2");
    SendMessageW(w.Handle(), WM_COMMAND, MAKEWPARAM(TWinMainWindow::ControlId("lbUrl2"), STN_CLICKED),
                 reinterpret_cast<LPARAM>(C("lbUrl2")));
    EXPECT_EQ(urls, std::vector<std::wstring>{L"https://wexlor.example.org/"});
}

TEST_F(WinWindowTest, SettingsWrittenAtCloseAreReadAtStart) {
    Open();
    SetText("edNick", "Никита");
    Button_SetCheck(C("cbSkipDups"), BST_CHECKED);
    SendMessageW(C("rgFileExistsItem2"), BM_CLICK, 0, 0);
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window->Handle()));
    window.reset();
    Open();
    EXPECT_EQ(TextOf(C("edNick")), L"Никита");
    EXPECT_EQ(Button_GetCheck(C("cbSkipDups")), BST_CHECKED);
    EXPECT_EQ(Button_GetCheck(C("rgFileExistsItem2")), BST_CHECKED);
    EXPECT_EQ(Button_GetCheck(C("rgFileExistsItem0")), BST_UNCHECKED);
    // The file read at start is replaced at the next close.
    SetText("edNick", "Nikita");
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window->Handle()));
    EXPECT_NE(TempDir::Read(dir / "tramlo.ini").find("user=Nikita"), std::string::npos);
    EXPECT_EQ(beeps, 0);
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
        if (!IsWindowVisible(C(desc.Name))) continue;
        EXPECT_TRUE(GetUpdateRect(C(desc.Name), nullptr, FALSE)) << desc.Name;
    }
    Pump();
    RECT client{};
    GetClientRect(w.Handle(), &client);
    ASSERT_EQ(client.right, 459);
    EXPECT_EQ(PlaceOf(C("btnConvert")).left, 331);
    EXPECT_EQ(PlaceOf(C("btnConvert")).top, 329);
    EXPECT_EQ(PlaceOf(C("lbUrl1")).top, 334);
    EXPECT_EQ(PlaceOf(C("gbHistOut")).left, 229);
    EXPECT_EQ(PlaceOf(C("gbHistIn")).right - PlaceOf(C("gbHistIn")).left, 216);
    EXPECT_EQ(PlaceOf(C("pcMain")).right - PlaceOf(C("pcMain")).left, 443);
    EXPECT_EQ(PlaceOf(C("sbHistOut")).left, 152 + 47);
    // Never smaller than the design.
    SetWindowPos(w.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    GetClientRect(w.Handle(), &client);
    EXPECT_GE(client.right, kFormDesignSize.Width);
    EXPECT_GE(client.bottom, kFormDesignSize.Height);
}

}  // namespace
