// The circulating-system window, described: its class, size, controls and commands. The
// commands behind its buttons live in circulating_system_commands.h; its state while it exists
// is an OwnedWindow (owned_window.h).
#pragma once

#include <string_view>

#include "win_app/owned_window.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view CIRCULATING_SYSTEM_CLASS_NAME = "Brevanto_CirculatingSystem_v21";
// Outer size, frame and caption included: the main window's.
inline constexpr int CIRCULATING_SYSTEM_WIDTH = 1250;
inline constexpr int CIRCULATING_SYSTEM_HEIGHT = 885;

// What the pane says before a calculation.
inline constexpr std::string_view CIRCULATION_READY_TEXT =
    "Ready. Describe the well and the mud and press \"Calculate losses\".";

extern const WindowDescription CIRCULATING_SYSTEM_WINDOW;

// The circulating-system window, owned by the main window, created (shown or hidden by the
// flag) when none exists, showing the project's circulating system or the example well; an
// existing one is shown or hidden and brought to the foreground, its boxes untouched. Fails
// with the Windows error or the failure that stopped its controls.
HWND create_circulating_system_window(bool show = true);

}  // namespace win_app
