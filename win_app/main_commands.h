// The main window's file commands: "Save project", "Load", "Open…", "Save as…" and "Export
// report package", and the question about unsaved changes. Each returns its result or throws;
// the buttons show the results and failures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view SAVE_FAILED_CAPTION = "Project save failed";
inline constexpr std::string_view LOAD_FAILED_CAPTION = "Project load failed";
inline constexpr std::string_view EXPORT_PACKAGE_FAILED_CAPTION = "Export failed";
inline constexpr std::string_view UNSAVED_CHANGES_CAPTION = "Unsaved changes";
inline constexpr std::string_view RECENT_PROJECTS_CAPTION = "Recent projects";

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

// "Open…": a project file chosen in the system's open dialog, read as "Load" reads it (with its
// sentences), starting in the folder of the project's file, else in the projects folder. The
// path read, or nothing when the user cancelled.
std::optional<std::filesystem::path> open_project();

// "Save as…": the project written as "Save project" writes it, to a file chosen in the system's
// save dialog, which asks before replacing one. The file the user chose is written even when it
// holds another project: the dialog named it and asked (the refusal is for "Save project", whose
// file is derived from the name). The path written, or nothing when the user cancelled.
std::optional<std::filesystem::path> save_project_as();

// The recent projects of the user's settings file, newest first (none while
// App::keep_recent_projects is off, or when the file cannot be read).
[[nodiscard]] std::vector<std::filesystem::path> recent_projects();
// Takes a file that has gone off the recent projects; the sentence that says so.
std::string forget_recent_project(const std::filesystem::path& path);

// The line beneath the form: the project's file and whether the project has changed since it
// was opened or saved.
[[nodiscard]] std::string project_file_line();

// The question before the project is replaced or the main window closes: none when nothing has
// changed since the project was opened or saved (or App::ask_about_unsaved_changes is off);
// else "Save changes to {file name}?" "Save" saves the project to its file ("Save project" when
// it has none), "Don't save" goes on without saving, "Cancel" stops. True to go on; a save that fails shows
// its box and stops.
[[nodiscard]] bool may_replace_project(HWND owner);

// "Export report package": "Calculate & review", then its three files into destination or a
// new time-stamped folder in the reports folder; the folder.
std::filesystem::path export_report_package(const std::optional<std::filesystem::path>& destination = std::nullopt);

}  // namespace win_app
