// tramlo.exe: the native Windows window.
#include <objbase.h>
#include <windows.h>

#include "win/main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int Show) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int status = 0;
    {
        TWinMainWindow window;
        ShowWindow(window.Handle(), Show);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!window.PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        status = static_cast<int>(msg.wParam);
    }
    CoUninitialize();
    return status;
}
