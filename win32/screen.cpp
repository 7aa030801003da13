// The window model's end of the screen: the installed presenter, or none, and whether tests
// allow a display at all.
#include "win32/screen.h"

#include "win32/testing.h"

namespace win32::detail {
namespace {

Screen* installed = nullptr;
bool allowed = true;

}  // namespace

void install_screen(Screen& screen) { installed = &screen; }

Screen& screen() {
    static Screen nothing;
    return installed != nullptr ? *installed : nothing;
}

bool display_available() { return allowed && screen().open(); }

}  // namespace win32::detail

namespace win32 {

void set_display_allowed(bool allowed) { detail::allowed = allowed; }

bool display_available() { return detail::display_available(); }

bool presenter_active() { return detail::screen().active(); }

}  // namespace win32
