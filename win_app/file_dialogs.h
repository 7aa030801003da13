// The system's open and save dialogs for project files: project files (*.json) first, then all
// files, starting in the folder given. Each gives the chosen path, or nothing when the user
// cancels.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "win_app/platform.h"

namespace win_app {

// The dialogs' first filter.
inline constexpr std::string_view PROJECT_FILES_FILTER = "Project files (*.json)";

// GetOpenFileNameW: an existing file (OFN_FILEMUSTEXIST).
[[nodiscard]] std::optional<std::filesystem::path> ask_file_to_open(HWND owner, const std::filesystem::path& folder);
// GetSaveFileNameW with `name` offered: the dialog asks before replacing a file
// (OFN_OVERWRITEPROMPT), and a name typed without an extension takes ".json".
[[nodiscard]] std::optional<std::filesystem::path> ask_file_to_save(HWND owner, const std::filesystem::path& folder,
                                                                    std::string_view name);

}  // namespace win_app
