// The presenter's direct Xlib calls (x11_display.h). The X11 headers come in here alone.
#include "win32/fltk/x11_display.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace win32::presenter {

bool open_x_display() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    return true;
}

void keep_above_owner(Fl_Window* owned, Fl_Window* owner) {
    XSetTransientForHint(fl_display, fl_xid(owned), fl_xid(owner));
}

}  // namespace win32::presenter
