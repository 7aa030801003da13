// The presenter's few direct Xlib calls, kept in x11_display.cpp so that the X11 headers,
// whose macros and type names clash with the Windows API's, never meet win32.h.
#pragma once

class Fl_Window;

namespace win32::presenter {

// Opens the X display for FLTK. FLTK's own opener ends the process when no display answers;
// this one reports it instead.
bool open_x_display();
// Keeps an owned window above its owner, as on Windows. Both must be shown.
void keep_above_owner(Fl_Window* owned, Fl_Window* owner);

}  // namespace win32::presenter
