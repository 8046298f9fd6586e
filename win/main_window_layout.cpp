// The native window's controls: made from the form's description, placed
// by their anchors for the window's size and DPI, with their fonts, hints
// and tab order.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <set>
#include <stdexcept>

#include "win/main_window.h"
#include "win/text_view.h"
#include "win/wide_text.h"

namespace {

constexpr const wchar_t* kPanelClass = L"TramloPanel";
// A page's place inside the tab control, in design pixels: the tabs above.
constexpr RECT kPageInset{4, 24, 4, 4};

// These kinds are made as plain panels. Their caption is shown by another window, a group's by its
// frame button and a page's by its tab, so CreateControl clears the panel's own text.
bool IsContainer(TControlKind Kind) {
    return Kind == TControlKind::GroupBox || Kind == TControlKind::RadioGroup || Kind == TControlKind::Page;
}

}  // namespace

// A control's id is its index in FormControls() added to kFirstControlId, so moving an entry in
// that list changes the ids of the entries after it. An unknown name throws.
int TWinMainWindow::ControlId(const char* Name) {
    const auto& controls = FormControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (std::string_view(controls[i].Name) == Name) return kFirstControlId + static_cast<int>(i);
    throw std::out_of_range(std::string("No control ") + Name);
}

TWinMainWindow::TControl& TWinMainWindow::Find(const char* Name) {
    for (TControl& c : controls_)
        if (std::string_view(c.Desc->Name) == Name) return c;
    throw std::out_of_range(std::string("No control ") + Name);
}

// Gives null for an unknown name, where Find and DesignRectOf throw, so a caller has to allow for
// null.
HWND TWinMainWindow::Control(const char* Name) const {
    for (const TControl& c : controls_)
        if (std::string_view(c.Desc->Name) == Name) return c.Hwnd;
    return nullptr;
}

// Compares the controls' own windows only: the handle of a group's frame button gives null.
const TWinMainWindow::TControl* TWinMainWindow::FindByHwnd(HWND Hwnd) const {
    for (const TControl& c : controls_)
        if (c.Hwnd == Hwnd) return &c;
    return nullptr;
}

// The rectangle is in design pixels, relative to the control's container, as the last Layout()
// stored it. Before the first Layout() it is all zeros.
RECT TWinMainWindow::DesignRectOf(const char* Name) const {
    for (const TControl& c : controls_)
        if (std::string_view(c.Desc->Name) == Name) return c.Design;
    throw std::out_of_range(std::string("No control ") + Name);
}

