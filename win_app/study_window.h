// The study lab window: its class, its creation and reuse, its layout and its window
// procedure. The commands behind its buttons live in study_lab.h; its state while it exists
// is App::study_window (app.h).
#pragma once

#include <string_view>

#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view ADVANCED_CLASS_NAME = "Brevanto_MultiParameterStudy_v21";
inline constexpr int ADVANCED_WIDTH = 1125;
inline constexpr int ADVANCED_HEIGHT = 750;

// The study window, created (shown or hidden by the flag) when none exists; an existing one
// is shown or hidden by the flag and brought to the foreground, its fields untouched.
// Fails with the Windows error (or the failure that stopped its controls being built); no
// study window exists then.
HWND create_advanced_window(bool show = true);

LRESULT CALLBACK advanced_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param);

// The main window's "Advanced study + reports" command: opens the study window shown. A
// window that cannot be made shows nothing and leaves the main window running.
void open_advanced_window();

}  // namespace win_app
