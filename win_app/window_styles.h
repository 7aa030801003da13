// The window and control styles of the top-level windows, and the colour roles their labels
// take: one table, so the windows cannot drift apart.
#pragma once

#include "win_app/platform.h"
#include "win_app/shell.h"

namespace win_app {

// A fixed-size top-level window: caption, system menu and minimize box; no sizing border,
// no maximize box.
inline constexpr DWORD TOP_LEVEL_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

inline constexpr DWORD PANEL_STYLE = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD BITMAP_STYLE = WS_CHILD | WS_VISIBLE | SS_BITMAP;
inline constexpr DWORD FIELD_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
inline constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// A group of radio buttons: the first starts the group (WS_GROUP) and takes the tab stop.
inline constexpr DWORD FIRST_RADIO_BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
inline constexpr DWORD RADIO_BUTTON_STYLE = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
// The main window's selected-case pane: no scroll bar.
inline constexpr DWORD SUMMARY_PANE_STYLE =
    WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
// The main window's review pane and the study window's summary box.
inline constexpr DWORD SCROLLING_PANE_STYLE =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
// The main window's sensitivity table, whose lines may be wider than the pane.
inline constexpr DWORD TABLE_PANE_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                          ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY;
// A box that takes rows typed or pasted from a spreadsheet: Return starts a new line.
inline constexpr DWORD PASTE_BOX_STYLE =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

inline constexpr LabelRole HEADER_ROLE{.header = true};
inline constexpr LabelRole ACCENT_ROLE{.accent = true};
inline constexpr LabelRole MUTED_ROLE{.muted = true};

}  // namespace win_app
