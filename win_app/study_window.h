// The study lab window: its class, its creation and reuse, its layout and its window
// procedure. The commands behind its buttons live in study_lab.h.
#pragma once

#include <string>
#include <string_view>

#include "win_app/platform.h"

namespace win_app {

inline constexpr int RUN_STUDY_ID = 600;
inline constexpr int EXPORT_STUDY_ID = 601;
inline constexpr int OPEN_STUDY_FOLDER_ID = 602;
inline constexpr int CLOSE_STUDY_ID = 603;

inline constexpr std::string_view ADVANCED_CLASS_NAME = "Brevanto_MultiParameterStudy_v21";
inline constexpr int ADVANCED_WIDTH = 1125;
inline constexpr int ADVANCED_HEIGHT = 750;

// "Brevanto - Multi-Parameter Sensitivity Lab v2.1.0".
[[nodiscard]] std::string advanced_title();

// The study window, created (shown or hidden by the flag) when none exists; an existing one
// is shown or hidden by the flag and brought to the foreground, its fields untouched.
// Fails with the Windows error (or the failure that stopped its controls being built);
// ADV_WINDOW is then 0.
HWND create_advanced_window(bool show = true);

// Builds every control of the study window; called only from WM_CREATE.
void _create_advanced_ui(HWND window);

LRESULT CALLBACK advanced_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param);

// The main window's "Advanced study + reports" command: opens the study window shown. A
// window that cannot be made shows nothing and leaves the main window running.
void open_advanced_window();

}  // namespace win_app
