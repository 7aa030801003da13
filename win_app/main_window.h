// The main window: its class, its layout, its window procedure and the message loop. Its
// state (the window and its controls) is App::main_window (app.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view MAIN_WINDOW_CLASS = "Brevanto_Orifexa_v2";
// Outer size, frame and caption included.
inline constexpr int MAIN_WINDOW_WIDTH = 1250;
inline constexpr int MAIN_WINDOW_HEIGHT = 885;

// Registers the class, creates the window (which builds its controls and runs the silent
// first calculation), shows or hides it and returns it. Throws WindowsError when the system
// refuses the window or one of its controls.
HWND create_main_window(bool show = true);
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The project file the windows open with: the first argument that names an existing file
// (the windows read no other argument), or none.
[[nodiscard]] std::optional<std::filesystem::path> project_argument(const std::vector<std::string>& arguments);
// The project the windows start with, read as "Open…" reads it, without the box that says it
// was loaded: a file that does not load leaves the built-in example and shows the load box
// with its sentence.
void open_start_project(const std::filesystem::path& path);
// Creates the main window shown, opens the project when there is one, and runs the message loop
// until the window is destroyed.
void run_gui(const std::optional<std::filesystem::path>& project = std::nullopt);

}  // namespace win_app
