// The main window's form as every window draws it: each control's name,
// kind, container, place at the design size, anchors, caption, hint and
// font, the tab order and the pages. Texts are UTF-8.
#pragma once

#include <string_view>
#include <vector>

#include "form/anchors.h"

enum class TControlKind {
    Label,        // a static text
    Link,         // a label that opens a web address
    Button,       // a push button
    SpeedButton,  // a small picture button outside the tab order
    ProgressBar,
    GroupBox,
    PageControl,  // the tabs; its pages are Page controls
    Page,
    Edit,        // a one-line text field
    CheckBox,    // word-wrapped when its text does not fit
    RadioButton,
    RadioGroup,  // a group box whose RadioItem children are one choice
    RadioItem,
    Memo,  // a read-only multi-line text with a vertical scroll bar
};

enum class TControlFont {
    Normal,   // the window's: Tahoma, 11 pixels
    Bold,     // the window's, bold
    LogBold,  // Tahoma, 10 pixels, bold
};

struct TControlDesc {
    const char* Name;
    TControlKind Kind;
    const char* Parent;  // the container's name; "frmMain" for the window
    TPlace Place;        // in the container's client area
    unsigned Anchors;
    const char* Text;  // caption or initial text; empty for none
    const char* Hint;  // tooltip; empty for none
    TControlFont Font;
    bool Visible;
};

inline constexpr const char* kFormName = "frmMain";
inline constexpr const char* kFormCaption = "Конвертер хистори";
// The window's client size at design, which is also its smallest.
inline constexpr TExtent kFormDesignSize{359, 324};
// The group boxes' design size and smallest width.
inline constexpr TExtent kGroupDesignSize{169, 90};
inline constexpr int kGroupMinWidth = 169;
// A page's client area at the design size.
inline constexpr TExtent kPageDesignSize{335, 141};
// The window's font and its height in pixels at 96 DPI.
inline constexpr const char* kFontFace = "Tahoma";
inline constexpr int kFontPixels = 11;
inline constexpr int kLogFontPixels = 10;
// The source and output fields' text colour: red 95, green 90, blue 120.
inline constexpr unsigned char kPathColor[3] = {95, 90, 120};

// Every control, each container before its children, in creation order.
const std::vector<TControlDesc>& FormControls();
// The control Name; throws std::out_of_range for an unknown name.
const TControlDesc& FormControl(std::string_view Name);
// The focusable controls in the order Tab walks them.
const std::vector<const char*>& FormTabOrder();
// The lines memoLog shows at start.
const std::vector<const char*>& IntroLines();

// The source picker's popup menu pmJPath.
struct TMenuItemDesc {
    const char* Name;
    const char* Text;
};
const std::vector<TMenuItemDesc>& SourceMenuItems();
