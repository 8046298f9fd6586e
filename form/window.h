// What a window gives the form: each of its controls, named by its
// TControlId, as a TWindowControl, and the toolkit's popup menu, wake-up and
// close. The system's dialogs, beep and browser come as a TDesktop. The
// window builds its controls from the form's description (form/controls.h)
// and hands every control's events to TMainForm; the form decides
// everything else.
//
// Texts are ANSI, except those of coPaths controls, which are the system's
// names (platform/path_names.h), and hints, which are UTF-8; line breaks are
// CR LF or LF. Everything is called on the window's thread, but Wake.
#pragma once

#include <string>
#include <vector>

#include "form/controls.h"
#include "form/file_filters.h"

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// One control of the window, as its toolkit shows it. An operation that
// means nothing for the control's kind does nothing (a label has no checked
// state, a button no selection).
class TWindowControl {
public:
    virtual ~TWindowControl() = default;

    // A field's text, a memo's whole text, a caption.
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string&) {}
    // Appends Text at the end of a memo or a log; a log shows it.
    virtual void AppendText(const std::string&) {}
    virtual void SetHint(const std::string& Hint) = 0;
    // A check box's or a radio button's state.
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool On) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool On) = 0;
    // Puts the keyboard focus into the control; the window's own takes it
    // from every control.
    virtual void SetFocus() = 0;
    // The chosen item of a radio group (-1: none), the page shown by a page
    // control, a progress bar's position.
    virtual int Selection() const { return -1; }
    virtual void SetSelection(int) {}
    // A progress bar's range.
    virtual void SetRange(int, int) {}
    // Where the control stands in the window's client area, in pixels at
    // 96 DPI.
    virtual TPlace Place() const = 0;
};

class TWindow {
public:
    virtual ~TWindow() = default;

    // The control Id; frmMain is the window itself.
    virtual TWindowControl& Control(TControlId Id) const = 0;
    // The control that holds the keyboard focus; frmMain when none does.
    virtual TControlId Focus() const = 0;
    // Pops the menu up at At (the client area, pixels at 96 DPI); an item
    // chosen then is clicked (TMainForm::Click).
    virtual void PopupMenu(TControlId Menu, TPoint At) = 0;
    // Called on any thread: the window's thread should call
    // TMainForm::Deliver soon.
    virtual void Wake() = 0;
    // Closes the window, which asks TMainForm::CloseQuery first.
    virtual void Close() = 0;

    // The controls' operations by their ids.
    std::string Text(TControlId Id) const { return Control(Id).Text(); }
    void SetText(TControlId Id, const std::string& Text) { Control(Id).SetText(Text); }
    void AppendText(TControlId Id, const std::string& Text) { Control(Id).AppendText(Text); }
    void SetHint(TControlId Id, const std::string& Hint) { Control(Id).SetHint(Hint); }
    bool Checked(TControlId Id) const { return Control(Id).Checked(); }
    void SetChecked(TControlId Id, bool On) { Control(Id).SetChecked(On); }
    bool Enabled(TControlId Id) const { return Control(Id).Enabled(); }
    void SetEnabled(TControlId Id, bool On) { Control(Id).SetEnabled(On); }
    bool Visible(TControlId Id) const { return Control(Id).Visible(); }
    void SetVisible(TControlId Id, bool On) { Control(Id).SetVisible(On); }
    void SetFocus(TControlId Id) { Control(Id).SetFocus(); }
    int Selection(TControlId Id) const { return Control(Id).Selection(); }
    void SetSelection(TControlId Id, int Index) { Control(Id).SetSelection(Index); }
    void SetRange(TControlId Id, int Min, int Max) { Control(Id).SetRange(Min, Max); }
    TPlace Place(TControlId Id) const { return Control(Id).Place(); }
};
