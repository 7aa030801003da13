// The FLTK widgets that mirror the system controls on screen. They read the window model and
// change it only through the Windows API and detail::edit_typed.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include <string>

#include "win32/win32.h"

namespace win32::presenter {

// Makes the widget for a control: a static text or bitmap, a single- or multi-line edit, a
// push button, a radio button or a drop-down list, at the control's place and with its text (a
// drop-down list's items), font, visibility and enabled state.
Fl_Widget* make_widget(HWND control);
// Brings a control's widget up to date with its size, font, text, visibility and enabled
// state.
void update_widget(HWND control, Fl_Widget* widget);

Fl_Color to_fl(COLORREF colour);
// A window's text as UTF-8, optionally without carriage returns (FLTK breaks lines on LF).
std::string text_of(HWND window, bool drop_carriage_returns);

}  // namespace win32::presenter
