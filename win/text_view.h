// The window's memos: a read-only multi-line text view that lays out text of
// any length in time proportional to it and paints only the lines in view.
// Under Wine the system's edit controls lay out a long text at some tens of
// microseconds a character, which keeps the window's thread for seconds on
// a long message or a long log.
//
// It wraps lines at blanks to its width, scrolls with its scroll bar, the
// wheel and the keys (arrows, PgUp, PgDn, Home, End), selects with the
// mouse (Shift extends) and Ctrl+A, and copies with Ctrl+C or Ctrl+Insert.
// It answers WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT,
// WM_GETFONT, WM_COPY, EM_GETSEL, EM_SETSEL, EM_SCROLLCARET,
// EM_GETFIRSTVISIBLELINE and EM_GETLINECOUNT as an edit control does. Escape
// and Enter are not its keys: nothing closes.
#pragma once

#include <windows.h>

#include <string_view>

inline constexpr const wchar_t* kTextViewClass = L"TramloTextView";

// Registers the class; once per process.
void RegisterTextViewClass(HINSTANCE Instance);

// Appends Text (lines ended by CR LF, LF or CR) at the end of the view. With
// ToEnd the view then shows its last line; otherwise it stays where it is,
// and so does the selection.
void TextViewAppend(HWND View, std::wstring_view Text, bool ToEnd);
