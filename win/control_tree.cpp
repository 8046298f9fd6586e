/*
 * Builds the form's windows from its description and places them. The constructor makes each
 * control in its container, orders the windows for Tab and registers the hints. UpdateFonts has to
 * come before Layout, which measures captions with the fonts given. The constructor and Layout
 * walk FormControls in order and need a container to stand there before its controls. controls_
 * owns the controls, while byHandle_ and the containers hold plain pointers to them.
 */
#include "win/control_tree.h"

#include <commctrl.h>

#include <algorithm>

#include <map>
#include <set>

#include "form/layout.h"
#include "win/control_kinds.h"
#include "win/wide_text.h"

TWinControls::TWinControls(HWND Window, TWinControlHost& Host) : window_(Window), host_(Host) {
    // Made first, as the parent of the outermost controls. It is not entered in byHandle_, so At
    // gives nullptr for the window itself.
    controls_[TControlId::frmMain] = std::make_unique<TWinForm>(host_, window_);
    for (const TControlDesc& desc : FormControls()) {
        TWinControl& parent = Of(desc.Parent);
        auto control = MakeWinControl(desc, host_, parent.Hwnd());
        parent.Adopt(*control);
        byHandle_[control->Hwnd()] = control.get();
        controls_[desc.Id] = std::move(control);
    }

    // The tab order is the order of the windows in each container: each
    // control, and each container of it, follows the one before it.
    std::map<HWND, HWND> last;
    std::set<HWND> placed;
    for (const TControlId id : FormTabOrder()) {
        std::vector<HWND> chain;
        // The control's containers, outermost first, then the control itself.
        for (HWND w = Of(id).Hwnd(); w && w != window_; w = GetParent(w)) chain.insert(chain.begin(), w);
        for (HWND w : chain) {
            // A container is placed when the first of its controls comes up and skipped after
            // that. For the order A, B, C with B and C in a group G: A goes on top, G behind A, B
            // on top inside G, then C behind B.
            if (!placed.insert(w).second) continue;
            const HWND parent = GetParent(w);
            const auto before = last.find(parent);
            SetWindowPos(w, before == last.end() ? HWND_TOP : before->second, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            last[parent] = w;
        }
    }
    CreateTooltips();
}

TWinControls::~TWinControls() {
    // The controls go first, since they hold the shared font handles deleted next.
    controls_.clear();
    for (HFONT font : {fonts_.Normal, fonts_.Bold, fonts_.LogBold, fonts_.Link})
        if (font) DeleteObject(font);
}

TWinControl* TWinControls::At(HWND Hwnd) const {
    const auto found = byHandle_.find(Hwnd);
    return found == byHandle_.end() ? nullptr : found->second;
}

void TWinControls::UpdateFonts() {
    const TWinFonts old = fonts_;
    const auto make = [this](int Pixels, int Weight, bool Underline) {
        // A negative height sets the size of the characters, not of their cell.
        return CreateFontW(-host_.Pixels(Pixels), 0, 0, 0, Weight, FALSE, Underline, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           Widen(kFontFace).c_str());
    };
    fonts_ = {make(kFontPixels, FW_NORMAL, false), make(kFontPixels, FW_BOLD, false),
              make(kLogFontPixels, FW_BOLD, false), make(kFontPixels, FW_NORMAL, true)};
    // The window is left out because it has no description, which UseFonts reads.
    for (const auto& [id, control] : controls_)
        if (id != TControlId::frmMain) control->UseFonts(fonts_);
    if (tooltip_) {
        SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Normal), TRUE);
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, host_.Pixels(400));
    }
    // Deleted last, since the windows use them until they are given the new ones. On the first
    // call all four are null.
    for (HFONT font : {old.Normal, old.Bold, old.LogBold, old.Link})
        if (font) DeleteObject(font);
}

