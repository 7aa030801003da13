// The trip-speeds window, described: its class, size, controls and commands. The commands
// behind its buttons live in trip_speeds_commands.h; its state while it exists is an
// OwnedWindow (owned_window.h).
#pragma once

#include <string_view>

#include "win_app/owned_window.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view TRIP_SPEEDS_CLASS_NAME = "Brevanto_TripSpeeds_v21";
// Outer size, frame and caption included: the main window's, so that it fits wherever the main
// window does.
inline constexpr int TRIP_SPEEDS_WIDTH = 1250;
inline constexpr int TRIP_SPEEDS_HEIGHT = 885;

// What the pane says before a calculation.
inline constexpr std::string_view TRIP_READY_TEXT = "Ready. Enter the trip and press \"Calculate\".";

extern const WindowDescription TRIP_SPEEDS_WINDOW;

// The trip-speeds window, owned by the main window, created (shown or hidden by the flag) when
// none exists, showing the project's trip settings or the defaults; an existing one is shown or
// hidden and brought to the foreground, its boxes untouched. Fails with the Windows error or
// the failure that stopped its controls.
HWND create_trip_speeds_window(bool show = true);

}  // namespace win_app
