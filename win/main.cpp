// tramlo.exe: the native Windows window.
#include <objbase.h>
#include <windows.h>

#include <exception>

#include "win/main_window.h"
#include "win/wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
    // The shell's dialogs need a single-threaded apartment on the thread that shows them.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int status = 0;
    try {
        // Lives inside the try block, so its destructor runs before CoUninitialize.
        TWinMainWindow window;
        ShowWindow(window.Handle(), Show);
        MSG msg;
        // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!window.PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        status = static_cast<int>(msg.wParam);
    } catch (const std::exception& E) {
        MessageBoxW(nullptr, Widen(E.what()).c_str(), L"Tramlo", MB_ICONERROR | MB_OK);
        status = 1;
    }
    CoUninitialize();
    return status;
}