void TWinControls::CreateTooltips() {
    // Every control is a tool: one whose hint is empty shows none until the
    // form gives it one.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    host_.Tooltip = tooltip_;
    for (const TControlDesc& desc : FormControls()) {
        std::wstring hint = Widen(desc.Hint);
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        // uId is a window handle, and the tooltip subclasses that window to see the mouse itself,
        // so no mouse messages have to be passed on to it.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = window_;
        info.uId = reinterpret_cast<UINT_PTR>(Of(desc.Id).Hwnd());
        info.lpszText = hint.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

std::wstring TWinControls::HintOf(TControlId Id) const {
    wchar_t text[1024] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = window_;
    info.uId = reinterpret_cast<UINT_PTR>(Of(Id).Hwnd());
    info.lpszText = text;
    SendMessageW(tooltip_, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
    return text;
}

namespace {

// Touching is not overlapping: 0 to 10 and 10 to 20 give false.
bool Overlap(int A, int ALength, int B, int BLength) { return A < B + BLength && B < A + ALength; }

// The room a control at Place has in its container of Size, among its
// siblings at their places: beside it on the side it grows to, and below.
TWinControl::TRoom RoomOf(TControlId Id, const TPlace& Place, bool Left, TExtent Size,
                          const std::vector<std::pair<TControlId, TPlace>>& Siblings) {
    constexpr int kGap = 3;  // from a sibling or the container's edge
    // Comes out negative when the edge or a sibling is nearer than the gap; Fit takes that as no
    // room. A control at 10, 80 wide, in a container 300 wide has 207 to its right, but 57 if a
    // sibling in the same row starts at 150.
    TWinControl::TRoom room{Left ? Place.Left - kGap : Size.Width - kGap - (Place.Left + Place.Width),
                            Size.Height - kGap - (Place.Top + Place.Height)};
    for (const auto& [sibling, s] : Siblings) {
        if (sibling == Id) continue;
        if (Overlap(s.Top, s.Height, Place.Top, Place.Height)) {
            if (!Left && s.Left >= Place.Left + Place.Width)
                room.Side = std::min(room.Side, s.Left - kGap - (Place.Left + Place.Width));
            if (Left && s.Left + s.Width <= Place.Left)
                room.Side = std::min(room.Side, Place.Left - kGap - (s.Left + s.Width));
        }
        if (Overlap(s.Left, s.Width, Place.Left, Place.Width) && s.Top >= Place.Top + Place.Height)
            room.Below = std::min(room.Below, s.Top - kGap - (Place.Top + Place.Height));
    }
    return room;
}

}  // namespace

void TWinControls::Layout() {
    if (controls_.size() <= 1) return;
    RECT client{};
    GetClientRect(window_, &client);
    const int dpi = host_.Pixels(96);
    const auto unscale = [dpi](LONG Pixels) { return MulDiv(static_cast<int>(Pixels), 96, dpi); };
    // The current size of each container and the places of its controls,
    // in design pixels.
    std::map<TControlId, TExtent> sizes = {{TControlId::frmMain, {unscale(client.right), unscale(client.bottom)}}};
    std::map<TControlId, TPlace> places;
    std::map<TControlId, std::vector<std::pair<TControlId, TPlace>>> inside;
    // Nothing moves in this first pass: RoomOf needs the places of all siblings, also of those
    // that come later.
    for (const TControlDesc& desc : FormControls()) {
        const TExtent container = sizes.at(desc.Parent);
        TPlace place;
        if (desc.Kind == TControlKind::Page) {
            const RECT inset = TWinTabs::kPageInset;
            // The tab control's size less the inset: 400 by 300 leaves a page of 392 by 272.
            place = {inset.left, inset.top, container.Width - inset.left - inset.right,
                     container.Height - inset.top - inset.bottom};
        } else {
            place = ControlPlace(desc, container);
        }
        sizes[desc.Id] = {place.Width, place.Height};
        places[desc.Id] = place;
        inside[desc.Parent].emplace_back(desc.Id, place);
    }
    // A control that takes room for its caption takes it from those after it.
    for (const TControlDesc& desc : FormControls()) {
        TWinControl& control = Of(desc.Id);
        std::vector<std::pair<TControlId, TPlace>>& siblings = inside.at(desc.Parent);
        const TPlace place = places.at(desc.Id);
        control.Move(place, RoomOf(desc.Id, place, control.GrowsLeft(), sizes.at(desc.Parent), siblings));
        // Writes back the place with the room it took, so the controls after this one are measured
        // against it: one widened to the right from 80 to 95 leaves its neighbour 15 less.
        for (auto& [id, at] : siblings)
            if (id == desc.Id) at = control.DesignPlace();
    }
    // Everything is drawn again at its new place: no control keeps an old
    // frame line or misses its new face.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
