// The main window: its class, its layout, its window procedure and the message loop.
#pragma once

#include <string_view>

#include "win_app/platform.h"

namespace win_app {

inline constexpr int CALCULATE_ID = 200;
inline constexpr int SAVE_PROJECT_ID = 201;
inline constexpr int LOAD_PROJECT_ID = 202;
inline constexpr int EXPORT_ID = 203;
inline constexpr int RESET_ID = 204;
inline constexpr int ADVANCED_ID = 206;
inline constexpr int HEADER_PANEL_ID = 900;

inline constexpr std::string_view MAIN_WINDOW_CLASS = "Brevanto_Orifexa_v2";
inline constexpr std::string_view BRAND_BITMAP = "assets/brevanto-brand.bmp";
// Outer size, frame and caption included.
inline constexpr int MAIN_WINDOW_WIDTH = 1250;
inline constexpr int MAIN_WINDOW_HEIGHT = 885;

// The brand banner, loaded once at 270 x 75 when the controls are built; shared with the
// study window's header and never released. nullptr while none is loaded.
inline HBITMAP LOGO_BITMAP = nullptr;

// Registers the class, creates the window (which builds its controls and runs the silent
// first calculation), shows or hides it and returns it. Throws WindowsError on failure.
HWND create_main_window(bool show = true);
// Builds every control of the new window, then calculates the built-in example silently.
void _create_ui(HWND window);
LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Creates the main window shown and runs the message loop until it is destroyed.
void run_gui();

}  // namespace win_app
