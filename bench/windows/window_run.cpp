// How the native window does on a run: converts the folder Source into the
// (empty) folder Output through its Convert button, clicking on the tabs
// every tenth of a second meanwhile as a user would, and prints the run's
// time (from the click to the button back) and the times from each click
// to its page in front, with the same times without a run for comparison,
// and the CPU time that the window's thread and the whole program took.
//   tramlo-window-bench.exe SOURCE OUTPUT
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/win_driver.h"
#include "win/wide_text.h"

namespace {

void Print(const char* What, std::vector<double> Answers) {
    std::sort(Answers.begin(), Answers.end());
    if (Answers.empty() || Answers.front() < 0) {
        std::printf("%s: %zu clicks, some not answered\n", What, Answers.size());
        return;
    }
    std::printf("%s: %zu clicks, median %.0f ms, slowest %.0f ms\n", What, Answers.size(),
                Answers[Answers.size() / 2], Answers.back());
}

// The CPU seconds (user and kernel) of a thread or a process so far.
double CpuSeconds(const FILETIME& Kernel, const FILETIME& User) {
    const auto value = [](const FILETIME& T) {
        return static_cast<double>((static_cast<unsigned long long>(T.dwHighDateTime) << 32) | T.dwLowDateTime);
    };
    return (value(Kernel) + value(User)) / 1e7;
}
double ThreadCpu() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return CpuSeconds(kernel, user);
}
double ProcessCpu() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return CpuSeconds(kernel, user);
}

}  // namespace

int wmain(int Argc, wchar_t** Argv) {
    if (Argc != 3) {
        std::fprintf(stderr, "usage: tramlo-window-bench SOURCE OUTPUT\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "tramlo-window-bench";
    std::filesystem::create_directories(settings);
    TWinWindowOptions options;
    options.ExeDir = ToPathW(settings.wstring()) + "\\";
    options.IniPath = ToPathW((settings / "tramlo.ini").wstring());
    options.QuitOnClose = false;
    TWinMainWindow window(options);
    ShowWindow(window.Handle(), SW_SHOW);
    SetForegroundWindow(window.Handle());
    SetWindowTextW(window.ControlHandle(TControlId::edHistIn), Argv[1]);
    SetWindowTextW(window.ControlHandle(TControlId::edHistOut), Argv[2]);
    SetWindowTextW(window.ControlHandle(TControlId::edNick), L"Me");
    SetWindowTextW(window.ControlHandle(TControlId::edInNick), L"I");
    PumpMessages(&window, {}, 500);

    Print("without a run", TabAnswers(window, [] { return true; }, 10));
    const auto start = std::chrono::steady_clock::now();
    const double windowCpu = ThreadCpu(), processCpu = ProcessCpu();
    SendMessageW(window.ControlHandle(TControlId::btnConvert), BM_CLICK, 0, 0);
    const auto running = [&] { return window.Form().Running(); };
    const std::vector<double> answers = TabAnswers(window, running, 1 << 30);
    PumpMessages(&window, [&] { return !running(); }, 600000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Print("during the run", answers);
    std::printf("the window's run: %.2f s; CPU: the window's thread %.2f s, the whole program %.2f s\n", seconds,
                ThreadCpu() - windowCpu, ProcessCpu() - processCpu);
    std::filesystem::remove_all(settings);
    return 0;
}
