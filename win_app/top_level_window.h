// What the application's top-level windows share: creating one (its class registered on first
// use, shown or hidden, a failure inside WM_CREATE carried out to the caller), the routing of
// the messages every top-level window handles, the release of a window's preview bitmap and
// colour roles, and the navy header band of the owned windows.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "win_app/app.h"
#include "win_app/platform.h"

namespace win_app {

struct TopLevelWindow {
    std::string_view class_name;
    WNDPROC procedure;
    std::string_view title;
    int width;  // outer size, frame and caption included
    int height;
    HWND owner;                 // nullptr for none
    void* parameter = nullptr;  // CREATESTRUCTW::lpCreateParams in WM_CREATE
    // Where a window of its outer size (scaled) goes; nullptr for the system's default place,
    // or the work area's top when the window is too large for that.
    POINT (*place)(int width, int height) = nullptr;
};

// A window's own answers to the messages every top-level window handles.
struct WindowHandlers {
    LRESULT (*on_create)(HWND window, const CREATESTRUCTW& create);
    void (*on_command)(HWND window, WPARAM w_param);
    void (*on_destroy)(HWND window);
};

// The window procedure's body, the same for every top-level window: WM_CREATE, WM_COMMAND and
// WM_DESTROY go to the window's handlers, the control colour messages to the shared colour
// rule, every other message to the default procedure.
LRESULT handle_window_message(const WindowHandlers& handlers, HWND window, UINT message, WPARAM w_param,
                              LPARAM l_param);

// Registers the window's class (again is harmless) and creates the window, shown or hidden by
// the flag. Fails with the failure that stopped WM_CREATE building the controls, else with the
// Windows error.
HWND create_top_level_window(const TopLevelWindow& window, bool show);

// WM_CREATE's answer once build has run: 0, or -1 with build's failure left in
// App::build_failure for the creating call (it cannot travel through the Windows callback;
// CreateWindowExW then destroys the window and returns nullptr).
template <typename Build>
LRESULT build_or_keep_failure(Build&& build) {
    try {
        build();
        return 0;
    } catch (...) {
        app().build_failure = std::current_exception();
        return -1;
    }
}

// Deletes a window's preview bitmap, if any; call only once its control no longer shows it.
void release_preview(HBITMAP& preview);

// Takes the controls of a window being destroyed out of the colour-role sets.
void release_colour_roles(HWND window);

// The navy band across the top of those windows: the brand banner the main window loaded (no
// file is read here), the title and the subtitle of subtitle_width beneath it, across
// band_width (the study lab's and optimiser's client width unless a wider window says).
void build_header_band(HWND window, std::string_view title, std::string_view subtitle, int subtitle_width,
                       int band_width = 1120);

}  // namespace win_app
