// The main window's form as every window draws it: each control's name,
// kind, container, place at the design size, anchors, caption, hint, font
// and options, the tab order, the pages and the popup menu. Texts are UTF-8.
#pragma once

#include <string_view>
#include <vector>

#include "form/anchors.h"

// Every control of the form, the window itself and its popup menu with its
// items: what the form and the windows name them by. A window never names
// one of its own: it walks the description.
enum class TControlId {
    frmMain,  // the window; the container of the controls directly on it
    lbUrl1,
    lbUrl2,
    lbQIP,
    lbStatus,
    btnConvert,
    pbConv,
    gbHistIn,
    gbHistOut,
    pcMain,
    sbInHist,
    lbInNick,
    edHistIn,
    cbSubDirs,
    edInNick,
    sbHistOut,
    lbNick,
    edHistOut,
    rbQIP,
    edNick,
    cbOptNick,
    tsLog,
    tsOptions,
    tsViewer,
    memoLog,
    btnXu,
    rgFileExists,
    rgFileExistsItem0,
    rgFileExistsItem1,
    rgFileExistsItem2,
    cbGenSec,
    cbBackUp,
    cbSkipDups,
    lblMesCount,
    memoViewer,
    btnViewer,
    edMesCount,
    pmJPath,  // the source picker's popup menu
    miFiles,
    miPath,
};

enum class TControlKind {
    Label,        // a static text
    Link,         // a label that opens a web address
    Button,       // a push button
    SpeedButton,  // a small picture button outside the tab order
    ProgressBar,
    GroupBox,
    PageControl,  // the tabs; its pages are Page controls
    Page,
    Edit,         // a one-line text field
    CheckBox,
    RadioButton,
    RadioGroup,  // a group box whose RadioItem children are one choice
    RadioItem,
    Memo,  // a read-only multi-line text with a vertical scroll bar
    Log,   // a Memo that grows by entries and shows the newest
};

enum class TControlFont {
    Normal,   // the window's: Tahoma, 11 pixels
    Bold,     // the window's, bold
    LogBold,  // Tahoma, 10 pixels, bold
};

// What else a control is at design.
enum TControlOption : unsigned {
    coNone = 0,
    coWordWrap = 1,    // the caption wraps onto several lines within the width
    coAlignRight = 2,  // the caption stands at the right edge
    coDefault = 4,     // the default button: Enter presses it
    coPicture = 8,     // a button with a small picture before its caption
    coPaths = 16,      // holds the system's names of files and folders (else ANSI), in the path colour, and takes drops
    coReadOnly = 32,
    coChecked = 64,  // checked at start
};

struct TControlDesc {
    TControlId Id;
    const char* Name;  // the Id's name
    TControlKind Kind;
    TControlId Parent;  // the container; frmMain for the window
    TPlace Place;       // in the container's client area
    unsigned Anchors;
    const char* Text;  // caption or initial text; empty for none
    const char* Hint;  // tooltip; empty for none
    TControlFont Font;
    bool Visible;
    unsigned Options = coNone;  // TControlOption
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
// pbConv's range and position at design; it stands at its smallest when idle.
inline constexpr int kProgressMin = 1;
inline constexpr int kProgressMax = 2;

// Every control, each container before its children, in creation order.
const std::vector<TControlDesc>& FormControls();
// The control Id; throws std::out_of_range for frmMain, the popup menu and
// its items, which are no controls of the list.
const TControlDesc& FormControl(TControlId Id);
const char* ControlName(TControlId Id);
// The client size at design of the container Id: the window, a group or a page.
TExtent ContainerDesignSize(TControlId Id);
// The focusable controls in the order Tab walks them.
const std::vector<TControlId>& FormTabOrder();
// The lines memoLog shows at start.
const std::vector<const char*>& IntroLines();
// The position of Page among the pages of its page control.
int PageIndex(TControlId Page);
// The position of Item among the items of its radio group.
int ItemIndex(TControlId Item);

// The source picker's popup menu pmJPath.
struct TMenuItemDesc {
    TControlId Id;
    const char* Name;
    const char* Text;
};
const std::vector<TMenuItemDesc>& SourceMenuItems();
