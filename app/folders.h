// Where the program keeps the user's files: the home folder, the projects and reports folders
// under its Documents folder, the safe-name rule that turns a project name into a file or
// folder name inside them, the names of the export folders and the preview folders that
// every run rewrites.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The user's home folder (HOME, or the account's folder; USERPROFILE on Windows).
[[nodiscard]] std::filesystem::path home_directory();
// home/Documents/Brevanto Bit Hydraulics Projects and .../Reports; neither is created here.
[[nodiscard]] std::filesystem::path projects_directory();
[[nodiscard]] std::filesystem::path reports_directory();

// Keeps ASCII letters, digits, ".", "_", "-" and inner spaces (as "-"), at most 80 characters,
// so the result is a plain file name that can never leave its folder.
[[nodiscard]] std::string safe_name(std::string_view value);

// What an export writes, named in its folder's name.
enum class ExportKind { quick_package, study_package, optimiser_files, circulating_system, well_path, trip_speeds };

// Creates the absolute folder an export writes into unless told otherwise:
// "{safe name}-{time stamp}", "{safe name}-multi-parameter-{time stamp}",
// "{safe name}-nozzle-optimiser-{time stamp}", "{safe name}-circulating-system-{time stamp}",
// "{safe name}-well-path-{time stamp}" or "{safe name}-trip-speeds-{time stamp}" in the reports
// folder, or when two exports share the second, the first free "-2", "-3", … after that name.
// Each export gets a folder of its own, even from two processes at once.
[[nodiscard]] std::filesystem::path create_export_folder(std::string_view project_name, ExportKind kind);

// TEMP (the working folder when unset or empty) joined with a preview folder's name.
[[nodiscard]] std::filesystem::path preview_folder(std::string_view name);

}  // namespace app
