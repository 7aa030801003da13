// The nozzle optimiser window, described: its class, size, controls and commands. The commands
// behind its buttons live in optimiser_commands.h; its state while it exists is an OwnedWindow
// (owned_window.h).
#pragma once

#include <string_view>

#include "win_app/owned_window.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view OPTIMISER_CLASS_NAME = "Brevanto_NozzleOptimiser_v21";
// Outer size, frame and caption included: the study lab's width, the main window's height.
inline constexpr int OPTIMISER_WIDTH = 1125;
inline constexpr int OPTIMISER_HEIGHT = 885;

// What the result pane says while the window shows no result.
inline constexpr std::string_view OPTIMISER_READY_TEXT =
    "Ready. Set the search and press \"Maximise bit HHP\" or \"Maximise impact force\".";

extern const WindowDescription OPTIMISER_WINDOW;

// The optimiser window, owned by the main window, created (shown or hidden by the flag) when
// none exists; an existing one is shown or hidden and brought to the foreground, its boxes
// untouched. A new window shows the stored optimisation while it is the project's present
// one. Fails with the Windows error or the failure that stopped its controls.
HWND create_optimiser_window(bool show = true);

}  // namespace win_app
