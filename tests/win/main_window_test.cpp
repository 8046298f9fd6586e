// The native window in process, under Wine and a virtual X server: its
// controls against the form's description, the tab order, the checks, a
// whole run through its Convert button, drops, the viewer, the settings and
// the anchors.
#include "win/main_window.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windowsx.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "form/controls.h"
#include "platform/datetime.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"
#include "win/wide_text.h"

namespace {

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
        Pump();
        return *window;
    }
    HWND C(const char* Name) const { return window->Control(Name); }
    void Click(const char* Name) { SendMessageW(C(Name), BM_CLICK, 0, 0); }
    void SetText(const char* Name, const std::string& Utf8) { SetWindowTextW(C(Name), Widen(Utf8).c_str()); }
    // Runs the window's messages for a while, or until Done.
    bool Pump(const std::function<bool()>& Done = {}, int Milliseconds = 50) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!window || !window->PreTranslate(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            if (Done && Done()) return true;
            if (std::chrono::steady_clock::now() > until) return !Done;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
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

TEST_F(WinWindowTest, TabWalksTheFormsOrderOnTheShownPage) {
    TWinMainWindow& w = Open();
    std::vector<std::string> expected;
    for (const TControlId id : FormTabOrder()) {
        const TControlId parent = FormControl(id).Parent;
        if (parent == TControlId::tsOptions || parent == TControlId::tsViewer || parent == TControlId::rgFileExists)
            continue;
        if (id == TControlId::pcMain) continue;  // its pages' controls take the focus
        expected.push_back(ControlName(id));
    }
    std::vector<std::string> walked;
    HWND at = C("btnConvert");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TControlDesc* desc = nullptr;
        for (const TControlDesc& s : FormControls())
            if (w.Control(s.Name) == at) desc = &s;
        walked.push_back(desc ? desc->Name : "?");
        at = GetNextDlgTabItem(w.Handle(), at, FALSE);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(at, C("btnConvert"));  // and round again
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

TEST_F(WinWindowTest, AWholeRunThroughConvertWithASecondClickDropped) {
    std::filesystem::create_directories(FsPath(dir / "in"));
    Source("in/jimm_hist_333.txt", 3);
    std::filesystem::create_directories(FsPath(dir / "out"));
    TWinMainWindow& w = Open();
    SetText("edHistIn", dir / "in");
    SetText("edHistOut", dir / "out");
    SetText("edNick", "Me");
    SetText("edInNick", "I");
    SetFocus(C("btnConvert"));
    Click("btnConvert");
    ASSERT_TRUE(w.Form().Running());
    ASSERT_TRUE(hold.WaitReached());
    // A click, Enter and a page switch during the run.
    Click("btnConvert");
    SendMessageW(w.Handle(), WM_COMMAND, IDOK, 0);
    TabCtrl_SetCurSel(C("pcMain"), 2);
    EXPECT_TRUE(w.Form().Running());
    hold.Release();
    ASSERT_TRUE(Pump([&] { return !w.Form().Running(); }, 20000));
    Pump();
    EXPECT_TRUE(IsWindowEnabled(C("btnConvert")));
    EXPECT_EQ(GetFocus(), C("btnConvert"));
    const std::string out = TempDir::Read(dir / "out/33333.txt");
    for (int i = 0; i < 3; ++i) {
        const std::string text = "text " + std::to_string(i);
        const std::size_t first = out.find(text);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(out.find(text, first + 1), std::string::npos) << text;
    }
    EXPECT_NE(TextOf(C("memoLog")).find(L"Обрабатывается файл"), std::wstring::npos);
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
    SetWindowPos(w.Handle(), nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER);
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
