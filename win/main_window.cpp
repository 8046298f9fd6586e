// The native window's life and its messages.
#include "win/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <stdexcept>

#include "platform/system_paths.h"
#include "win/control_kinds.h"
#include "win/desktop.h"
#include "win/text_view.h"
#include "win/wide_text.h"

namespace {

constexpr const wchar_t* kWindowClass = L"TramloMainWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Null until WM_NCCREATE has stored the pointer, and again once the destructor has cleared it.
TWinMainWindow* WindowOf(HWND Hwnd) {
    return reinterpret_cast<TWinMainWindow*>(GetWindowLongPtrW(Hwnd, GWLP_USERDATA));
}

UINT WindowDpi(HWND Hwnd) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up at run time because older Windows versions don't export it; linking to it directly
    // would keep the program from starting there. The result, found or null, is kept for later
    // calls.
    static const auto get = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (get) {
        if (const UINT dpi = get(Hwnd)) return dpi;
    }
    // The fallback is the DPI of the window's device context, or 96 if that gives nothing usable.
    const HDC dc = GetDC(Hwnd);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(Hwnd, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

void RegisterWindowClasses(HINSTANCE Instance) {
    static bool done = false;
    // A second window in the same process finds the classes already registered.
    if (done) return;
    done = true;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TWinMainWindow::WindowProc;
    wc.hInstance = Instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush may be a system colour index plus one in place of a real brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(Instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    panel.lpfnWndProc = &TWinMainWindow::PanelProc;
    panel.hInstance = Instance;
    panel.hCursor = wc.hCursor;
    panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panel.lpszClassName = kPanelClass;
    RegisterClassExW(&panel);
    RegisterTextViewClass(Instance);
}

TWinMainWindow::TWinMainWindow(TWinWindowOptions Options) : options_(std::move(Options)) {
    if (options_.ExeDir.empty()) options_.ExeDir = ProgramFolder();
    // The desktop gets the address of hwnd_, not its value, which is still null at this point.
    if (!options_.Desktop) options_.Desktop = std::make_shared<TWinDesktop>(&hwnd_);
    // The form exists before the window does, so messages sent during CreateWindowExW already
    // reach Handle once WM_NCCREATE has stored the pointer. Cases there that use controls_ must
    // allow for it being null at that stage.
    form_ = std::make_unique<TMainForm>(
        static_cast<TWindow&>(*this), *options_.Desktop,
        TFormOptions{options_.ExeDir, options_.IniPath, options_.Clock, options_.RunThreadStart});

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClasses(instance);
    // The size is provisional; the real one needs the window's DPI. The last argument comes back
    // to WindowProc in WM_NCCREATE.
    hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Widen(kFormCaption).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, nullptr, nullptr, instance, this);
    if (!hwnd_) throw std::runtime_error("The window cannot be created");
    // Must precede the fonts, the sizes and the layout below, since Scale uses dpi_.
    dpi_ = WindowDpi(hwnd_);
    // The callbacks capture this, so the window object must stay at one address; its copying is
    // deleted.
    host_ = {hwnd_,
             nullptr,
             [this](int Pixels) { return Scale(Pixels); },
             [this](TControlId Id) { form_->Click(Id); },
             [this](TControlId Id, const std::vector<std::string>& Paths) { Dropped(Id, Paths); },
             [this] { return delivering_; }};
    controls_ = std::make_unique<TWinControls>(hwnd_, host_);
    // Drops land on the window as well as on the fields (Wine gives a drop
    // to a window that takes files); DropOnWindow routes them.
    DragAcceptFiles(hwnd_, TRUE);
    controls_->UpdateFonts();

    // The design client size, in the middle of the desktop's work area.
    RECT outer{0, 0, Scale(kFormDesignSize.Width), Scale(kFormDesignSize.Height)};
    // Grows the client rectangle by the frame and caption. Left and top may become negative, so
    // the size is taken as a difference.
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    // Half the space left over goes before the window: an 800 by 600 window in a 1920 by 1040 work
    // area at 0, 0 lands at 560, 220.
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    controls_->Layout();
    // Runs last, when the form's controls exist and have their places.
    form_->FormCreate();
}

TWinMainWindow::~TWinMainWindow() {
    // The window and its store stay until a run's thread has ended.
    form_.reset();
    if (hwnd_ && IsWindow(hwnd_)) {
        // Clearing the pointer first sends the messages of DestroyWindow to the default procedure,
        // so WM_DESTROY posts no quit message from here.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    // The control objects go only after their windows.
    controls_.reset();
}

LRESULT CALLBACK TWinMainWindow::WindowProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L) {
    if (Msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(L);
        auto* self = static_cast<TWinMainWindow*>(create->lpCreateParams);
        // Set here because Handle uses hwnd_ before CreateWindowExW has returned it.
        self->hwnd_ = Hwnd;
        SetWindowLongPtrW(Hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    TWinMainWindow* self = WindowOf(Hwnd);
    // Covers the messages that come before WM_NCCREATE and those that come after the form is gone.
    if (!self || !self->form_) return DefWindowProcW(Hwnd, Msg, W, L);
    // An exception never leaves a handler: the form reports it.
    try {
        return self->Handle(Msg, W, L);
    } catch (const std::exception& E) {
        self->form_->WriteException(E);
    } catch (...) {
        self->form_->WriteException(std::runtime_error("Unknown exception"));
    }
    return 0;
}

LRESULT CALLBACK TWinMainWindow::PanelProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L) {
    // A container passes its controls' notifications on to the window; it
    // is never closed by a control (a multi-line edit asks its parent to
    // close on Escape).
    switch (Msg) {
        case WM_CLOSE: return 0;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // The result is passed back too: for the colour messages it is the brush to paint
            // with.
            if (const HWND root = GetAncestor(Hwnd, GA_ROOT)) return SendMessageW(root, Msg, W, L);
            break;
        default: break;
    }
    return DefWindowProcW(Hwnd, Msg, W, L);
}

LRESULT TWinMainWindow::Handle(UINT Msg, WPARAM W, LPARAM L) {
    switch (Msg) {
        case WM_COMMAND: Command(LOWORD(W), HIWORD(W)); return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(L);
            // A notification from a window that isn't one of the controls is ignored.
            if (TWinControl* control = ControlAt(header.hwndFrom)) control->Notify(header);
            return 0;
        }
        case DM_GETDEFID:
            // The default button is drawn as such; Enter is the form's (PreTranslate).
            for (const TControlDesc& desc : FormControls())
                if (desc.Options & coDefault) return MAKELRESULT(CommandId(desc.Id), DC_HASDEFID);
            return 0;
        case kRunMessage: ArmRunTimer(); return 0;
        case WM_TIMER:
            if (W == kRunTimer) DeliverRunSlice();
            return 0;
        case WM_DROPFILES: {
            const auto drop = reinterpret_cast<HDROP>(W);
            DropOnWindow(drop);
            // Frees the drop's memory, so the paths must have been read before this.
            DragFinish(drop);
            return 0;
        }
        case WM_ACTIVATE:
            // The control that had the focus when the window was left gets
            // it back when the window is active again.
            if (LOWORD(W) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // Only a child of this window is remembered; focus elsewhere clears the old value.
                lastFocus_ = focus && IsChild(hwnd_, focus) ? focus : nullptr;
            } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) &&
                       IsWindowEnabled(lastFocus_) && !IsIconic(hwnd_)) {
                ::SetFocus(lastFocus_);
                // Skips the default handling, which would move the focus to the window itself.
                return 0;
            }
            break;
        case WM_SIZE:
            // The first WM_SIZE can arrive during creation, before the controls are made.
            if (controls_) controls_->Layout();
            return 0;
        case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(L)->ptMinTrackSize = SmallestSize(); return 0;
        case WM_WINDOWPOSCHANGING: {
            // Windows keeps the window at its smallest size; under Wine a
            // window manager may still make the display's window smaller,
            // so the window is put back to that size once more.
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(L);
            const POINT smallest = SmallestSize();
            // With SWP_NOSIZE the width and height carry no meaning. The correction is posted so
            // that it runs after the current change of position.
            if (!(pos->flags & SWP_NOSIZE) && (pos->cx < smallest.x || pos->cy < smallest.y))
                PostMessageW(hwnd_, kSmallestSizeMessage, 0, 0);
            break;
        }
        case kSmallestSizeMessage: {
            // A minimized or maximized window has a size of its own that must be left alone.
            if (IsIconic(hwnd_) || IsZoomed(hwnd_)) return 0;
            RECT r{};
            GetWindowRect(hwnd_, &r);
            const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
            // Setting the size the window already has would change nothing, so it's made one pixel
            // wider and then put back: 640 becomes 641, then 640 again.
            SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top, flags);
            SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
            return 0;
        }
        case WM_DPICHANGED: {
            // The new DPI comes first because the fonts and the layout scale by it; L holds the
            // rectangle Windows suggests for that DPI.
            dpi_ = HIWORD(W);
            controls_->UpdateFonts();
            const RECT* r = reinterpret_cast<const RECT*>(L);
            SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // Needed even when the suggested rectangle has the old size and no WM_SIZE follows.
            controls_->Layout();
            return 0;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (TWinControl* control = ControlAt(reinterpret_cast<HWND>(L)))
                if (const HBRUSH brush = control->Color(reinterpret_cast<HDC>(W)))
                    return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_SETCURSOR:
            // W is the window under the pointer. TRUE keeps the default handling from setting the
            // class's arrow again.
            if (TWinControl* control = ControlAt(reinterpret_cast<HWND>(W)); control && control->SetCursor())
                return TRUE;
            break;
        case WM_CLOSE: CloseRequested(); return 0;
        case WM_DESTROY:
            // With QuitOnClose off, the message loop goes on after the window is gone.
            if (options_.QuitOnClose) PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, Msg, W, L);
}

