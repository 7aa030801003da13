// The study lab window, described: its class, size, controls and commands. The commands behind
// its buttons live in study_lab_commands.h; its state while it exists is an OwnedWindow
// (owned_window.h).
#pragma once

#include <string_view>

#include "win_app/owned_window.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view STUDY_LAB_CLASS_NAME = "Brevanto_MultiParameterStudy_v21";
inline constexpr int STUDY_LAB_WIDTH = 1125;
inline constexpr int STUDY_LAB_HEIGHT = 750;

extern const WindowDescription STUDY_LAB_WINDOW;

// The study lab window, created (shown or hidden by the flag) when none exists; an existing
// one is shown or hidden by the flag and brought to the foreground, its boxes untouched.
// Fails with the Windows error (or the failure that stopped its controls being built); no
// study lab window exists then.
HWND create_study_lab_window(bool show = true);

}  // namespace win_app
