// The main window's file commands: "Save project", "Load" and "Export report package". Each
// returns its result or throws; the buttons show the results and failures.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace win_app {

inline constexpr std::string_view SAVE_FAILED_CAPTION = "Project save failed";
inline constexpr std::string_view LOAD_FAILED_CAPTION = "Project load failed";
inline constexpr std::string_view EXPORT_PACKAGE_FAILED_CAPTION = "Export failed";

// "Save project": the project (the open windows' boxes given to it first: the
// circulating-system window's well, for one) into destination, or into the projects folder
// under its name (where a file that holds a different project is refused); the path written. A
// box that does not read fails in a box captioned "Circulating system failed" and nothing is
// saved.
std::filesystem::path save_project(const std::optional<std::filesystem::path>& destination = std::nullopt);

// "Load": the project from source, or from the projects folder by the name in the project
// field, as the project document (every open window follows: the circulating-system window
// shows its well, or the example well when it has none), then a silent "Calculate & review"
// (a file whose values the calculation refuses still loads; the panes keep their texts). The
// path read. A failure ("Load" tells the user to match a saved project) changes nothing.
std::filesystem::path load_project(const std::optional<std::filesystem::path>& source = std::nullopt);

// "Export report package": "Calculate & review", then its three files into destination or a
// new time-stamped folder in the reports folder; the folder.
std::filesystem::path export_report_package(const std::optional<std::filesystem::path>& destination = std::nullopt);

}  // namespace win_app
