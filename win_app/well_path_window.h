// The well-path window, described: its class, size, controls and commands. The commands behind
// its buttons live in well_path_commands.h; its state while it exists is an OwnedWindow
// (owned_window.h).
#pragma once

#include <string_view>

#include "win_app/owned_window.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view WELL_PATH_CLASS_NAME = "Brevanto_WellPath_v21";
// Outer size, frame and caption included: the main window's.
inline constexpr int WELL_PATH_WIDTH = 1250;
inline constexpr int WELL_PATH_HEIGHT = 885;

// What the panes say before a calculation.
inline constexpr std::string_view STATIONS_READY_TEXT =
    "Ready. Paste the survey and the pressure window and press \"Calculate\".";
inline constexpr std::string_view PROFILE_READY_TEXT =
    "The pressure profile at the main form's flow and mud weight appears here.";

extern const WindowDescription WELL_PATH_WINDOW;

// The well-path window, owned by the main window, created (shown or hidden by the flag) when
// none exists, showing the survey and pressure window of the project's circulating system (none
// for the example well); an existing one is shown or hidden and brought to the foreground, its
// boxes untouched. Fails with the Windows error or the failure that stopped its controls.
HWND create_well_path_window(bool show = true);

}  // namespace win_app
