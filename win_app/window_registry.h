// The owned windows the main window opens, each with the button that opens it: one line per
// window. A new window is its own files (its description and commands) and one line here.
#pragma once

#include <span>
#include <string_view>

#include "win_app/owned_window.h"

namespace win_app {

struct RegisteredWindow {
    int button_id;
    std::string_view caption;
    Place place;  // of the button, in the main window
    const WindowDescription* description;
};

// In the order their buttons are made.
[[nodiscard]] std::span<const RegisteredWindow> registered_windows();

// The main window's button for a window: opens it shown, or brings it to the front. A window
// that cannot be made shows nothing and leaves the main window running. False when no window
// has that button.
bool open_registered_window(int button_id);

}  // namespace win_app
