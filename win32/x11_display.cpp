// Opens the X display for the presenter. Kept apart so that the X11 headers, whose macros and
// type names clash with the Windows API's, never meet win32.h.
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace win32::presenter {

// FLTK's own opener ends the process when no display answers; this one reports it instead.
bool open_x_display() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

// An owned window stays above its owner, as on Windows.
void keep_above_owner(Fl_Window* owned, Fl_Window* owner) {
  XSetTransientForHint(fl_display, fl_xid(owned), fl_xid(owner));
}

}  // namespace win32::presenter