// Follows the current DPI. The styles must match those given to CreateWindowExW, or the frame
// would be miscounted.
POINT TWinMainWindow::SmallestSize() const {
    RECT outer{0, 0, Scale(kFormDesignSize.Width), Scale(kFormDesignSize.Height)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Controls and menu items share one range of command numbers, made by CommandId. The controls are
// tried first, and a number that fits neither is ignored.
void TWinMainWindow::Command(int Id, int Code) {
    for (const auto& [id, control] : controls_->All())
        if (id != TControlId::frmMain && CommandId(id) == Id) return control->Command(Code);
    // An item chosen from the popup menu.
    for (const TMenuItemDesc& item : SourceMenuItems())
        if (CommandId(item.Id) == Id) return form_->Click(item.Id);
}

// Stands for the form itself when the focus is on no control, or in another program.
TControlId TWinMainWindow::Focus() const {
    const TWinControl* focus = ControlAt(GetFocus());
    return focus ? focus->Id() : TControlId::frmMain;
}

// ---- drops

void TWinMainWindow::DropOnWindow(HDROP Drop) {
    POINT at{};
    DragQueryPoint(Drop, &at);
    // The drop's point is relative to the client area, while GetWindowRect below gives screen
    // coordinates.
    ClientToScreen(hwnd_, &at);
    for (const TControlDesc& desc : FormControls()) {
        if (!(desc.Options & coPaths)) continue;
        RECT field{};
        GetWindowRect(ControlHandle(desc.Id), &field);
        if (PtInRect(&field, at)) return Dropped(desc.Id, DroppedPaths(Drop));
    }
}

void TWinMainWindow::Dropped(TControlId Id, const std::vector<std::string>& Paths) {
    // Both routes of a drop meet here: a control's own, through host_, and the window's, through
    // DropOnWindow.
    form_->Guard([&] { form_->Dropped(Id, Paths, false); });
}

// ---- the form's requests

void TWinMainWindow::PopupMenu(TControlId, TPoint At) {
    // The form gives the point in design pixels of the client area; the menu wants screen pixels.
    POINT at{Scale(At.X), Scale(At.Y)};
    ClientToScreen(hwnd_, &at);
    const HMENU menu = CreatePopupMenu();
    for (const TMenuItemDesc& item : SourceMenuItems())
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CommandId(item.Id)), Widen(item.Text).c_str());
    // The item chosen comes as a command.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, hwnd_, nullptr);
    // The choice travels as a WM_COMMAND carrying the item's number, so the menu itself is no
    // longer needed.
    DestroyMenu(menu);
}

// Posted, not sent, so the caller finishes before CloseRequested runs.
void TWinMainWindow::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