// Makes the window with no size at 0, 0; Layout() places it later. The id travels in the menu
// argument, which is where Windows takes a child window's id from.
HWND TWinMainWindow::CreateControl(const TControlDesc& Desc, HWND Parent, int Id) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (Desc.Visible ? WS_VISIBLE : 0);
    DWORD exStyle = 0;
    const wchar_t* cls = L"STATIC";
    std::wstring text = WithCrLf(Widen(Desc.Text));
    // Every control but the later radio items starts a group. A group runs up to the next WS_GROUP
    // window, so the items after rgFileExistsItem0 belong with it, and checking one of them clears
    // the others. The items must therefore stay next to each other in the window order that
    // CreateControls sets.
    const bool firstItem = std::string_view(Desc.Name) == "rgFileExistsItem0";
    if (Desc.Kind != TControlKind::RadioItem || firstItem) style |= WS_GROUP;
    switch (Desc.Kind) {
        case TControlKind::Label:
            // Without SS_NOTIFY a static control lets the mouse through to its parent: it would
            // report no clicks and its tooltip would not appear.
            style |= SS_NOTIFY | (std::string_view(Desc.Name) == "lbQIP" ? SS_RIGHT : SS_LEFT);
            break;
        case TControlKind::Link: style |= SS_NOTIFY | SS_LEFT; break;
        case TControlKind::Button:
            cls = L"BUTTON";
            style |= WS_TABSTOP | (std::string_view(Desc.Name) == "btnConvert" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            break;
        case TControlKind::SpeedButton:
            cls = L"BUTTON";
            // No WS_TABSTOP here: the Tab key passes this button by. The form's own text for it is
            // replaced.
            style |= BS_PUSHBUTTON;
            text = L"...";
            break;
        case TControlKind::ProgressBar: cls = PROGRESS_CLASSW; break;
        case TControlKind::PageControl:
            cls = WC_TABCONTROLW;
            style |= WS_TABSTOP | WS_CLIPCHILDREN;
            // Dialog keyboard handling goes into a window's children only with this style. The tab
            // control, the pages and the groups all need it for Tab to reach the controls inside
            // them.
            exStyle |= WS_EX_CONTROLPARENT;
            break;
        case TControlKind::GroupBox:
        case TControlKind::RadioGroup:
            // Its frame covers it whole and paints no face: the panel
            // paints the face under everything.
            cls = kPanelClass;
            exStyle |= WS_EX_CONTROLPARENT;
            break;
        case TControlKind::Page:
            cls = kPanelClass;
            style |= WS_CLIPCHILDREN;
            exStyle |= WS_EX_CONTROLPARENT;
            break;
        case TControlKind::Edit:
            cls = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL | (std::string_view(Desc.Name) == "edMesCount" ? ES_READONLY : 0);
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case TControlKind::CheckBox:
            cls = L"BUTTON";
            style |= WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE;
            break;
        case TControlKind::RadioButton:
        case TControlKind::RadioItem:
            cls = L"BUTTON";
            style |= WS_TABSTOP | BS_AUTORADIOBUTTON;
            break;
        case TControlKind::Memo:
        case TControlKind::Log:
            cls = kTextViewClass;
            style |= WS_TABSTOP | WS_VSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
    }
    if (IsContainer(Desc.Kind)) text.clear();
    const HWND hwnd = CreateWindowExW(exStyle, cls, text.c_str(), style, 0, 0, 0, 0, Parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), instance, nullptr);
    if (!hwnd) throw std::runtime_error(std::string("The control cannot be created: ") + Desc.Name);
    return hwnd;
}

