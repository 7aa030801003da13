// Where the program keeps the user's files: the home folder, the projects and reports folders
// under its Documents folder, and the safe-name rule that turns a project name into a file or
// folder name inside them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace win_app {

// The user's home folder (HOME, or the account's folder; USERPROFILE on Windows).
[[nodiscard]] std::filesystem::path home_directory();
// home/Documents/Brevanto Bit Hydraulics Projects and .../Reports; neither is created here.
[[nodiscard]] std::filesystem::path projects_directory();
[[nodiscard]] std::filesystem::path reports_directory();

// Keeps ASCII letters, digits, ".", "_", "-" and inner spaces (as "-"), at most 80 characters,
// so the result is a plain file name that can never leave its folder.
[[nodiscard]] std::string safe_name(std::string_view value);

}  // namespace win_app
