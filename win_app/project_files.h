// The project file: its JSON text, its writer, its reading back into the form's texts, and the
// "Save project" and "Load" commands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/hydraulics.h"
#include "core/paths.h"
#include "win_app/project_reader.h"

namespace win_app {

// Paths hold UTF-8 inside the program (core/paths.h).
using core::path_text;
using core::utf8_path;

// The project file's text: app, project_name, the two sweep bounds and the inputs.
[[nodiscard]] std::string project_json(const core::EngineeringInputs& inputs, long long minimum, long long maximum,
                                       std::string_view project_name);
// Writes a project file, creating its folder first; an earlier file is replaced atomically.
void write_project(const std::filesystem::path& path, const core::EngineeringInputs& inputs, long long minimum,
                   long long maximum, std::string_view project_name);

// A project file larger than this cannot be one of ours and is refused before it is read.
inline constexpr std::uintmax_t MAXIMUM_PROJECT_FILE_BYTES = 1024 * 1024;

// Reads a project file and gives its thirteen field texts; fails as project_field_texts
// does, or with a sentence for a file that is missing or too large.
[[nodiscard]] ProjectFieldTexts read_project_file(const std::filesystem::path& path, std::string_view fallback_name);
// What "Load" tells the user about a failure: its text and the hint to match a saved project.
[[nodiscard]] std::string load_failure_text(std::string_view failure);

// "Save project": the path written, or nullopt on failure (shown when show_message is on). A
// derived path whose file holds a different project is refused; a destination is used as given.
std::optional<std::filesystem::path> save_project(
    bool show_message = true, const std::optional<std::filesystem::path>& destination = std::nullopt);
// "Load": finds the project by the name in the form unless a source is given.
bool load_project(bool show_message = true, const std::optional<std::filesystem::path>& source = std::nullopt);

}  // namespace win_app