// Walks FormControls() once, so a container must stand in that list before the controls in it:
// parents.at throws for a parent that has not been made yet. Frames, tab order and the log's text
// come after the loop because they need all the windows.
void TWinMainWindow::CreateControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::map<TControlId, HWND> parents = {{TControlId::frmMain, hwnd_}};
    int pageIndex = 0;
    for (const TControlDesc& desc : FormControls()) {
        const HWND parent = parents.at(desc.Parent);
        TControl control{&desc, CreateControl(desc, parent, ControlId(desc.Name)), nullptr, {}};
        parents[desc.Id] = control.Hwnd;
        switch (desc.Kind) {
            case TControlKind::GroupBox:
            case TControlKind::RadioGroup:
                // The frame lies under the group's controls.
                control.Frame = CreateWindowExW(0, L"BUTTON", Widen(desc.Text).c_str(),
                                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0,
                                                control.Hwnd, nullptr, instance, nullptr);
                break;
            case TControlKind::Page: {
                std::wstring caption = Widen(desc.Text);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                // Tabs are numbered in the order of the pages in FormControls(), and ShowPage
                // counts the pages in the same order. The counter runs over the whole form, so it
                // fits a form with a single tab control.
                SendMessageW(parent, TCM_INSERTITEMW, static_cast<WPARAM>(pageIndex), reinterpret_cast<LPARAM>(&item));
                // Only the first page stays as it was made; the others are hidden until ShowPage.
                if (pageIndex++ != 0) ShowWindow(control.Hwnd, SW_HIDE);
                break;
            }
            case TControlKind::ProgressBar:
                // The range is 1 to 2 and the position is its lower end, so the bar starts empty.
                SendMessageW(control.Hwnd, PBM_SETRANGE32, 1, 2);
                SendMessageW(control.Hwnd, PBM_SETPOS, 1, 0);
                break;
            case TControlKind::Edit:
                if (std::string_view(desc.Name) == "edHistIn" || std::string_view(desc.Name) == "edHistOut") {
                    // Dropped files are reported to the edit itself and not to the main window, so
                    // FieldProc is put in front of the edit's own procedure, with this object as
                    // its reference data.
                    DragAcceptFiles(control.Hwnd, TRUE);
                    SetWindowSubclass(control.Hwnd, &TWinMainWindow::FieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
                }
                break;
            case TControlKind::RadioButton: Button_SetCheck(control.Hwnd, BST_CHECKED); break;
            default: break;
        }
        // The entry is copied into the list, so its Frame has to be set before this.
        controls_.push_back(control);
    }
    // A new child window goes below its siblings, and each frame was made before the controls of
    // its group. Sending the frames down only works once those controls exist.
    for (const TControl& c : controls_)
        if (c.Frame) SetWindowPos(c.Frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The log's introduction.
    std::wstring intro;
    // A break is put before a line only when something is there already, so empty lines at the
    // very start add nothing.
    for (const char* line : IntroLines()) intro += (intro.empty() ? L"" : L"\r\n") + Widen(line);
    SetWindowTextW(Control("memoLog"), intro.c_str());

    // The tab order is the order of the windows in each container: each
    // control, and each container of it, follows the one before it.
    std::map<HWND, HWND> last;
    // A container is moved once, when the first control inside it comes up. For the order A and B
    // in a group G, then C beside G: G goes to the top, A to the top inside G, B below A, and C
    // below G. Windows that are not in the order, such as the frames, stay beneath.
    std::set<HWND> placed;
    for (const TControlId id : FormTabOrder()) {
        std::vector<HWND> chain;
        // The chain runs from the outermost container down to the control, without the main
        // window. An id with no window gives an empty chain and is skipped.
        for (HWND w = Control(id); w && w != hwnd_; w = GetParent(w)) chain.insert(chain.begin(), w);
        for (HWND w : chain) {
            if (!placed.insert(w).second) continue;
            const HWND parent = GetParent(w);
            const auto before = last.find(parent);
            SetWindowPos(w, before == last.end() ? HWND_TOP : before->second, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            last[parent] = w;
        }
    }
}

// Makes the four fonts for the current DPI, hands them out and only then deletes the old ones,
// because a control goes on drawing with the font it was last given. On the first call the old
// handles are null.
void TWinMainWindow::UpdateFonts() {
    const HFONT old[] = {font_, boldFont_, logFont_, linkFont_};
    const auto make = [this](int Pixels, int Weight, bool Underline) {
        // A negative height asks for the height of the characters, without the internal leading
        // that a positive one would include.
        return CreateFontW(-Scale(Pixels), 0, 0, 0, Weight, FALSE, Underline, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           Widen(kFontFace).c_str());
    };
    font_ = make(kFontPixels, FW_NORMAL, false);
    boldFont_ = make(kFontPixels, FW_BOLD, false);
    logFont_ = make(kLogFontPixels, FW_BOLD, false);
    linkFont_ = make(kFontPixels, FW_NORMAL, true);
    for (const TControl& c : controls_) {
        HFONT font = font_;
        // The last match wins: a link gets the underlined font whatever its description says. A
        // group's frame always gets the normal one.
        if (c.Desc->Font == TControlFont::Bold) font = boldFont_;
        if (c.Desc->Font == TControlFont::LogBold) font = logFont_;
        if (c.Desc->Kind == TControlKind::Link) font = linkFont_;
        SendMessageW(c.Hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (c.Frame) SendMessageW(c.Frame, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    if (tooltip_) {
        SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        // A maximum width is also what makes a tooltip break its text into several lines.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    }
    for (HFONT font : old)
        if (font) DeleteObject(font);
}

// Needs the windows in controls_, so it comes after CreateControls. UpdateFonts gives the tooltip
// its font and width only if it runs once the tooltip exists.
void TWinMainWindow::CreateTooltips() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const TControl& c : controls_) {
        std::wstring hint = Widen(c.Desc->Hint);
        // A control without a hint gets no tool, except lbUrl1, whose tool exists even while its
        // text is empty; a tooltip with no text is not shown.
        if (hint.empty() && std::string_view(c.Desc->Name) != "lbUrl1") continue;
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        // The tool is named by its window handle, and the tooltip watches that window's mouse
        // messages itself, so nothing has to be relayed to it.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(c.Hwnd);
        info.lpszText = hint.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// Asks the tooltip for the text, so it gives what would be shown now and not what the description
// says. The tool is found by the same pair of handles as in CreateTooltips. Where there is no such
// tool the zeroed buffer stays empty.
std::wstring TWinMainWindow::HintOf(const char* Name) const {
    wchar_t text[1024] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(Control(Name));
    info.lpszText = text;
    SendMessageW(tooltip_, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
    return text;
}

// Works in design pixels (96 to the inch) and scales only when a window is moved. Containers must
// come before their contents in controls_, since each control reads its container's new size from
// sizes.
void TWinMainWindow::Layout() {
    if (controls_.empty()) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // MulDiv rounds to the nearest: at 144 DPI a client width of 1200 pixels gives 800, and 1201
    // gives 801.
    const auto unscale = [this](LONG Pixels) { return MulDiv(static_cast<int>(Pixels), 96, static_cast<int>(dpi_)); };
    // The current size of each container, in design pixels.
    std::map<TControlId, TExtent> sizes = {{TControlId::frmMain, {unscale(client.right), unscale(client.bottom)}}};
    const TGroupPlaces groups = GroupPlaces(sizes[TControlId::frmMain].Width);
    for (TControl& c : controls_) {
        const TControlDesc& desc = *c.Desc;
        TPlace place;
        if (std::string_view(desc.Name) == "gbHistIn") {
            place = {desc.Place.Left, desc.Place.Top, groups.InWidth, desc.Place.Height};
        } else if (std::string_view(desc.Name) == "gbHistOut") {
            place = {groups.OutLeft, desc.Place.Top, groups.OutWidth, desc.Place.Height};
        } else if (desc.Kind == TControlKind::Page) {
            // The inset's four numbers are distances from the edges, not corners: a tab control of
            // 400 by 300 gives a page at 4, 24 that is 392 wide and 272 high.
            const TExtent tabs = sizes.at(desc.Parent);
            place = {kPageInset.left, kPageInset.top, tabs.Width - kPageInset.left - kPageInset.right,
                     tabs.Height - kPageInset.top - kPageInset.bottom};
        } else {
            place = Anchored(desc.Place, desc.Anchors, ContainerDesignSize(desc.Parent), sizes.at(desc.Parent));
        }
        // Stored for the controls inside this one, which come later in the loop.
        sizes[desc.Id] = {place.Width, place.Height};
        c.Design = {place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
        // The window order must stay as it is, because it is the tab order. Redrawing is held back
        // for the single RedrawWindow at the end.
        SetWindowPos(c.Hwnd, nullptr, Scale(place.Left), Scale(place.Top), Scale(place.Width), Scale(place.Height),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // The frame is a child of the panel, so it sits at 0, 0 and takes the panel's size.
        if (c.Frame)
            SetWindowPos(c.Frame, nullptr, 0, 0, Scale(place.Width), Scale(place.Height),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // Everything is drawn again at its new place: no control keeps an old
    // frame line or misses its new face.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Index counts the pages alone, in their order in controls_. An index that no page has, such as
// -1, hides them all.
void TWinMainWindow::ShowPage(int Index) {
    int page = 0;
    for (const TControl& c : controls_)
        if (c.Desc->Kind == TControlKind::Page) ShowWindow(c.Hwnd, page++ == Index ? SW_SHOW : SW_HIDE);
}
